/*
 * Presets, resets and starts a counter through its driver node, marking a wait before the preset
 * and each start step. SetTime sends the preset; GetValue0 then takes two calls, CounterReset at
 * Stage 0 and Run at Stage 1. InitDriver ends with Init2ndDev, and that hook, InitSensorBody and
 * AskIsBusyBody let a subclass add a second device.
 */
#include "units/AUnitOTC.h"

#include "stars/MsgCodes.h"
#include "stars/Stars.h"

#include <cmath>

AUnitOTC::AUnitOTC(QObject *parent)
    : ASensor(parent)
{
}

void AUnitOTC::InitDriver()
{
    if (s) {
        connect(s, &Stars::AnsReset, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetMode, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetCountPreset, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsCounterReset, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsRun, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsStop, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    }
    sendCmd(Driver, "IsBusy");
    sendCmd(Driver, "Reset");
    sendCmd(Driver, "SetMode", "0");
    Init2ndDev();
}

void AUnitOTC::Init2ndDev() { }

void AUnitOTC::SetIsBusyByMsg(const SMsg &msg)
{
    SetIsBusyByDriverMsg(msg);
}

void AUnitOTC::AskIsBusy()
{
    AskIsBusyBody();
}

void AUnitOTC::AskIsBusyBody()
{
    sendCmd(DevCh, "IsBusy");
}

bool AUnitOTC::InitSensor()
{
    return InitSensorBody();
}

bool AUnitOTC::InitSensorBody()
{
    return false;
}

// The preset keeps one digit of the time, rounded up, and a power of ten
// of 0.1 s. A time of 0 or less (or no number) takes the shortest preset,
// a time beyond the longest the longest; the time used is returned.
double AUnitOTC::SetTime(double dtime)
{
    IsBusy2On(Driver, "SetTime");
    double t = dtime;
    // NaN fails every comparison, so the negated test sends it to the shortest time as well.
    if (!(t > 0))
        t = MinDwellTime;
    else if (t > MaxDwellTime)
        t = MaxDwellTime;
    // For 25 s, log10(250) is about 2.4, so n is 2; 25 / 10 rounds up to m = 3. The preset is
    // "3,2" and the time returned is 100 * 3 * 0.1 = 30 s, so callers should go on with the
    // returned time.
    const int n = int(std::trunc(std::log10(10 * t)));
    const int m = int(std::ceil(t / std::pow(10.0, n - 1)));
    sendCmd(Driver, "SetCountPreset", QString("%1,%2").arg(m).arg(n));
    DwellTime = std::pow(10.0, n) * m * 0.1;
    return DwellTime;
}

bool AUnitOTC::GetValue0(int measId)
{
    MeasId = measId;
    switch (Stage) {
    case 0:
        IsBusy2On(Driver, "GetValue0c0");
        sendCmd(Driver, "CounterReset");
        Stage = 1;
        return true;
    case 1:
        IsBusy2On(Driver, "GetValue0c1");
        // The busy state is set before Run is sent, so the unit already reads as busy before a
        // message from the counter arrives.
        IsBusy = true;
        BusyReason = "GetValue0c1";
        emit ChangedIsBusy1(Driver);
        sendCmd(Driver, "Run");
        Stage = 2;
        return false;
    // Once Stage is 2 a further call sends nothing; a new count needs Stage back at 0.
    default:
        return false;
    }
}
