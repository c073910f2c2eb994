#ifndef AUNITOTC_H
#define AUNITOTC_H

#include "units/ASensor.h"

// One channel of a counter/timer whose preset is one digit and a power of
// ten of 0.1 s and which is started with "Run". The counter is reset and
// started as a whole through its driver node; each channel is read at its
// own address.
class AUnitOTC : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitOTC(QObject *parent = nullptr);

    // The shortest and the longest time the preset is given (0.1 s is
    // "1,0"; 1e9 s is "1,10").
    static constexpr double MinDwellTime = 0.1;
    static constexpr double MaxDwellTime = 1e9;

public slots:
    void AskIsBusy() override;
    bool GetValue0(int measId) override;
    void SetIsBusyByMsg(const SMsg &msg) override;
    void InitDriver() override;
    bool InitSensor() override;
    double SetTime(double dtime) override;

    virtual void Init2ndDev();
    virtual bool InitSensorBody();
    virtual void AskIsBusyBody();
};

#endif
