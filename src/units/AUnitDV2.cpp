/*
 * Sets the meter up in two staged calls and sends each dwell time at once as the aperture.
 * InitDriver2 replaces the base version, so it repeats the quick-mode connections and does not go
 * on to InitDriver3.
 */
#include "units/AUnitDV2.h"

#include "stars/Stars.h"

AUnitDV2::AUnitDV2(QObject *parent)
    : AUnitDV(parent)
{
}

void AUnitDV2::AskIsBusy()
{
    sendCmd(DevCh, "IsBusy");
}

void AUnitDV2::InitDriver2()
{
    if (!s)
        return;
    connect(s, &Stars::AnsSetAperture, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    connect(s, &Stars::AnsSetAutoZero, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    // Used in the quick mode, the meter's answers end the waits there too.
    connect(s, &Stars::AnsQInitialize, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    connect(s, &Stars::AnsQFinalize, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    connect(s, &Stars::AnsQGetData, this, &AUnitDV::RcvQGetData, Qt::UniqueConnection);
}

bool AUnitDV2::InitSensorBody()
{
    // Returning true asks for another call: Stage 0 sends Reset, Stage 1 switches auto-zero off
    // and ends the set-up. From Stage 2 on nothing is sent, so a new set-up needs Stage back at 0.
    switch (Stage) {
    case 0:
        IsBusy2On(Driver, "InitSensor-c0");
        sendCmd(DevCh, "Reset");
        Stage = 1;
        return true;
    case 1:
        IsBusy2On(Driver, "InitSensor-c1");
        sendCmd(DevCh, "SetAutoZero", "OFF");
        Stage = 2;
        return false;
    default:
        return false;
    }
}

double AUnitDV2::SetTimeBody(double dtime)
{
    const double t = clampedTime(dtime);
    IsBusy2On(Driver, "SetAperture");
    // The clamped time is sent, stored and returned alike: a request of 0 becomes 0.0001.
    sendCmd(DevCh, "SetAperture", QString::number(t, 'g', 6));
    DwellTime = t;
    return t;
}
