/*
 * Supplies what motor-like units share: a speed limit, an estimate of move time, and the start-up
 * sequence that ends in InitDriver. The other virtual methods do nothing or return neutral values,
 * so a driver overrides just those its device supports.
 */
#include "units/AMotor.h"

#include "stars/Stars.h"

#include <cmath>

AMotor::AMotor(QObject *parent)
    : AUnit0(parent)
{
}

int AMotor::fastestSpeed() const
{
    return SpeedsGiven ? HSpeedMax : HSpeedOrig;
}

double AMotor::moveSeconds(double target) const
{
    bool ok = false;
    const double from = Value.toDouble(&ok);
    int slowest = 0;
    // Speeds of zero or less are skipped. With 500, 1000 and 3000, a move from 1000 to 6000 gives
    // 5000 / 500 = 10 seconds, without acceleration.
    for (int v : {LSpeed, MSpeed, HSpeed})
        if (v > 0 && (slowest == 0 || v < slowest))
            slowest = v;
    if (!ok || slowest <= 0 || !std::isfinite(target))
        return 0;
    return std::fabs(target - from) / slowest;
}

void AMotor::InitKind()
{
    // The unique connection keeps a repeated InitKind from handling each event twice.
    if (s)
        connect(s, &Stars::EvChangedValue, this, &AUnit0::SetCurPos, Qt::UniqueConnection);
    // The first position request carries no busy-2 mark.
    sendCmd(DevCh, "GetValue");
    InitDriver();
}

void AMotor::InitDriver() { }

void AMotor::Stop() { }

void AMotor::SetSpeed(int) { }

void AMotor::SetHighSpeed(int) { }

void AMotor::SetMiddleSpeed(int) { }

void AMotor::SetLowSpeed(int) { }

void AMotor::GetHighSpeed() { }

void AMotor::GetMiddleSpeed() { }

void AMotor::GetLowSpeed() { }

void AMotor::AskAccRate() { }

bool AMotor::isAIOo()
{
    return false;
}

void AMotor::ShutterOff(bool) { }

void AMotor::GoMaxAbs(double, double, int) { }

void AMotor::GoMaxAbsQ(double, double, int, double) { }

void AMotor::GoMaxRel(double, int) { }

void AMotor::GoMaxRelQ(double, int, double) { }

void AMotor::SetTimingOut(int, int, int) { }

void AMotor::ClearTimingOut() { }

double AMotor::accRate()
{
    return 1.0;
}

void AMotor::setAccRate(double) { }

int AMotor::accRateNo()
{
    return 0;
}

void AMotor::setAccRateNo(int) { }
