#ifndef SIM2DDCHANNEL_H
#define SIM2DDCHANNEL_H

#include "SimChannel.h"

#include <QStringList>
#include <QTimer>

// A simulated area detector. Its node's own address takes the exposure
// time ("SetExpTime" ms), the exposures ("Snap ms n": n frames of ms each,
// answered when they are over, busy meanwhile) and the names of the image
// files ("SetBaseName name", "SetExt ext"); images are only counted.
class Sim2DDChannel : public SimChannel
{
    Q_OBJECT

public:
    Sim2DDChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;

    int exposureMs() const { return expMs; }
    QString baseName() const { return base; }
    QString extension() const { return ext; }
    int images() const { return taken; }

signals:
    void exposed(int images);

private:
    void endExposure();

    int expMs = 1000;
    QString base = "image";
    QString ext = "0000";
    int taken = 0;
    int frames = 0;
    QString replyTo;
    QTimer exposure;
};

#endif
