#ifndef SIMPZCHANNEL_H
#define SIMPZCHANNEL_H

#include "SimChannel.h"

// A simulated piezo actuator: "Init", "GetValue" (its voltage) and
// "IsBusy". Items: "value=v".
class SimPZChannel : public SimChannel
{
    Q_OBJECT

public:
    SimPZChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void setup(const QStringList &items) override;

    int initCount() const { return inits; }

private:
    int inits = 0;
};

#endif
