#ifndef SIMCNTCHANNEL_H
#define SIMCNTCHANNEL_H

#include "SimCounterChannel.h"

// A channel of a simulated CNT counter (types "CNT" and "CNT2"): a timer
// preset in microseconds, timer-stop ("T") or free-running ("N") mode, and
// reads of the count with the time really counted.
class SimCNTChannel : public SimCounterChannel
{
    Q_OBJECT

public:
    SimCNTChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;

    bool gateEnabled() const { return gate; }

private:
    bool counterCommand(const QString &word, const QStringList &args, QString &answer);
    bool channelCommand(const QString &word, const QStringList &args, QString &answer);

    bool gate = false;
};

#endif
