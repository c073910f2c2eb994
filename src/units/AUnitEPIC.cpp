/*
 * Asks for the busy state at start-up and keeps the dwell time without sending it.
 */
#include "units/AUnitEPIC.h"

AUnitEPIC::AUnitEPIC(QObject *parent)
    : ASensor(parent)
{
}

void AUnitEPIC::InitDriver()
{
    MIFlag = false;
    sendCmd(DevCh, "IsBusy");
}

double AUnitEPIC::SetTime(double dtime)
{
    DwellTime = dtime;
    return dtime;
}
