/*
 * Arms an encoder interface with StandBy before a sweep and fetches its recorded series with
 * GetData afterwards. QStart and QRead each mark a wait on Driver, which the answers connected in
 * InitDriver2 serve to end. A data answer passes the filter shared with AUnitDV and fills Values
 * before NewQData is emitted.
 */
#include "units/AUnitENC2.h"

#include "stars/MsgCodes.h"
#include "stars/Stars.h"
#include "units/AUnitDV.h"

AUnitENC2::AUnitENC2(QObject *parent)
    : AUnitENC(parent)
{
}

void AUnitENC2::RcvQGetData(const SMsg &msg)
{
    if (!AUnitDV::isQData(this, msg))
        return;
    Values = msg.Vals;
    emit NewQData();
    endWaitOn(msg, Driver);
}

void AUnitENC2::RcvStat(const SMsg &msg)
{
    static const int getStat = MsgCodes::find(QLatin1String("@GetStat"));
    // The empty check comes first because an empty sender would equal a DevCh or Driver that is
    // not set yet.
    if (msg.From.isEmpty() || (msg.From != DevCh && msg.From != Driver))
        return;
    if (msg.Type == SMsg::AnswerOrRequest && msg.Code == getStat)
        endWaitOn(msg, Driver);
}

void AUnitENC2::AskIsBusy()
{
    sendCmd(DevCh, "IsBusy");
}

// The interface records on the sweep's own timing: the time is only kept.
double AUnitENC2::SetTime(double dtime)
{
    DwellTime = dtime;
    return dtime;
}

bool AUnitENC2::isDarkMeasured()
{
    return true;
}

bool AUnitENC2::QStart()
{
    IsBusy2On(Driver, "Start");
    sendCmd(DevCh, "StandBy");
    return false;
}

bool AUnitENC2::QRead()
{
    IsBusy2On(Driver, "Read");
    sendCmd(DevCh, "GetData");
    return false;
}

void AUnitENC2::InitDriver2()
{
    // The base version is not called, so no IsBusy or GetValue query goes out at this point.
    if (!s)
        return;
    connect(s, &Stars::AnsTrigger, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    connect(s, &Stars::AnsStandBy, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    connect(s, &Stars::AnsGetStat, this, &AUnitENC2::RcvStat, Qt::UniqueConnection);
    connect(s, &Stars::AnsGetData, this, &AUnitENC2::RcvQGetData, Qt::UniqueConnection);
}

bool AUnitENC2::InitSensorBody()
{
    // A unit of another Type returns at once, with no wait marked and Stage unchanged.
    if (Type != "ENC2")
        return false;
    IsBusy2On(Driver, "InitSensor-c0");
    sendCmd(DevCh, "GetValue");
    Stage++;
    return false;
}
