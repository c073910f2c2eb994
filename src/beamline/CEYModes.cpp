/*
 * Switches the high voltage and the helium flow of the selected mode on and off, each through its
 * own Control record. A change runs from onOff() through ask(), which reads the present value, and
 * decide(), which may open a question, to setUnit(), which sends the new value. Answers are merely
 * noted when they arrive; the watch() timer acts on them, finds faults and starts held changes.
 * pending means the change still holds up whoever asks isWaiting(), while step tells whether a
 * command awaits its answer, so either can outlast the other.
 */
#include "beamline/CEYModes.h"

#include "beamline/CEYDialog2.h"
#include "core/KeyLine.h"
#include "settings/CheckKeyLine.h"
#include "stars/Stars.h"
#include "units/AUnit0.h"

#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {
// FullDump() and FullRestore() must share this text, as the key is what identifies the line.
const QString KeyMode = QString("Selected CEY Mode No.").leftJustified(44) + ": ";

// The word that reads a unit's value now; none: its last report counts.
QString readWord(const AUnit0 *u)
{
    if (u->Type == "HV")
        return "GetV";
    if (u->Type == "GASFLOW")
        return "GetNowGas";
    return QString();
}

UnitFault lostFault(const AUnit0 *u, const QString &cmd, const QString &why)
{
    UnitFault f;
    f.kind = UnitFault::NodeLost;
    f.unit = u->label();
    f.cmd = cmd;
    f.detail = why;
    return f;
}
} // namespace

CEYModes::CEYModes(QObject *parent) : QObject(parent), Watch(new QTimer(this))
{
    Watch->setInterval(100);
    connect(Watch, &QTimer::timeout, this, &CEYModes::watch);
}

void CEYModes::makeBoxes()
{
    // The four pairs are made together, so one pointer answers for all; until the first question
    // they are null, which other methods test for.
    if (HvOnD)
        return;
    // Made without a QObject parent, so the destructor deletes them.
    HvOnD = new CEYDialog2(nullptr, BoxParent);
    HvOffD = new CEYDialog2(nullptr, BoxParent);
    HeOnD = new CEYDialog2(nullptr, BoxParent);
    HeOffD = new CEYDialog2(nullptr, BoxParent);
    const QString wInfo = tr("Do you want to stop waiting?");
    const QString wCount = tr("Do you want to stop waiting? (in %1 sec)");
    const QString wOk = tr("Ok/Stop Now");
    const QString hvTitle = tr("Waiting for HV changing");
    const QString hvText = tr("Waiting for HV changing.");
    const QString heTitle = tr("Waiting for He flow changing");
    const QString heText = tr("Waiting for He flow changing.");
    HvOnD->setup(1000, tr("HV on"), tr("HV is turning on."), tr("Do you want to turn on HV?"),
                 tr("Do you want to turn on HV? (in %1 sec)"), tr("Don't HV on"), tr("Ok/Hv on"),
                 hvTitle, hvText, wInfo, wCount, wOk);
    HeOnD->setup(1000, tr("He Flow Start"), tr("He Flow is starting."), tr("Do you want to start He flow?"),
                 tr("Do you want to start He flow? (in %1 sec)"), tr("Don't start He"), tr("Ok/Start He"),
                 heTitle, heText, wInfo, wCount, wOk);
    HvOffD->setup(1000, tr("HV off"), tr("HV is turning off."), tr("Do you want to turn off HV?"),
                  tr("Do you want to turn off HV? (in %1 sec)"), tr("Don't HV off"), tr("Ok/Hv off"),
                  hvTitle, hvText, wInfo, wCount, wOk);
    HeOffD->setup(1000, tr("He Flow Stop"), tr("He Flow is stopping."), tr("Do you want to stop He flow?"),
                  tr("Do you want to stop He flow? (in %1 sec)"), tr("Don't stop He"), tr("Ok/Stop He"),
                  heTitle, heText, wInfo, wCount, wOk);
    // For an accepted question mainAccept comes first and sends the value; finalAccept follows
    // when the wait is over and clears pending.
    connect(HvOnD, &CEYDialog2::mainAccept, this, &CEYModes::hvOnAccepted);
    connect(HvOnD, &CEYDialog2::finalReject, this, &CEYModes::hvOnRejected);
    connect(HvOnD, &CEYDialog2::finalAccept, this, &CEYModes::hvWaitCancel);
    connect(HvOffD, &CEYDialog2::mainAccept, this, &CEYModes::hvOffAccepted);
    connect(HvOffD, &CEYDialog2::finalReject, this, &CEYModes::hvOffRejected);
    connect(HvOffD, &CEYDialog2::finalAccept, this, &CEYModes::hvWaitCancel);
    connect(HeOnD, &CEYDialog2::mainAccept, this, &CEYModes::HeOnAccepted);
    connect(HeOnD, &CEYDialog2::finalReject, this, &CEYModes::HeOnRejected);
    connect(HeOnD, &CEYDialog2::finalAccept, this, &CEYModes::HeWaitCancel);
    connect(HeOffD, &CEYDialog2::mainAccept, this, &CEYModes::HeOffAccepted);
    connect(HeOffD, &CEYDialog2::finalReject, this, &CEYModes::HeOffRejected);
    connect(HeOffD, &CEYDialog2::finalAccept, this, &CEYModes::HeWaitCancel);
}

CEYModes::~CEYModes()
{
    // The answer lambdas hold references to Hv and He, so their links are cut while both still
    // exist.
    for (Control *c : {&Hv, &He})
        disconnect(c->link);
    delete HvOnD;
    delete HvOffD;
    delete HeOnD;
    delete HeOffD;
    qDeleteAll(list);
}

void CEYModes::addMode(CEYMode *m)
{
    // The list takes ownership; the destructor deletes the modes.
    list << m;
}

void CEYModes::selectMode(const QString &name)
{
    // A name that isn't found selects no mode; of equal names the first wins.
    Selected = -1;
    for (int i = 0; i < list.size(); i++) {
        if (list[i]->name == name) {
            Selected = i;
            return;
        }
    }
}

CEYMode *CEYModes::current()
{
    // With nothing selected callers get defaultMode, so they can use the result without a null
    // test.
    return (Selected >= 0 && Selected < list.size()) ? list[Selected] : &defaultMode;
}

bool CEYModes::isWaiting() const
{
    return Selected >= 0 && (Hv.pending || He.pending);
}

void CEYModes::hvOn()
{
    onOff(Hv, On);
}

void CEYModes::heFlowOn()
{
    onOff(He, On);
}

void CEYModes::hvOff()
{
    onOff(Hv, Off);
}

void CEYModes::heFlowOff()
{
    onOff(He, Off);
}

void CEYModes::allOn()
{
    // The order matters: onOff() holds the HV back only if the He change is already under way.
    heFlowOn();
    hvOn();
}

void CEYModes::allOff()
{
    // Here the HV goes first, so that the He off finds it busy and is held.
    hvOff();
    heFlowOff();
}

void CEYModes::cancelOff()
{
    for (Control *c : {&Hv, &He}) {
        if (c->queued == Off) {
            c->queued = None;
            c->pending = false;
        }
        if (c->change != Off)
            continue;
        // An off already sent has gone; one still asked or read goes no further.
        if (c->step == Reading)
            endWait(*c);
        // Idle here means that the read has just been ended, a question is still open or nothing
        // was sent; a step of Setting is left to run until its answer.
        if (c->step == Idle) {
            c->pending = false;
            c->change = None;
        }
    }
    for (CEYDialog2 *d : {HvOffD, HeOffD})
        if (d)
            d->cancel();
    if (hvFailed == Off)
        hvFailed = None;
    if (heFailed == Off)
        heFailed = None;
}

void CEYModes::setBoxParent(QWidget *w)
{
    // Kept for boxes made later; those already made are moved below.
    BoxParent = w;
    for (CEYDialog2 *d : {HvOnD, HvOffD, HeOnD, HeOffD})
        if (d)
            d->setBoxParent(w);
}

bool CEYModes::busy(const Control &c) const
{
    // reporting counts too, so a held change can't start between a failure and its signal.
    return c.pending || c.step != Idle || c.reporting;
}

// A change held for the other quantity starts once that one is through.
void CEYModes::startQueued()
{
    struct Order
    {
        Control &c;
        const Control &first;
        Change ch;
    };
    for (const Order &o : {Order{Hv, He, On}, Order{He, Hv, Off}}) {
        if (o.c.queued != o.ch || busy(o.first))
            continue;
        // Both are cleared first: onOff() turns away a control that still has a queued change, and
        // if it declines for another reason nothing may stay pending.
        o.c.queued = None;
        o.c.pending = false;
        onOff(o.c, o.ch);
    }
}

CEYDialog2 *CEYModes::pairOf(const Control &c)
{
    makeBoxes();
    if (&c == &Hv)
        return c.change == Off ? HvOffD : HvOnD;
    return c.change == Off ? HeOffD : HeOnD;
}

void CEYModes::onOff(Control &c, Change ch)
{
    if (!useTheControl || Selected < 0)
        return;
    const bool hv = &c == &Hv;
    AUnit0 *u = hv ? current()->hvDev : current()->heDev;
    if (!u)
        return;
    // The HV goes on after the He, the He off after the HV.
    Control &first = hv ? He : Hv;
    // After allOn() the He is being read with change On, so the HV on is queued here and
    // startQueued() begins it once the He is through. If the mode has no He unit, the He never
    // gets busy and the HV starts at once.
    if (c.queued == None && ((hv && ch == On) || (!hv && ch == Off)) && first.change == ch
        && busy(first)) {
        c.queued = ch;
        // This keeps isWaiting() true and the timer running while the change is held, although
        // watch() skips a queued control.
        c.pending = true;
        startWatch();
        return;
    }
    if (c.queued != None)
        return;
    // pairOf() chooses the box by c.change, which is still Off here, so this must come before the
    // new change is stored.
    if (ch == On && c.change == Off) {
        // The off question of an earlier run goes no further.
        pairOf(c)->cancel();
        if (c.step == Reading)
            endWait(c);
    }
    c.change = ch;
    c.unit = u;
    // Names the change in a fault until a real command replaces it.
    c.cmd = hv ? (ch == On ? "HV on" : "HV off") : (ch == On ? "He flow on" : "He flow off");
    // Without questions the value is neither read nor compared with the target. This path doesn't
    // raise pending, so it is step that makes busy() true until the answer.
    if (!askOnAction) {
        if (ch == On)
            hv ? hvOnAccepted() : HeOnAccepted();
        else
            setUnit(c, u, 0);
        return;
    }
    // Must be set before ask(), which may call decide() directly, and decide() drops a change that
    // isn't pending.
    c.pending = true;
    ask(c, u);
}

bool CEYModes::usable(AUnit0 *u) const
{
    // A unit without a server object is usable, as it has no node to be missing.
    return !u->s || u->Enable;
}

// The value the 90 % and 10 % rules look at, read afresh where the unit
// can be asked.
void CEYModes::ask(Control &c, AUnit0 *u)
{
    const QString word = readWord(u);
    // With nothing to ask, the unit's last known value decides at once.
    if (!u->s || word.isEmpty()) {
        decide(c);
        return;
    }
    endWait(c);
    c.unit = u;
    c.word = word;
    c.cmd = QString("%1 %2").arg(u->DevCh, word);
    if (!usable(u)) {
        failed(c, lostFault(u, c.cmd, tr("its node %1 is not there").arg(u->Driver)));
        return;
    }
    // A fault left from an earlier command would make watch() fail this one.
    u->clearFault();
    // Set before the busy mark and the send, so that endWait(), called by failed(), takes the mark
    // back if the send fails.
    c.step = Reading;
    c.guard.arm(0);
    // Takes just the answer to this command: for the word GetV it must be "@GetV", addressed to
    // this unit's Uid and sent by its channel, its driver or System. It only stores the answer,
    // and watch() handles it on its next tick.
    c.link = connect(u->s, &Stars::AnyMsg, this, [&c](const SMsg &m) {
        if (c.step == Idle || !c.unit || m.Type != SMsg::AnswerOrRequest || m.ToSub != c.unit->Uid
            || m.Cmd != "@" + c.word
            || (m.From != c.unit->DevCh && m.From != c.unit->Driver && m.From != "System"))
            return;
        c.answered = true;
        c.answer = m.Val;
    });
    u->IsBusy2On(u->Driver, word);
    if (!u->sendCmd(u->DevCh, word)) {
        failed(c, lostFault(u, c.cmd, tr("the message server is not connected")));
        return;
    }
    startWatch();
}

void CEYModes::decide(Control &c)
{
    const bool hv = &c == &Hv;
    CEYMode *m = current();
    AUnit0 *u = hv ? m->hvDev : m->heDev;
    if (!u || !c.pending) {
        c.pending = false;
        return;
    }
    const double v = u->Value.toDouble();
    const double target = hv ? m->hvTarget : m->heTarget;
    // For a target of 100, an on asks at 80 but not at 95, where the value counts as reached and
    // nothing is sent; an off asks at 20 but not at 5.
    if (c.change == On) {
        if (v < 0.9 * target) {
            // The boxes count in ticks of one second, so the He wait is turned from minutes into
            // seconds: 1.5 becomes 90.
            const int wait = hv ? hvWaitCount : int(m->heWaitMin * 60);
            pairOf(c)->startCount(int(onQuestionTime), wait);
        } else {
            c.pending = false;
        }
    } else {
        if (v > 0.1 * target)
            pairOf(c)->startCount(int(offQuestionTime), 0);
        else
            c.pending = false;
    }
    if (c.pending)
        startWatch();
}

// The set is awaited for its answer; its unit's "Er:" or loss ends it.
void CEYModes::setUnit(Control &c, AUnit0 *u, double value)
{
    if (!u)
        return;
    endWait(c);
    c.unit = u;
    // Without a server no answer can come, so step stays Idle and the set counts as done.
    if (!u->s) {
        u->SetValue(value);
        return;
    }
    if (!usable(u)) {
        failed(c, lostFault(u, c.cmd, tr("its node %1 is not there").arg(u->Driver)));
        return;
    }
    u->clearFault();
    u->IsBusy2On(u->Driver, "Set");
    u->SetValue(value);
    // Read after SetValue(), which leaves the line it sent here. The word is its second field, as
    // "b" in "a b c", and the answer is matched against it.
    c.cmd = u->LastCmd;
    c.word = u->LastCmd.section(' ', 1, 1);
    c.step = Setting;
    c.guard.arm(0);
    c.link = connect(u->s, &Stars::AnyMsg, this, [&c](const SMsg &m) {
        if (c.step == Idle || !c.unit || m.Type != SMsg::AnswerOrRequest || m.ToSub != c.unit->Uid
            || m.Cmd != "@" + c.word
            || (m.From != c.unit->DevCh && m.From != c.unit->Driver && m.From != "System"))
            return;
        c.answered = true;
        c.answer = m.Val;
    });
    startWatch();
}

void CEYModes::endWait(Control &c)
{
    // Ends the wait for an answer only; pending and change stay for the caller to settle. The busy
    // mark is released before step becomes Idle, because step tells whether this control set one.
    disconnect(c.link);
    if (c.step != Idle && c.unit && c.unit->IsBusy2)
        c.unit->IsBusy2Off(c.unit->Driver);
    c.step = Idle;
    c.answered = false;
    c.answer.clear();
    c.guard.disarm();
}

// f must not refer to the unit's own Fault, which is cleared below before f is copied for the
// signal.
void CEYModes::failed(Control &c, const UnitFault &f)
{
    endWait(c);
    if (c.unit) {
        c.unit->releaseWait();
        c.unit->clearFault();
    }
    (&c == &Hv ? hvFailed : heFailed) = c.change;
    // What waited for this change waits for the retry of both.
    Control &other = &c == &Hv ? He : Hv;
    // If the He on fails while the HV on is held, both are noted as failed On, and retryFailed()
    // starts them again in that order.
    if (other.queued != None) {
        (&other == &Hv ? hvFailed : heFailed) = other.queued;
        other.queued = None;
        other.pending = false;
    }
    // cancel() gives no answer, so no accept or reject handler runs from here.
    for (CEYDialog2 *d : (&c == &Hv ? QList<CEYDialog2 *>{HvOnD, HvOffD} : QList<CEYDialog2 *>{HeOnD, HeOffD}))
        if (d)
            d->cancel();
    c.change = None;
    // Told from the event loop: a change started by a run's start fails
    // once that run is under way, so that it pauses the run; until then
    // the run keeps waiting.
    c.pending = true;
    c.reporting = true;
    QTimer::singleShot(0, this, [this, &c, f] {
        // Cleared before the signal, so a listener that calls retryFailed() straight away finds
        // the control free.
        c.pending = c.reporting = false;
        emit fault(f);
    });
}

void CEYModes::startWatch()
{
    if (!Watch->isActive())
        Watch->start();
}

void CEYModes::watch()
{
    for (Control *cp : {&Hv, &He}) {
        Control &c = *cp;
        AUnit0 *u = c.unit;
        // A pending control is watched even when Idle, so a node lost while a question or wait is
        // showing is noticed as well.
        if ((!c.pending && c.step == Idle) || !u || c.reporting || c.queued != None)
            continue;
        UnitFault f;
        // The order counts: an "Er:" answer also sets answered, so it is tested before the plain
        // answer, and an answer that has come is taken before the time limit is looked at.
        if (c.step != Idle && u->Fault.isSet()) {
            f = u->Fault;
            f.cmd = c.cmd;
        } else if (c.step != Idle && c.answered && c.answer.startsWith("Er:")) {
            f.kind = UnitFault::ErrorAnswer;
            f.unit = u->label();
            f.cmd = c.cmd;
            f.detail = c.answer;
        } else if (u->s && !u->Enable) {
            f = lostFault(u, c.cmd, tr("its node %1 left").arg(u->Driver));
        } else if (u->s && u->s->state() != Stars::Connected) {
            f = lostFault(u, c.cmd, tr("the connection to the message server was closed"));
        } else if (c.step != Idle && c.answered) {
            // endWait() resets step, so the old one is saved to tell a read from a set.
            const Step was = c.step;
            endWait(c);
            if (was == Reading)
                decide(c);
            else if (!c.pending)
                c.change = None;
        } else if (c.step != Idle && c.guard.overdue()) {
            f = UnitFault::noAnswer(u->label(), c.cmd, c.guard.waitedSec());
        }
        if (f.isSet())
            failed(c, f);
    }
    // Runs before the test below, since a change started here sets pending or step again and needs
    // the timer.
    startQueued();
    if (!Hv.pending && !He.pending && Hv.step == Idle && He.step == Idle)
        Watch->stop();
}

void CEYModes::hvOnAccepted()
{
    // Reached from the accepted question and, when no questions are asked, directly from onOff().
    setUnit(Hv, current()->hvDev, current()->hvTarget);
}

void CEYModes::hvOnRejected()
{
    Hv.pending = false;
}

void CEYModes::hvOffAccepted()
{
    setUnit(Hv, current()->hvDev, 0);
}

void CEYModes::hvOffRejected()
{
    Hv.pending = false;
}

void CEYModes::hvWaitCancel()
{
    // Ends the waiting, not the set: if its answer is still due, watch() goes on looking for it.
    Hv.pending = false;
}

void CEYModes::HeOnAccepted()
{
    setUnit(He, current()->heDev, current()->heTarget);
}

void CEYModes::HeOnRejected()
{
    // Refusing the He doesn't refuse the HV: an HV on held behind it starts on the next tick.
    He.pending = false;
}

void CEYModes::HeOffAccepted()
{
    setUnit(He, current()->heDev, 0);
}

void CEYModes::HeOffRejected()
{
    He.pending = false;
}

void CEYModes::HeWaitCancel()
{
    He.pending = false;
}

void CEYModes::stopAll()
{
    // Drops held and failed changes too, so nothing is left to start or retry. No value is set
    // here, and a set already sent is not taken back.
    for (Control *c : {&Hv, &He}) {
        endWait(*c);
        c->pending = false;
        c->change = None;
        c->queued = None;
    }
    for (CEYDialog2 *d : {HvOnD, HvOffD, HeOnD, HeOffD})
        if (d)
            d->cancel();
    hvFailed = heFailed = None;
}

bool CEYModes::retryFailed()
{
    const Change h = hvFailed;
    const Change e = heFailed;
    // Cleared before the retries, because onOff() can fail at once and note the failure here
    // again.
    hvFailed = heFailed = None;
    // On: He, then HV; off: HV, then He.
    if (e == On)
        onOff(He, e);
    if (h != None)
        onOff(Hv, h);
    if (e == Off)
        onOff(He, e);
    // True means there was something to retry, not that it worked.
    return e != None || h != None;
}

void CEYModes::FullDump(QTextStream &out) const
{
    WriteKeyLine(out, KeyMode, Selected);
}

// An index that is no integer or names no mode selects none.
void CEYModes::FullRestore(const QString &line)
{
    QString rest;
    if (!CheckKeyLine(line, KeyMode, rest))
        return;
    bool ok = false;
    const int i = rest.trimmed().toInt(&ok);
    // The modes must be added before this runs: with three modes 2 selects the last, while 3, or
    // the -1 saved for no selection, gives -1.
    Selected = ok && i >= 0 && i < list.size() ? i : -1;
}
