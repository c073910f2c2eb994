/*
 * Readies a sensor by setting MIFlag and sending an IsBusy query.
 */
#include "units/AUnitVTX.h"

AUnitVTX::AUnitVTX(QObject *parent)
    : ASensor(parent)
{
}

void AUnitVTX::InitDriver()
{
    MIFlag = true;
    sendCmd(DevCh, "IsBusy");
}
