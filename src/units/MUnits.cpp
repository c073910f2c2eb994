/*
 * Holds the sensors of one measurement, passes each operation on to them and combines their
 * replies into one result. addUnit fills two lists: Members in the order added, and Parents with
 * one entry per leader found through a member's ParentUnit. Counting steps go to the leaders,
 * while value reading and quick mode go to the members, except that "PAM2" units are read through
 * their leader. The steps live in the units' Stage, which clearStage puts back to 0 for a new
 * sequence.
 */
#include "units/MUnits.h"

#include "units/ASensor.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>

MUnits::MUnits(QObject *parent)
    : QObject(parent)
{
}

MUnits::~MUnits()
{
    clearUnits();
}

bool MUnits::isPAM2(const ASensor *u)
{
    return u->Type == "PAM2";
}

// A channel of a multi-channel ammeter is set up through its leader.
bool MUnits::setUpByLeader(const ASensor *u)
{
    // A "PAM2" without a leader is set up by itself, like other members.
    return isPAM2(u) && u->HasParent;
}

bool MUnits::sameTime(double a, double b)
{
    // Equal infinities are settled here, since their difference is NaN and would fail the test
    // below.
    if (a == b)
        return true;
    // The tolerance is relative: at 10 s a difference of up to 1e-8 s passes as rounding. NaN on
    // either side gives false.
    return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

void MUnits::clearUnits()
{
    // Only the entries are deleted. The units they point to are not owned here and live on.
    qDeleteAll(Members);
    Members.clear();
    qDeleteAll(Parents);
    Parents.clear();
}

void MUnits::addUnit(ASensor *unit)
{
    if (!unit)
        return;
    // The entry starts with a time of 0, so setDwellTimes has to come after the last addUnit and
    // before setDwellTime.
    auto *e = new Entry;
    e->unit = unit;
    Members << e;
    if (!unit->HasParent || !unit->ParentUnit)
        return;
    // Leaders are matched by Uid against the member's PUid, so the second channel of a group adds
    // no second entry. With two entries the leader would get each counting step twice.
    for (const PEntry *p : std::as_const(Parents)) {
        if (p->unit->Uid == unit->PUid)
            return;
    }
    // Only sensors lead a group of sensors.
    if (auto *leader = qobject_cast<ASensor *>(unit->ParentUnit)) {
        auto *p = new PEntry;
        p->unit = leader;
        Parents << p;
    }
}

void MUnits::setDwellTimes(double dt)
{
    for (Entry *e : std::as_const(Members))
        e->dt = dt;
    for (PEntry *p : std::as_const(Parents))
        p->dt = dt;
}

void MUnits::setDwellTime(QString &leaderMsg, QString &memberMsg)
{
    leaderMsg = "";
    memberMsg = "";
    for (PEntry *p : std::as_const(Parents)) {
        // SetTime returns the time the unit really took. An AUnitSTD asked for 0.0004 s returns
        // 0.001 s, which leads to the message. When several leaders differ, the text names the
        // last of them.
        const double t = p->unit->SetTime(p->dt);
        if (!sameTime(t, p->dt))
            leaderMsg = tr("Dwell time was set [%1] for [%2], though tried to be as [%3].")
                            .arg(t)
                            .arg(p->unit->Name)
                            .arg(p->dt);
    }
    for (Entry *e : std::as_const(Members)) {
        // The leader of such a channel has had its time set in the loop above.
        if (setUpByLeader(e->unit))
            continue;
        const double t = e->unit->SetTime(e->dt);
        if (!sameTime(t, e->dt))
            memberMsg = tr("Dwell time was set [%1] for [%2], though tried to be as [%3].")
                            .arg(t)
                            .arg(e->unit->Name)
                            .arg(e->dt);
    }
}

bool MUnits::init()
{
    bool more = false;
    // InitSensor stands to the left of the || so that it is called even when more is already true;
    // the other way round, later units would miss their step. The same order is kept in the other
    // multi-step operations.
    for (PEntry *p : std::as_const(Parents))
        more = p->unit->InitSensor() || more;
    for (Entry *e : std::as_const(Members)) {
        if (!setUpByLeader(e->unit))
            more = e->unit->InitSensor() || more;
    }
    return more;
}

void MUnits::clearStage()
{
    // Both lists are walked because a leader need not be a member itself.
    for (PEntry *p : std::as_const(Parents))
        p->unit->Stage = 0;
    for (Entry *e : std::as_const(Members))
        e->unit->Stage = 0;
}

bool MUnits::isBusy() const
{
    // Both marks count here: a sensor such as AUnitSTD sets IsBusy when it starts a count, besides
    // the IsBusy2 wait for the answer. isBusy2 ignores the running count.
    for (const PEntry *p : Parents) {
        if (p->unit->IsBusy || p->unit->IsBusy2)
            return true;
    }
    for (const Entry *e : Members) {
        if (e->unit->IsBusy || e->unit->IsBusy2)
            return true;
    }
    return false;
}

bool MUnits::isBusy2() const
{
    for (const PEntry *p : Parents) {
        if (p->unit->IsBusy2)
            return true;
    }
    for (const Entry *e : Members) {
        if (e->unit->IsBusy2)
            return true;
    }
    return false;
}

UnitFault MUnits::fault() const
{
    // Leaders come first, so a leader's failure is returned ahead of any member's, whichever
    // happened earlier.
    for (const PEntry *p : Parents)
        if (p->unit->Fault.isSet())
            return p->unit->Fault;
    for (const Entry *e : Members)
        if (e->unit->Fault.isSet())
            return e->unit->Fault;
    return UnitFault();
}

void MUnits::clearFaults()
{
    for (PEntry *p : std::as_const(Parents))
        p->unit->clearFault();
    for (Entry *e : std::as_const(Members))
        e->unit->clearFault();
}

namespace {
bool waits(const ASensor *u)
{
    return u->IsBusy || u->IsBusy2;
}
} // namespace

UnitFault MUnits::waiting(double seconds, bool answersOnly) const
{
    const auto waited = [answersOnly](const ASensor *u) { return answersOnly ? u->IsBusy2 : waits(u); };
    for (const PEntry *p : Parents)
        if (waited(p->unit))
            return UnitFault::noAnswer(p->unit->label(), p->unit->LastCmd, seconds);
    for (const Entry *e : Members)
        if (waited(e->unit))
            return UnitFault::noAnswer(e->unit->label(), e->unit->LastCmd, seconds);
    return UnitFault();
}

QStringList MUnits::busyNames() const
{
    QStringList l;
    // The contains test keeps a unit that is both leader and member from being named twice.
    for (const PEntry *p : Parents)
        if (waits(p->unit) && !l.contains(p->unit->label()))
            l << p->unit->label();
    for (const Entry *e : Members)
        if (waits(e->unit) && !l.contains(e->unit->label()))
            l << e->unit->label();
    return l;
}

void MUnits::releaseBusy()
{
    for (PEntry *p : std::as_const(Parents))
        p->unit->releaseWait();
    for (Entry *e : std::as_const(Members))
        e->unit->releaseWait();
}

QStringList MUnits::releaseAll(const QList<AUnit0 *> &others)
{
    QStringList left;
    for (AUnit0 *u : others) {
        if (!u)
            continue;
        // The name has to be taken before releaseWait, which ends the wait tested here.
        if (u->IsBusy || u->IsBusy2)
            left << u->label();
        u->releaseWait();
        u->clearFault();
    }
    // busyNames must run before releaseBusy for the same reason. A unit that is also among the
    // others has been released by now and is not named again.
    left << busyNames();
    releaseBusy();
    clearFaults();
    return left;
}

bool MUnits::getValue0(int measId)
{
    bool more = false;
    for (PEntry *p : std::as_const(Parents))
        more = p->unit->GetValue0(measId) || more;
    return more;
}

bool MUnits::checkMeasId(int measId) const
{
    // Leaders with CheckMeasId off are passed over, so the result is true when none of them asks
    // for the check, and also when there are no leaders.
    for (const PEntry *p : Parents) {
        if (p->unit->CheckMeasId && p->unit->RcvMeasId != measId)
            return false;
    }
    return true;
}

bool MUnits::getValue01()
{
    bool more = false;
    for (PEntry *p : std::as_const(Parents))
        more = p->unit->GetValue01() || more;
    return more;
}

void MUnits::getValue02()
{
    for (PEntry *p : std::as_const(Parents))
        p->unit->GetValue02();
}

bool MUnits::getValue()
{
    bool more = false;
    // A "PAM2" member is passed over here; the second loop asks the "PAM2" leaders, one reading
    // for the whole group.
    for (Entry *e : std::as_const(Members)) {
        if (!isPAM2(e->unit))
            more = e->unit->GetValue() || more;
    }
    for (PEntry *p : std::as_const(Parents)) {
        if (isPAM2(p->unit))
            more = p->unit->GetValue() || more;
    }
    return more;
}

bool MUnits::close()
{
    bool more = false;
    for (PEntry *p : std::as_const(Parents))
        more = p->unit->Close() || more;
    return more;
}

void MUnits::readValues(QVector<double> &values, QVector<double> &cps, bool correctDark)
{
    // The vectors only grow. When they come in longer than n, the elements past n keep their old
    // contents, so callers should go by count().
    const qsizetype n = Members.size();
    if (values.size() < n)
        values.resize(n);
    if (cps.size() < n)
        cps.resize(n);
    for (qsizetype i = 0; i < n; i++) {
        ASensor *u = Members.at(i)->unit;
        values[i] = u->Value.toDouble();
        // The dark value is taken off before the division by time, so the rate and the range check
        // below both work on the corrected value.
        if (correctDark)
            values[i] -= u->GetDark(u->DwellTime);
        cps[i] = u->perTime(values[i], u->DwellTime);
        // The limits are compared with the rate, not with the raw value. The flags are only set
        // here and last over later readings until clearRangeOutFlags.
        if (u->CheckRangeOut) {
            if (cps[i] < u->RangeMin)
                u->RangeUnder = true;
            if (cps[i] > u->RangeMax)
                u->RangeOver = true;
        }
    }
}

void MUnits::clearRangeOutFlags()
{
    for (Entry *e : std::as_const(Members)) {
        e->unit->RangeOver = false;
        e->unit->RangeUnder = false;
    }
}

bool MUnits::isRangeOut() const
{
    for (const Entry *e : Members) {
        if (e->unit->RangeOver || e->unit->RangeUnder)
            return true;
    }
    return false;
}

int MUnits::maxActionOnRangeOut() const
{
    // 0 is the lowest result and also that of an empty set.
    int action = 0;
    for (const Entry *e : Members)
        action = std::max(action, e->unit->ActionOnRangeOut);
    return action;
}

QString MUnits::rangeOutMsg() const
{
    QString msg;
    for (const Entry *e : Members) {
        const ASensor *u = e->unit;
        if (!u->CheckRangeOut)
            continue;
        // The two-argument arg() fills both places in one pass, so a "%2" inside a unit's name is
        // not replaced. A unit can appear in both lines if its flags were gathered over several
        // readings.
        if (u->RangeOver)
            msg += tr("Range Over : %1[%2]\n").arg(u->Name, u->Uid);
        if (u->RangeUnder)
            msg += tr("Range Under : %1[%2]\n").arg(u->Name, u->Uid);
    }
    return msg;
}

void MUnits::clearDoneF()
{
    // Needed before each new round of one-by-one reading; with all marks still set, QRead would
    // ask nobody.
    for (Entry *e : std::as_const(Members))
        e->done = false;
}

bool MUnits::QStart()
{
    bool more = false;
    for (Entry *e : std::as_const(Members))
        more = e->unit->QStart() || more;
    return more;
}

bool MUnits::QRead()
{
    // In this mode a call asks just the next member not yet done and returns that member's own
    // result. With three members, three calls ask one each, and a fourth asks nobody and returns
    // false.
    if (OneByOne) {
        for (Entry *e : std::as_const(Members)) {
            if (!e->done) {
                e->done = true;
                return e->unit->QRead();
            }
        }
        return false;
    }
    bool more = false;
    for (Entry *e : std::as_const(Members))
        more = e->unit->QRead() || more;
    return more;
}

bool MUnits::QEnd()
{
    bool more = false;
    for (Entry *e : std::as_const(Members))
        more = e->unit->QEnd() || more;
    return more;
}

// The 2D detector's unit declares both as slots.
void MUnits::setDataFileName(QString name)
{
    for (Entry *e : std::as_const(Members)) {
        // The slot is looked up by name at run time, so this code needs no knowledge of the
        // detector's class. A renamed slot or changed argument type would still compile, but the
        // call would no longer reach it.
        if (e->unit->isTwoD())
            QMetaObject::invokeMethod(e->unit, "setDataFileName", Q_ARG(QString, name));
    }
}

void MUnits::sendFileNames()
{
    for (Entry *e : std::as_const(Members)) {
        if (e->unit->isTwoD())
            QMetaObject::invokeMethod(e->unit, "SendFileName");
    }
}
