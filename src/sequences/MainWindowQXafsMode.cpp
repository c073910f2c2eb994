// The QXAFS mode of the Measurement page: switching between step-scan and
// sweep set-up with everything each mode keeps, the sweep's parameters
// from the first block, the time estimates, the repeat limit and the pulse
// positions of a run.
#include "mainwindow/MainWindow.h"

#include "core/WidgetHelpers.h"
#include "sequences/QXafsFiles.h"
#include "sequences/QXafsPlan.h"
#include "units/AMotor.h"
#include "units/Units.h"
#include "xafs/BlockMath.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <cmath>

void MainWindow::setupQXafs()
{
    QSpeed0 = QXafsStdPPS;
    QMaxSpeedPPS = QXafsHighPPS;
    QLowSpeed = QXafsLowPPS;
    QRunUpRate = QXafsRunUpRate;
    // The run-up time and the shortest-time speed divide by the rate.
    if (QXafsAvailable && !(QRunUpRate > 0)) {
        QXafsAvailable = false;
        NewLogMsg(tr("QXAFS is not available: the run-up rate of the QXAFSMODE line must be "
                     "above 0."));
    }
    // With a main axis, its own limits overrule the configured ones: the top speed is the lower of
    // QXafsHighPPS and the motor's fastest, and the starting speed is its HSpeed instead of
    // QXafsStdPPS.
    if (MMainTh) {
        QMaxSpeedPPS = std::min(QMaxSpeedPPS, MMainTh->fastestSpeed());
        QSpeed0 = MMainTh->HSpeed;
    }
    QSpeed = QSpeed0;
    const auto U = Qt::UniqueConnection;
    connect(QMaxSpeed, &QRadioButton::toggled, this, &MainWindow::CheckQXafsParams, U);
    connect(QMinTime, &QRadioButton::toggled, this, &MainWindow::CheckQXafsParams, U);
    connect(SelRPT, &QSpinBox::valueChanged, this, &MainWindow::CheckQXafsParams, U);
    connect(QIntervalCycleFSec, &QLineEdit::editingFinished, this, &MainWindow::CheckQXafsParams,
            U);
    connect(QIntervalCycleBSec, &QLineEdit::editingFinished, this, &MainWindow::CheckQXafsParams,
            U);
    connect(QLimitedDisplay, &QRadioButton::toggled, this, &MainWindow::SetNewRPTLimit, U);
    connect(QRefPoint, &QLineEdit::editingFinished, this, &MainWindow::ShowDeltaAtRefPoint);
    ShowInFront(NConditionBox);
    QConditionBox->hide();
    // Each timer fires once per start, and its slot does no more than lower the matching wait
    // flag; the next step of the run is not started from there.
    for (QTimer **t : {&QIntervalTimer1, &QIntervalTimer2}) {
        *t = new QTimer(this);
        (*t)->setSingleShot(true);
    }
    connect(QIntervalTimer1, &QTimer::timeout, this, &MainWindow::QIntervalTimeout1, U);
    connect(QIntervalTimer2, &QTimer::timeout, this, &MainWindow::QIntervalTimeout2, U);
}

void MainWindow::QIntervalTimeout1()
{
    QIntervalTimer1->stop();
    QIntervalWait1 = false;
}

void MainWindow::QIntervalTimeout2()
{
    QIntervalTimer2->stop();
    QIntervalWait2 = false;
}

// Limited display is looked at first, so it gives 999999 even when the way back is measured too.
// Otherwise measuring backward allows 4999, and 6000 repetitions drop to 4999. A value changed
// here reaches CheckQXafsParams through SelRPT's valueChanged, so the total time follows.
void MainWindow::SetNewRPTLimit()
{
    int max = 9999;
    if (QXafsMode->isChecked()) {
        if (QLimitedDisplay->isChecked())
            max = 999999;
        else if (QMeasOnBackward->isChecked())
            max = 4999;
    }
    SelRPT->setMaximum(max);
    if (SelRPT->value() > max)
        SelRPT->setValue(max);
}

// Reads the first block's row, lets QXafsPlan::make settle speed, interval, points and sweep time
// together, and writes the result back into the same fields. The settled texts are therefore the
// input of the next call.
void MainWindow::CheckQXafsParams()
{
    if (!QXafsMode->isChecked())
        return;
    const int unit = SelBLKUnit->currentIndex();
    const double d = units->d;
    const double s = BLKs01->text().toDouble(), e = BLKs02->text().toDouble();
    // Both ends go through keV to an angle, whatever unit the page shows, because the axis and its
    // pulses count in angle.
    const double ts = BlockMath::angleOf(BlockMath::toKeV(unit, s, d), d);
    const double te = BlockMath::angleOf(BlockMath::toKeV(unit, e, d), d);
    const double u = MMainTh ? MMainTh->UPP : 0;
    bool ok = false;
    int asked = BLKpoints01->text().trimmed().toInt(&ok);
    // Points that do not read as a whole number go to the plan as 0.
    if (!ok)
        asked = 0;
    const QXafsPlan p = QXafsPlan::make(ts, te, BLKdwell01->text().toDouble(), u, asked,
                                        QMinTime->isChecked(), QMaxSpeedPPS, QRunUpRate);
    QSpeed = p.speed;
    QInterval = p.interval;
    QPoints = p.points;
    QTimePerPoint = p.timePerPoint;
    DispQSpeedInPPS->setText(QString::number(QSpeed));
    DispQSpeedInDPS->setText(QString::number(QSpeed * u, 'f', 7));
    BLKpoints01->setText(QString::number(QPoints));
    // The mean step in the page's unit: 9 to 10 keV in 1000 points shows 0.0010000. Fewer than one
    // point shows 0 instead of dividing by it.
    BLKstep01->setText(QPoints < 1 ? QString("0")
                                   : QString::number(std::abs(e - s) / QPoints, 'f', 7));
    // In sweep mode the dwell field holds the time of the whole sweep, not of one point.
    BLKdwell01->setText(QString::number(p.sweepTime, 'f', 5));
    ShowQXafsTimes(p.sweepTime, p.pulses);
    ShowDeltaAtRefPoint();
}

// A cycle is one sweep and the way back, but never shorter than the forward interval. With both
// ways measured at 12 s each, a backward interval of 15 s and a forward one of 20 s, the cycle is
// 15 + 12 = 27 s, and 10 repetitions take 270 s. A sweep time of 0 shows zeros and leaves
// QCycleTime as it was.
void MainWindow::ShowQXafsTimes(double sweepTime, double pulses)
{
    double cycle = 0, total = 0;
    if (sweepTime > 0) {
        QCycleTime = QXafsPlan::cycleTime(QSpeed, QLowSpeed, QRunUpRate, sweepTime);
        double forward = QCycleTime, back = 0;
        if (QMeasOnBackward->isChecked()) {
            back = QCycleTime;
            forward = std::max(QCycleTime, QIntervalCycleBSec->text().toDouble());
        } else {
            // An unmeasured way back is timed with the top speed QMaxSpeedPPS as well as the
            // sweep's own speed.
            back = QXafsPlan::returnTime(QSpeed, QLowSpeed, QMaxSpeedPPS, QRunUpRate, pulses);
        }
        cycle = std::max(forward + back, QIntervalCycleFSec->text().toDouble());
        total = SelRPT->value() * cycle;
    }
    BLKTotalTimeSec = int(total);
    TPoints->setText(tr("Cycle: ") + QXafsPlan::hms(cycle));
    TTime->setText(tr("Total: ") + QXafsPlan::hms(total));
    KETime->setText(KETLabel + QXafsPlan::hms(total));
}

// Stage 0 of a run: where the sweep starts and ends in pulses, with one
// run-up distance outside on each side.
void MainWindow::SetupQXafsRange()
{
    // Without a main axis one pulse counts as one degree, which keeps the divisions below defined.
    const double u = MMainTh ? MMainTh->UPP : 1;
    const double c0 = MMainTh ? MMainTh->Center : 0;
    const double ts = xafsBlockSet.startDeg[0], te = xafsBlockSet.startDeg[1];
    QStartPls = int(c0 + ts / u);
    QEndPls = int(c0 + te / u);
    // Each point measures for nine tenths of its share of the sweep: 10 ms per point gives 9 ms.
    QMeasTime = 0.9 * QTimePerPoint;
    QSweepTime = xafsBlockSet.dwell[0];
    QRunUpTime = QXafsPlan::runUpTime(QSpeed, QLowSpeed, QRunUpRate);
    int run = QXafsPlan::runUpPulses(QSpeed, QLowSpeed, QRunUpRate);
    // The run-up distance takes the sign of the sweep, so it always lies outside the range. From
    // 10000 down to 4000 with 500 pulses of run-up, the axis starts at 10500 and ends at 3500.
    if (QEndPls < QStartPls)
        run = -run;
    QRunUpStartPls = QStartPls - run;
    QOverrunEndPls = QEndPls + run;
    NewLogMsg(QString("QXafs Measure Range [ %1 [ %2 %3 ] %4 ], RunUpRate %5")
                  .arg(QRunUpStartPls)
                  .arg(QStartPls)
                  .arg(QEndPls)
                  .arg(QOverrunEndPls)
                  .arg(QRunUpRate, 0, 'g')
              + QString(" Interval and Points %1 %2").arg(QInterval).arg(QPoints)
              + QString(" Dwell Time %1").arg(QMeasTime, 0, 'g'));
    ShowQXafsTimes(QSweepTime, std::abs(te - ts) / u);
}

// Keeps the texts as shown, without parsing them, so they come back exactly as entered. There is
// one start more than there are rows, because the last one is the end of the last block.
void MainWindow::saveBlockTable(BlockTableTexts &t) const
{
    t.count = SelBLKs->value();
    t.unit = SelBLKUnit->currentIndex();
    for (int i = 0; i < BLKstart.size() && i < 16; i++)
        t.start[i] = BLKstart[i]->text();
    for (int i = 0; i < BLKstep.size() && i < 15; i++) {
        t.step[i] = BLKstep[i]->text();
        t.points[i] = BLKpoints[i]->text();
        t.dwell[i] = BLKdwell[i]->text();
    }
}

// Puts back the unit and the texts but not the block count, which the caller sets with ChangeBLKs.
void MainWindow::loadBlockTable(const BlockTableTexts &t)
{
    // The unit goes first: whatever answers the index change finds BlockUnit already set, and any
    // text it touches is overwritten below.
    BlockUnit = t.unit;
    SelBLKUnit->setCurrentIndex(t.unit);
    for (int i = 0; i < BLKstart.size() && i < 16; i++)
        BLKstart[i]->setText(t.start[i]);
    for (int i = 0; i < BLKstep.size() && i < 15; i++) {
        BLKstep[i]->setText(t.step[i]);
        BLKstepShown[i].clear();
        BLKpoints[i]->setText(t.points[i]);
        BLKdwell[i]->setText(t.dwell[i]);
    }
}

// Both modes share one set of widgets, so each branch stores what the page holds for the mode
// being left before it refills the combos and the table. Moving a save below its refill would
// store the other mode's values.
void MainWindow::ToggleQXafsMode(bool on)
{
    if (on) {
        SetDXMPMC();
        SaveNSensSelection();
        FillXafsSensorCombos();
        RestoreQSensSelection();
        // The totals still are the step-scan table's.
        StepBlocksValid = BLKTotalPoints > 0 && BLKTotalTime > 0 && CheckBlockRange();
        saveBlockTable(NBlockTable);
        NBlockTableSaved = true;
        NSensSelection.blocks = NBlockTable.count;
        loadBlockTable(QBlockTable);
        // A sweep has a single block. The step-scan count was stored above, before this call, and
        // SelBLKs stays locked until the mode is left.
        ChangeBLKs(1);
        ShowTotal();
        CheckQXafsParams();
        SelBLKs->setEnabled(false);
        ShowBLKRows(1);
        NConditionBox->hide();
        ShowInFront(QConditionBox);
        DwellAll->hide();
        BLKLAll->hide();
        // Sweeps run without the SSDs. Their use is kept in button order, so that leaving the mode
        // can restore it by index.
        SavedSSDUse.clear();
        for (QRadioButton *b : std::as_const(SFluoUseButtons)) {
            SavedSSDUse << b->isChecked();
            b->setChecked(false);
            b->setEnabled(false);
        }
    } else {
        SaveQSensSelection();
        FillXafsSensorCombos();
        RestoreNSensSelection();
        // The page still shows the sweep's table here; loadBlockTable below replaces it.
        saveBlockTable(QBlockTable);
        // At start-up the page's table is the step-scan one as well.
        if (!NBlockTableSaved) {
            saveBlockTable(NBlockTable);
            NSensSelection.blocks = NBlockTable.count;
        }
        SelBLKs->setEnabled(true);
        ChangeBLKs(NSensSelection.blocks);
        loadBlockTable(NBlockTable);
        ReCalcBLKs();
        ShowBLKRows(SelBLKs->value());
        ShowInFront(NConditionBox);
        QConditionBox->hide();
        DwellAll->show();
        BLKLAll->show();
        // The buttons of detectors the beamline has.
        for (int k = 0; k < SFluoUseButtons.size(); k++) {
            // With nothing saved, as at start-up, the button ends up unchecked.
            SFluoUseButtons[k]->setChecked(SavedSSDUse.value(k, false));
            SFluoUseButtons[k]->setEnabled(k < SFluos.size());
        }
    }
    // Runs after both branches because the limit depends on the mode now in force.
    SetNewRPTLimit();
    changedEqInK(true);
    ShowNQMeasModesBoxes();
}

// The name of a sweep's file into DFName: one repetition names like the
// first of a series, else the page's file-extension type decides.
void MainWindow::QXafsFileName(int cycle, int direction, const QString &stamp, int kind)
{
    dbgout0("Fio33", true);
    bool ok = false;
    const int rpt = SelRPT->text().toInt(&ok);
    // A repetition text that is not a number is named like a series.
    const int mode = ok && rpt == 1 ? 0 : FileExtType;
    DFName = QXafsFiles::name(DFBaseName, SampleNoExt, mode, cycle, direction, stamp, kind);
    dbgout0("Fio34", true);
}
