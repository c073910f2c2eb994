/*
 * Presets and reads an encoder position. InitDriver leaves the first queries, busy state and
 * value, to InitDriver2, which a subclass may replace; InitSensor has no step to do here.
 */
#include "units/AUnitENC.h"

AUnitENC::AUnitENC(QObject *parent)
    : ASensor(parent)
{
}

void AUnitENC::SetValue(double target)
{
    SetPointD = target;
    sendCmd(DevCh, "SetValue", QString::number(target, 'g', 6));
}

void AUnitENC::InitDriver()
{
    MIFlag = false;
    InitDriver2();
}

void AUnitENC::InitDriver2()
{
    sendCmd(DevCh, "IsBusy");
    sendCmd(DevCh, "GetValue");
}

bool AUnitENC::InitSensor()
{
    return InitSensorBody();
}

bool AUnitENC::InitSensorBody()
{
    return false;
}
