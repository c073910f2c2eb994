#ifndef AUNITCNT_H
#define AUNITCNT_H

#include "units/ASensor.h"

// One channel of a multi-channel counter with a built-in timer. The
// counter is reset, timed and started as a whole through its driver node;
// each channel's count is read at its own address, with the time really
// counted as a second word.
class AUnitCNT : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitCNT(QObject *parent = nullptr);

    // The longest dwell time the 32-bit microsecond preset holds.
    static constexpr double MaxDwellTime = 2147.483647;

public slots:
    void AskIsBusy() override;
    bool GetValue0(int measId) override;
    bool GetValue01() override;
    void GetValue02() override;
    void SetIsBusyByMsg(const SMsg &msg) override;
    void InitDriver() override;
    void GateEnable(bool on) override;
    bool InitSensor() override;
    double SetTime(double dtime) override;
    bool hasMeasuredTime() override;
    double measuredTime() override;
    bool Close() override;

    virtual void Init2ndDev();
    virtual bool InitSensorBody();
    virtual void AskIsBusyBody();
};

#endif
