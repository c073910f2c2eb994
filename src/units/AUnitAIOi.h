#ifndef AUNITAIOI_H
#define AUNITAIOI_H

#include "units/ASensor.h"

// An analog input channel of an analog input/output driver, read with
// "GetValue"; like the output channel it takes the driver node's busy
// state.
class AUnitAIOi : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitAIOi(QObject *parent = nullptr);

public slots:
    void SetIsBusyByMsg(const SMsg &msg) override;
    void InitDriver() override;
    double SetTime(double dtime) override;
};

#endif
