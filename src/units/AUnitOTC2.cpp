/*
 * Passes set-up and range work for the picoammeter to the SecondDev member. Init2ndDev is reached
 * as the last step of AUnitOTC::InitDriver and connects the amplifier's answers to ClrBusy.
 */
#include "units/AUnitOTC2.h"

#include "stars/Stars.h"

AUnitOTC2::AUnitOTC2(QObject *parent)
    : AUnitOTC(parent)
    , dev2(this, "InitSensor:: The2ndDev is not initialized",
           "SetRange : The2ndDev is not initialized")
{
}

void AUnitOTC2::Init2ndDev()
{
    if (s) {
        connect(s, &Stars::AnsReset, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetAutoRange, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetZeroCheck, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    }
}

bool AUnitOTC2::InitSensorBody()
{
    return dev2.initStep();
}

// The empty body keeps AskIsBusy from sending the channel's own IsBusy query.
void AUnitOTC2::AskIsBusyBody() { }

void AUnitOTC2::GetRange()
{
    dev2.getRange();
}

void AUnitOTC2::SetRange(int r)
{
    dev2.setRange(r);
}

bool AUnitOTC2::canSetRange()
{
    return true;
}

void AUnitOTC2::ReactGetRange2(const SMsg &msg)
{
    dev2.reactGetRange(msg);
}
