#ifndef SIMOTCCHANNEL_H
#define SIMOTCCHANNEL_H

#include "SimCounterChannel.h"

// A channel of a simulated OTC counter/timer (types "OTC" and "OTC2"): a
// preset of M x 10^N x 0.1 s ("SetCountPreset M,N"), started with "Run";
// reads give the count alone.
class SimOTCChannel : public SimCounterChannel
{
    Q_OBJECT

public:
    SimOTCChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;

    int mode() const { return mode_; }

private:
    bool counterCommand(const QString &word, const QStringList &args, QString &answer);
    bool channelCommand(const QString &word, const QStringList &args, QString &answer);

    int mode_ = 0;
};

#endif
