#include "units/AUnitDV3.h"

#include "stars/MsgCodes.h"
#include "stars/Stars.h"

#include <cmath>
#include <limits>

AUnitDV3::AUnitDV3(QObject *parent)
    : AUnitDV(parent)
{
}

// The counter's busy state comes from the driver node itself.
void AUnitDV3::SetIsBusyByMsg(const SMsg &msg)
{
    SetIsBusyByDriverMsg(msg);
}

// The count of the preset time, as a value per second. Only the answer to
// this unit's own request, from its own address, is taken.
void AUnitDV3::SetCurPos(const SMsg &msg)
{
    static const int ansGetValue = MsgCodes::find(QLatin1String("@GetValue"));
    if (msg.Type != SMsg::AnswerOrRequest || msg.Code != ansGetValue)
        return;
    if (msg.ToSub != Uid || DevCh.isEmpty() || msg.From != DevCh)
        return;
    const double c = msg.Vals.isEmpty() ? 0.0 : msg.Vals.at(0).toDouble();
    const double d = DwellTime == 0 ? 1.0 : DwellTime;
    Value = QString::number(c / d, 'g', 6);
    emit NewValue(Value);
    IsBusy2Off(Driver);
}

double AUnitDV3::displayScale()
{
    return 1;
}

void AUnitDV3::InitDriver3()
{
    if (s) {
        connect(s, &Stars::AnsSetTimerPreset, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsCounterReset, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsCountStart, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    }
    MIFlag = false;
}

// The preset is a 32-bit count of microseconds; a longer time is cut to the
// longest preset, and that time is the one returned and stored.
double AUnitDV3::SetTimeBody(double dtime)
{
    const double us = 1000000.0 * dtime;
    constexpr double most = std::numeric_limits<qint32>::max();
    constexpr double least = std::numeric_limits<qint32>::min();
    double t = dtime;
    qint32 preset = 0;
    if (std::isnan(us)) {
        t = 0;
    } else if (us > most) {
        preset = std::numeric_limits<qint32>::max();
        t = preset / 1000000.0;
    } else if (us < least) {
        preset = std::numeric_limits<qint32>::min();
        t = preset / 1000000.0;
    } else {
        preset = qint32(us);
    }
    IsBusy2On(Driver, "SetTimerPreset");
    sendCmd(Driver, "SetTimerPreset", QString::number(preset));
    DwellTime = t;
    return t;
}

bool AUnitDV3::GetValue0Body(int measId)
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
        IsBusy = true;
        BusyReason = "GetValue0c1";
        emit ChangedIsBusy1(Driver);
        sendCmd(Driver, "CountStart");
        Stage = 2;
        return false;
    default:
        return false;
    }
}
