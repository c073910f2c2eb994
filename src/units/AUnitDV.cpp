/*
 * Runs a meter through a quick-mode acquisition: QStart sends the stored dwell time, QRead fetches
 * the series and QEnd finishes. A command marks its wait on Driver first and then goes to DevCh;
 * the answers connected in InitDriver and its hooks end the wait through ClrBusy or RcvQGetData.
 * InitDriver calls InitDriver2, which calls InitDriver3, so a subclass can replace either stage,
 * and SetTime, InitSensor and GetValue0 pass to Body methods in the same way.
 */
#include "units/AUnitDV.h"

#include "stars/MsgCodes.h"
#include "stars/Stars.h"

AUnitDV::AUnitDV(QObject *parent)
    : ASensor(parent)
{
}

// Static, with the unit as a parameter, so that AUnitENC2, which is not of this class, filters by
// the same rule. An empty sender is refused first, since it would otherwise match a unit whose
// DevCh or Driver is still empty.
bool AUnitDV::isQData(const AUnit0 *u, const SMsg &msg)
{
    static const int getDataPoints = MsgCodes::find(QLatin1String("@GetDataPoints"));
    static const int qGetData = MsgCodes::find(QLatin1String("@qGetData"));
    static const int getData = MsgCodes::find(QLatin1String("@GetData"));
    if (msg.From.isEmpty() || (msg.From != u->DevCh && msg.From != u->Driver))
        return false;
    if (msg.Type != SMsg::AnswerOrRequest)
        return false;
    return msg.Code == getDataPoints || msg.Code == qGetData || msg.Code == getData;
}

void AUnitDV::RcvQGetData(const SMsg &msg)
{
    if (!isQData(this, msg))
        return;
    // Values is filled before the signal goes out, so a directly connected slot already finds the
    // new series there.
    Values = msg.Vals;
    emit NewQData();
    endWaitOn(msg, Driver);
}

// A command to the unit's address, marked as awaited under its own word.
void AUnitDV::sendMarked(const QString &cmd, const QString &params)
{
    IsBusy2On(Driver, cmd);
    sendCmd(DevCh, cmd, params);
}

void AUnitDV::SetTriggerDelay(double delay)
{
    sendMarked("SetTriggerDelay", QString::number(delay, 'g', 6));
}

void AUnitDV::SetSamplingSource(QString src)
{
    sendMarked("SetSamplingSource", src);
}

void AUnitDV::SetTriggerSource(QString src)
{
    sendMarked("SetTriggerSource", src);
}

void AUnitDV::SetTriggerCounts(int n)
{
    // A count below 1 stands for no limit: 0 is sent as "INF", 5 as "5".
    sendMarked("SetTriggerCounts", n < 1 ? QString("INF") : QString::number(n));
}

void AUnitDV::SetTriggerSlope(QString slope)
{
    sendMarked("SetTriggerSlope", slope);
}

void AUnitDV::GetDataPoints()
{
    sendMarked("GetDataPoints");
}

void AUnitDV::ReadDataPoints(unsigned int n)
{
    sendMarked("ReadDataPoints", QString::number(n));
}

void AUnitDV::Abort()
{
    sendMarked("Abort");
}

bool AUnitDV::GetValue0(int measId)
{
    return GetValue0Body(measId);
}

void AUnitDV::InitDriver()
{
    MIFlag = false;
    if (s) {
        // UniqueConnection keeps a repeated InitDriver from connecting the same slot twice, which
        // would run it twice for one answer.
        connect(s, &Stars::AnsReset, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        // The trigger and memory commands end their waits with their answers.
        connect(s, &Stars::AnsSetTriggerDelay, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetSamplingSource, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetTriggerSource, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetTriggerCounts, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsSetTriggerSlope, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsGetDataPoints, this, &AUnitDV::RcvQGetData, Qt::UniqueConnection);
        connect(s, &Stars::AnsReadDataPoints, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsAbort, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    }
    Type2 = "TYPE2-DV-family";
    InitDriver2();
}

void AUnitDV::InitDriver2()
{
    // An override that does not call this version has to make these connections itself, and
    // InitDriver3 is then not reached from here.
    if (s) {
        connect(s, &Stars::AnsQInitialize, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsQFinalize, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
        connect(s, &Stars::AnsQGetData, this, &AUnitDV::RcvQGetData, Qt::UniqueConnection);
    }
    InitDriver3();
}

void AUnitDV::InitDriver3() { }

bool AUnitDV::InitSensor()
{
    return InitSensorBody();
}

bool AUnitDV::InitSensorBody()
{
    IsBusy2On(Driver, "InitSensor-c0");
    sendCmd(DevCh, "Reset");
    return false;
}

double AUnitDV::SetTime(double dtime)
{
    return SetTimeBody(dtime);
}

double AUnitDV::clampedTime(double dtime) const
{
    double t = dtime;
    // The negated test also catches NaN, which fails every comparison and would slip through a
    // plain t < 0.0001.
    if (!(t >= 0.0001))
        t = 0.0001;
    // Without a given maximum, 5 s is cut to 1 s; with MaxIntTime at 10 it stays 5 s.
    const double limit = HasMaxIntTime ? MaxIntTime : 1.0;
    if (t > limit)
        t = limit;
    return t;
}

double AUnitDV::SetTimeBody(double dtime)
{
    const double t = clampedTime(dtime);
    // The time is only stored here. QStart sends it with qInitialize, so a time set after QStart
    // does not reach a running acquisition.
    DwellTime = t;
    return t;
}

bool AUnitDV::GetValue0Body(int)
{
    return false;
}

double AUnitDV::displayScale()
{
    return 1000000;
}

bool AUnitDV::QStart()
{
    IsBusy2On(Driver, "Start");
    sendCmd(DevCh, "qInitialize", QString::number(DwellTime, 'g', 6));
    return false;
}

bool AUnitDV::QRead()
{
    IsBusy2On(Driver, "Read");
    sendCmd(DevCh, "qGetData");
    return false;
}

bool AUnitDV::QEnd()
{
    IsBusy2On(Driver, "End");
    sendCmd(DevCh, "qFinalize");
    return false;
}
