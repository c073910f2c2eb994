#ifndef SIMAIOCHANNEL_H
#define SIMAIOCHANNEL_H

#include "SimChannel.h"

// One analog output ("AIOo") or input ("AIOi") channel of a simulated
// analog input/output driver: "Init" and "GetValue" (its voltage). The
// driver's own address (made once the channel joins its node) takes the
// busy state and the "GoMax" and "ShutterOff" commands. Items: "value=v".
class SimAIOChannel : public SimChannel
{
    Q_OBJECT

public:
    SimAIOChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void setup(const QStringList &items) override;

    int initCount() const { return inits; }

private:
    void ensureDriverChannel();

    int inits = 0;
};

#endif
