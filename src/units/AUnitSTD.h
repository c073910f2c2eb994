#ifndef AUNITSTD_H
#define AUNITSTD_H

#include "units/ASensor.h"

// A counting sensor controlled entirely through its own address: a timer
// preset in milliseconds, counter reset, count start, value reading and the
// quick mode of continuous acquisition.
class AUnitSTD : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitSTD(QObject *parent = nullptr);

public slots:
    void RcvQGetData(const SMsg &msg);

    bool GetValue0(int measId) override;
    bool GetValue() override;
    void InitDriver() override;
    bool InitSensor() override;
    double SetTime(double dtime) override;
    bool QStart() override;
    bool QRead() override;
    bool QEnd() override;

    virtual void InitDriver2();
    virtual bool GetValueBody();
    virtual void SetTimerPreset(double ms);
};

#endif
