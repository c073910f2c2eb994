/*
 * Hands set-up and range work to the SecondDev member, which is built with this unit and its
 * message texts. Init2ndDev runs the base version first, then connects the amplifier's answers to
 * ClrBusy so that they can end this unit's waits.
 */
#include "units/AUnitCNT2.h"

#include "stars/Stars.h"

AUnitCNT2::AUnitCNT2(QObject *parent)
    : AUnitCNT(parent)
    , dev2(this, "InitSensor: the 2nd Dev is not defined for",
           "SetRange: the 2nd Dev is not defined for", "in ReactGetRange 0 of CNT %1",
           "out ReactGetRange 0 of CNT %1")
{
}

void AUnitCNT2::Init2ndDev()
{
    AUnitCNT::Init2ndDev();
    if (s) {
        connect(s, &Stars::AnsReset, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetAutoRange, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetZeroCheck, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    }
}

bool AUnitCNT2::InitSensorBody()
{
    return dev2.initStep();
}

// The empty body replaces the base query, so this hook sends nothing for this unit.
void AUnitCNT2::AskIsBusyBody() { }

void AUnitCNT2::GetRange()
{
    dev2.getRange();
}

void AUnitCNT2::SetRange(int r)
{
    dev2.setRange(r);
}

bool AUnitCNT2::canSetRange()
{
    return true;
}

void AUnitCNT2::ReactGetRange2(const SMsg &msg)
{
    dev2.reactGetRange(msg);
}
