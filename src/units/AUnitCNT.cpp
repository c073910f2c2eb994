/*
 * Runs counts on the driver node in steps kept in Stage. GetValue0 resets the counter and then
 * starts it; GetValue01 sets stop mode "N" and resets, GetValue02 starts, and Close stops and
 * returns to mode "T". Stage must be 0 when a sequence begins, because these methods only move it
 * forward.
 */
#include "units/AUnitCNT.h"

#include "stars/MsgCodes.h"
#include "stars/Stars.h"

#include <cmath>

AUnitCNT::AUnitCNT(QObject *parent)
    : ASensor(parent)
{
}

void AUnitCNT::InitDriver()
{
    if (s) {
        connect(s, &Stars::AnsSetStopMode, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetTimerPreset, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsCounterReset, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsCountStart, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsStop, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    }
    sendCmd(Driver, "Stop");
    sendCmd(Driver, "SetStopMode", "T");
    Type2 = "TYPE2-CNT";
    Init2ndDev();
}

void AUnitCNT::Init2ndDev()
{
    // Asks the node and not the channel, because SetIsBusyByMsg accepts busy messages from the
    // node alone.
    sendCmd(Driver, "IsBusy");
}

// Every channel follows the busy state of the whole counter.
void AUnitCNT::SetIsBusyByMsg(const SMsg &msg)
{
    SetIsBusyByDriverMsg(msg);
}

void AUnitCNT::AskIsBusy()
{
    AskIsBusyBody();
}

void AUnitCNT::AskIsBusyBody()
{
    sendCmd(DevCh, "IsBusy");
}

bool AUnitCNT::InitSensor()
{
    return InitSensorBody();
}

bool AUnitCNT::InitSensorBody()
{
    return false;
}

// The preset is a 32-bit count of microseconds: a time it cannot hold is
// clamped, and the time the counter will use is returned.
double AUnitCNT::SetTime(double dtime)
{
    IsBusy2On(Driver, "SetTime");
    double used = dtime;
    qint64 us = 0;
    // Written as a negation so that NaN also ends up here, along with zero and negative times.
    if (!(dtime > 0)) {
        used = 0;
    } else if (dtime > MaxDwellTime) {
        us = 2147483647;
        used = MaxDwellTime;
    } else {
        // 0.5 s gives 500000; a fraction of a microsecond is cut off.
        us = qint64(std::trunc(dtime * 1000000));
    }
    sendCmd(Driver, "SetTimerPreset", QString::number(us));
    DwellTime = used;
    return used;
}

bool AUnitCNT::GetValue0(int measId)
{
    MeasId = measId;
    switch (Stage) {
    case 0:
        if (IsParent)
            IsBusy2On(Driver, "GetValue0c0");
        sendCmd(Driver, "CounterReset");
        Stage = 1;
        return true;
    case 1:
        if (IsParent) {
            IsBusy2On(Driver, "GetValue0c1");
            // Set by hand so that the unit already counts as busy before the counter's own report
            // arrives.
            IsBusy = true;
            emit ChangedIsBusy1(Driver);
        }
        BusyReason = "GetValue0c1";
        sendCmd(Driver, "CountStart");
        Stage = 2;
        return false;
    default:
        return false;
    }
}

bool AUnitCNT::GetValue01()
{
    switch (Stage) {
    case 0:
        IsBusy2On(Driver, "GetValue0c0");
        sendCmd(Driver, "SetStopMode", "N");
        Stage = 1;
        return true;
    case 1:
        IsBusy2On(Driver, "GetValue0c1");
        sendCmd(Driver, "CounterReset");
        Stage = 2;
        return false;
    default:
        return false;
    }
}

void AUnitCNT::GetValue02()
{
    IsBusy2On(Driver, "GetValue0c2");
    IsBusy = true;
    BusyReason = "GetValue0c1";
    emit ChangedIsBusy1(Driver);
    sendCmd(Driver, "CountStart");
}

// Two calls are needed: the counter is stopped first, then its stop mode is changed. From Stage 2
// on, nothing is sent.
bool AUnitCNT::Close()
{
    switch (Stage) {
    case 0:
        IsBusy2On(Driver, "Close0");
        sendCmd(Driver, "Stop");
        Stage = 1;
        return true;
    case 1:
        IsBusy2On(Driver, "Close1");
        sendCmd(Driver, "SetStopMode", "T");
        Stage = 2;
        return false;
    default:
        return false;
    }
}

void AUnitCNT::GateEnable(bool on)
{
    sendCmd(DevCh, QString("GateEnable %1").arg(on ? 1 : 0));
}

bool AUnitCNT::hasMeasuredTime()
{
    return true;
}

double AUnitCNT::measuredTime()
{
    // The second field of the last answer is the time; with one field alone, the time that was set
    // stands in.
    if (Values.size() > 1)
        return Values.at(1).toDouble();
    return DwellTime;
}
