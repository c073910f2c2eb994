/*
 * Sets up the amplifier behind a counter channel and sets and reads its range, while the step, the
 * busy marks and the range itself are kept in the channel unit. The device's Type decides how
 * commands are addressed. initStep is called again while it returns true, with Stage naming the
 * next step. The answer to getRange arrives in reactGetRange, which turns it into a whole exponent
 * within the unit's limits and emits AskedNowRange.
 */
#include "units/SecondDev.h"

#include "units/ASensor.h"

#include <QtDebug>

#include <cmath>

SecondDev::SecondDev(ASensor *unit, const QString &noDevInit, const QString &noDevRange,
                     const QString &dbgIn, const QString &dbgOut)
    : u(unit)
    , noDevInit(noDevInit)
    , noDevRange(noDevRange)
    , dbgIn(dbgIn)
    , dbgOut(dbgOut)
{
}

SecondDev::Kind SecondDev::kind() const
{
    if (!u->The2ndDev)
        return None;
    if (u->The2ndDev->Type == "PAM")
        return Pam;
    if (u->The2ndDev->Type == "PAM2")
        return Pam2;
    return Unknown;
}

void SecondDev::send(const QString &cmd, const QString &arg)
{
    // With Ch2 "3" and range -7, a "PAM2" driver gets "SetRange 3" with the argument "2E-7"; a
    // "PAM" gets plain "SetRange" with the same argument.
    if (kind() == Pam2)
        u->sendCmd(u->Driver2, cmd + " " + u->Ch2, arg);
    else
        u->sendCmd(u->DevCh2, cmd, arg);
}

bool SecondDev::initStep()
{
    const Kind k = kind();
    if (k == None) {
        qDebug().noquote() << noDevInit << u->Uid << u->Name;
        return false;
    }
    if (k == Unknown) {
        // Such a device would never answer the range steps: the set-up is
        // refused before anything is sent.
        if (u->Stage == 0)
            emit u->LogMsg(tr("The second device [%1] of %2 [%3] is of the type [%4], "
                              "neither PAM nor PAM2: its set-up is refused.")
                               .arg(u->Uid2, u->Name, u->Uid, u->The2ndDev->Type));
        // Stage 4 lies past the last step, so a repeated call does not log the refusal again.
        u->Stage = 4;
        return false;
    }
    // With AutoRange the stages run 0, 1, 3, and no fixed range is sent. Without it they run 0, 1,
    // 2, followed by 3 for a "PAM" only.
    switch (u->Stage) {
    case 0:
        u->IsBusy2On(u->Driver2, "InitSensor-c0");
        u->sendCmd(u->DevCh2, "Reset");
        u->Stage = 1;
        return true;
    case 1:
        u->IsBusy2On(u->Driver2, "InitSensor-c1");
        send("SetAutoRangeEnable", u->AutoRange ? "1" : "0");
        u->Stage = u->AutoRange ? 3 : 2;
        return true;
    case 2:
        u->IsBusy2On(u->Driver2, "InitSensor-c2");
        send("SetRange", QString("2E%1").arg(u->Range));
        if (k == Pam) {
            u->Stage = 3;
            return true;
        }
        u->Stage = 4;
        return false;
    case 3:
        u->IsBusy2On(u->Driver2, "InitSensor-c3");
        u->sendCmd(u->DevCh2, "SetZeroCheckEnable", "0");
        u->Stage = 4;
        return false;
    default:
        return false;
    }
}

void SecondDev::setRange(int r)
{
    const Kind k = kind();
    if (k == None) {
        qDebug().noquote() << noDevRange << u->Uid << u->Name;
        return;
    }
    if (k == Unknown) {
        qDebug().noquote() << "SetRange: the 2nd Dev is of an unknown type" << u->Uid << u->Name;
        return;
    }
    u->IsBusy2On(u->Driver2, "SetRange");
    send("SetRange", QString("2E%1").arg(r));
    // Kept so that a later set-up sends this range again in its step 2.
    u->Range = r;
}

void SecondDev::getRange()
{
    const Kind k = kind();
    if (k == None || k == Unknown)
        return;
    u->IsBusy2On(u->Driver2, "GetRange");
    send("GetRange", QString());
}

void SecondDev::reactGetRange(const SMsg &msg)
{
    if (!dbgIn.isEmpty())
        emit u->dbgout0(dbgIn.arg(u->Name));
    const QString &from = msg.From;
    if (!from.isEmpty() && (from == u->DevCh2 || from == u->Driver2)) {
        double x = u->RangeL;
        const Kind k = kind();
        if (k == Pam) {
            // An answer of 2.1e-6 gives log10(1e-6), which is -6.
            x = std::log10(msg.Vals.value(0).toDouble() / 2.1);
        } else if (k == Pam2) {
            // A "PAM2" answer carries the channel first and the range second. Leaving here keeps
            // the wait on until this channel's own answer comes.
            if (msg.Vals.value(0).toInt() != u->Ch2.toInt())
                return; // another channel of the amplifier
            x = std::log10(msg.Vals.value(1).toDouble() / 2.1);
        }
        // Zero, a negative number or no number has no logarithm: the range
        // falls to its lower limit.
        if (std::isnan(x))
            x = -HUGE_VAL;
        u->endWaitOn(msg, u->Driver2);
        // NaN would slip through both comparisons, hence its replacement above. An answer of 0
        // already gives minus infinity and ends at RangeL.
        if (x > u->RangeU)
            x = u->RangeU;
        if (x < u->RangeL)
            x = u->RangeL;
        // trunc cuts toward zero: an answer of 2e-6 gives about -6.02 and is reported as -6.
        emit u->AskedNowRange(int(std::trunc(x)));
    }
    if (!dbgOut.isEmpty())
        emit u->dbgout0(dbgOut.arg(u->Name));
}
