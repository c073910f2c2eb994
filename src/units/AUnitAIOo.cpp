/*
 * Turns tuning calls into text commands for the driver node. Each GoMax method marks a wait before
 * it sends, and the answers connected in InitDriver end that wait through ClrBusy, so InitDriver
 * must run with the server object set.
 */
#include "units/AUnitAIOo.h"
#include "units/UnitNumbers.h"

#include "stars/MsgCodes.h"
#include "stars/Stars.h"

namespace {

// Six significant digits: 1234.5678 becomes "1234.57" and 1234567 becomes "1.23457e+06".
QString g6(double x)
{
    return QString::number(x, 'g', 6);
}

} // namespace

AUnitAIOo::AUnitAIOo(QObject *parent)
    : AMotor(parent)
{
}

void AUnitAIOo::InitDriver()
{
    if (s) {
        connect(s, &Stars::AnsGoMaxAbs, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsGoMaxRel, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsShutterOff, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    }
    sendCmd(DevCh, "Init");
    sendCmd(Driver, "IsBusy");
}

bool AUnitAIOo::isAIOo()
{
    return true;
}

void AUnitAIOo::SetIsBusyByMsg(const SMsg &msg)
{
    SetIsBusyByDriverMsg(msg);
}

void AUnitAIOo::ShutterOff(bool on)
{
    sendCmd(Driver, "ShutterOff", on ? "1" : "0");
}

void AUnitAIOo::GoMaxAbs(double start, double end, int steps)
{
    IsBusy2On(Driver, "GoMaxAbs");
    sendCmd(Driver, "GoMaxAbs", QString("0 %1 %2 %3").arg(g6(start), g6(end)).arg(steps));
}

void AUnitAIOo::GoMaxAbsQ(double start, double end, int steps, double time)
{
    IsBusy2On(Driver, "GoMaxAbsQ");
    // The leading 1 goes with the form that carries a time, 0 with the one without: (1.5, 2, 10,
    // 0.1) is sent as "1 1.5 2 10 0.1".
    sendCmd(Driver, "GoMaxAbs",
            QString("1 %1 %2 %3 %4").arg(g6(start), g6(end)).arg(steps).arg(g6(time)));
}

void AUnitAIOo::GoMaxRel(double width, int steps)
{
    IsBusy2On(Driver, "GoMaxRel");
    sendCmd(Driver, "GoMaxRel", QString("0 %1 %2").arg(g6(width)).arg(steps));
}

void AUnitAIOo::GoMaxRelQ(double width, int steps, double time)
{
    IsBusy2On(Driver, "GoMaxRelQ");
    sendCmd(Driver, "GoMaxRel", QString("1 %1 %2 %3").arg(g6(width)).arg(steps).arg(g6(time)));
}
