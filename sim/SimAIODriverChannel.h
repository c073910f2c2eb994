#ifndef SIMAIODRIVERCHANNEL_H
#define SIMAIODRIVERCHANNEL_H

#include "SimChannel.h"

// The own address of a simulated analog input/output driver. "GoMaxAbs 0
// a b n", "GoMaxAbs 1 a b n t", "GoMaxRel 0 a n" and "GoMaxRel 1 a n t"
// are answered and make the driver busy ("_ChangedIsBusy" from the
// driver's address) for n x 20 ms, or t seconds for the timed forms, of
// simulated time; "ShutterOff 0|1" is answered; "IsBusy" answers the busy
// state.
class SimAIODriverChannel : public SimChannel
{
    Q_OBJECT

public:
    SimAIODriverChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;

    bool shutterOff() const { return shutterOff_; }

private:
    bool shutterOff_ = false;
};

#endif
