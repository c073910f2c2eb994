/*
 * Connects a piezo unit to its position reports and to the answers that clear a wait, and only
 * then sends "Init", so that no reply to it is missed.
 */
#include "units/AUnitPZ.h"

#include "stars/Stars.h"

AUnitPZ::AUnitPZ(QObject *parent)
    : AMotor(parent)
{
}

void AUnitPZ::InitDriver()
{
    if (s) {
        connect(s, &Stars::EvChangedValue, this, &AUnit0::SetCurPos, Qt::UniqueConnection);
        connect(s, &Stars::AnsGoMaxAbs, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsGoMaxRel, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsShutterOff, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    }
    sendCmd(DevCh, "Init");
}
