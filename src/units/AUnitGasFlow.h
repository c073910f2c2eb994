#ifndef AUNITGASFLOW_H
#define AUNITGASFLOW_H

#include "units/AMotor.h"

// A gas-flow controller: the flow of its gas, set with "SetNewGas" and
// read with "GetNowGas".
class AUnitGasFlow : public AMotor
{
    Q_OBJECT

public:
    explicit AUnitGasFlow(QObject *parent = nullptr);

    QString Gas;

public slots:
    void SetCurPos(const SMsg &msg) override;
    void SetValue(double val) override;
    void InitDriver() override;
};

#endif
