/*
 * Clears MIFlag and asks the channel for its busy state.
 */
#include "units/AUnitCCG.h"

AUnitCCG::AUnitCCG(QObject *parent)
    : ASensor(parent)
{
}

void AUnitCCG::InitDriver()
{
    MIFlag = false;
    sendCmd(DevCh, "IsBusy");
}
