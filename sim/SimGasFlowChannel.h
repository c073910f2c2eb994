#ifndef SIMGASFLOWCHANNEL_H
#define SIMGASFLOWCHANNEL_H

#include "SimChannel.h"

#include <QMap>

// A simulated gas-flow controller: "SetNewGas gas flow" sets the flow of
// the gas, reported with "_ChangedValue"; "SetPurge factor" sets the purge
// flow factor; "GetNowGas" and "GetValue" answer the flow. It keeps the
// set commands it got: "SimGot" answers them joined with "; " (the last
// 32), "SimGot clear" forgets them. Items: "value=flow", "gas=name".
class SimGasFlowChannel : public SimChannel
{
    Q_OBJECT

public:
    SimGasFlowChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void setup(const QStringList &items) override;

    QString gas() const { return gas_; }
    double purgeFactor() const { return purge_; }
    QStringList got() const { return got_; }

private:
    void keep(const QString &line);

    QString gas_;
    double purge_ = 1;
    QMap<QString, double> flows_;
    QStringList got_;
};

#endif
