/*
 * Takes its value from pushed reports: InitDriver sends flgon for Ch and follows the driver node,
 * and OnReportValue emits NewValue only when AUnitLSR::takeReport accepts the sender.
 */
#include "units/AUnitFP23.h"

#include "stars/Stars.h"
#include "units/AUnitLSR.h"

AUnitFP23::AUnitFP23(QObject *parent)
    : ASensor(parent)
{
}

void AUnitFP23::OnReportValue(const SMsg &msg)
{
    if (AUnitLSR::takeReport(this, msg))
        emit NewValue(Value);
}

void AUnitFP23::InitDriver()
{
    MIFlag = false;
    sendCmd(Driver, "flgon", Ch);
    followNode(Driver);
    if (s)
        connect(s, &Stars::EvReportValue, this, &AUnitFP23::OnReportValue, Qt::UniqueConnection);
    sendCmd(DevCh, "IsBusy");
}
