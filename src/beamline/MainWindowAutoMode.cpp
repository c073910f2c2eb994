// The automatic series over the sample changer: one XAFS measurement per
// item, the changer moved to each item before its measurement, and the
// axes back where they stood once the last item is measured or the series
// is stopped. The waits on the changer and on the monochromator between
// items give up as the run's own waits do.
#include "mainwindow/MainWindow.h"

#include "beamline/Changer.h"
#include "core/TextItems.h"
#include "units/AMotor.h"
#include "units/UsingUnits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

#include <cmath>

namespace {
// Who holds the changer's axes (and the motors of recorded positions)
// while a series runs.
const char *const AutoOwner = "Automatic Measurement";

// Every wait given up on ends busy marks and failures of these motors;
// the names of those that were still waiting.
QStringList releaseMotors(const QList<AMotor *> &motors)
{
    QStringList names;
    for (AMotor *m : motors) {
        if (!m)
            continue;
        if ((m->IsBusy || m->IsBusy2) && !names.contains(m->label()))
            names << m->label();
        m->releaseWait();
        m->clearFault();
    }
    return names;
}

// The first failure noted by one of the motors, or the first still busy
// once the guard's time is over; none while all is well.
UnitFault moveFault(const QList<AMotor *> &motors, const WaitGuard &guard, bool &busy)
{
    busy = false;
    for (const AMotor *m : motors)
        if (m && m->Fault.isSet())
            return m->Fault;
    for (const AMotor *m : motors) {
        if (!m || !(m->IsBusy || m->IsBusy2))
            continue;
        busy = true;
        if (guard.overdue())
            return UnitFault::noAnswer(m->label(), m->LastCmd, guard.waitedSec());
    }
    return UnitFault();
}
} // namespace

// A changer axis whose motor id named no motor: the changer is not used.
QString MainWindow::changerNoMotor(const Changer *c) const
{
    if (!c)
        return QString();
    for (int k = 0; k < c->axisCount(); k++)
        if (!c->axis(k)->motor)
            return tr("Changer %1: the axis of unit %2 has no motor; it cannot be moved.")
                .arg(c->name, c->axis(k)->motorUid);
    return QString();
}

// Holders 1 to the changer's count; a recorded position names a motor and
// a number for it.
QString MainWindow::autoItemRefused(const Changer *c) const
{
    if (!c)
        return QString();
    const int count = c->holderCount();
    for (const AutoModeParam &p : AutoModeParams) {
        if (p.isRecordedPos) {
            bool named = false;
            for (const QString &one : SplitItems(p.recordedPos)) {
                const int colon = int(one.indexOf(':'));
                if (colon < 0 || !const_cast<MainWindow *>(this)->findAMotor(one.left(colon)))
                    continue;
                named = true;
                QString v = one.mid(colon + 1);
                if (v.endsWith('u'))
                    v.chop(1);
                bool number = false;
                const double d = v.toDouble(&number);
                if (!number || !std::isfinite(d))
                    return tr("The item [%1] gives [%2], which is no number: the automatic measurement does not start.")
                        .arg(p.source, one);
            }
            if (!named)
                return tr("The item [%1] names no motor: the automatic measurement does not start.")
                    .arg(p.source);
            continue;
        }
        if (p.normal && (p.holderNo < 1 || p.holderNo > count))
            return tr("The item [%1] is no holder of %2 (1 to %3): the automatic measurement does not start.")
                .arg(p.source, c->name)
                .arg(count);
    }
    return QString();
}

// The first of the motors held by another owner than `self`.
QString MainWindow::changerAxesHeld(const QList<AMotor *> &motors, const QString &self,
                                    QString &english) const
{
    for (AMotor *m : motors) {
        const QString owner = m ? UUnits->ownerOf(m) : QString();
        if (owner.isEmpty() || owner == self)
            continue;
        english = QString("The Motor [%1] is used by the process %2!").arg(m->Name, owner);
        return tr("The Motor [%1] is used by the process %2!").arg(m->Name, owner);
    }
    return QString();
}

// The changer's axes and the motors the recorded positions of the items
// name, each once.
QList<AMotor *> MainWindow::autoRunMotors(const Changer *c) const
{
    QList<AMotor *> motors;
    if (c)
        for (int k = 0; k < c->axisCount(); k++)
            if (AMotor *m = c->axis(k)->motor; m && !motors.contains(m))
                motors << m;
    for (const AutoModeParam &p : AutoModeParams) {
        if (!p.isRecordedPos)
            continue;
        for (const QString &one : SplitItems(p.recordedPos)) {
            const int colon = int(one.indexOf(':'));
            AMotor *m = colon < 0 ? nullptr : const_cast<MainWindow *>(this)->findAMotor(one.left(colon));
            if (m && !motors.contains(m))
                motors << m;
        }
    }
    return motors;
}

// The sample parts of the file names a start checks: every item's at the
// first item of a series, else the present one.
QStringList MainWindow::autoRunSamples() const
{
    if (!AutoMeasStarted || !FirstOfSeries)
        return {SampleNoExt};
    QStringList samples;
    for (int i = 0; i < AutoModeParams.size(); i++)
        samples << QString("_%1").arg(i, 3, 10, QChar('0'));
    return samples;
}

// Start or stop: during a measurement (or between the items of a series)
// the click stops or resumes; otherwise one measurement, or in automatic
// mode a series over the items of "AutoMode".
void MainWindow::AutoMeasurement()
{
    if (inMeas) {
        StartMeasurement();
        return;
    }
    if (AutoMeasStarted) {
        endAutoMeasurement(true);
        return;
    }
    AutoMeasIndex = 0;
    FirstOfSeries = true;
    AutoChangerIndex = ChangerSelect->currentIndex();
    if (!AutoModeButton->isChecked()) {
        StartMeasurement();
        return;
    }
    QString why;
    if (!ParseAutoMode(&why)) {
        // Too many items is told as itself; a line that does not read as the
        // line it is.
        statusbar->showMessage(why == tr(AutoModeParser::TooMany)
                                   ? why
                                   : tr("Auto mode parameters are illegal."),
                               2000);
        return;
    }
    if (AutoModeParams.isEmpty()) {
        statusbar->showMessage(tr("Auto mode parameters are not set."), 2000);
        return;
    }
    if (MeasBackBeforeMeas->isChecked()) {
        statusbar->showMessage(tr("Please choose \"Use Measured\""), 2000);
        return;
    }
    Changer *c = Changers.value(AutoChangerIndex);
    if (!c)
        return;
    QString english;
    QString refused = changerNoMotor(c);
    if (refused.isEmpty())
        refused = autoItemRefused(c);
    if (refused.isEmpty() && AutoPhase == AutoWaitReturn)
        refused = tr("The changer is still going back from the last series.");
    const QList<AMotor *> motors = autoRunMotors(c);
    if (refused.isEmpty())
        refused = changerAxesHeld(motors, QString(), english);
    if (!refused.isEmpty()) {
        statusbar->showMessage(refused, 2000);
        return;
    }
    AutoSavedMotors.clear();
    AutoSavedPositions.clear();
    for (int k = 0; k < c->axisCount(); k++) {
        AutoSavedMotors << c->axis(k)->motor;
        AutoSavedPositions << c->axis(k)->motor->Value.toDouble();
    }
    for (AMotor *m : motors)
        UUnits->addAnUnit(AutoOwner, m);
    AutoMeasStarted = true;
    // The line stays as the series reads it until the series ends.
    AutoMode->setReadOnly(true);
    NewLogMsg(tr("Automatic measurement: %1 items on %2.").arg(AutoModeParams.size()).arg(c->name));
    moveToTarget(c, AutoModeParams[0], true);
    StartMeasurement();
    if (!inMeas) {
        NewLogMsg(tr("The measurement of item %1 did not start: the automatic measurement is stopped.")
                      .arg(1));
        endAutoMeasurement(true);
    }
}

// After each measurement of a series: the next item once the monochromator
// is idle, or the axes back after the last.
void MainWindow::AutoXAFSSequence()
{
    if (Changers.isEmpty() || !AutoMeasStarted) {
        if (MMainTh)
            disconnect(MMainTh, &AUnit0::ChangedIsBusy1, this, &MainWindow::AutoXAFSSequence);
        endAutoMeasurement(true);
        return;
    }
    FirstOfSeries = false;
    if (AutoMeasIndex + 1 >= AutoModeParams.size()) {
        endAutoMeasurement(false);
        return;
    }
    if (MMainTh && (MMainTh->IsBusy || MMainTh->IsBusy2 || MMainTh->Fault.isSet())) {
        if (AutoPhase != AutoWaitMono) {
            autoAwaitMonoReturn();
            return;
        }
        bool busy = false;
        const UnitFault f = moveFault({MMainTh}, AutoMonoGuard, busy);
        if (!f.isSet())
            return;
        releaseMotors({MMainTh});
        endAutoMeasurement(true, f);
        return;
    }
    if (AutoWaitTimer)
        AutoWaitTimer->stop();
    AutoPhase = AutoWaitNone;
    AutoMonoGuard.disarm();
    if (MMainTh)
        disconnect(MMainTh, &AUnit0::ChangedIsBusy1, this, &MainWindow::AutoXAFSSequence);
    AutoMeasIndex++;
    moveToTarget(Changers.value(AutoChangerIndex), AutoModeParams[AutoMeasIndex], true);
    StartMeasurement();
    if (!inMeas) {
        NewLogMsg(tr("The measurement of item %1 did not start: the automatic measurement is stopped.")
                      .arg(AutoMeasIndex + 1));
        endAutoMeasurement(true);
    }
}

// Between two items: the monochromator's way back to the start energy,
// heard from its busy change and watched by the wait timer.
void MainWindow::autoAwaitMonoReturn()
{
    if (!MMainTh)
        return;
    connect(MMainTh, &AUnit0::ChangedIsBusy1, this, &MainWindow::AutoXAFSSequence,
            Qt::UniqueConnection);
    AutoMonoGuard.arm(MMainTh->moveSeconds(MMainTh->SetPoint));
    AutoPhase = AutoWaitMono;
    MeasStart->setText(tr("Stop"));
    if (!AutoWaitTimer) {
        AutoWaitTimer = new QTimer(this);
        AutoWaitTimer->setInterval(100);
        connect(AutoWaitTimer, &QTimer::timeout, this, &MainWindow::autoWaitTick);
    }
    AutoWaitTimer->start();
}

void MainWindow::autoWaitTick()
{
    if (AutoPhase == AutoWaitMono)
        AutoXAFSSequence();
    else if (AutoPhase == AutoWaitReturn)
        autoReturnWait();
    else if (AutoWaitTimer)
        AutoWaitTimer->stop();
}

// The step scan's wait on the changer before an item is measured; true
// while it holds the run. A failed move pauses the run as a failed unit
// does; resumed, the axes are sent to the same targets again and the item
// is measured whole.
bool MainWindow::autoChangerWait()
{
    if (!ChangerMoving)
        return false;
    if (MeasStage == 97) {
        if (inPause)
            return true;
        QStringList gone;
        for (const AMotor *m : std::as_const(ChangerMovingUnits))
            if (!m->Enable)
                gone << m->label();
        for (int i = 0; i < XafsMUnits.count(); i++)
            if (!XafsMUnits.at(i)->Enable)
                gone << XafsMUnits.at(i)->label();
        if (MMainTh && !MMainTh->Enable)
            gone << MMainTh->label();
        if (!gone.isEmpty()) {
            const QString msg =
                tr("%1 not back yet: the measurement stays paused.").arg(gone.join(", "));
            tellRunPaused(msg, QString("%1 not back yet: the measurement is paused.").arg(gone.join(", ")));
            showMeasPaused();
            return true;
        }
        NewLogMsg(tr("Meas: the changer moves to item %1 again; the item is measured whole.")
                      .arg(AutoMeasIndex + 1));
        XafsMUnits.clearStage();
        MeasStage = MeasResumeStage;
        LastChangerMoveSec = 0;
        for (int k = 0; k < ChangerMovingUnits.size(); k++) {
            AMotor *m = ChangerMovingUnits[k];
            LastChangerMoveSec = std::max(LastChangerMoveSec, m->moveSeconds(ChangerTargets[k]));
            m->clearFault();
        }
        AutoChangerGuard.arm(LastChangerMoveSec);
        for (int k = 0; k < ChangerMovingUnits.size(); k++)
            ChangerMovingUnits[k]->SetValue(ChangerTargets[k]);
        return true;
    }
    bool busy = false;
    const UnitFault f = moveFault(ChangerMovingUnits, AutoChangerGuard, busy);
    if (f.isSet()) {
        autoChangerFault(f);
        return true;
    }
    if (busy)
        return true;
    ChangerMoving = false;
    AutoChangerGuard.disarm();
    return false;
}

void MainWindow::autoChangerFault(const UnitFault &f)
{
    releaseMotors(ChangerMovingUnits);
    XafsRunFault(f);
}

// The series ends: after its last item, or stopped (by the user, a start
// that was refused, or `why`, a failure between items). What still waits is
// released, and the axes go back to where they stood before the first item.
void MainWindow::endAutoMeasurement(bool stopped, const UnitFault &why)
{
    if (!AutoMeasStarted)
        return;
    AutoMeasStarted = false;
    AutoMode->setReadOnly(false);
    if (AutoWaitTimer)
        AutoWaitTimer->stop();
    AutoPhase = AutoWaitNone;
    AutoMonoGuard.disarm();
    if (MMainTh)
        disconnect(MMainTh, &AUnit0::ChangedIsBusy1, this, &MainWindow::AutoXAFSSequence);
    const Changer *c = Changers.value(AutoChangerIndex);
    const QString name = c ? c->name : QString();
    if (ChangerMoving) {
        for (AMotor *m : std::as_const(ChangerMovingUnits))
            if (m->IsBusy)
                m->Stop();
        const QStringList left = releaseMotors(ChangerMovingUnits);
        if (!left.isEmpty())
            NewLogMsg(tr("Left busy at the end of the automatic measurement: %1").arg(left.join(", ")));
        ChangerMoving = false;
        AutoChangerGuard.disarm();
    }
    SampleNoExt.clear();
    FirstOfSeries = true;
    MeasStart->setText(tr("Start"));
    if (why.isSet()) {
        const QString msg = tr("%1: the automatic measurement is stopped at item %2 of %3.")
                                .arg(why.text())
                                .arg(AutoMeasIndex + 1)
                                .arg(AutoModeParams.size());
        NewLogMsg(msg);
        ShowMessageOnSBar(msg, 4000);
        SignalToStars(QString("%1 %2").arg(
            "ErrXafsMeas", QString("%1: the automatic measurement is stopped at item %2 of %3.")
                               .arg(why.text(true))
                               .arg(AutoMeasIndex + 1)
                               .arg(AutoModeParams.size())));
    } else if (stopped) {
        NewLogMsg(tr("The automatic measurement is stopped at item %1 of %2.")
                      .arg(AutoMeasIndex + 1)
                      .arg(AutoModeParams.size()));
    } else {
        NewLogMsg(tr("The automatic measurement on %1 has finished: %2 items.")
                      .arg(name)
                      .arg(AutoModeParams.size()));
    }
    returnAutoAxes();
}

// The axes to their places before the series, held until they are there.
void MainWindow::returnAutoAxes()
{
    double sec = 0;
    for (int k = 0; k < AutoSavedMotors.size(); k++) {
        AMotor *m = AutoSavedMotors[k];
        if (!m)
            continue;
        m->clearFault();
        sec = std::max(sec, m->moveSeconds(AutoSavedPositions.value(k)));
    }
    AutoReturnGuard.arm(sec);
    for (int k = 0; k < AutoSavedMotors.size(); k++)
        if (AMotor *m = AutoSavedMotors[k])
            m->SetValue(AutoSavedPositions.value(k));
    if (AutoSavedMotors.isEmpty()) {
        UUnits->removeUnits(AutoOwner);
        return;
    }
    AutoPhase = AutoWaitReturn;
    if (!AutoWaitTimer) {
        AutoWaitTimer = new QTimer(this);
        AutoWaitTimer->setInterval(100);
        connect(AutoWaitTimer, &QTimer::timeout, this, &MainWindow::autoWaitTick);
    }
    AutoWaitTimer->start();
}

void MainWindow::autoReturnWait()
{
    bool busy = false;
    const UnitFault f = moveFault(AutoSavedMotors, AutoReturnGuard, busy);
    if (!f.isSet() && busy)
        return;
    if (AutoWaitTimer)
        AutoWaitTimer->stop();
    AutoPhase = AutoWaitNone;
    AutoReturnGuard.disarm();
    if (f.isSet()) {
        releaseMotors(AutoSavedMotors);
        const QString msg = tr("%1: the changer did not get back to its place before the automatic measurement.")
                                .arg(f.text());
        NewLogMsg(msg);
        ShowMessageOnSBar(msg, 4000);
    }
    UUnits->removeUnits(AutoOwner);
}
