/*
 * Takes its busy state from the driver node, asked for in InitDriver, and stores the dwell time
 * without sending it.
 */
#include "units/AUnitAIOi.h"
#include "units/UnitNumbers.h"

#include "stars/MsgCodes.h"

AUnitAIOi::AUnitAIOi(QObject *parent)
    : ASensor(parent)
{
}

void AUnitAIOi::InitDriver()
{
    sendCmd(Driver, "IsBusy");
}

void AUnitAIOi::SetIsBusyByMsg(const SMsg &msg)
{
    SetIsBusyByDriverMsg(msg);
}

double AUnitAIOi::SetTime(double dtime)
{
    DwellTime = dtime;
    return dtime;
}
