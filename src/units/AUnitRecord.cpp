/*
 * Asks a driver for one value and keeps the answer as text. askRecord opens the wait by setting
 * isAsking, and a value, an "Er:" answer, a lost node or the timer closes it; whichever comes
 * first wins, because the others then find isAsking false. Each of these ends emits
 * changedIsAsking and then valueRecorded, with an empty text when there is no value. clearAsking
 * drops the wait without valueRecorded.
 */
#include "units/AUnitRecord.h"

#include "stars/Stars.h"

#include <limits>

AUnitRecord::AUnitRecord(QObject *parent)
    : AUnit0(parent)
{
    waitTimer.setSingleShot(true);
    waitTimer.setInterval(1000);
    connect(&waitTimer, &QTimer::timeout, this, &AUnitRecord::waitTimerTimeout);
}

void AUnitRecord::Initialize(Stars *s)
{
    AUnit0::Initialize(s);
    if (s)
        connect(s, &Stars::AnyMsg, this, &AUnitRecord::anyMsg, Qt::UniqueConnection);
}

void AUnitRecord::setRecordCmd(QString cmd)
{
    RecordCmd = cmd;
    AnsCmd = QString("@%1").arg(cmd);
    emit dbgout0(QString("new record cmd %1 %2").arg(RecordCmd, AnsCmd));
}

void AUnitRecord::setTimeoutSec(double sec)
{
    // 0.5 s becomes 500 ms. The interval is an int, so longer times are cut to its maximum. With
    // zero or less askRecord starts no timer, and the wait has no time limit.
    TimeoutMs = sec * 1000;
    if (TimeoutMs > 0) {
        const double cap = double(std::numeric_limits<int>::max());
        waitTimer.setInterval(int(TimeoutMs < cap ? TimeoutMs : cap));
    }
}

bool AUnitRecord::askRecord()
{
    // What an earlier measurement got is not this one's value.
    RecordedValue.clear();
    clearFault();
    if (s) {
        if (TimeoutMs > 0)
            waitTimer.start();
        if (!isAsking) {
            // Set before the command is sent, because anyMsg takes a value only while isAsking is
            // true.
            isAsking = true;
            emit changedIsAsking(true);
        }
        sendCmd(DevCh, RecordCmd);
    } else if (isAsking) {
        isAsking = false;
        emit changedIsAsking(false);
    }
    return isAsking;
}

void AUnitRecord::clearAsking()
{
    waitTimer.stop();
    if (isAsking) {
        isAsking = false;
        emit changedIsAsking(false);
    }
}

void AUnitRecord::anyMsg(const SMsg &msg)
{
    // The server answers for a node that is not there.
    const bool fromServer = msg.From == "System" && msg.Val.startsWith("Er:");
    if (DevCh.isEmpty() || (msg.From != DevCh && !fromServer) || msg.ToSub != Uid
        || msg.Cmd != AnsCmd)
        return;
    const QString value = msg.Val;
    if (value.startsWith("Er:")) {
        if (!isAsking)
            return;
        noteFault(UnitFault::ErrorAnswer, RecordCmd, value);
        endAskingWithoutValue();
        return;
    }
    if (!isAsking) {
        // The wait has ended (its time ran out, or it was cleared) and a
        // measurement may already have taken the value: keep it.
        const QString line = tr("A late answer [%1] of the record unit %2 [%3] was not taken.")
                                 .arg(value, Name, Uid);
        emit dbgout0(line);
        emit LogMsg(line);
        return;
    }
    RecordedValue = value;
    isAsking = false;
    emit changedIsAsking(false);
    emit valueRecorded(RecordedValue);
}

void AUnitRecord::waitTimerTimeout()
{
    // An arriving value does not stop the timer, so it can still fire when the wait is over.
    if (!isAsking)
        return;
    endAskingWithoutValue();
}

void AUnitRecord::endAskingWithoutValue()
{
    waitTimer.stop();
    RecordedValue = "";
    // The state is final before the signals go out, so their slots see an ended wait and an empty
    // value.
    isAsking = false;
    emit changedIsAsking(false);
    emit valueRecorded(RecordedValue);
}

void AUnitRecord::lostWhileAsking(const QString &what)
{
    if (!isAsking)
        return;
    noteFault(UnitFault::NodeLost, LastCmd, what);
    endAskingWithoutValue();
}

void AUnitRecord::onSetEnable(bool f)
{
    if (!f)
        lostWhileAsking(AUnit0::tr("its node %1 left").arg(Driver));
}
