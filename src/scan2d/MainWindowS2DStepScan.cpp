// The step 2D scan as a stage machine of the 10 ms timer: each cell is
// counted with the axes at rest at its centre, then the first axis moves
// one step to the next centre; the other axes step between lines and
// layers. A unit that fails pauses the scan, and the cell is measured
// again whole once resumed.
#include "mainwindow/MainWindow.h"

#include "core/WidgetHelpers.h"
#include "scan2d/S2DView.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

double MainWindow::S2DStepCellCentre(int ix) const
{
    return S2DI.start[0] + (ix + 0.5) * S2DI.step[0];
}

double MainWindow::S2DTarget(int axis, double pos) const
{
    const AMotor *m = S2DI.motors.value(axis, nullptr);
    if (!m || m->UPP == 0)
        return 0;
    return pos / m->UPP + m->Center;
}

// The used axes among the first `axes` to their starts, or to the present
// cell; the first axis of a step scan to the cell's centre, where it is
// counted, that of a continuous scan to the cell's first border. The time
// the slowest of the moves may take.
double MainWindow::S2DMoveAxes(bool toCell, bool fastest, int axes)
{
    double longest = 0;
    for (int i = 0; i < axes; i++) {
        AMotor *m = S2DI.motors[i];
        if (!S2DI.used[i] || !m)
            continue;
        double pos = toCell ? S2DI.start[i] + S2DI.curIdx[i] * S2DI.step[i] : S2DI.start[i];
        if (i == 0 && S2DI.scanMode == 0)
            pos = S2DStepCellCentre(toCell ? S2DI.curIdx[0] : 0);
        const double target = S2DTarget(i, pos);
        longest = std::max(longest, m->moveSeconds(target));
        if (fastest) {
            m->SetHighSpeed(m->fastestSpeed());
            m->SetSpeed(2);
        }
        m->SetValue(target);
    }
    return longest;
}

// The scan's wait on its axes and detectors. A failure, or a wait past
// its time, pauses the scan while it measures; once it ends, nothing
// waits for a unit that does not answer. True while the scan waits.
bool MainWindow::s2dUnitsWait(bool answersOnly)
{
    UnitFault f;
    AMotor *busyAxis = nullptr;
    for (int i = 0; i < 3; i++) {
        AMotor *m = S2DI.motors[i];
        if (!S2DI.used[i] || !m)
            continue;
        if (!f.isSet() && m->Fault.isSet())
            f = m->Fault;
        if (!busyAxis && (m->IsBusy || m->IsBusy2))
            busyAxis = m;
    }
    if (!f.isSet())
        f = S2DMUnits.fault();
    const bool busy = busyAxis || (answersOnly ? S2DMUnits.isBusy2() : S2DMUnits.isBusy());
    if (!f.isSet() && !busy) {
        S2DGuard.disarm();
        return false;
    }
    if (S2DFaultPaused)
        return true;
    if (!f.isSet()) {
        S2DGuard.armIfIdle();
        if (!S2DGuard.overdue())
            return true;
        const double sec = S2DGuard.waitedSec();
        f = busyAxis ? UnitFault::noAnswer(busyAxis->label(), busyAxis->LastCmd, sec)
                     : S2DMUnits.waiting(sec, answersOnly);
        if (!f.isSet())
            f = UnitFault::noAnswer(S2DI.motors[0]->label(), S2DI.motors[0]->LastCmd, sec);
    }
    if (S2DStage < 99) {
        S2DFault(f);
        return true;
    }
    S2DGuard.disarm();
    const QStringList left = S2DMUnits.releaseAll({S2DI.motors[0], S2DI.motors[1], S2DI.motors[2]});
    NewLogMsg(tr("%1: the 2D scan ends without it.").arg(f.text()));
    if (!left.isEmpty())
        NewLogMsg(tr("Left busy at the end of the 2D scan: %1").arg(left.join(", ")));
    return false;
}

void MainWindow::S2DFault(const UnitFault &f)
{
    S2DPause(f.text(), f.text(true));
}

void MainWindow::S2DPause(const QString &what, const QString &english)
{
    // The status bar's message goes to the log as well.
    const QString shown = tr("%1: the 2D scan is paused.").arg(what);
    ShowMessageOnSBar(shown);
    SignalToStars(QString("%1 %2").arg("Err2DScan", english + ": the 2D scan is paused."));
    S2DGuard.disarm();
    S2DMUnits.releaseAll({S2DI.motors[0], S2DI.motors[1], S2DI.motors[2]});
    // Before the first cell the stage is taken again; a cell (a line in
    // the continuous modes) is measured again from its beginning, and
    // nothing of the broken line is kept.
    S2DResumeStage = S2DStage <= 2 ? S2DStage : 98;
    if (S2DI.scanMode != 0) {
        S2DTimer2->stop();
        S2DReadPending = false;
        S2DReadGuard.disarm();
        S2DLineText.clear();
    }
    S2DFaultPaused = true;
    if (!S2DFaultBox) {
        S2DFaultBox = NewFaultBox(tr("2D scan paused"), tr("Stop"));
        connect(S2DFaultBox, &QMessageBox::accepted, this, &MainWindow::resumeS2D);
        connect(S2DFaultBox, &QMessageBox::rejected, this, [this] {
            if (inS2D && S2DStage < 99)
                S2DStop();
        });
    }
    S2DFaultBox->setInformativeText(shown);
    ShowInFront(S2DFaultBox);
}

void MainWindow::resumeS2D()
{
    if (!inS2D || !S2DFaultPaused)
        return;
    S2DFaultPaused = false;
    if (S2DResumeStage == 98 && S2DI.scanMode == 0)
        NewLogMsg(tr("2D Scan: the cell is measured again."));
    if (S2DResumeStage == 98 && S2DI.scanMode != 0) {
        NewLogMsg(tr("2D Scan: the line is measured again."));
        S2DI.curIdx[0] = 0;
    }
    S2DMUnits.clearStage();
    S2DStage = S2DResumeStage;
}

// The end lines after the head (a continuous line a stop cut short keeps
// the cells it measured), the first axis at its usual speed, every axis
// back where it was.
void MainWindow::S2DGoHome()
{
    if (!S2DLineText.isEmpty())
        S2DWriteRowEnd();
    if (S2DHeadWritten)
        S2DWriteEndLines();
    AMotor *ax0 = S2DI.motors[0];
    ax0->SetHighSpeed(ax0->HSpeedOrig);
    double longest = 0;
    for (int i = 0; i < 3; i++) {
        AMotor *m = S2DI.motors[i];
        if (!S2DI.used[i] || !m)
            continue;
        longest = std::max(longest, m->moveSeconds(S2DI.initPos[i]));
        m->SetValue(S2DI.initPos[i]);
    }
    S2DGuard.arm(longest);
    S2DMUnits.clearStage();
}

void MainWindow::S2DStepScanSequence()
{
    if (!S2DOkToGo)
        return;
    if (s2dUnitsWait() || S2DFaultPaused)
        return;

    AMotor *ax0 = S2DI.motors[0];
    QString text1, text2;
    switch (S2DStage) {
    case 0:
        if (S2DMUnits.init())
            break;
        if (!S2DWriteHead())
            break;
        S2DMUnits.clearStage();
        S2DStage = 1;
        break;
    case 1:
        S2DMUnits.setDwellTimes(S2DI.dwell);
        S2DMUnits.setDwellTime(text1, text2);
        if (!text1.isEmpty())
            ShowMessageOnSBar(text1, 1000);
        if (!text2.isEmpty())
            ShowMessageOnSBar(text2, 1000);
        S2DStage = 2;
        break;
    case 2:
        if (S2DI.axisCount >= 1) {
            for (int i = 0; i < 3; i++)
                S2DI.curIdx[i] = 0;
            S2DGuard.arm(S2DMoveAxes(false, true, 3));
        }
        S2DStage = 3;
        break;
    case 3:
        ax0->SetHighSpeed(S2DI.scanSpeed);
        S2DStage = 4;
        [[fallthrough]];
    case 4:
        S2DMUnits.clearStage();
        S2DStage = S2DMUnits.parentCount() > 0 ? 5 : 6;
        break;
    case 5:
        S2DGuard.arm(S2DI.dwell);
        if (S2DMUnits.getValue0(0))
            break;
        S2DMUnits.clearStage();
        S2DStage = 6;
        break;
    case 6:
        // The reading comes with the axes still at the cell.
        S2DGuard.arm(S2DI.dwell);
        if (S2DMUnits.getValue())
            break;
        S2DMUnits.clearStage();
        S2DStage = 7;
        break;
    case 7: {
        // Kept whole or measured again: the spectra, then the point line
        // (with the row's end after its last cell), then the view.
        S2DMUnits.readValues(S2DVals, S2DCPSs, false);
        const double v0 = S2DVals.value(0), v1 = S2DVals.value(1);
        if (!S2DStoreMCAsOfPoint(S2DI.curIdx[0], S2DI.curIdx[1]))
            break;
        if (!S2DWritePoint(v0, v1, -1, S2DI.curIdx[0] + 1 >= S2DI.points[0]))
            break;
        if (S2DI.useI0)
            S2DMapView->setData2(S2DI.curIdx[0], S2DI.curIdx[1], v0, v1);
        else
            S2DMapView->setData(S2DI.curIdx[0], S2DI.curIdx[1], v0);
        S2DI.curIdx[0]++;
        if (S2DI.curIdx[0] < S2DI.points[0]) {
            // One step to the next cell's centre.
            const double target = S2DTarget(0, S2DStepCellCentre(S2DI.curIdx[0]));
            S2DGuard.arm(ax0->moveSeconds(target));
            ax0->SetValue(target);
            S2DStage = 4;
            break;
        }
        S2DI.curIdx[0] = 0;
        S2DI.curIdx[1]++;
        if (S2DI.curIdx[1] > S2DI.points[1]) {
            if (!S2DI.use3rdAx) {
                S2DStage = 99;
                break;
            }
            S2DI.curIdx[1] = 0;
            S2DI.curIdx[2]++;
            if (S2DI.curIdx[2] > S2DI.points[2]) {
                S2DStage = 99;
                break;
            }
        }
        // The next line (or layer): the first axis back at its usual speed.
        ax0->SetHighSpeed(ax0->HSpeedOrig);
        S2DGuard.arm(S2DMoveAxes(true, false, S2DI.curIdx[1] == 0 ? 3 : 2));
        S2DStage = 3;
        break;
    }
    case 98:
        // The cell measured again: the axes at it, the detectors set up
        // and given their time again.
        S2DGuard.arm(S2DMoveAxes(true, true, 3));
        S2DMUnits.clearStage();
        S2DStage = 97;
        break;
    case 97:
        if (S2DMUnits.init())
            break;
        S2DMUnits.clearStage();
        S2DMUnits.setDwellTimes(S2DI.dwell);
        S2DMUnits.setDwellTime(text1, text2);
        if (!text1.isEmpty())
            ShowMessageOnSBar(text1, 1000);
        if (!text2.isEmpty())
            ShowMessageOnSBar(text2, 1000);
        S2DStage = 3;
        break;
    case 99:
        S2DGoHome();
        S2DStage = 100;
        break;
    case 100:
        if (S2DMUnits.close())
            break;
        S2DStage = 101;
        break;
    case 101:
        S2DScanEnd();
        S2DStage = 102;
        break;
    default:
        break;
    }
}
