// The one-axis scan as a stage machine of the scan timer: the step scan
// point by point, the continuous scan over the whole range at one speed;
// both end with the markers and the move the user chose.
#include "mainwindow/MainWindow.h"

#include "core/Constants.h"
#include "core/ExecLog.h"
#include "core/WidgetHelpers.h"
#include "motion/ScanInfo.h"
#include "motion/ScanMath.h"
#include "settings/Conditions.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"
#include "views/XYView.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

// Carries a running scan forward by one small step per call and returns, so that the window stays
// responsive while motor and sensors work. ScanStage holds the place in the sequence, and
// scanUnitsWait() holds it back while a unit is busy. A step scan moves, measures and draws one
// point after another; a continuous scan keeps the motor running while CScanTimer asks for
// readings and CScanNewScanValue() draws them as they arrive. Both branches share the stage
// numbers from 10 to 12 for their ending, which is why a stop only has to set ScanStage to 10.
void MainWindow::ScanSequence()
{
    if (!ScanView)
        return;
    if (ScanView->si.isContinuous)
        CScanSequence();
    else
        SScanSequence();
}

// The view's x range is the scan's, and un-zoom comes back to it.
void MainWindow::SetScanViewRange()
{
    const ScanInfo &si = ScanView->si;
    // A scan may run downwards: a start of 2000 and an end of 1000 still give a view from 1000 to
    // 2000.
    const double lo = std::min(si.sx, si.ex), hi = std::max(si.sx, si.ex);
    ScanView->minX = lo;
    ScanView->maxX = hi;
    ScanView->cc.SetDefaultRealCoord(lo, 0, hi, 0);
}

void MainWindow::FinishScanButtons()
{
    SPSScanB->setText(tr("Scan"));
    SPSScanB->setStyleSheet(ReadyB);
}

// The scan's wait on its motor and sensors. A failure, or a wait past its
// time, pauses a step scan; it ends a continuous scan, and once a scan is
// asked to stop or is ending, nothing waits for a unit that does not
// answer: the scan goes on to its end. True while the scan waits.
bool MainWindow::scanUnitsWait(AMotor *am, bool unitsBusy)
{
    // A fault of the motor is taken before one of the sensors. It also comes before the busy test,
    // so a unit that failed and came to rest is still reported.
    UnitFault f = am->Fault.isSet() ? am->Fault : ScanUnits.fault();
    if (!f.isSet() && !am->IsBusy && !am->IsBusy2 && !unitsBusy) {
        ScanGuard.disarm();
        return false;
    }
    // The fault that caused the pause has been reported already; without this return it would be
    // reported again on every tick.
    if (ScanFaultPaused)
        return true;
    if (!f.isSet()) {
        // A stage that knows how long its work takes has armed the guard with that time; a wait
        // that nobody armed for starts its clock here.
        ScanGuard.armIfIdle();
        if (!ScanGuard.overdue())
            return true;
        const double sec = ScanGuard.waitedSec();
        // The unit still busy gets the blame, the motor first. If the sensors name nobody either,
        // the motor is reported, so that the fault is set in every case.
        f = (am->IsBusy || am->IsBusy2) ? UnitFault::noAnswer(am->label(), am->LastCmd, sec)
                                        : ScanUnits.waiting(sec);
        if (!f.isSet())
            f = UnitFault::noAnswer(am->label(), am->LastCmd, sec);
    }
    const bool continuous = ScanView && ScanView->si.isContinuous;
    // The stage test keeps a scan that is already in its ending from being paused, since there is
    // no point left to measure again.
    if (!ScanStopAsked && ScanStage < 10 && !continuous) {
        ScanFault(f);
        return true;
    }
    const QStringList left = releaseScanWaits(am);
    const QString shown = tr("%1: the scan is ended.").arg(f.text());
    NewLogMsg(shown);
    ShowMessageOnSBar(shown, 4000);
    if (!ScanStopAsked)
        SignalToStars(QString("%1 %2").arg("ErrScan", f.text(true) + ": the scan is ended."));
    if (!left.isEmpty())
        NewLogMsg(tr("Left busy at the end of the scan: %1").arg(left.join(", ")));
    // A scan broken off in its early stages has its motor stopped and goes to the common ending. A
    // scan already there keeps its stage, so the ending does not start over.
    if (ScanStage < 10) {
        am->Stop();
        ScanStage = 10;
    }
    return false;
}

QStringList MainWindow::releaseScanWaits(AMotor *am)
{
    ScanGuard.disarm();
    return ScanUnits.releaseAll({am});
}

// A step scan pauses: the point is measured again once resumed.
void MainWindow::ScanFault(const UnitFault &f)
{
    const QString shown = tr("%1: the scan is paused.").arg(f.text());
    NewLogMsg(shown);
    ShowMessageOnSBar(shown);
    SignalToStars(QString("%1 %2").arg("ErrScan", f.text(true) + ": the scan is paused."));
    releaseScanWaits(ScanView ? ScanView->si.motor : nullptr);
    // Up to stage 2 nothing of a point has been read, so the same stage is run again. A fault at
    // stage 4 resumes at 29, which sends the motor to ScanPoint once more; ScanPoint advances only
    // after a point is drawn, so the point is neither lost nor drawn twice.
    ScanResumeStage = ScanStage <= 2 ? ScanStage : 29;
    ScanFaultPaused = true;
    if (!ScanFaultBox) {
        ScanFaultBox = NewFaultBox(tr("Scan paused"), tr("Stop"));
        connect(ScanFaultBox, &QMessageBox::accepted, this, &MainWindow::resumeScan);
        connect(ScanFaultBox, &QMessageBox::rejected, this, [this] {
            // ScanStart() is a toggle: during a scan it stops, otherwise it would start a new one.
            // The test keeps a late answer to the box from doing that.
            if (inScan)
                ScanStart();
        });
    }
    ScanFaultBox->setInformativeText(shown);
    ShowInFront(ScanFaultBox);
}

// The move the user chose after the scan has its own time.
void MainWindow::armForMoveBack(AMotor *am)
{
    // SelectActionAfterScan() has to run first, as it sets markGoBack and goBackX. Without a mark
    // no move was ordered and the guard is left alone.
    if (ScanView && ScanView->markGoBack)
        ScanGuard.arm(am->moveSeconds(ScanView->goBackX));
}

void MainWindow::resumeScan()
{
    if (!inScan || !ScanFaultPaused)
        return;
    ScanFaultPaused = false;
    NewLogMsg(tr("Scan: the point is measured again."));
    // The sensors' progress within the broken-off operation is dropped, so that the stage resumed
    // begins its work from the start.
    ScanUnits.clearStage();
    ScanStage = ScanResumeStage;
}

void MainWindow::SScanSequence()
{
    const ScanInfo &si = ScanView->si;
    AMotor *am = si.motor;
    if (!am || scanUnitsWait(am, ScanUnits.isBusy()))
        return;
    // Once the units of a paused scan have come to rest, scanUnitsWait() returns false; this test
    // then holds the stages until resumeScan().
    if (ScanFaultPaused)
        return;
    QString leaderMsg, memberMsg;
    switch (ScanStage) {
    case 29:
        // The point measured again: the motor at it, the sensors set up and
        // given their time again.
        am->SetValue(ScanPoint);
        ScanGuard.arm(am->moveSeconds(ScanPoint));
        ScanUnits.clearStage();
        ScanStage = 1;
        break;
    case 0:
        statusbar->showMessage(tr("Going to initial position."), 1000);
        ScanPointNo = 0;
        ScanPoint = ScanMath::stepPosition(si.sx, si.dx, 0);
        am->SetValue(si.sx);
        ScanGuard.arm(am->moveSeconds(si.sx));
        SetScanViewRange();
        ScanUnits.clearStage();
        ScanStage = 1;
        // The sensors are set up while the motor is on its way; the next tick waits for both.
        [[fallthrough]];
    case 1:
        // init() is called again on each tick until it returns zero. Then clearStage() resets the
        // sensors' progress for the next operation, a pattern the reading stages share.
        if (!ScanUnits.init()) {
            ScanUnits.clearStage();
            ScanStage = 2;
        }
        break;
    case 2:
        ScanUnits.setDwellTime(leaderMsg, memberMsg);
        if (!leaderMsg.isEmpty())
            ShowMessageOnSBar(leaderMsg, 1000);
        if (!memberMsg.isEmpty())
            ShowMessageOnSBar(memberMsg, 1000);
        ScanStage = ScanUnits.parentCount() > 0 ? 3 : 4;
        break;
    case 3:
        SignalToStars(QString("%1 %2eV").arg("NewSScanPos").arg(ScanPoint, 8, 10, QChar('0')));
        // The signal has a stage of its own so that it goes out once per point, while stage 31 may
        // be repeated.
        ScanStage = 31;
        [[fallthrough]];
    case 31:
        // A sensor may rightly be busy for the whole dwell time, so the guard is given that time
        // before it can call the sensor overdue.
        ScanGuard.arm(si.dt);
        if (!ScanUnits.getValue0(0)) {
            ScanUnits.clearStage();
            ScanStage = 4;
        }
        break;
    case 4:
        if (!ScanUnits.getValue()) {
            ScanUnits.clearStage();
            ScanStage = 5;
        }
        break;
    case 5: {
        ScanUnits.readValues(ScanVals, ScanCPSs, false);
        double y = ScanVals[0];
        // Unit 0 is divided by unit 1: 500 over 1000 draws 0.5. With a reading of 0 in unit 1 the
        // undivided value is drawn, which avoids a division by zero.
        if (si.normalize && ScanVals[1] != 0)
            y /= ScanVals[1];
        ScanView->NewPoint(0, ScanPoint, y);
        for (int i = 1; i < ScanUnits.count(); i++)
            ScanView->NewPoint(i, ScanPoint, ScanVals[i]);
        ScanView->update();
        ScanPointNo++;
        // The position is computed from the start and the point number, not by adding to the last
        // position, so that rounding errors do not pile up over a long scan.
        ScanPoint = ScanMath::stepPosition(si.sx, si.dx, ScanPointNo);
        if (ScanMath::beyondEnd(ScanPoint, si.dx, si.ex)) {
            ScanStage = 10;
        } else {
            am->SetValue(ScanPoint);
            ScanGuard.arm(am->moveSeconds(ScanPoint));
            ScanStage = 3;
        }
        break;
    }
    case 10:
        FinishScanButtons();
        statusbar->showMessage(tr("The Scan has Finished"), 4000);
        NewLogMsg(tr("Scan Finished"));
        ScanStage = 11;
        break;
    case 11:
        // This call orders the move and armForMoveBack() reads its target, so the order matters.
        // Stage 12 then runs only after the wait for that move is over.
        SelectActionAfterScan();
        armForMoveBack(am);
        ScanStage = 12;
        break;
    case 12:
        // The units are given back under the same name with which ScanStart() registered them.
        // Until then other processes see them as taken, the move after the scan included.
        UUnits->removeUnits("Scan");
        inScan = false;
        ScanStopAsked = false;
        ScanTimer->stop();
        execLog->setStatus("Scan_M.", 1);
        SPSScanB->setEnabled(true);
        GoMotorB->setEnabled(true);
        if (ScanViewC)
            ScanViewC->deletable = true;
        SignalToStars("End1DScan");
        break;
    default:
        break;
    }
}

void MainWindow::CScanSequence()
{
    ScanInfo &si = ScanView->si;
    AMotor *am = si.motor;
    if (!am)
        return;
    // The readings of the scan itself come and go while it runs: only the
    // motor and the set-up are watched, the readings by their progress.
    const bool unitsBusy =
        ScanStage < 10 && (ScanStage <= 1 ? ScanUnits.isBusy() : ScanUnits.isBusy2());
    // While the scan runs at stage 4, busy sensors are normal and are not given to the guard; the
    // motor is watched at every stage.
    const bool watched = ScanStage <= 3 || ScanStage >= 10;
    if (scanUnitsWait(am, watched && unitsBusy))
        return;
    if (ScanStage == 4 && CScanIndex < si.points) {
        // At the end position the readings still due must come in their
        // time, whatever the sensor is doing.
        if (!CScanPointsGuard.armed())
            CScanPointsGuard.arm((si.points - std::max(0, CScanIndex)) * CScanInterval(&si));
        if (CScanPointsGuard.overdue() && ScanUnits.count() > 0) {
            ASensor *s0 = ScanUnits.at(0);
            scanEndedUnanswered(
                UnitFault::noAnswer(s0->label(), s0->LastCmd, CScanPointsGuard.waitedSec()));
        }
        return;
    }
    if (unitsBusy)
        return;
    const int speed = CScanSpeed(&si);
    switch (ScanStage) {
    case 0:
        SetScanViewRange();
        if (!ScanUnits.init()) {
            ScanUnits.clearStage();
            ScanStage = 1;
        }
        break;
    case 1:
        if (!ScanUnits.getValue01()) {
            ScanUnits.clearStage();
            ScanStage = 2;
        }
        break;
    case 2:
        // Nothing is measured on the way to the start, so it is made at the fastest speed. Stage 3
        // then sets the speed of the scan and stage 10 puts HSpeedOrig back.
        am->SetHighSpeed(am->fastestSpeed());
        am->SetSpeed(2);
        am->SetValue(si.sx);
        ScanGuard.arm(am->moveSeconds(si.sx));
        statusbar->showMessage(tr("Going to initial position."), 1000);
        // A point is the difference of two readings, so the first reading only gives the base: at
        // index -1 it is stored and not drawn.
        CScanIndex = -1;
        CScanLastValue = 0;
        CScanLastTime = 0;
        ScanStage = 3;
        break;
    case 3:
        // The connection of an earlier scan is dropped first; with two of them each reading would
        // be handled twice and the index would run ahead.
        disconnect(CScanValueConnection);
        CScanValueConnection = connect(ScanUnits.at(0), &AUnit0::NewValue, this,
                                       &MainWindow::CScanNewScanValue);
        // A reading every few milliseconds would flood the drivers.
        CScanTimer->start(std::max(10, int(CScanInterval(&si) * 1000)));
        am->SetHighSpeed(speed);
        ScanStage = 31;
        break;
    case 31:
    case 32:
    case 33:
    case 34:
        // Stages 31 to 34 pass one per tick, a short pause between setting the speed and starting
        // the motor.
        ScanStage++;
        break;
    case 35:
        ScanUnits.getValue02();
        am->SetValue(si.ex);
        // The time allowed follows the speed really used: 10000 pulses at 500 per second get 20 s.
        // The lower bound of 1 avoids a division by zero.
        ScanGuard.arm(std::abs(si.ex - si.sx) / std::max(1, speed));
        CScanPointsGuard.disarm();
        ScanStage = 4;
        break;
    case 4:
        ScanStage = 5;
        [[fallthrough]];
    case 5:
        CScanTimer->stop();
        ScanStage = 10;
        break;
    case 10:
        // The motor's own high speed is restored before the next call, so that the move after the
        // scan does not crawl at the scan's speed.
        am->SetHighSpeed(am->HSpeedOrig);
        SelectActionAfterScan();
        armForMoveBack(am);
        ScanUnits.clearStage();
        ScanStage = 11;
        break;
    case 11:
        if (!ScanUnits.close())
            ScanStage = 12;
        break;
    case 12:
        // A stopped scan jumps straight to stage 10 and never passes stage 5, so the reading timer
        // has to be stopped here as well.
        CScanTimer->stop();
        ScanTimer->stop();
        execLog->setStatus("Scan_M.", 1);
        disconnect(CScanValueConnection);
        inScan = false;
        ScanStopAsked = false;
        UUnits->removeUnits("Scan");
        FinishScanButtons();
        statusbar->showMessage(tr("The Scan has Finished"), 2000);
        NewLogMsg(tr("Scan Finished"));
        SPSScanB->setEnabled(true);
        GoMotorB->setEnabled(true);
        if (ScanViewC)
            ScanViewC->deletable = true;
        break;
    default:
        break;
    }
}

// The readings of a continuous scan stopped coming: the scan ends.
void MainWindow::scanEndedUnanswered(const UnitFault &f)
{
    AMotor *am = ScanView ? ScanView->si.motor : nullptr;
    const QStringList left = releaseScanWaits(am);
    CScanPointsGuard.disarm();
    const QString shown = tr("%1: the scan is ended.").arg(f.text());
    NewLogMsg(shown);
    ShowMessageOnSBar(shown, 4000);
    SignalToStars(QString("%1 %2").arg("ErrScan", f.text(true) + ": the scan is ended."));
    if (!left.isEmpty())
        NewLogMsg(tr("Left busy at the end of the scan: %1").arg(left.join(", ")));
    CScanTimer->stop();
    ScanStage = 10;
}

void MainWindow::CScanMeas()
{
    ScanUnits.getValue();
}

// Turns the running count of the first sensor into one point per reading. The stored value and
// time serve as the base for the next reading, and CScanIndex tells which point is due, from -1
// for the base reading up to si.points - 1.
void MainWindow::CScanNewScanValue(QString v)
{
    if (!ScanView || ScanUnits.count() == 0)
        return;
    const ScanInfo &si = ScanView->si;
    ASensor *s = ScanUnits.at(0);
    const double value = v.toDouble();
    double diff = ScanMath::counterDifference(value, CScanLastValue, s->MaxValue);
    double t = 1.0;
    if (s->hasMeasuredTime()) {
        t = s->measuredTime();
        // A rise of 500 counts between 2.0 s and 2.5 s becomes 500 / 0.5 = 1000 per second. A time
        // equal to the last one is not divided by, as the difference would be 0. Sensors without a
        // measured time keep plain count differences.
        if (t > 0 && t != CScanLastTime)
            diff /= t - CScanLastTime;
    }
    // The base reading and the readings after the last point are logged instead of drawn; the
    // latter also stop the timer, so that no more are asked for.
    if (CScanIndex < 0 || CScanIndex >= si.points) {
        if (CScanIndex >= si.points)
            CScanTimer->stop();
        dbgout0(QString("CScan:: measured points (%1) are out of range (%2-%3)")
                    .arg(CScanIndex)
                    .arg(0)
                    .arg(si.points),
                true);
    } else {
        // The position comes from the index, not from the motor: a start of 1000 and a step of 50
        // put index 3 at 1150. It relies on the timer's interval matching the motor's speed.
        ScanView->NewPoint(0, si.sx + CScanIndex * si.dx, diff);
        ScanView->update();
    }
    // This runs for undrawn readings too. The base reading depends on it, and stage 4 of
    // CScanSequence() waits for the index to reach si.points.
    CScanLastValue = value;
    CScanLastTime = t;
    CScanIndex++;
}

// The highest and lowest points marked, a peak fitted when asked, and the
// motor sent where "ActionAfterScan" says.
void MainWindow::SelectActionAfterScan()
{
    if (!ScanView)
        return;
    XYView *v = ScanView;
    const ScanInfo &si = v->si;
    double maxX = 0, maxY = 0, minX = 0, minY = 0, w = 1;
    const bool hasMax = v->GetMaxMinPoint(maxX, maxY, w, true);
    if (hasMax) {
        v->maxPointX = maxX;
        v->maxPointY = maxY;
        v->markMax = true;
    }
    if (v->GetMaxMinPoint(minX, minY, w, false)) {
        v->minPointX = minX;
        v->minPointY = minY;
        v->markMin = true;
    }
    bool fitted = false;
    double peakX = 0, peakY = 0;
    // The highest point serves as the first guess, and FitPeak() puts its result into the same two
    // variables.
    if (SPSSelFitType->currentIndex() == 1) {
        peakX = maxX;
        peakY = maxY;
        fitted = v->FitPeak(peakX, peakY, true, conds->scanFitMaxLoop(), conds->scanFitDampFact(),
                            conds->scanFitPrec1(), conds->scanFitPrec2());
        if (fitted) {
            v->peakPointX = peakX;
            v->peakPointY = peakY;
            v->markPeak = true;
        }
    }
    // A fitted peak outside the scanned range is no place to go.
    if (fitted && !(peakX >= std::min(si.sx, si.ex) && peakX <= std::max(si.sx, si.ex)))
        fitted = false;
    AMotor *am = si.motor;
    double target = si.origin;
    switch (ActionAfterScan->currentIndex()) {
    case 0:
        target = si.origin;
        break;
    case 1:
        target = hasMax ? maxX : si.origin;
        break;
    case 2:
        if (fitted)
            target = std::round(peakX);
        else
            target = hasMax ? maxX : si.origin;
        break;
    case 3: {
        bool ok = false;
        // The motor stays where it is, and its present position is marked. A value that is not a
        // whole number is taken as 0.
        const int here = am ? am->Value.toInt(&ok) : 0;
        v->goBackX = ok ? here : 0;
        v->markGoBack = true;
        v->update();
        return;
    }
    default:
        v->update();
        return;
    }
    v->goBackX = target;
    v->markGoBack = true;
    if (am)
        am->SetValue(target);
    v->update();
}
