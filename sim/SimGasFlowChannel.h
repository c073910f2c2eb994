#ifndef SIMGASFLOWCHANNEL_H
#define SIMGASFLOWCHANNEL_H

#include "SimChannel.h"

// A simulated gas-flow controller: "SetNewGas gas flow" sets the flow of
// the gas, reported with "_ChangedValue"; "GetNowGas" and "GetValue"
// answer the flow. Items: "value=flow", "gas=name".
class SimGasFlowChannel : public SimChannel
{
    Q_OBJECT

public:
    SimGasFlowChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void setup(const QStringList &items) override;

    QString gas() const { return gas_; }

private:
    QString gas_;
};

#endif
