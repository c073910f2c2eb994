#include "units/AMotor.h"

#include "stars/Stars.h"

AMotor::AMotor(QObject *parent)
    : AUnit0(parent)
{
}

int AMotor::fastestSpeed() const
{
    return SpeedsGiven ? HSpeedMax : HSpeedOrig;
}

void AMotor::InitKind()
{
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
