// The QXAFS run: one tick of its stages (sweeps forward and back, their
// intervals, pauses and retries), the plot of a sweep, its progress and
// the run's end; and the energy step at the reference point.
#include "mainwindow/MainWindow.h"

#include "core/DbgOut.h"
#include "core/ExecLog.h"
#include "settings/Conditions.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Units.h"
#include "units/UsingUnits.h"
#include "views/XYView.h"

#include <QTimer>

#include <cmath>

// The energy step that one angular step of the first block gives at the
// reference energy; nothing is shown when the block gives no step.
void MainWindow::ShowDeltaAtRefPoint()
{
    const int u = SelBLKUnit->currentIndex();
    const double eref = QRefPoint->text().toDouble();
    const double ts = edgeDeg(toKeV(u, BLKs01->text().toDouble()));
    const double te = edgeDeg(toKeV(u, BLKs02->text().toDouble()));
    bool ok = false;
    const int points = BLKpoints01->text().toInt(&ok);
    // The reference energy is typed in eV, so it is divided by 1000 for edgeDeg, and the energy
    // that comes back is multiplied by 1000 for the comparison.
    const double tr = edgeDeg(eref / 1000);
    // Written as negated comparisons so that a NaN angle is turned away together with zero and
    // negative ones; points <= 0 would spoil the division below.
    if (!ok || points <= 0 || !(ts > 0) || !(te > 0) || !(tr > 0)) {
        QDeltaAtRefPoint->clear();
        return;
    }
    // The first block's angular range is shared out over its points and one share is added to the
    // reference angle. With edges at 14 and 12 degrees and 1000 points, the share is 0.002
    // degrees.
    const double e = units->toKeV(tr + std::fabs(te - ts) / points) * 1000;
    if (!(e > 0)) {
        QDeltaAtRefPoint->clear();
        return;
    }
    // A larger angle means a lower energy, so e lies below eref; the absolute value shows the step
    // as a positive number of eV.
    QDeltaAtRefPoint->setText(QString("%1").arg(std::fabs(e - eref), 5, 'f', 3));
}

namespace {
const char *IdleStartStyle = "background-color: rgb(180,250,250)";
} // namespace

// A state machine driven by repeated calls, with MeasStage holding the place between them. A
// forward cycle runs 0 to 10, with 4 to 10 repeated for each cycle; a backward sweep adds 20 to
// 26. Stages 90 and 91 hold a pause, 97 holds after a failed file write, and 95 and 96 bring the
// axis back for a repeated sweep.
void MainWindow::QXafsMeasSequence()
{
    QString leaderMsg, memberMsg;
    const bool both = QMeasOnBackward->isChecked();
    // In auto mode the running measurement's place comes first: AutoMeasIndex 2 in cycle 5 reads
    // "3 - 5".
    auto rptText = [this](int n) {
        return AutoModeButton->isChecked() ? QString("%1 - %2").arg(AutoMeasIndex + 1).arg(n)
                                           : QString::number(n);
    };
    // The end of a cycle: the monochromator's own speed back, then the next
    // cycle or the end of the run.
    auto cycleEnd = [&]() {
        // This comes before the return move below, which would otherwise be driven at the sweep
        // speed with the timing output still set.
        restoreMonoAfterSweeps();
        ShowMessageOnSBar(tr("Return back to the start position"));
        MeasSerial += 1;
        // MeasR is the number of the cycle just done. With 3 repeats, cycles 1 and 2 lead back to
        // stage 4 and cycle 3 leads to stage 99, without a return move from here.
        if (MeasR < SelRPT->value()) {
            if (conds && conds->isIncrementNoOnEachRpt()) {
                EditDFName->setText(IncrementFNameSerial(EditDFName->text()));
                setDataFileBaseName(EditDFName->text());
            }
            if (MMainTh) {
                MMainTh->SetValue(QRunUpStartPls);
                MeasGuard.arm(MMainTh->moveSeconds(QRunUpStartPls));
            }
            MeasStage = 4;
        } else {
            MeasStage = 99;
        }
    };
    // The time a sweep takes, its run-up and run-down with it.
    const double sweepSec = std::fabs(double(QOverrunEndPls - QRunUpStartPls)) / std::max(1, QSpeed)
        + 2 * QRunUpTime;

    // The sweep's files opened, its readings fetched, its rows written.
    auto openSweepFile = [&](int direction) {
        // Direction 0 is forward and 1 is backward. On false the caller must return at once,
        // because the stage has been redirected or the run stopped here.
        if (!StartQXafsFile(MeasR, direction)) {
            if (DataFileWriteFailed) {
                // Paused by the report; the sweep is measured again.
                if (direction == 0)
                    MeasR -= 1;
                // The two ways back differ in how they count. Stage 96 leads to stage 4, which
                // adds 1 to MeasR, hence the subtraction above: cycle 3 drops to 2 and becomes 3
                // again. Stage 95 joins at stage 21, past that increment, so a backward sweep
                // keeps its number.
                MeasResumeStage = direction == 0 ? 96 : 95;
                MeasStage = 97;
                return false;
            }
            StopXafsRunForFile(DFName);
            return false;
        }
        // Marks which direction's file is open; writeSweep sets it back to -1 once the file is
        // finished.
        QSweepFileDir = direction;
        SignalToStars(QString("%1 %2").arg("NewFileStart", DFName));
        SignalToStars(QString("%1 %2").arg("StartMeasRep").arg(MeasR));
        logAXafsMeasurement();
        return true;
    };
    auto readSweep = [&](int next) {
        // QRead is polled: true means that readings are still outstanding, so the stage stays as
        // it is and the next tick asks again.
        if (XafsMUnits.QRead())
            return;
        XafsMUnits.clearStage();
        MeasStage = next;
    };
    // False when the readings came short: the sweep is measured again.
    auto writeSweep = [&](int direction, int group) {
        // The count is checked before any row is written, so a sweep with missing readings adds
        // nothing to its data file.
        const UnitFault f = qxafsShortReadings();
        if (f.isSet()) {
            XafsRunFault(f);
            return false;
        }
        SignalToStars(QString("%1 %2").arg("EndMeasRep").arg(MeasR));
        // A negative result is a failed write and pauses the run. Zero rows is not a failure here:
        // the file is finished with that count and the run goes on.
        const int n = WriteQXafsSweepData(MeasR, direction);
        if (n < 0) {
            // Paused by the report; the sweep's file keeps its end and no
            // rows, and the sweep is measured again into it made anew.
            FinishQXafsFile(MeasR, direction, 0);
            QSweepFileDir = -1;
            if (direction == 0)
                MeasR -= 1;
            MeasResumeStage = direction == 0 ? 96 : 95;
            MeasStage = 97;
            return false;
        }
        FinishQXafsFile(MeasR, direction, n);
        QSweepFileDir = -1;
        PlotQXafsSweep(group);
        return true;
    };

    // Within the switch, continue runs the newly set stage in the same tick, while return leaves
    // it to the next call. Stages that wait for a unit must return, or they would spin here.
    for (;;) {
        switch (MeasStage) {
        case 0: {
            // The first sweep has no earlier one to keep its distance from, so neither wait may be
            // left standing from a previous run.
            QIntervalWait1 = QIntervalWait2 = false;
            ShowMessageOnSBar(tr("Start QXAFS Measurement!"));
            SetupQXafsRange();
            // Also true when no base file is wanted; false means that the file could not be
            // opened, which ends the run before anything moves.
            if (!WriteQXafsBaseFile()) {
                SurelyStop();
                return;
            }
            CurrentRpt->setText(rptText(1));
            XafsMUnits.clearStage();
            if (XafsView) {
                const int k = QXafsBody::plotLines(qxafsPlotRun());
                XafsView->linesPerGroup = k;
                XafsView->scaleLine[0] = XafsView->LineSlot(std::min(2, k - 1));
                XafsView->scaleLine[1] = XafsView->LineSlot(0);
                const XafsBlockSet &b = xafsBlockSet;
                // A block's end is the start of the next one, so the end of the last block stands
                // at index blocks: one block ends at startDeg[1]. The bound keeps the index inside
                // the arrays.
                const int last = qBound(0, b.blocks, XafsBlockSet::Slots - 1);
                // Bragg's law, with hc in keV times angstrom. For d = 3.1356 and 14.31 degrees, 2d
                // sin is about 1.55, which gives about 8.0 keV.
                auto e = [this](double deg) {
                    return 12.398424360387684
                        / (2 * units->d * std::sin(deg * 3.1415926535 / 180));
                };
                const double x0 = e(b.startDeg[0]), x1 = e(b.startDeg[last]);
                XafsView->minX = x0;
                XafsView->maxX = x1;
                XafsView->cc.SetDefaultRealCoord(x0, 0, x1, 0);
                XafsView->progressShown = true;
                XafsView->progressTotal = 1;
                XafsView->progressValue = 0;
            }
            if (MMainTh) {
                const int hs = MMainTh->HSpeedOrig;
                MMainTh->SetHighSpeed(hs);
                MMainTh->SetSpeed(2);
                NewLogMsg(QString("QXafs Stage 0 : Setting High Speed %1").arg(hs));
            }
            SignalToStars(QString("%1 %2 %3").arg("QXafsPoints").arg(QPoints).arg(QTimePerPoint,
                                                                                  0, 'g'));
            MeasStage = 1;
            return;
        }
        case 1:
            if (XafsMUnits.init())
                return;
            XafsMUnits.clearStage();
            // Stage 4 adds 1 at the start of each cycle, so the first cycle becomes number 1.
            MeasR = 0;
            MeasStage = 2;
            return;
        case 2:
            XafsMUnits.setDwellTimes(QMeasTime);
            XafsMUnits.setDwellTime(leaderMsg, memberMsg);
            if (!leaderMsg.isEmpty())
                ShowMessageOnSBar(leaderMsg, 1000);
            if (!memberMsg.isEmpty())
                ShowMessageOnSBar(memberMsg, 1000);
            XafsMUnits.clearStage();
            MeasStage = 3;
            return;
        case 3:
            if (MMainTh) {
                // The axis starts ahead of the first timing pulse so that it has the run-up
                // distance to reach its speed. The guard gets the time this move is expected to
                // take.
                MMainTh->SetValue(QRunUpStartPls);
                MeasGuard.arm(MMainTh->moveSeconds(QRunUpStartPls));
            }
            ShowMessageOnSBar(tr("Moving DXM to the start point"));
            MeasStage = 4;
            return;
        case 4:
            // Tested before the counters move on, so ticks spent waiting here do not count as
            // cycles.
            if (conds && conds->isMeasBlock()) {
                ShowMessageOnSBar(
                    tr("The measurement is blocked, waiting Start signal via Stars."));
                return;
            }
            ShowMessageOnSBar("");
            MeasR += 1;
            MeasSerial += 1;
            XafsMUnits.clearRangeOutFlags();
            XafsMUnits.clearStage();
            TuneStage = 0;
            // A pause is taken up here and in stage 20, between sweeps; a sweep that is already
            // moving runs to its end.
            MeasStage = inPause ? 90 : 41;
            return;
        case 41:
            // The stage is kept until DoTuneES returns true; stage 4 has set TuneStage to 0 so
            // that each cycle tunes from the beginning.
            if (xafsMeasInfo.tuneAtEachStep && !DoTuneES())
                return;
            // The values are asked for here and picked up in stage 42, one tick later, because the
            // answers do not come within this call.
            if (EncMainTh)
                EncMainTh->GetValue();
            if (EncMainTh2)
                EncMainTh2->GetValue();
            MeasStage = 42;
            return;
        case 42:
            // These two are the reference from which qxafsSweepData lets the encoder readings be
            // turned into angles, so they must be taken before the sweep moves.
            QEncAngleAtStart = EncMainTh ? EncMainTh->Value : QString();
            QEnc2CountAtStart = EncMainTh2 ? EncMainTh2->Value : QString();
            MeasStage = 5;
            continue;
        case 5:
            if (XafsMUnits.QStart())
                return;
            XafsMUnits.clearStage();
            if (!openSweepFile(0))
                return;
            CurrentRpt->setText(rptText(MeasR));
            CurrentPnt->setText(tr("Fwd"));
            if (MMainTh) {
                // The sweep speed is set after the file has been opened, so a failed opening
                // leaves this speed untouched. QMonoSweepSet records that speed and timing output
                // now need restoring, which AfterQXafsMeas relies on when the run is stopped.
                MMainTh->SetHighSpeed(QSpeed);
                NewLogMsg(QString("QXafs Stage 5 : Setting High Speed %1").arg(QSpeed));
                MMainTh->SetTimingOut(QStartPls, QEndPls, QInterval);
                QMonoSweepSet = true;
            }
            MeasStage = 6;
            return;
        case 6:
            ShowMessageOnSBar(tr("Waiting Interval at start position"));
            // Both interval timers start with the forward move, so an interval runs from start to
            // start and is not an added gap. With 60 s set and 45 s used by the sweeps and the
            // return, about 15 s are waited here.
            if (QIntervalWait1)
                return;
            ShowMessageOnSBar(tr("Forward scan"));
            if (MMainTh)
                MMainTh->SetValue(QOverrunEndPls);
            // For a span of 20000 pulses at speed 1000 with a run-up time of 0.5 s, the guard gets
            // 20 + 2 * 0.5 = 21 s.
            MeasGuard.arm(sweepSec);
            QIntervalWait1 = QIntervalWait2 = true;
            // Seconds to milliseconds; a negative entry counts by its size, so -2 gives 2000.
            QIntervalTimer1->start(int(std::fabs(QIntervalCycleFSec->text().toDouble() * 1000)));
            QIntervalTimer2->start(int(std::fabs(QIntervalCycleBSec->text().toDouble() * 1000)));
            XafsMUnits.clearDoneF();
            MeasStage = 7;
            return;
        case 7:
            readSweep(8);
            return;
        case 8:
            // With both directions, forward sweeps take the even plot groups and backward sweeps
            // the odd ones: cycle 3 draws groups 4 and 5. With forward sweeps alone, cycle 3 draws
            // group 2.
            if (!writeSweep(0, both ? 2 * MeasR - 2 : MeasR - 1))
                return;
            RangeOutBlock = false;
            RangeOutRetry = false;
            // This must follow writeSweep, because building the rows is what raises the range
            // flags of the sensors. A sweep out of range gets no NewFileEnd here.
            if (!QXafsRangeOut(true))
                SignalToStars(QString("%1 %2").arg("NewFileEnd", DFName));
            MeasStage = 9;
            return;
        case 9:
            if (XafsMUnits.QEnd())
                return;
            if (RangeOutRetry) {
                RangeOutRetry = false;
                NewLogMsg(tr("Meas Again: Repeat %1").arg(MeasR + 1));
                SignalToStars(QString("%1 %2").arg("RetryXafsMeas", DFName));
                SignalToStars(QString("%1 %2").arg("StartMeasRep").arg(MeasR));
                // Taken back because stage 4 counts the cycle again, so the repeated sweep has the
                // same number.
                MeasR -= 1;
                if (MMainTh)
                    MMainTh->SetValue(QRunUpStartPls);
                MeasStage = 4;
                return;
            }
            MeasStage = 10;
            return;
        case 10:
            XafsMUnits.clearStage();
            if (!both) {
                cycleEnd();
                return;
            }
            // The serial moves on between the two sweeps as well, so with this setting the
            // backward sweep is written under its own number.
            if (conds && conds->isIncrementNoOnEachRpt()) {
                EditDFName->setText(IncrementFNameSerial(EditDFName->text()));
                setDataFileBaseName(EditDFName->text());
            }
            // Start and end are exchanged, so the pulses come over the same range on the way back.
            if (MMainTh)
                MMainTh->SetTimingOut(QEndPls, QStartPls, QInterval);
            CurrentPnt->setText(tr("Bwd"));
            MeasStage = 20;
            continue;
        case 20:
            ShowMessageOnSBar(tr("Waiting Interval at end position"));
            // This timer was started together with the forward sweep, so its interval includes the
            // time that sweep took.
            if (QIntervalWait2)
                return;
            if (inPause) {
                MeasStage = 91;
                return;
            }
            ShowMessageOnSBar(tr("Backward scan"));
            XafsMUnits.clearStage();
            MeasStage = 21;
            continue;
        case 21:
            if (XafsMUnits.QStart())
                return;
            // Cleared again so that a range flag raised by the forward sweep is not taken for one
            // of the backward sweep.
            XafsMUnits.clearRangeOutFlags();
            XafsMUnits.clearStage();
            MeasStage = 22;
            return;
        case 22:
            if (MMainTh)
                MMainTh->SetValue(QRunUpStartPls);
            MeasGuard.arm(sweepSec);
            if (!openSweepFile(1))
                return;
            XafsMUnits.clearDoneF();
            MeasStage = 23;
            return;
        case 23:
            readSweep(24);
            return;
        case 24:
            if (!writeSweep(1, 2 * MeasR - 1))
                return;
            RangeOutBlock = false;
            if (!QXafsRangeOut(false))
                SignalToStars(QString("%1 %2").arg("NewFileEnd", DFName));
            MeasStage = 25;
            return;
        case 25:
            if (XafsMUnits.QEnd())
                return;
            if (RangeOutRetry) {
                // Back to the end position, armed and with clear range
                // flags again before the sweep is measured anew.
                RangeOutRetry = false;
                NewLogMsg(tr("Meas Again: Repeat %1").arg(MeasR + 1));
                SignalToStars(QString("%1 %2").arg("RetryXafsMeas", DFName));
                if (MMainTh)
                    MMainTh->SetValue(QOverrunEndPls);
                // Stage 21 arms the sensors again and lies past the counting in stage 4, so MeasR
                // is left alone here.
                MeasStage = 21;
                return;
            }
            MeasStage = 26;
            return;
        case 26:
            cycleEnd();
            return;
        case 90:
            // The encoders are read again: the sweep's angles start from
            // where they stand when it begins.
            ShowMessageOnSBar(tr("Pausing at start position"));
            if (inPause)
                return;
            MeasStage = 41;
            return;
        case 91:
            ShowMessageOnSBar(tr("Pausing at end position"));
            if (inPause)
                return;
            // Goes to stage 21 and not 20, since the interval was already waited out before the
            // pause began.
            MeasStage = 21;
            return;
        case 95:
            // A backward sweep measured again: from the end position, the
            // sensors armed anew.
            if (XafsMUnits.QEnd())
                return;
            XafsMUnits.clearStage();
            if (MMainTh) {
                MMainTh->SetValue(QOverrunEndPls);
                // The speed has not been restored, so the way back covers the sweep's span at the
                // sweep speed and the same time limit fits.
                MeasGuard.arm(sweepSec);
            }
            MeasStage = 21;
            return;
        case 96:
            // A forward sweep measured again: the monochromator back at its
            // own speed to the run-up start, the cycle begun anew.
            if (XafsMUnits.QEnd())
                return;
            XafsMUnits.clearStage();
            // As in cycleEnd, speed and timing output are put back before the return move is
            // ordered.
            restoreMonoAfterSweeps();
            if (MMainTh) {
                MMainTh->SetValue(QRunUpStartPls);
                MeasGuard.arm(MMainTh->moveSeconds(QRunUpStartPls));
            }
            MeasStage = 4;
            return;
        case 97:
            // True keeps the run held. Before it returns false, MeasStage must have left 97,
            // because continue runs the switch again at once and would otherwise come straight
            // back here.
            if (holdAfterFault())
                return;
            continue;
        case 99:
            xafsMeasInfo.finished = true;
            QXafsMeasFinished();
            return;
        default:
            return;
        }
    }
}

// The sweep's readings as the files take them: every sensor (and the
// counting encoder) gives one per timing pulse, all within one of the
// longest; one that came shorter is a failed read.
UnitFault MainWindow::qxafsShortReadings() const
{
    // Direction 0 serves for both sweeps: it changes the pulse limits in the result, not the
    // readings that are counted here.
    const QXafsSweepData d = qxafsSweepData(0);
    const QList<ASensor *> sensors = qxafsSensorMembers();
    QList<QPair<ASensor *, long long>> counts;
    for (int i = 0; i < sensors.size() && i < d.sensors.size(); i++) {
        const QStringList &r = d.sensors[i].readings;
        bool ok = false;
        // The first entry is the announced count and the values follow it. The smaller of the two
        // is taken: an announced 100 with 80 values counts as 80, and an entry that is no number
        // counts as 0.
        const long long n = r.isEmpty() ? 0 : r.first().toLongLong(&ok);
        counts << qMakePair(sensors[i], ok ? std::min<long long>(n, r.size() - 1) : 0);
    }
    if (d.hasEncoder) {
        bool ok = false;
        const long long n = d.encoder.value(0).toLongLong(&ok);
        counts << qMakePair(EncMainTh2, ok ? std::min<long long>(n, d.encoder.size() - 1) : 0);
    }
    long long most = 0;
    for (const auto &c : std::as_const(counts))
        most = std::max(most, c.second);
    // A sweep that read nothing at all is no sweep.
    const long long expected = most > 0 ? most : QPoints;
    for (const auto &c : std::as_const(counts)) {
        // One reading less than the longest is accepted. Counts of 500, 499 and 497 pass the first
        // two and report the third as "497 of 500". The second test catches a zero count when just
        // 1 is expected.
        if (c.second < expected - 1 || c.second < 1) {
            UnitFault f;
            f.kind = UnitFault::ShortAnswer;
            f.unit = c.first->label();
            f.cmd = c.first->LastCmd;
            f.detail = tr("%1 of %2").arg(c.second).arg(expected);
            return f;
        }
    }
    return UnitFault();
}

// Returns true when a sensor's range flag is up, whatever action is set for it. The range events
// go out for forward sweeps; the box is shown for both directions.
bool MainWindow::QXafsRangeOut(bool forward)
{
    if (!XafsMUnits.isRangeOut())
        return false;
    if (forward) {
        SignalToStars("MeasRangeOut");
        SignalToStars("QMeasRangeOut");
    }
    const int action = XafsMUnits.maxActionOnRangeOut();
    if (action == 2 && forward) {
        SignalToStars("EndMeas");
        SignalToStars("EndQMeas");
    }
    showRangeOutBox(action);
    return true;
}

// Clears QMonoSweepSet at the end, so that AfterQXafsMeas does not restore the same settings a
// second time.
void MainWindow::restoreMonoAfterSweeps()
{
    if (!MMainTh)
        return;
    const int hs = MMainTh->HSpeedOrig;
    NewLogMsg(QString("QXafs Stage 9 : Setting High Speed %1").arg(hs));
    MMainTh->SetSpeed(2);
    MMainTh->SetHighSpeed(hs);
    MMainTh->ClearTimingOut();
    QMonoSweepSet = false;
}

// Both the axis setup in stage 0 and the drawing of each sweep take their line count from this,
// which keeps the two in step.
QXafsPlotRun MainWindow::qxafsPlotRun() const
{
    QXafsPlotRun r;
    r.useI1 = xafsMeasInfo.useI1;
    r.useAux1 = xafsMeasInfo.useAux1;
    r.useAux2 = xafsMeasInfo.useAux2;
    r.modeA1 = ModeA1->currentIndex();
    r.modeA2 = ModeA2->currentIndex();
    r.latticeD = units->d;
    return r;
}

void MainWindow::PlotQXafsSweep(int group)
{
    dbgout0("DQS 1", true);
    if (!XafsView)
        return;
    // An odd group is a backward sweep just when both directions are run; otherwise it is an
    // ordinary forward cycle. This uses the unwrapped group number, since wrapping below can
    // change odd to even.
    const QXafsSweepData d = qxafsSweepData(group % 2 == 1 && QMeasOnBackward->isChecked() ? 1 : 0);
    const QXafsPlotRun r = qxafsPlotRun();
    dbgout0("DQS 2", true);
    QVector<double> x;
    QVector<QVector<double>> y;
    if (!QXafsBody::plotPoints(d, r, x, y)) {
        QPlotStarted = true;
        dbgout0("DQS 3", true);
        return;
    }
    dbgout0("DQS 4", true);
    if (x.isEmpty())
        return;
    const int k = QXafsBody::plotLines(r);
    int g = group;
    // Groups are reused in turn: with 3 kept, group 4 is drawn in place of group 1.
    if (QLimitedDisplay->isChecked() && QLastLines->value() > 0)
        g %= QLastLines->value();
    const int L = g * k;
    dbgout0("DQS 5", true);
    // The names of the lines in the order the run fills them.
    QStringList names {"I0"};
    if (r.useI1)
        names << tr("I1") << tr("mu");
    if (r.useAux1)
        names << tr("A1") << tr("mu2");
    if (r.useAux2)
        names << tr("A2") << tr("mu3");
    XafsView->linesPerGroup = k;
    for (int u = 0; u < k; u++) {
        // A reused group still holds the points of an older sweep, which must go before new ones
        // are added.
        XafsView->ClearLine(L + u);
        const int slot = XafsView->LineSlot(L + u);
        XafsView->scaleSide[slot] = u == 0 ? 1 : 0;
        XafsView->scaleType[slot] = u == 0 ? 1 : 0;
        XafsView->lineName[slot] = names.value(u);
        // I0 and the absorption lines stand at even places and are shown; the detector signals
        // between them, at 1, 3 and 5, start hidden.
        XafsView->lineShown[slot] = u == 0 || u % 2 == 0;
        XafsView->scaleGroup[slot] = u;
    }
    dbgout0("DQS 6", true);
    for (int j = 0; j < x.size(); j++)
        for (int u = 0; u < k; u++)
            XafsView->NewPoint(L + u, x[j], y[u].value(j));
    dbgout0("DQS 9", true);
    XafsView->update();
    dbgout0("DQS 10", true);
}

void MainWindow::ShowQXafsProgress()
{
    // Equal end points would make the division below one by zero.
    if (!XafsView || !MMainTh || QRunUpStartPls == QOverrunEndPls)
        return;
    const double p = MMainTh->Value.toDouble();
    XafsView->progressTotal = 1;
    // The share of the way from the run-up start: from -500 to 10500, position 5000 gives 5500 /
    // 11000 = 0.5. During a backward sweep it falls from 1 towards 0.
    XafsView->setProgress(std::fabs((p - QRunUpStartPls) / double(QOverrunEndPls - QRunUpStartPls)));
}

void MainWindow::QXafsMeasFinished()
{
    // The message of a finished run is left out when tellRunFileErrors returns true.
    if (!tellRunFileErrors()) {
        ShowMessageOnSBar(tr("The Measurement has Finished"), 4000);
        NewLogMsg(tr("Meas: QXafs Finished"));
    }
    MeasTimer->stop();
    if (execLog)
        execLog->setStatus("Xafs_M.", 1);
    SignalToStars("EndMeas");
    SignalToStars("EndQMeas");
    inMeas = false;
    MeasStart->setText(tr("Start"));
    MeasStart->setStyleSheet(IdleStartStyle);
    MeasPause->setEnabled(false);
    MeasPause->hide();
    AfterQXafsMeas();
    onMeasFinishWorks();
}

// Also after a stop: a run stopped during a sweep leaves the monochromator
// at the sweep speed with its timing output set, so both are restored.
void MainWindow::AfterQXafsMeas()
{
    UUnits->removeUnits("XAFS Measurement");
    CheckNewMeasFileName();
    XafsMUnits.OneByOne = false;
    // After a normal end the last cycle has already cleared QMonoSweepSet, so this branch is for
    // runs that ended with the sweep settings still in place.
    if (MMainTh && QMonoSweepSet) {
        MMainTh->SetHighSpeed(QSpeed0);
        MMainTh->SetSpeed(GoMSpeed);
        MMainTh->ClearTimingOut();
        // What the driver holds now, so that the way back is not driven at
        // the sweep speed before its answer comes.
        MMainTh->HSpeed = QSpeed0;
        QMonoSweepSet = false;
    }
    NewLogMsg(QString("After QXafs : Setting High Speed %1, Setting Speed %2")
                  .arg(QSpeed0)
                  .arg(GoMSpeed));
    if (XafsView)
        XafsView->progressShown = false;
    MeasFinishedHook();
}
