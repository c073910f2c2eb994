#ifndef SIMSCCHANNEL_H
#define SIMSCCHANNEL_H

#include "SimPMChannel.h"

// One axis of the second kind of simulated motor controller: it moves as a
// pulse-motor axis does, but takes "SetValue n 1 0 0 0 0", "GetValue 0",
// "IsBusy" and "Stop" only.
class SimSCChannel : public SimPMChannel
{
    Q_OBJECT

public:
    SimSCChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
};

#endif
