/*
 * Turns the calls for one motor axis into text commands and takes the answers back through signals
 * of Stars. Nearly all commands go to DevCh, while the display selection goes to Driver, the node
 * that the axes share. InitDriver makes the connections, so it has to run with s set before any
 * answer can be handled here. The setters for speeds and timing output open a wait with IsBusy2On,
 * under the command's name, and then send; ClrBusy or endWaitOn closes the wait when the answer
 * comes.
 */
#include "units/AUnitPM.h"
#include "units/UnitNumbers.h"

#include "stars/MsgCodes.h"
#include "stars/Stars.h"

#include <cmath>
#include <limits>

AUnitPM::AUnitPM(QObject *parent)
    : AMotor(parent)
{
}

void AUnitPM::AskIsBusy()
{
    sendCmd(DevCh, "IsBusy");
}

void AUnitPM::SetValue(double x)
{
    // The motor is moved in whole pulses, so SetPoint keeps the number that was sent and not x
    // itself.
    const int n = truncToInt(x);
    // Marked busy before the signal goes out, so that a slot reading IsBusy during the signal sees
    // the move as already begun.
    IsBusy = true;
    emit ChangedIsBusy1(DevCh);
    SetPoint = n;
    sendCmd(DevCh, "SetValue", QString::number(n));
}

void AUnitPM::InitDriver()
{
    sendCmd(DevCh, "IsBusy");
    if (!s)
        return;
    // Unique connections let InitDriver run again without an answer being handled twice.
    connect(s, &Stars::AnsSetHighSpeed, this, &AUnitPM::RcvSpeed, Qt::UniqueConnection);
    connect(s, &Stars::AnsSetMiddleSpeed, this, &AUnitPM::RcvSpeed, Qt::UniqueConnection);
    connect(s, &Stars::AnsSetLowSpeed, this, &AUnitPM::RcvSpeed, Qt::UniqueConnection);
    connect(s, &Stars::AnsGetHighSpeed, this, &AUnitPM::RcvSpeed, Qt::UniqueConnection);
    connect(s, &Stars::AnsGetMiddleSpeed, this, &AUnitPM::RcvSpeed, Qt::UniqueConnection);
    connect(s, &Stars::AnsGetLowSpeed, this, &AUnitPM::RcvSpeed, Qt::UniqueConnection);
    connect(s, &Stars::AnsSetTimingOutMode, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    connect(s, &Stars::AnsSetTimingOutStart, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    connect(s, &Stars::AnsSetTimingOutEnd, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    connect(s, &Stars::AnsSetTimingOutInterval, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    connect(s, &Stars::AnsSetTimingOutReady, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    // Unlike the timing output answers, this one goes through RcvSelect, which checks whom it is
    // addressed to before it clears a wait.
    connect(s, &Stars::AnsSelect, this, &AUnitPM::RcvSelect, Qt::UniqueConnection);
    connect(s, &Stars::AnsGetAccRate, this, &AUnitPM::RcvAccRate, Qt::UniqueConnection);
}

void AUnitPM::Stop()
{
    sendCmd(DevCh, "Stop");
}

void AUnitPM::SetSpeed(int sel)
{
    // 2 is high and 1 is middle; any other number, such as 0, -1 or 3, selects low.
    sendCmd(DevCh, sel == 2 ? "SpeedHigh" : (sel == 1 ? "SpeedMiddle" : "SpeedLow"));
}

void AUnitPM::SetHighSpeed(int pps)
{
    // The wait is opened before the command is sent, so the answer cannot come ahead of it. The
    // name given here has to be that of the command; the other setters keep the same order.
    IsBusy2On(Driver, "SetHighSpeed");
    sendCmd(DevCh, "SetHighSpeed", QString::number(pps));
}

void AUnitPM::SetMiddleSpeed(int pps)
{
    IsBusy2On(Driver, "SetMiddleSpeed");
    sendCmd(DevCh, "SetMiddleSpeed", QString::number(pps));
}

void AUnitPM::SetLowSpeed(int pps)
{
    IsBusy2On(Driver, "SetLowSpeed");
    sendCmd(DevCh, "SetLowSpeed", QString::number(pps));
}

void AUnitPM::GetHighSpeed()
{
    sendCmd(DevCh, "GetHighSpeed");
}

void AUnitPM::GetMiddleSpeed()
{
    sendCmd(DevCh, "GetMiddleSpeed");
}

void AUnitPM::GetLowSpeed()
{
    sendCmd(DevCh, "GetLowSpeed");
}

// Display channel n + 1 (letter 'A' + n) of the controller shows this axis:
// its number is the channel name after a leading "ch" (any case), or the
// whole name.
void AUnitPM::AssignDispCh(int n)
{
    const QString head = Ch.left(2).toUpper();
    bool ok = false;
    // With Ch "ch03" and n = 0 the command is "Select A 3"; a Ch of "3" gives the same. A name
    // with no number in it selects 0.
    int ch = (head == "CH" ? Ch.mid(2) : Ch).toInt(&ok, 10);
    if (!ok)
        ch = 0;
    IsBusy2On(Driver, "AssignDispCh");
    sendCmd(Driver, "Select", QString("%1 %2").arg(QChar(65 + n)).arg(ch));
}

void AUnitPM::SetTimingOutMode(int n)
{
    IsBusy2On(Driver, "SetTimingOutMode");
    sendCmd(DevCh, "SetTimingOutMode", QString::number(n));
}

void AUnitPM::SetTimingOutStart(int n)
{
    IsBusy2On(Driver, "SetTimingOutStart");
    sendCmd(DevCh, "SetTimingOutStart", QString::number(n));
}

void AUnitPM::SetTimingOutEnd(int n)
{
    IsBusy2On(Driver, "SetTimingOutEnd");
    sendCmd(DevCh, "SetTimingOutEnd", QString::number(n));
}

void AUnitPM::SetTimingOutInterval(int n)
{
    IsBusy2On(Driver, "SetTimingOutInterval");
    sendCmd(DevCh, "SetTimingOutInterval", QString::number(n));
}

void AUnitPM::SetTimingOutReady(int n)
{
    IsBusy2On(Driver, "SetTimingOutReady");
    sendCmd(DevCh, "SetTimingOutReady", QString::number(n));
}

void AUnitPM::SetTimingOut(int start, int end, int interval)
{
    // The trigger output is set up step by step and "ready" goes last, once the mode, both ends
    // and the interval have been sent. Each call opens its own wait.
    AssignDispCh(0);
    SetTimingOutMode(3);
    SetTimingOutStart(start);
    SetTimingOutEnd(end);
    SetTimingOutInterval(interval);
    SetTimingOutReady(1);
}

void AUnitPM::ClearTimingOut()
{
    SetTimingOutMode(0);
    SetTimingOutReady(0);
}

double AUnitPM::accRate()
{
    return AccRate;
}

void AUnitPM::setAccRate(double r)
{
    AccRate = r;
}

int AUnitPM::accRateNo()
{
    return AccRateNo;
}

void AUnitPM::setAccRateNo(int n)
{
    AccRateNo = n;
}

void AUnitPM::RcvSpeed(const SMsg &msg)
{
    static const int setHigh = codeOf("@SetHighSpeed");
    static const int getHigh = codeOf("@GetHighSpeed");
    static const int setMiddle = codeOf("@SetMiddleSpeed");
    static const int getMiddle = codeOf("@GetMiddleSpeed");
    static const int setLow = codeOf("@SetLowSpeed");
    static const int getLow = codeOf("@GetLowSpeed");

    // The empty sender is ruled out first, since it would otherwise match a unit whose DevCh or
    // Driver is still empty.
    if (msg.From.isEmpty() || (msg.From != DevCh && msg.From != Driver))
        return;
    if (msg.Vals.isEmpty())
        return;
    bool ok = false;
    int v = msg.Vals.at(0).toInt(&ok, 10);
    if (!ok)
        v = 0;
    const int code = msg.Code;
    if (code == getHigh || code == setHigh) {
        // Only an answer to a get may fill HSpeedOrig, and only once: if a get answers 5000, a set
        // then answers 2000 and a later get 2000, HSpeedOrig stays 5000 while HSpeed is 2000.
        if (code == getHigh && !HSpeedOrigSet) {
            HSpeedOrig = v;
            HSpeedOrigSet = true;
        }
        HSpeed = v;
        emit newHighS(v);
    } else if (code == setMiddle || code == getMiddle) {
        MSpeed = v;
        emit newMiddleS(v);
    } else if (code == setLow || code == getLow) {
        LSpeed = v;
        emit newLowS(v);
    } else {
        return;
    }
    // Reached only for the six speed codes; the early returns above leave the wait as it is.
    endWaitOn(msg, Driver);
}

void AUnitPM::RcvAccRate(const SMsg &msg)
{
    static const int getAccRate = codeOf("@GetAccRate");
    if (msg.From.isEmpty() || (msg.From != DevCh && msg.From != Driver))
        return;
    if (msg.Code != getAccRate)
        return;
    bool ok = false;
    // The controller's own rate is kept apart from AccRate, which changes through setAccRate and
    // is what accRate returns.
    DrvAccRate = msg.Val.toDouble(&ok);
    if (!ok)
        DrvAccRate = 0.0;
    endWaitOn(msg, Driver);
    emit newAccRate(DrvAccRate);
}

void AUnitPM::RcvSelect(const SMsg &msg)
{
    if (msg.ToSub == Uid)
        ClrBusy(msg);
}
