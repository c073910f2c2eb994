#ifndef SIMPMDRIVERCHANNEL_H
#define SIMPMDRIVERCHANNEL_H

#include "SimChannel.h"

// The own address of a simulated pulse-motor controller: it takes
// "Select L n", which assigns display channel L (a capital letter) to
// axis n, and answers as the generic channel otherwise.
class SimPMDriverChannel : public SimChannel
{
    Q_OBJECT

public:
    SimPMDriverChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;

    // The last selection taken, "A 3"; "" before any.
    QString selected() const { return selected_; }

signals:
    void selectedChanged(QString letter, int axis);

private:
    QString selected_;
};

#endif
