// Sequence scripts: one statement per tick once the watched units and the
// measuring set are idle; the two built-in calibration scripts on their
// buttons. A wait that fails pauses the script; resumed, the statement
// that started it runs again whole.
#include "mainwindow/MainWindow.h"

#include "beamline/Changer.h"
#include "beamline/SeqScript.h"
#include "beamline/SpecChanger.h"
#include "beamline/SpecName.h"
#include "core/CheckUnits.h"
#include "core/Constants.h"
#include "core/PlainFile.h"
#include "core/WidgetHelpers.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCASet.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {
// The name under which the script's units are entered in UUnits. seqHold compares owners against
// it and StopAutoSequence removes all its entries at once, so both must use this same text.
const QString SeqOwner = "Auto Sequence";
const char *RunningStyle = "background-color: rgb(250,250,180)";
// The values FILE writes and the measuring set can hold.
const int MaxMembers = 100;
} // namespace

void MainWindow::setupAutoSequence()
{
    AutoSequenceRunning = DTAutoCalibRunning = SSDEngAutoCalibRunning = false;
    SeqDx = SeqDy = 0;
    if (!SeqWatch)
        SeqWatch = new CheckUnits;
    // As a child of the window the watcher is deleted with it. The timer made next is owned the
    // same way.
    SeqWatch->setParent(this);
    AutoSequenceTimer = new QTimer(this);
    connect(AutoSequenceTimer, &QTimer::timeout, this, &MainWindow::AutoSequence0);
    connect(DTAutoCalib, &QPushButton::clicked, this, &MainWindow::DTAutoCalibStart);
    connect(SSDEngAutoCalib, &QPushButton::clicked, this, &MainWindow::SSDEngAutoCalibStart);
    // A frame a detector sends while the script holds it is the script's.
    for (AUnitSFluo *u : std::as_const(SFluos))
        connect(u, &AUnitSFluo::NewMCAsAvailable, this, [this, u] {
            if (AutoSequenceRunning && UUnits->ownerOf(u) == SeqOwner)
                SeqSpectra.insert(u);
        });
    // A DTAutoCalib.seq in the working directory may use other units, so its presence alone
    // enables the button. Otherwise the built-in script's units must all be found, and the tooltip
    // and the log say what is missing.
    QString why;
    const bool dt = QFile::exists("DTAutoCalib.seq") || deadTimeScriptFits(&why);
    DTAutoCalib->setEnabled(dt);
    if (!dt) {
        DTAutoCalib->setToolTip(tr("The built-in dead-time calibration needs %1.").arg(why));
        NewLogMsg(tr("The built-in dead-time calibration is not offered: it needs %1.").arg(why));
    }
}

// What the built-in dead-time script measures: the attenuator changer A001
// with its 15 named positions, I0, I1 and the detector.
bool MainWindow::deadTimeScriptFits(QString *why) const
{
    // These names are compared with the first attribute of each position, the same text that
    // seqChangerMove looks up when a script says SCHANGER MOVE.
    static const QStringList Positions {"SHUTTER", "Al000", "Al001", "Al002", "Al004",
                                        "Al006",   "Al008", "Al012", "Al016", "Al024",
                                        "Al032",   "Al040", "Al048", "Al056", "Al064"};
    QStringList missing;
    const SpecChanger *a = nullptr;
    for (const SpecChanger *s : std::as_const(SpecChangers))
        if (s->id == "A001") {
            a = s;
            break;
        }
    if (!a) {
        missing << tr("the special changer A001");
    } else {
        QStringList names;
        for (const SpecName *p : a->positions())
            names << p->attributes.value(0);
        for (const QString &n : Positions)
            if (!names.contains(n)) {
                // One absent name is enough to refuse, so the message names the first one missing
                // and the loop ends there instead of listing up to 15.
                missing << tr("the position %1 of A001").arg(n);
                break;
            }
    }
    for (const char *id : {"S000", "S001"})
        if (!findASensor(id))
            missing << tr("the sensor %1").arg(id);
    // The order of the detectors matters: the MEASSSD statements work on the first detector, so
    // S021 has to be that one and not just somewhere in the list.
    if (SFluos.isEmpty() || SFluos[0]->Uid != "S021")
        missing << tr("the fluorescence detector S021");
    if (why)
        *why = missing.join(", ");
    return missing.isEmpty();
}

// A script does not start while another run uses the units.
bool MainWindow::autoSeqRefused()
{
    if (AutoSequenceRunning) {
        const QString msg = tr("Some Sequence is running");
        ShowMessageOnSBar(msg, 2000);
        return true;
    }
    // runningProcess is asked first. An automatic measurement that has been started also counts as
    // running, even at a moment when that call names no process.
    QString p = runningProcess();
    if (p.isEmpty() && AutoMeasStarted)
        p = "XAFS Measurement";
    if (p.isEmpty())
        return false;
    const QString msg = tr("A sequence script cannot start while %1 runs.").arg(p);
    ShowMessageOnSBar(msg, 2000);
    return true;
}

bool MainWindow::startBuiltInScript(const QString &file, QPushButton *button, bool *own,
                                    void (MainWindow::*finished)())
{
    // The button works as a toggle: pressed during its own script, it stops it. This test must
    // precede autoSeqRefused, which would refuse the press because a sequence is running.
    if (*own) {
        StopAutoSequence();
        return false;
    }
    if (autoSeqRefused())
        return false;
    // A file of that name in the working directory goes before the built-in script, which is read
    // from the Qt resources by the ":" prefix. The check of the units is made only for the
    // built-in dead-time script.
    const bool own0 = QFile::exists(file);
    QString why;
    if (!own0 && button == DTAutoCalib && !deadTimeScriptFits(&why)) {
        ShowMessageOnSBar(tr("The built-in dead-time calibration needs %1.").arg(why), 4000);
        return false;
    }
    const QString name = own0 ? file : ":" + file;
    *own = true;
    button->setText(tr("Stop"));
    button->setStyleSheet(RunningStyle);
    // AutoSequenceFinished is emitted at the end of whatever script runs, so the connection is
    // made for this run only and the finished slot takes it down again. It must stand before the
    // start, because a failed start restores the button through the same signal.
    SeqFinishedConn = connect(this, &MainWindow::AutoSequenceFinished, this, finished);
    if (!StartAutoSequence(name)) {
        // Emits AutoSequenceFinished, which resets the button and its flag. If seqHold has already
        // stopped the script inside StartAutoSequence, the slot is disconnected by now and this
        // second call finds nothing running.
        StopAutoSequence();
        return false;
    }
    return true;
}

void MainWindow::DTAutoCalibStart()
{
    startBuiltInScript("DTAutoCalib.seq", DTAutoCalib, &DTAutoCalibRunning,
                       &MainWindow::DTAutoCalibFinished);
}

void MainWindow::SSDEngAutoCalibStart()
{
    startBuiltInScript("SSDEngAutoCalib.seq", SSDEngAutoCalib, &SSDEngAutoCalibRunning,
                       &MainWindow::SSDEngAutoCalibFinished);
}

void MainWindow::DTAutoCalibFinished()
{
    // Without this, the end of a later script would call this slot again for a button that did not
    // start it.
    disconnect(SeqFinishedConn);
    DTAutoCalib->setText(tr("Auto Calib."));
    DTAutoCalib->setStyleSheet(NormalB);
    DTAutoCalibRunning = false;
}

void MainWindow::SSDEngAutoCalibFinished()
{
    disconnect(SeqFinishedConn);
    SSDEngAutoCalib->setText(tr("Auto Calib."));
    SSDEngAutoCalib->setStyleSheet(NormalB);
    SSDEngAutoCalibRunning = false;
}

// Loads and starts a script; false, nothing started, when the file cannot
// be read or a unit of the kept measuring set is another's.
bool MainWindow::StartAutoSequence(const QString &fileName)
{
    if (AutoSequenceRunning) {
        ShowMessageOnSBar(tr("Some Sequence is running"), 2000);
        return false;
    }
    QString why;
    // Loading comes before the resets and before the running flag, so a script that cannot be
    // loaded takes no unit and starts no timer.
    if (!autoSeq.load(fileName, &why)) {
        const QString msg = tr("The sequence script [%1] is not run: %2.").arg(fileName, why);
        ShowMessageOnSBar(msg, 4000);
        return false;
    }
    // From here on everything left by the previous script is dropped: watched units, stage,
    // faults, answers about replacing files, the spectra seen and I0. The measuring set itself is
    // kept.
    SeqWatch->clear();
    SeqWatched.clear();
    autoSeq.start();
    SeqStage = 0;
    SeqUnits.clearStage();
    SeqUnits.clearFaults();
    SeqGuard.disarm();
    SeqFaultPaused = false;
    SeqWaitLine = 0;
    SeqReplaceOK.clear();
    SeqReplaceAll = false;
    SeqAsking = false;
    SeqSpectra.clear();
    SeqI0 = -1;
    SeqI0Pending = false;
    // Set before the units are held: if one is refused, seqHold calls StopAutoSequence, which
    // releases the units and logs the end only for a script that is marked as running.
    AutoSequenceRunning = true;
    // The members kept from an earlier script lost their entry in UUnits when that script stopped,
    // so they must be taken again before a MEASURE can use them.
    for (int i = 0; i < SeqUnits.count(); i++)
        if (!seqHold(SeqUnits.at(i)))
            return false;
    NewLogMsg(tr("Sequence script [%1] started.").arg(fileName));
    // A tick comes every 10 ms and runs at most one statement, so a script makes no more than
    // about 100 steps a second even when nothing has to be waited for.
    AutoSequenceTimer->start(10);
    return true;
}

// The one way out of a script, used at its last line, by the buttons, when a unit is refused and
// when the user declines. It may be called with no script running: it then releases what is held
// under the name and still emits the signal.
void MainWindow::StopAutoSequence()
{
    if (AutoSequenceTimer)
        AutoSequenceTimer->stop();
    // The old state is kept for the steps below, and the flags go down before the boxes are
    // hidden. A handler of either box that still fires then finds no running script and does
    // nothing.
    const bool wasRunning = AutoSequenceRunning;
    AutoSequenceRunning = false;
    SeqFaultPaused = false;
    SeqGuard.disarm();
    if (SeqFaultBox)
        SeqFaultBox->hide();
    SeqAsking = false;
    if (SeqReplaceBox)
        SeqReplaceBox->hide();
    // The waits are released while the units still belong to the script. The names that come back
    // are of units still busy, which the log reports because the script no longer watches them.
    const QStringList left = wasRunning ? SeqUnits.releaseAll(SeqWatched) : QStringList();
    if (!left.isEmpty())
        NewLogMsg(tr("Left busy at the end of the sequence script: %1").arg(left.join(", ")));
    UUnits->removeUnits(SeqOwner);
    if (wasRunning)
        NewLogMsg(tr("The sequence script ended."));
    // Emitted on every call, whether or not a script ran, since startBuiltInScript relies on it to
    // restore the button after a start that failed.
    emit AutoSequenceFinished();
}

// Held under the script's name; another owner stops the script.
bool MainWindow::seqHold(AUnit0 *u)
{
    // A unit the script already holds is accepted again, so statements may call this each time
    // they run. After a false the script has ended, and the caller must return without touching
    // the unit.
    const QString owner = UUnits->ownerOf(u);
    if (owner == SeqOwner)
        return true;
    if (owner.isEmpty() && UUnits->addAnUnit(SeqOwner, u))
        return true;
    const QString msg
        = (qobject_cast<AMotor *>(u) ? tr("The Motor [%1] is used by the process %2!")
                                     : tr("The Sensor [%1] is used by the process %2!"))
              .arg(u->Name, owner);
    ShowMessageOnSBar(msg, 4000);
    StopAutoSequence();
    return false;
}

void MainWindow::seqWatch(AUnit0 *u)
{
    if (!u)
        return;
    // A unit is entered once however many statements use it, but its fault is cleared on every
    // call. An old fault would otherwise pause the script at the next tick, before the new command
    // has had a chance.
    if (!SeqWatched.contains(u)) {
        SeqWatch->addUnit(u, true, true);
        SeqWatched << u;
    }
    u->clearFault();
}

// The wait before a statement; a failure or a wait past its time pauses
// the script. True while it waits.
bool MainWindow::seqUnitsWait()
{
    // The first fault found is the one reported, with the watched units looked at before the
    // measuring set. A fault counts even if another unit is still busy.
    UnitFault f;
    for (const AUnit0 *u : std::as_const(SeqWatched))
        if (!f.isSet() && u->Fault.isSet())
            f = u->Fault;
    if (!f.isSet())
        f = SeqUnits.fault();
    const bool busy = SeqWatch->isBusy() || SeqUnits.isBusy();
    if (!f.isSet() && !busy) {
        // With everything idle the guard is dropped, so the time used by this wait is not counted
        // against the next statement.
        SeqGuard.disarm();
        return false;
    }
    // The pause is already on show. Without this return the same fault would be signalled again at
    // every tick.
    if (SeqFaultPaused)
        return true;
    if (!f.isSet()) {
        // Covers a wait for which the statement set no time of its own. A guard that is already
        // armed keeps running, so ticks do not extend it.
        SeqGuard.armIfIdle();
        if (!SeqGuard.overdue())
            return true;
        // The time is up without a reported fault, so one is made here: it names the first watched
        // unit still busy and its last command, or else comes from the measuring set.
        const double s = SeqGuard.waitedSec();
        for (const AUnit0 *u : std::as_const(SeqWatched))
            if (!f.isSet() && (u->IsBusy || u->IsBusy2))
                f = UnitFault::noAnswer(u->label(), u->LastCmd, s);
        if (!f.isSet())
            f = SeqUnits.waiting(s);
    }
    AutoSequenceFault(f);
    return true;
}

void MainWindow::AutoSequenceFault(const UnitFault &f)
{
    seqPause(f.text(), f.text(true),
             QCoreApplication::translate("FaultBox", "<h1><center>A unit failed</center></h1>"));
}

// A statement that cannot do its work pauses the script on itself; resumed,
// it runs again.
void MainWindow::seqStatementFault(const QStringList &t, const QString &why, const QString &english)
{
    // The index still stands on this statement, as AutoSequence0 advances it only afterwards.
    // Storing it lets seqResume come back here, where otherwise it would use the line of an
    // earlier wait.
    SeqWaitLine = autoSeq.index;
    const QString stmt = t.join(' ');
    seqPause(tr("The statement [%1]: %2").arg(stmt, why),
             QString("The statement [%1]: %2").arg(stmt, english),
             tr("<h1><center>A statement failed</center></h1>"));
}

void MainWindow::seqFileFault(const QStringList &t, const QString &name, const QString &why)
{
    seqStatementFault(t, tr("the file [%1] is not written: %2").arg(name, why),
                      QString("the file [%1] is not written: %2").arg(name, why));
}

// The timer is not stopped: ticks go on and return early while SeqFaultPaused is set. The waits
// are released so that a unit that never answers does not keep the script busy after it is
// resumed.
void MainWindow::seqPause(const QString &what, const QString &english, const QString &heading)
{
    const QString shown = tr("%1: the sequence script is paused.").arg(what);
    ShowMessageOnSBar(shown);
    SignalToStars(
        QString("%1 %2").arg("ErrAutoSequence", english + ": the sequence script is paused."));
    SeqUnits.releaseAll(SeqWatched);
    SeqGuard.disarm();
    SeqFaultPaused = true;
    // The box is built at the first pause and reused, so its two connections are made once. Only
    // the texts below change from pause to pause.
    if (!SeqFaultBox) {
        SeqFaultBox = NewFaultBox(tr("Sequence script paused"), tr("Stop"));
        // In front of the window it belongs to.
        SeqFaultBox->setParent(this, SeqFaultBox->windowFlags() | Qt::Dialog);
        connect(SeqFaultBox, &QMessageBox::accepted, this, &MainWindow::seqResume);
        connect(SeqFaultBox, &QMessageBox::rejected, this, [this] {
            // The test keeps a rejection that arrives after the script has ended or been resumed
            // from stopping anything.
            if (AutoSequenceRunning && SeqFaultPaused)
                StopAutoSequence();
        });
    }
    SeqFaultBox->setText(heading);
    SeqFaultBox->setInformativeText(shown);
    ShowInFront(SeqFaultBox);
}

// The statement whose wait failed runs again from its start, once its
// units are back.
void MainWindow::seqResume()
{
    if (!AutoSequenceRunning || !SeqFaultPaused)
        return;
    QList<AUnit0 *> all = SeqWatched;
    for (int i = 0; i < SeqUnits.count(); i++)
        all << SeqUnits.at(i);
    // Every watched unit and every member of the measuring set must be enabled, not just the one
    // that failed. The click has closed the box, so it is shown again with the name of the first
    // unit still away.
    for (const AUnit0 *u : std::as_const(all)) {
        if (!u->Enable) {
            const QString msg
                = tr("%1 is not back yet: the sequence script stays paused.").arg(u->label());
            ShowMessageOnSBar(msg);
            SeqFaultBox->setInformativeText(msg);
            ShowInFront(SeqFaultBox);
            return;
        }
    }
    // The faults have to go before the pause is lifted, or seqUnitsWait would find them at the
    // next tick and pause again at once.
    for (AUnit0 *u : std::as_const(SeqWatched))
        u->clearFault();
    SeqUnits.clearFaults();
    SeqUnits.clearStage();
    // A statement of several stages starts over. A MEASURE that failed while counting, in stage 2,
    // goes through its init stage again.
    SeqStage = 0;
    // The I0 of the failed measurement is not to be read. The repeated MEASURE asks for it anew.
    SeqI0Pending = false;
    // The index may already be past the statement that failed. A MONOCH on index 5 starts its move
    // and leaves the index at 6. If the move fails during the wait, this puts it back to 5.
    autoSeq.index = SeqWaitLine;
    SeqFaultPaused = false;
    NewLogMsg(tr("The statement is run again."));
}

void MainWindow::AutoSequence0()
{
    if (!AutoSequenceRunning)
        return;
    // The wait is checked first, so faults are noticed even while a question is open.
    // SeqFaultPaused is tested as well because after a statement fault the units can be idle and
    // without faults, and seqUnitsWait then returns false.
    if (seqUnitsWait() || SeqFaultPaused || SeqAsking)
        return;
    // Reached only when the units are idle, so the counter's value belongs to the finished
    // measurement. It is taken before the next statement runs, so that a RECORD right after
    // MEASURE has it.
    if (SeqI0Pending && I0Unit) {
        SeqI0 = I0Unit->valuePerTime();
        SeqI0Pending = false;
    }
    // Tested after the wait, so whatever the last statement started is finished before the script
    // releases its units.
    if (autoSeq.atEnd()) {
        StopAutoSequence();
        return;
    }
    const QStringList t = autoSeq.current();
    QString dbg;
    switch (autoSeq.runPlain(t, &dbg)) {
    case SeqScript::Done:
        if (!dbg.isEmpty())
            qDebug().noquote() << dbg;
        return;
    case SeqScript::Ended:
        StopAutoSequence();
        return;
    case SeqScript::NotPlain:
        break;
    }
    // The last stage of a long statement advances the index itself. At index 7 it leaves 8, the
    // comparison with this saved 7 fails, and the line after it is not skipped.
    const int line = autoSeq.index;
    // An unknown command is only noted in the debug output. The index then advances as usual and
    // the script goes on.
    if (!seqDevice(t))
        qDebug().noquote() << QString("No CMD [%1]").arg(t.value(0));
    // A statement that stays on its line (a stage) does not advance.
    if (AutoSequenceRunning && autoSeq.index == line && SeqStage == 0 && !SeqFaultPaused
        && !SeqAsking)
        autoSeq.index++;
}

// The statements on devices; false for an unknown command. A multi-tick
// statement keeps the line index where it is by a stage other than 0.
bool MainWindow::seqDevice(const QStringList &t)
{
    // value() gives an empty string for a word the statement lacks, so short statements need no
    // length check. An empty number reads as 0.
    const QString cmd = t.value(0), a1 = t.value(1), a2 = t.value(2), a3 = t.value(3);
    if (cmd == "MONOCH") {
        if (a1 == "ENERGY" && MMainTh) {
            seqWatch(MMainTh);
            if (!seqHold(MMainTh))
                return true;
            // Stored before the move starts, so that a failure while waiting for it repeats this
            // line. The guard gets the expected time of the move only when the move was accepted.
            SeqWaitLine = autoSeq.index;
            if (MoveCurThPosKeV(a2.toDouble()))
                SeqGuard.arm(MMainTh->moveSeconds(GoToPulse));
        }
        return true;
    }
    if (cmd == "SCHANGER") {
        if (a1 == "SELECT") {
            // The earlier choice is dropped first. An unknown changer stops the script, since the
            // moves that follow would have nothing to act on.
            SeqSpecChanger = nullptr;
            for (SpecChanger *s : std::as_const(SpecChangers))
                if (s->id == a2) {
                    SeqSpecChanger = s;
                    break;
                }
            if (!SeqSpecChanger) {
                qDebug().noquote() << "Can not find the selected Special Changer " + a2;
                StopAutoSequence();
            }
        } else if (a1 == "SETDXDY") {
            // ASIS reads the two offset fields at the moment the statement runs. Later edits in
            // the fields have no effect until another SETDXDY, and the offsets apply to each MOVE
            // until then.
            if (a2 == "ASIS") {
                SeqDx = AttDx->text().toDouble();
                SeqDy = AttDy->text().toDouble();
            } else {
                SeqDx = a2.toDouble();
                SeqDy = a3.toDouble();
            }
        } else if (a1 == "MOVE") {
            seqChangerMove(a2);
        }
        return true;
    }
    if (cmd == "MEASURE")
        return seqMeasure(t);
    if (cmd == "FILE") {
        seqFile(t);
        return true;
    }
    if (cmd == "MEASSSD")
        return seqMeasSSD(t);
    return false;
}

// The base changer's axes to the named position, at the script's offsets;
// never a data-file name text.
void MainWindow::seqChangerMove(const QString &shortName)
{
    const SpecName *pos = nullptr;
    if (SeqSpecChanger)
        for (const SpecName *p : SeqSpecChanger->positions())
            if (p->attributes.value(0) == shortName) {
                pos = p;
                break;
            }
    Changer *c = SeqSpecChanger ? SeqSpecChanger->base : nullptr;
    if (!pos || !c) {
        qDebug().noquote() << "Can not find the selected Special Changer position" << shortName;
        return;
    }
    QList<AMotor *> motors;
    for (int k = 0; k < c->axisCount(); k++) {
        if (AMotor *m = c->axis(k)->motor)
            motors << m;
        else
            NewLogMsg(
                tr("The changer %1 has no motor [%2] to move.").arg(c->name, c->axis(k)->motorUid));
    }
    // All axes are watched and held before the first one is moved. If another process has the
    // second motor, the script stops with the first still where it was.
    for (AMotor *m : std::as_const(motors)) {
        seqWatch(m);
        if (!seqHold(m))
            return;
    }
    SeqWaitLine = autoSeq.index;
    const QList<int> indices = c->holderIndices(pos->position);
    double longest = 0;
    for (int k = 0; k < c->axisCount(); k++) {
        const ChangerAxis *a = c->axis(k);
        AMotor *m = a->motor;
        if (!m)
            continue;
        // The offsets are of the first two axes.
        const double off = k == 0 ? SeqDx : k == 1 ? SeqDy : 0;
        const double target = Changer::holderPulse(*a, indices.value(k), off, m->UPP, m->Center);
        // The axes travel together, so the guard needs the longest time, not the sum: 12 s and 30
        // s give 30 s.
        longest = std::max(longest, m->moveSeconds(target));
        m->SetValue(target);
    }
    SeqGuard.arm(longest);
}

bool MainWindow::seqMeasure(const QStringList &t)
{
    const QString a1 = t.value(1), a2 = t.value(2);
    if (a1 == "CLEAR") {
        // The members are released one by one while the list still exists. After clearUnits there
        // would be no way to tell which units to give back.
        for (int i = 0; i < SeqUnits.count(); i++)
            UUnits->removeAnUnit(SeqOwner, SeqUnits.at(i));
        SeqUnits.clearUnits();
    } else if (a1 == "SENS") {
        ASensor *s = findASensor(a2);
        if (!s) {
            qDebug().noquote() << "Can not find the selected Sensor " + a2;
        } else if (SeqUnits.count() >= MaxMembers) {
            // The set may hold 100 sensors: with 99 in it one more is taken, with 100 the sensor
            // is left out with a message and the script goes on.
            const QString msg
                = tr("The sensor %1 is not measured: a script measures at most %2 sensors.")
                      .arg(s->label())
                      .arg(MaxMembers);
            ShowMessageOnSBar(msg, 2000);
        } else if (seqHold(s)) {
            s->clearFault();
            SeqUnits.addUnit(s);
        }
    } else if (a1 == "DTIME") {
        // Kept besides being sent to the units, because the counting stage of MEASURE uses it as
        // the expected length of its wait.
        SeqDwell = a2.toDouble();
        SeqUnits.setDwellTimes(SeqDwell);
        QString leaderMsg, memberMsg;
        SeqWaitLine = autoSeq.index;
        SeqUnits.setDwellTime(leaderMsg, memberMsg);
        SeqGuard.arm(0);
        if (!leaderMsg.isEmpty())
            ShowMessageOnSBar(leaderMsg, 1000);
        if (!memberMsg.isEmpty())
            ShowMessageOnSBar(memberMsg, 1000);
    } else if (a1 == "MEASURE") {
        SeqWaitLine = autoSeq.index;
        // Each stage is entered only when the units are idle. A call that returns true keeps its
        // stage for another tick, and false moves on to the next, so a MEASURE takes at least four
        // ticks while the index stays on its line.
        switch (SeqStage) {
        case 0:
            SeqUnits.clearFaults();
            SeqUnits.clearStage();
            SeqStage = 1;
            break;
        case 1:
            SeqGuard.arm(0);
            if (SeqUnits.init())
                break;
            SeqUnits.clearStage();
            SeqStage = 2;
            break;
        case 2:
            // The wait now includes the counting itself, so the dwell time is given to the guard.
            // With arm(0), as in the other stages, a long count would have no time allowed for it.
            SeqGuard.arm(SeqDwell);
            // A set without parents passes this stage without the call.
            if (SeqUnits.parentCount() > 0 && SeqUnits.getValue0(0))
                break;
            SeqUnits.clearStage();
            SeqStage = 3;
            break;
        default:
            SeqGuard.arm(0);
            if (SeqUnits.getValue())
                break;
            // Its value is there once the units are idle again.
            for (int i = 0; i < SeqUnits.count(); i++)
                if (SeqUnits.at(i) == I0Unit)
                    SeqI0Pending = true;
            // Stage 0 together with the advanced index marks the statement as finished.
            // AutoSequence0 sees the index moved and does not step again.
            SeqStage = 0;
            SeqUnits.clearStage();
            autoSeq.index++;
            break;
        }
    } else if (a1 == "READ") {
        // The values stay in SeqValues until the next READ, and FILE statements write from there.
        // A MEASURE without a READ leaves them as they were.
        SeqUnits.readValues(SeqValues, SeqCPS, false);
    }
    return true;
}

// A name inside the working directory, else refused with a message.
bool MainWindow::seqNameInside(const QString &name)
{
    if (SeqScript::nameInside(QDir::currentPath(), name))
        return true;
    const QString msg = tr("The script's file [%1] is refused: only a name inside the working "
                           "directory is taken.")
                            .arg(name);
    ShowMessageOnSBar(msg, 2000);
    return false;
}

void MainWindow::seqFile(const QStringList &t)
{
    const QString a1 = t.value(1), name = t.value(2);
    if (a1 != "WRITE" && a1 != "APPEND") {
        qDebug().noquote() << "Wrong file mode " + name + " " + a1;
        return;
    }
    if (!seqNameInside(name))
        return;
    // A FIFO or a device is refused before any question.
    QString why;
    if (!PlainFile::writable(name, &why)) {
        seqFileFault(t, name, why);
        return;
    }
    // False means that the question is now open. SeqAsking keeps the index on this line, and after
    // a Yes the whole statement runs again and passes here.
    if (a1 == "WRITE" && !seqMayReplace(name))
        return;
    SeqScript::FileValues v;
    v.now = QDateTime::currentDateTime();
    v.ring = RingCurrentSensor ? RingCurrentSensor->Value : QString();
    v.measured = SeqValues;
    // The count goes with the values because SeqValues is only a buffer and does not say how much
    // of it is in use.
    v.members = SeqUnits.count();
    const QByteArray line = (SeqScript::fileLine(t.mid(3), v) + "\n").toUtf8();
    if (!(a1 == "WRITE" ? PlainFile::replace(name, line, &why)
                        : PlainFile::append(name, line, &why))) {
        qDebug().noquote() << "Cannot open file " + name + " " + a1;
        seqFileFault(t, name, why);
        return;
    }
    // The script has now written this file itself, so a later WRITE to it, for example in a loop,
    // asks no more. An APPEND counts too.
    SeqReplaceOK << name;
}

bool MainWindow::seqMeasSSD(const QStringList &t)
{
    const QString a1 = t.value(1), a2 = t.value(2), a3 = t.value(3);
    AUnitSFluo *u = SFluos.value(0);
    if (!u) {
        qDebug().noquote() << "MEASSSD: SSD is not available";
        return true;
    }
    if (a1 == "MODE") {
        u->presetType = a2;
        seqWatch(u);
        seqHold(u);
    } else if (a1 == "MEAS") {
        SeqWaitLine = autoSeq.index;
        switch (SeqStage) {
        case 0:
            // MEAS replaces the measuring set by the detector alone. Sensors added earlier with
            // SENS are given back and must be named again before the next MEASURE.
            for (int i = 0; i < SeqUnits.count(); i++)
                UUnits->removeAnUnit(SeqOwner, SeqUnits.at(i));
            SeqUnits.clearUnits();
            if (!seqHold(u))
                return true;
            u->clearFault();
            SeqUnits.addUnit(u);
            SeqUnits.clearStage();
            SeqStage = 1;
            break;
        case 1:
            qDebug().noquote() << "set preset type";
            u->presetType = a2;
            SeqStage = 2;
            break;
        case 2:
            SeqGuard.arm(0);
            // The time is set in a stage of its own, so the detector has to be idle again before
            // the next stage starts to prepare it.
            u->SetTime(a3.toDouble());
            SeqStage = 3;
            break;
        case 3:
            qDebug().noquote() << "try to init sensor and go";
            SeqGuard.arm(0);
            // While this returns true the stage stays and the call is repeated at the next idle
            // tick. Counting starts only after it returns false.
            if (u->InitSensor())
                break;
            // Armed again for the counting: with a third argument of 10 the guard is given 10 s,
            // where the preparation had none.
            SeqGuard.arm(a3.toDouble());
            u->GetValue02();
            SeqStage = 4;
            break;
        default:
            SeqGuard.arm(0);
            // The frame this brings is noted in SeqSpectra by the connection made in
            // setupAutoSequence, and RECORD accepts the detector only then. The next statement
            // waits until the unit is idle again.
            u->GetMCAs();
            SeqStage = 0;
            SeqUnits.clearStage();
            autoSeq.index++;
            break;
        }
    } else if (a1 == "RECORD") {
        seqRecord(t);
    }
    return true;
}

// The spectra the detector (the first one, or the one named after the file)
// measured in this script, in the detector's own shape, with the I0 this
// script read (-1: none).
void MainWindow::seqRecord(const QStringList &t)
{
    // Without a detector name the first one is taken, which exists because seqMeasSSD has already
    // returned when there is none.
    const QString name = t.value(2), id = t.value(3);
    AUnitSFluo *u = SFluos.value(0);
    if (!id.isEmpty()) {
        u = nullptr;
        for (AUnitSFluo *d : std::as_const(SFluos))
            if (d->Uid == id)
                u = d;
        if (!u) {
            // Looked up only to give the message a readable name: the id may belong to a sensor of
            // another kind or to nothing at all.
            const ASensor *s = findASensor(id);
            const QString unit = s ? s->label() : QString("[%1]").arg(id);
            seqStatementFault(t, tr("%1 is not a fluorescence detector").arg(unit),
                              QString("%1 is not a fluorescence detector").arg(unit));
            return;
        }
    }
    if (!seqNameInside(name))
        return;
    // The set is emptied at every start, so spectra left in the detector from before this script
    // are not recorded as its result. The test comes before the question about the file, so nobody
    // is asked in vain.
    if (!SeqSpectra.contains(u)) {
        seqStatementFault(t, tr("%1 has measured no spectrum in this script").arg(u->label()),
                          QString("%1 has measured no spectrum in this script").arg(u->label()));
        return;
    }
    QString why;
    if (!PlainFile::writable(name, &why)) {
        seqFileFault(t, name, why);
        return;
    }
    if (!seqMayReplace(name))
        return;
    SetUpSFluo *panel = nullptr;
    for (SetUpSFluo *p : std::as_const(SetUpSFluos))
        if (p && p->SFluo() == u)
            panel = p;
    aMCASet set;
    // The set takes the detector's own length and channel count before it is filled. I0 is written
    // after the filling, so the value this script read is the one that is saved.
    set.setSize(int(u->MCALength), u->SSDChs);
    SaveMCADataOnMem(&set, panel);
    set.I0 = SeqI0;
    // Written aside and renamed: a file is whole or as it was. The set is
    // in memory: its body is always there.
    QByteArray bytes;
    set.toBytes(bytes, "measured by auto Sequence", u->Uid);
    if (!PlainFile::replace(name, bytes, &why)) {
        seqFileFault(t, name, why);
        return;
    }
    SeqReplaceOK << name;
}

// An existing file is replaced only on the user's yes; meanwhile the
// script waits on its statement, which runs again once answered.
bool MainWindow::seqMayReplace(const QString &name)
{
    // No question is needed for a new file, after a "yes to all", or for a name already approved
    // or written in this script.
    if (!QFileInfo::exists(name) || SeqReplaceAll || SeqReplaceOK.contains(name))
        return true;
    SeqAsking = true;
    if (!SeqReplaceBox) {
        SeqReplaceBox
            = new QMessageBox(QMessageBox::Question, tr("Sequence script"), QString(),
                              QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No, this);
        // Not modal, so the window stays usable while the question is open. The script itself is
        // held back by SeqAsking, not by the box.
        SeqReplaceBox->setModal(false);
        connect(SeqReplaceBox, &QMessageBox::buttonClicked, this, [this](QAbstractButton *b) {
            if (!AutoSequenceRunning || !SeqAsking)
                return;
            // The box and its handler are made once and serve every question, so the file in
            // question travels as a property of the box.
            const QString asked = SeqReplaceBox->property("file").toString();
            SeqAsking = false;
            switch (SeqReplaceBox->standardButton(b)) {
            case QMessageBox::Yes:
                SeqReplaceOK << asked;
                break;
            case QMessageBox::YesToAll:
                SeqReplaceAll = true;
                break;
            default:
                ShowMessageOnSBar(
                    tr("The file [%1] is kept: the sequence script is stopped.").arg(asked), 4000);
                // A No ends the whole script instead of skipping the statement, so later lines do
                // not run without the file they were to write.
                StopAutoSequence();
                break;
            }
        });
    }
    SeqReplaceBox->setProperty("file", name);
    SeqReplaceBox->setText(tr("The file [%1] exists. Replace it?").arg(name));
    ShowInFront(SeqReplaceBox);
    return false;
}
