/*
 * Runs a counting sensor in steps: reset the counter, start the count, read the value, with a
 * separate quick sequence of start, read and end. The steps mark the unit busy before their
 * command goes out, and the Stars signals connected in InitDriver and InitDriver2 lead back to
 * ClrBusy or RcvQGetData. Stage carries the progress from one call to the next.
 */
#include "units/AUnitSTD.h"

#include "stars/Stars.h"
#include "units/AUnitDV.h"

AUnitSTD::AUnitSTD(QObject *parent)
    : ASensor(parent)
{
}

void AUnitSTD::RcvQGetData(const SMsg &msg)
{
    if (!AUnitDV::isQData(this, msg))
        return;
    Values = msg.Vals;
    emit NewQData();
    endWaitOn(msg, Driver);
}

bool AUnitSTD::GetValue0(int measId)
{
    MeasId = measId;
    // From Stage 0 two calls are needed: the first resets and returns true, the second starts the
    // count and returns false. After InitSensor, which has already reset the counter and left
    // Stage at 1, one call is enough.
    switch (Stage) {
    case 0:
        IsBusy2On(DevCh, "GetValue0c0");
        sendCmd(DevCh, "CounterReset");
        Stage = 1;
        return true;
    case 1:
        IsBusy2On(DevCh, "GetValue0c1");
        IsBusy = true;
        emit ChangedIsBusy1(DevCh);
        BusyReason = "GetValue0c1";
        sendCmd(DevCh, "CountStart");
        Stage = 2;
        return false;
    default:
        return false;
    }
}

bool AUnitSTD::GetValue()
{
    return GetValueBody();
}

bool AUnitSTD::GetValueBody()
{
    IsBusy2On(Driver, "GetValue");
    sendCmd(DevCh, "GetValue");
    return false;
}

void AUnitSTD::InitDriver()
{
    if (s) {
        connect(s, &Stars::AnsSetTimerPreset, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsCounterReset, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsCountStart, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    }
    InitDriver2();
}

void AUnitSTD::InitDriver2()
{
    if (s) {
        connect(s, &Stars::AnsQInitialize, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsQFinalize, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsQGetData, this, &AUnitSTD::RcvQGetData, Qt::UniqueConnection);
    }
    sendCmd(DevCh, "IsBusy");
}

bool AUnitSTD::InitSensor()
{
    if (Stage != 0)
        return false;
    IsBusy2On(DevCh, "InitSensor-c0");
    sendCmd(DevCh, "CounterReset");
    Stage = 1;
    return false;
}

// The preset is sent in milliseconds, at least 1; the time stored is the
// one sent.
double AUnitSTD::SetTime(double dtime)
{
    IsBusy2On(DevCh, "SetTimerPreset");
    double m = 1000 * dtime;
    // The negated test also catches NaN. A time of 0.0004 s gives 0.4, is raised to 1 ms and
    // returned as 0.001.
    if (!(m >= 1))
        m = 1;
    SetTimerPreset(m);
    DwellTime = m / 1000;
    return DwellTime;
}

void AUnitSTD::SetTimerPreset(double ms)
{
    sendCmd(DevCh, "SetTimerPreset", QString::number(ms, 'g', 6));
}

bool AUnitSTD::QStart()
{
    IsBusy2On(Driver, "QStart");
    // Quick mode takes the time in seconds, unlike the preset.
    sendCmd(DevCh, "qInitialize", QString::number(DwellTime, 'g', 6));
    return false;
}

bool AUnitSTD::QRead()
{
    IsBusy2On(Driver, "QRead");
    sendCmd(DevCh, "qGetData");
    return false;
}

bool AUnitSTD::QEnd()
{
    IsBusy2On(Driver, "QEnd");
    sendCmd(DevCh, "qFinalize");
    return false;
}
