// The continuous 2D scans as stage machines of the 10 ms timer. The
// detectors count freely along each line and are read at the cell
// borders: the quasi-continuous scan stops the first axis at every border
// and reads there, the real continuous scan runs the line in one move and
// reads at a fixed interval. A cell is the difference of two readings.
// Besides the ticks, a sequence steps as soon as a unit it waits on is
// done, so that a line takes little more than its motion.
// A line goes to the map file whole; one broken by a unit that fails is
// dropped and measured again once the scan is resumed.
#include "mainwindow/MainWindow.h"

#include "core/Record.h"
#include "motion/ScanMath.h"
#include "scan2d/S2DView.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QDebug>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace {

// The resume of a broken line: to its start, the detectors set up again.
const int ResumeMove = 98, ResumeInit = 97, ResumeCount = 96;

} // namespace

double MainWindow::S2DMoveToLineStart(bool fastest)
{
    double longest = 0;
    for (int i = 0; i < 3; i++) {
        AMotor *m = S2DI.motors[i];
        if (!S2DI.used[i] || !m)
            continue;
        const double pos = i > 0 ? S2DI.start[i] + S2DI.curIdx[i] * S2DI.step[i]
                                 : (S2DBackward ? S2DI.end[0] : S2DI.start[0]);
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

// After a line: the next line, or the next layer's first; 99 after the
// last. With both directions the next line starts where this one ended.
int MainWindow::S2DNextLine()
{
    // A line the file did not take is measured again once resumed.
    if (!S2DWriteRowEnd())
        return S2DStage;
    S2DI.curIdx[0] = 0;
    S2DI.curIdx[1]++;
    double longest = 0;
    const auto move = [&](int axis, double pos) {
        AMotor *m = S2DI.motors[axis];
        const double target = S2DTarget(axis, pos);
        longest = std::max(longest, m->moveSeconds(target));
        m->SetValue(target);
    };
    int axis = 1;
    if (S2DI.curIdx[1] > S2DI.points[1]) {
        if (!S2DI.use3rdAx)
            return 99;
        S2DI.curIdx[1] = 0;
        S2DI.curIdx[2]++;
        if (S2DI.curIdx[2] > S2DI.points[2])
            return 99;
        move(1, S2DI.start[1]);
        axis = 2;
    }
    move(axis, S2DI.start[axis] + S2DI.curIdx[axis] * S2DI.step[axis]);
    int next = 4;
    if (S2DI.bothDir) {
        S2DBackward = S2DBackward ? 0 : 1;
    } else {
        AMotor *ax0 = S2DI.motors[0];
        ax0->SetHighSpeed(ax0->HSpeedOrig);
        move(0, S2DI.start[0]);
        next = 3;
    }
    S2DGuard.arm(longest);
    return next;
}

// A broken line measured again: the axes to its start, the detectors set
// up and made to count freely again.
void MainWindow::S2DResumeLine()
{
    switch (S2DStage) {
    case ResumeMove:
        S2DGuard.arm(S2DMoveToLineStart(true));
        S2DMUnits.clearStage();
        S2DStage = ResumeInit;
        break;
    case ResumeInit:
        if (S2DMUnits.init())
            break;
        S2DMUnits.clearStage();
        S2DStage = ResumeCount;
        break;
    case ResumeCount:
        if (S2DMUnits.getValue01())
            break;
        S2DMUnits.clearStage();
        S2DStage = 3;
        break;
    default:
        break;
    }
}

QVector<double> MainWindow::S2DDifferences() const
{
    QVector<double> d(S2DMUnits.count(), 0);
    for (int i = 0; i < d.size(); i++)
        d[i] = ScanMath::counterDifference(S2DVals.value(i), S2DLastVals.value(i), S2DMUnits.at(i)->MaxValue);
    return d;
}

void MainWindow::S2DBeginValueWatch(bool on)
{
    for (int j = 0; j < S2DMUnits.count(); j++) {
        ASensor *s = S2DMUnits.at(j);
        if (on)
            connect(s, &AUnit0::NewValue, this, &MainWindow::S2DNewScanValue, Qt::UniqueConnection);
        else
            disconnect(s, &AUnit0::NewValue, this, &MainWindow::S2DNewScanValue);
    }
    S2DGotVal = QVector<bool>(S2DMUnits.count(), false);
    S2DReadPending = false;
}

void MainWindow::S2DWatchUnits(bool on)
{
    QList<AUnit0 *> units;
    for (int i = 0; i < 3; i++)
        if (S2DI.used[i] && S2DI.motors[i])
            units << S2DI.motors[i];
    for (int i = 0; i < S2DMUnits.count(); i++)
        units << S2DMUnits.at(i);
    for (int i = 0; i < S2DMUnits.parentCount(); i++)
        units << S2DMUnits.parentAt(i);
    for (AUnit0 *u : std::as_const(units)) {
        if (on) {
            connect(u, &AUnit0::ChangedIsBusy1, this, &MainWindow::S2DStepSoon, Qt::UniqueConnection);
            connect(u, &AUnit0::ChangedIsBusy2, this, &MainWindow::S2DStepSoon, Qt::UniqueConnection);
        } else {
            disconnect(u, &AUnit0::ChangedIsBusy1, this, &MainWindow::S2DStepSoon);
            disconnect(u, &AUnit0::ChangedIsBusy2, this, &MainWindow::S2DStepSoon);
        }
    }
}

// Queued: the step runs once the unit has taken in the whole message
// that changed it.
void MainWindow::S2DStepSoon()
{
    if (S2DStepQueued || !inS2D || S2DI.scanMode == 0)
        return;
    S2DStepQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            S2DStepQueued = false;
            if (!inS2D || !S2DTimer->isActive())
                return;
            if (S2DI.scanMode == 1)
                S2DQuasiContinuousScanSequence();
            else if (S2DI.scanMode == 2)
                S2DRealContinuousScanSequence();
        },
        Qt::QueuedConnection);
}

// The line has run to its end and readings are still due: they must come
// in their time.
bool MainWindow::S2DReadingsOverdue()
{
    if (S2DFaultPaused || S2DStage != 5 || !S2DReadGuard.overdue())
        return false;
    const double sec = S2DReadGuard.waitedSec();
    S2DReadGuard.disarm();
    int j = int(S2DGotVal.indexOf(false));
    if (j < 0 || j >= S2DMUnits.count())
        j = 0;
    ASensor *s = S2DMUnits.count() > 0 ? S2DMUnits.at(j) : nullptr;
    S2DFault(s ? UnitFault::noAnswer(s->label(), s->LastCmd, sec)
               : UnitFault::noAnswer(S2DI.motors[0]->label(), S2DI.motors[0]->LastCmd, sec));
    return true;
}

void MainWindow::S2DReportSkipped()
{
    if (S2DSkippedReads <= 0)
        return;
    ShowMessageOnSBar(tr("2D Scan: %1 readings were skipped, the one before them not being complete: "
                         "a longer dwell time, or a higher lower limit of the dwell time per point "
                         "(S2DLowerLDT), avoids it.")
                          .arg(S2DSkippedReads),
                      10000);
}

void MainWindow::S2DQuasiContinuousScanSequence()
{
    if (!S2DOkToGo)
        return;
    if (s2dUnitsWait(S2DStage >= 2) || S2DFaultPaused)
        return;

    AMotor *ax0 = S2DI.motors[0];
    const int n = S2DI.points[0];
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
        if (S2DMUnits.getValue01())
            break;
        S2DMUnits.clearStage();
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
        // Reading k is taken at border k with the axis at rest there. The
        // count starts once a line, and is read once started: the readings
        // stay cumulative whatever a repeated start does to the devices.
        S2DStage = 45;
        if (S2DI.curIdx[0] == 0) {
            S2DMUnits.getValue02();
            break;
        }
        [[fallthrough]];
    case 45:
        if (S2DMUnits.getValue())
            break;
        S2DStage = 5;
        break;
    case 5: {
        const int k = S2DI.curIdx[0];
        const int row = S2DI.curIdx[1];
        S2DMUnits.readValues(S2DVals, S2DCPSs, false);
        if (!S2DStoreMCAsOfPoint(S2DBackward ? n - k : k, row))
            break;
        if (k > 0) {
            const QVector<double> d = S2DDifferences();
            const int cell = S2DBackward ? n - k : k - 1;
            S2DWritePoint(d.value(0), d.value(1), cell);
            if (S2DI.useI0)
                S2DMapView->setData2(cell, row, d.value(0), d.value(1));
            else
                S2DMapView->setData(cell, row, d.value(0));
        }
        for (int j = 0; j < S2DLastVals.size() && j < S2DVals.size(); j++)
            S2DLastVals[j] = S2DVals[j];
        S2DI.curIdx[0] = k + 1;
        if (k + 1 <= n) {
            const double pos = S2DBackward ? S2DI.end[0] - (k + 1) * S2DI.step[0]
                                           : S2DI.start[0] + (k + 1) * S2DI.step[0];
            const double target = S2DTarget(0, pos);
            S2DGuard.arm(ax0->moveSeconds(target));
            ax0->SetValue(target);
            S2DStage = 4;
            break;
        }
        S2DStage = S2DNextLine();
        break;
    }
    case ResumeMove:
    case ResumeInit:
    case ResumeCount:
        S2DResumeLine();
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

void MainWindow::S2DRealContinuousScanSequence()
{
    if (!S2DOkToGo)
        return;
    if (S2DReadingsOverdue())
        return;
    if (s2dUnitsWait(S2DStage >= 2) || S2DFaultPaused)
        return;

    AMotor *ax0 = S2DI.motors[0];
    const int n = S2DI.points[0];
    const int before = S2DStage;
    const auto lap = [this](const QString &t) { S2DRecord->Lap(t); };
    const auto firstLap = [&](const QString &t) {
        if (S2DRecordOn)
            lap(t);
    };
    switch (S2DStage) {
    case 0:
        firstLap("stage 0 start : 初期化");
        if (S2DMUnits.init())
            break;
        if (!S2DWriteHead())
            break;
        S2DMUnits.clearStage();
        lap("stage 0 end : finish init units");
        S2DStage = 1;
        break;
    case 1:
        firstLap("stage 1 start : 計測準備 (getValue020)");
        if (S2DMUnits.getValue01())
            break;
        S2DMUnits.clearStage();
        S2DBeginValueWatch(true);
        lap("stage 1 end : --- 終了 (getValue020)");
        S2DStage = 2;
        break;
    case 2: {
        double longest = 0;
        for (int i = 0; i < 3; i++) {
            AMotor *m = S2DI.motors[i];
            if (!S2DI.used[i] || !m)
                continue;
            const int speed = m->fastestSpeed();
            lap(QString("stage 2 : 速度指定 %1:%2[pps]").arg(i).arg(speed));
            m->SetHighSpeed(speed);
            m->SetSpeed(2);
            const double target = S2DTarget(i, S2DI.start[i]);
            longest = std::max(longest, m->moveSeconds(target));
            m->SetValue(target);
            S2DI.curIdx[i] = 0;
        }
        lap("stage 2 : 測定起点に移動");
        S2DGuard.arm(longest);
        S2DStage = 3;
        break;
    }
    case 3: {
        lap("stage 3 : ----- 起点に到達");
        ax0->SetHighSpeed(S2DI.scanSpeed);
        const int metric = int(S2DI.scanSpeed * ax0->UPP);
        lap(QString("stage 3 : スキャンスピード : %1[pps], %2[%3/s]").arg(S2DI.scanSpeed).arg(metric).arg(ax0->Unit));
        lap(QString("stage 3 : 予想時間 %1[s]").arg((S2DI.end[0] - S2DI.start[0]) / metric));
        S2DStage = 4;
        [[fallthrough]];
    }
    case 4: {
        S2DI.curIdx[0] = -1;
        const double target = S2DTarget(0, S2DBackward ? S2DI.start[0] : S2DI.end[0]);
        S2DGuard.arm(ax0->moveSeconds(target));
        ax0->SetValue(target);
        S2DMUnits.getValue02();
        // The first reading as the axis leaves the line's first border,
        // then one a period up to its last border.
        S2DReadGuard.disarm();
        S2DTimer2->setTimerType(Qt::PreciseTimer);
        S2DTimer2->start(std::max(1, int(S2DI.dwell * 1000 / n)));
        S2DRContScanMeas();
        lap(QString("stage 4 : 計測間隔 : %1[s]").arg(S2DI.dwell / n));
        lap("stage 4 : ラインスキャンスタート");
        S2DStage = 5;
        break;
    }
    case 5:
        // Reached once the first axis has stopped; the line ends with the
        // reading of its last border.
        firstLap("stage 5 : ---- ライン終点に到達");
        if (S2DI.curIdx[0] < n) {
            if (!S2DReadGuard.armed())
                S2DReadGuard.arm((n + 1 - S2DI.curIdx[0]) * S2DTimer2->interval() / 1000.0);
            break;
        }
        S2DReadGuard.disarm();
        lap("stage 5 end : ----- 規定点数測定終了");
        S2DStage = 6;
        [[fallthrough]];
    case 6: {
        S2DTimer2->stop();
        S2DReadPending = false;
        const int next = S2DNextLine();
        lap(next == 99 ? QString("stage 6 end : 全ライン測定終了") : QString("stage 6 end : 次のラインの起点に移動"));
        S2DStage = next;
        break;
    }
    case ResumeMove:
    case ResumeInit:
    case ResumeCount:
        S2DResumeLine();
        break;
    case 99:
        // No reading after a stop.
        S2DTimer2->stop();
        S2DReadPending = false;
        S2DGoHome();
        lap("End Stage : 初期位置へ");
        S2DStage = 100;
        break;
    case 100:
        firstLap("End Stage : 初期位置に到達");
        if (S2DMUnits.close())
            break;
        S2DStage = 101;
        break;
    case 101:
        S2DBeginValueWatch(false);
        S2DScanEnd();
        S2DTimer2->stop();
        S2DReportSkipped();
        S2DStage = 102;
        break;
    default:
        break;
    }
    S2DRecordOn = S2DStage != before;
}

// A tick of the reading interval. A reading still incomplete is not asked
// again: requests never pile up on the devices. A line of n cells reads
// its n + 1 borders, the reading of curIdx[0] -1 being its first.
void MainWindow::S2DRContScanMeas()
{
    if (!inS2D || S2DI.scanMode != 2 || S2DFaultPaused || S2DStage < 4 || S2DStage >= 99)
        return;
    const int n = S2DI.points[0];
    if (S2DI.curIdx[0] >= n) {
        S2DTimer2->stop();
        return;
    }
    if (S2DReadPending) {
        S2DSkippedReads++;
        NewLogMsg(tr("2D Scan: a reading was skipped: the one before is not complete."));
        return;
    }
    S2DGotVal.fill(false);
    S2DReadPending = true;
    if (S2DI.curIdx[0] >= n - 1)
        S2DTimer2->stop();
    S2DMUnits.getValue();
}

// A member's answer; with all of a reading in, the cell it closes.
void MainWindow::S2DNewScanValue(QString v)
{
    if (!S2DReadPending || S2DFaultPaused)
        return;
    int j = -1;
    for (int i = 0; i < S2DMUnits.count() && j < 0; i++)
        if (S2DMUnits.at(i) == sender())
            j = i;
    if (j < 0 || j >= S2DGotVal.size() || j >= S2DVals.size())
        return;
    S2DVals[j] = v.toDouble();
    S2DGotVal[j] = true;
    if (S2DGotVal.contains(false))
        return;
    S2DReadPending = false;

    const int n = S2DI.points[0];
    const int k = S2DI.curIdx[0];
    const int row = S2DI.curIdx[1];
    const QVector<double> d = S2DDifferences();
    if (!S2DStoreMCAsOfPoint(S2DBackward ? n - k - 1 : k + 1, row))
        return;
    // The first border's reading closes no cell: it is the reference.
    if (k >= 0 && k < n) {
        const int cell = S2DBackward ? n - 1 - k : k;
        S2DWritePoint(d.value(0), d.value(1), cell);
        if (S2DI.useI0)
            S2DMapView->setData2(cell, row, d.value(0), d.value(1));
        else
            S2DMapView->setData(cell, row, d.value(0));
    } else if (k != -1) {
        qDebug().noquote() << QString("measured points (%1) are out of range (%2-%3)").arg(k).arg(0).arg(n - 1);
    }
    for (int i = 0; i < S2DLastVals.size() && i < S2DVals.size(); i++)
        S2DLastVals[i] = S2DVals[i];
    S2DGotVal.fill(false);
    S2DI.curIdx[0] = k + 1;
    // The line's last reading: its end need not wait for the next tick.
    if (S2DI.curIdx[0] >= n)
        S2DStepSoon();
}
