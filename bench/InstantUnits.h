// Units for the benchmarks that are done the moment they are asked.
#ifndef INSTANTUNITS_H
#define INSTANTUNITS_H

#include "units/AMotor.h"
#include "units/ASensor.h"

// A monochromator that is where it is sent the moment it is sent.
class InstantMotor : public AMotor
{
public:
    void SetValue(double target) override
    {
        Value = QString::number(target, 'f', 0);
        SetIsBusy(false);
    }
    void SetSpeed(int) override {}
    void SetHighSpeed(int) override {}
    void Stop() override {}
};

// A counter that has counted the moment it is asked.
class InstantCounter : public ASensor
{
public:
    explicit InstantCounter(const QString &name)
    {
        Name = name;
        Uid = name;
        Type = "CNT";
        Enable = true;
    }
    bool InitSensor() override { return false; }
    double SetTime(double t) override
    {
        DwellTime = t;
        return t;
    }
    bool GetValue0(int) override { return false; }
    bool GetValue() override
    {
        Value = QString::number(100000 + (n++ % 7));
        return false;
    }
    int n = 0;
};

#endif
