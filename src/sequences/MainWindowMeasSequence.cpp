// The step-scan XAFS run: one tick of its 30 ms timer, the stages of a
// point and of a repetition, and the work at its end.
#include "mainwindow/MainWindow.h"

#include "beamline/CEYModes.h"
#include "core/ExecLog.h"
#include "core/HeapTrim.h"
#include "core/NumberText.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCAMap.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/AUnitRecords.h"
#include "units/Units.h"
#include "units/UsingUnits.h"
#include "views/XYView.h"
#include "xafs/StepPlan.h"

#include <QDateTime>
#include <QTimer>

namespace {
QString shortest(double v)
{
    // The fewest digits that read back as the same double: a dwell time of 0.5 s is sent as 500 ms
    // without trailing zeros.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}
} // namespace

// Either motor counts as busy on either of its two flags; a motor that is not there counts as
// idle.
bool MainWindow::isMonoBusy() const
{
    if (MMainTh && (MMainTh->IsBusy || MMainTh->IsBusy2))
        return true;
    return MDTh1 && (MDTh1->IsBusy || MDTh1->IsBusy2);
}

void MainWindow::ReleaseXafsUnits()
{
    // Releases by owner name, so the text must be the one the units were claimed with, also where
    // the dark measurement hands them over.
    UUnits->removeUnits("XAFS Measurement");
}

// One tick passes a row of gates and then runs a pass of the stages. Gates that wait for a person
// or another process return through hold, which restarts the guards; gates that wait on units
// return plainly, so that their time keeps counting.
void MainWindow::MeasSequence()
{
    XafsMeasInfo &info = xafsMeasInfo;
    // Waits for the user or other processes do not count as waits on units.
    auto hold = [this] {
        MeasGuard.restart();
        AutoChangerGuard.restart();
    };
    dbgout0(QString("MM 0 : Starge %1").arg(MeasStage));
    // A dark measurement can run inside a started run; the stages stand still until it clears
    // inMeasDark.
    if (inMeasDark)
        return hold();
    dbgout0(QString("MM 0-1 : Starge %1").arg(MeasStage));
    if (runQuestionsHold())
        return hold();
    // Cleared only once the questions no longer hold the run, since MeasureDark and refuseDark
    // read it to know that the request came from afar.
    StartStopByRemote = false;
    dbgout0(QString("MM 0-2 : Starge %1").arg(MeasStage));
    for (const SetUpSFluo *p : std::as_const(SetUpSFluos)) {
        if (p->roiCheckPending)
            return hold();
    }
    dbgout0(QString("MM 0-3 : Starge %1").arg(MeasStage));
    if (AskingXafsWarning || XafsWaitBlock || AskingOverwrite || AskingDifferentBlock
        || AskingNoDark || RangeOutBlock)
        return hold();
    if (xafsRecordsWait())
        return;
    if (MStabOk && MStab && info.tuneAtEachStep && MStab->IsBusy)
        return hold();
    // Before the unit wait, so that the progress is also shown on ticks that end there.
    if (info.isQXafs)
        ShowQXafsProgress();
    // Past this point the units are idle. The stages rely on it: one that gives a command sets the
    // next stage and returns, and the next stage finds the command done.
    if (xafsUnitsWait())
        return;
    dbgout0(QString("MM 0-4 : Starge %1").arg(MeasStage));
    // The changer's move to the item has a time of its own.
    if (autoChangerWait())
        return;
    dbgout0(QString("MM 0-5 : Starge %1").arg(MeasStage));
    NowTimeDisp->setText(QDateTime::currentDateTime().toString("yy.MM.dd hh:mm:ss"));
    if (info.isQXafs) {
        QXafsMeasSequence();
        return;
    }
    dbgout0(QString("MM 1 : Starge %1").arg(MeasStage));
    MeasStages();
    dbgout0(QString("MM Out : Starge %1").arg(MeasStage));
}

// After a point (or on resuming): the next step, the next block or the end
// of the repetition, on a later tick.
void MainWindow::ChooseNextMeasStep()
{
    // With blocks of 10 and 5 points, MeasS reaching 10 in block 0 leads to block 1 through stage
    // 3, which sets MeasS to 0 again; reaching 5 there leads to stage 11. In k steps the block
    // counts do not matter: stage 4 finds the end itself.
    const XafsBlockSet &b = xafsBlockSet;
    if (xafsMeasInfo.inKSteps || MeasS < b.points[MeasB])
        MeasStage = 4;
    else if (MeasB < b.blocks - 1) {
        MeasB++;
        MeasStage = 3;
    } else
        MeasStage = 11;
}

// One pass over the stages: a stage that continues with another sets the
// stage and loops; one that waits for the next tick returns.
void MainWindow::MeasStages()
{
    XafsMeasInfo &info = xafsMeasInfo;
    const XafsBlockSet &b = xafsBlockSet;
    // Marks the count of one point: MeasP 4 in serial 2 gives 20005. The ids of two repetitions
    // differ as long as one has fewer than 10000 points. The stages that change MeasP or
    // MeasSerial return before the id is used again, so working it out once per pass is enough.
    const int measId = MeasP + 10000 * MeasSerial + 1;
    const bool leaders = XafsMUnits.parentCount() > 0;
    QString leaderMsg, memberMsg;

    for (;;) {
        switch (MeasStage) {
        case 0: {
            // In a series the label is the repetition and the item, both from 1: AutoMeasIndex 2
            // shows "1 - 3".
            CurrentRpt->setText(AutoModeButton->isChecked()
                                    ? QString("%1 - %2").arg(1).arg(AutoMeasIndex + 1)
                                    : QString("1"));
            CurrentPnt->setText("1");
            if (!MakeInfoFile()) {
                StopXafsRunForFile(DFBaseName + SampleNoExt + ".info");
                return;
            }
            XafsMUnits.clearStage();
            // The entry after the last block's start is the right edge of the plot: with 3 blocks
            // it is start[3]. The bound keeps the index inside the array.
            const int last = qBound(0, b.blocks, XafsBlockSet::Slots - 1);
            const double x0 = units->toKeV(b.unit, b.start[0]);
            const double x1 = units->toKeV(b.unit, b.start[last]);
            if (XafsView) {
                XafsView->minX = x0;
                XafsView->maxX = x1;
                XafsView->cc.SetDefaultRealCoord(x0, 0, x1, 0);
            }
            ShowMessageOnSBar(tr("Start Measurement!"));
            MeasStage = 1;
            return;
        }
        case 1:
            // Repeated tick by tick while init returns true. MeasR is set to 0 only here, because
            // stage 2 begins every repetition, a retried one included.
            if (XafsMUnits.init())
                return;
            MeasR = 0;
            XafsMUnits.clearStage();
            MeasStage = 2;
            return;
        case 2:
            // Stage 2 stays set, so the block is asked again on each tick until it is lifted.
            if (conds && conds->isMeasBlock()) {
                ShowMessageOnSBar(
                    tr("The measurement is blocked, waiting Start signal via Stars."));
                return;
            }
            // Stage 11 must judge only what went out of range in this repetition.
            XafsMUnits.clearRangeOutFlags();
            ShowMessageOnSBar("");
            MeasB = 0;
            MeasP = 0;
            info.kCount = 0;
            info.inKSteps = false;
            ShowMessageOnSBar(tr("Writing Header."), 2000);
            // Two failures are told apart: a header that could not be written whole pauses in
            // stage 97 and comes back to stage 2, while any other failure stops the run.
            if (!CreateDataFiles(MeasR)) {
                // A header cut short is written anew once resumed.
                if (DataFileWriteFailed) {
                    MeasResumeStage = 2;
                    MeasStage = 97;
                    return;
                }
                StopXafsRunForFile(DFName);
                return;
            }
            MeasFileOpen = true;
            SignalToStars(QString("%1 %2").arg("NewFileStart", DFName));
            SignalToStars(QString("%1 %2").arg("StartMeasRep").arg(MeasR));
            logAXafsMeasurement();
            MeasStage = 3;
            continue;
        case 3:
            // A block without points adds none.
            while (b.points[MeasB] < 1 && MeasB < b.blocks - 1)
                MeasB++;
            // Reached with no points only when the rest of the blocks are empty. Points of 0, 0, 5
            // go on in block 2; 5, 0 end the repetition after block 0.
            if (b.points[MeasB] < 1) {
                MeasStage = 11;
                continue;
            }
            HighlightMeasBlock(MeasB);
            MeasS = 0;
            NowDwell = b.dwell[MeasB];
            // The dwell time belongs to the block, so it is given to the units on entering one and
            // not for each point.
            XafsMUnits.setDwellTimes(NowDwell);
            XafsMUnits.setDwellTime(leaderMsg, memberMsg);
            SignalToStars(QString("%1 %2").arg("SetDwellTimeMs", shortest(NowDwell * 1000)));
            if (!leaderMsg.isEmpty())
                ShowMessageOnSBar(leaderMsg, 1000);
            if (!memberMsg.isEmpty())
                ShowMessageOnSBar(memberMsg, 1000);
            MeasStage = 4;
            continue;
        case 4: {
            if (OnePointMeas) {
                // Measured where the monochromator stands.
                GoToKeV = units->toKeV(SelectedCurPosDeg(SelThEncorder->isChecked() ? 0 : 1));
                MeasStage = 39;
                return;
            }
            // Once the energy steps pass kStartKeV the scan changes to equal k steps and stays
            // there for the repetition. With the start at 7.20, a step to 7.21 is not measured as
            // such: the first k step, count 1, takes its place.
            bool kStep = info.inKSteps;
            if (!kStep) {
                GoToKeV = StepPlan::stepKeV(b, MeasB, MeasS, units->d);
                if (info.eqInK && GoToKeV > info.kStartKeV) {
                    info.inKSteps = true;
                    kStep = true;
                }
            }
            if (kStep) {
                info.kCount += 1;
                ShowEqInKCount(info.kCount);
                double keV = 0;
                // No energy for this count means the k range is done, and the repetition ends
                // without a move.
                if (!StepPlan::kStepKeV(StepPlan::eqInKOf(info), info.kCount, keV)) {
                    MeasStage = 11;
                    return;
                }
                GoToKeV = keV;
            }
            MoveCurThPosKeV(GoToKeV);
            // The guard is given the time the move itself needs, so a long way is not mistaken for
            // a motor that does not answer.
            if (MMainTh)
                MeasGuard.arm(MMainTh->moveSeconds(GoToPulse));
            // Returning lets the next ticks wait at the unit gate, so stage 39 begins with the
            // monochromator at rest.
            MeasStage = 39;
            return;
        }
        case 39:
            // Set before the wait begins: XafsWaitBlock then holds MeasSequence, and when it is
            // lifted the run goes on at 40 and does not start the wait again.
            MeasStage = 40;
            if (XafsWaitAtEachStep->isChecked()) {
                XafsWaitBlock = true;
                XafsWaitTimer->setInterval(int(XafsWaitSecAtEachStep->text().toDouble() * 1000));
                XafsWaitTimer->start();
                return;
            }
            continue;
        case 40:
            SignalToStars(QString("%1 %2eV").arg("NewEnergy", NumberWithZeros(GoToKeV * 1000, 4)));
            XafsMUnits.clearStage();
            // Tuning is done before every point or, with tuneAtEachScan alone, only before the
            // first point of block 0.
            if (info.tuneAtEachStep || (info.tuneAtEachScan && MeasB == 0 && MeasS == 0))
                MeasStage = 41;
            else
                MeasStage = leaders ? 5 : 6;
            return;
        case 41:
            // Returns false while the tuning is under way. Afterwards the block's dwell time is
            // given to the units again, so that the point is counted with it.
            if (!DoTuneES())
                return;
            NowDwell = b.dwell[MeasB];
            XafsMUnits.setDwellTimes(NowDwell);
            XafsMUnits.setDwellTime(leaderMsg, memberMsg);
            MeasStage = leaders ? 5 : 6;
            return;
        case 5:
            // Armed with the dwell time, because the units are rightly busy for that long.
            MeasGuard.arm(NowDwell);
            if (XafsMUnits.getValue0(measId))
                return;
            SignalToStars("GetValue0");
            XafsMUnits.clearStage();
            MeasStage = 6;
            return;
        case 6:
            if (XafsMUnits.getValue())
                return;
            SignalToStars("GetValue");
            XafsMUnits.clearStage();
            MeasStage = 610;
            return;
        case 610:
            SignalToStars("FinishedGetValue");
            MeasStage = 61;
            continue;
        case 61:
            // Compares the id given to getValue0 with the one the units hold. On a mismatch the
            // point is counted again without a move, and with the same id since MeasP has not
            // changed.
            if (XafsMUnits.checkMeasId(measId)) {
                MeasStage = 7;
                return;
            }
            NewLogMsg("Wrong Xafs Meas Id");
            XafsMUnits.clearStage();
            MeasStage = leaders ? 5 : 6;
            return;
        case 7:
            SignalToStars("ReadValue");
            // The first rate is I0. A rate equal to the threshold is kept and only a smaller one
            // is rejected; with no rate at all, 0 is compared.
            XafsMUnits.readValues(MeasVals, MeasCPSs, true);
            MeasPointRejected = conds && conds->isCheckI0BeforeMove()
                && MeasCPSs.value(0) < conds->I0Threshold();
            // Only a point that reached the file is plotted and counted.
            if (!MeasPointRejected) {
                // The file comes first: a point RecordData could not write is treated like one
                // rejected for its I0.
                MeasPointRejected = !RecordData();
                if (!MeasPointRejected) {
                    PlotXafsPoint();
                    MeasP += 1;
                }
            }
            // The point under way; after the last, the last.
            CurrentPnt->setText(QString::number(std::min(MeasP + 1, std::max(1, info.runPoints))));
            MeasStage = inPause ? 99 : 10;
            [[fallthrough]];
        case 10:
            if (XafsView)
                XafsView->update();
            // A rejected point leaves MeasS alone, so stage 4 computes the same energy again. In k
            // steps stage 4 adds 1 by itself: a rejected count of 7 goes back to 6 and becomes 7
            // again.
            if (!MeasPointRejected)
                MeasS += 1;
            else if (info.inKSteps)
                info.kCount -= 1; // the same k again
            MeasPointRejected = false;
            // A pause takes hold here, between points, so a count under way is finished first.
            // Stage 99 then chooses the next step, with MeasS already brought up to date.
            if (inPause) {
                MeasStage = 99;
                return;
            }
            ChooseNextMeasStep();
            return;
        case 99:
            if (inPause)
                return;
            ChooseNextMeasStep();
            return;
        case 97:
            // When this returns false, MeasStage must already name the stage to resume at; still
            // at 97, the loop would come straight back here.
            if (holdAfterFault())
                return;
            continue;
        case 98:
            // The point measured again whole: the sensors set up and given
            // their time again, then the move, the count and the reading.
            if (XafsMUnits.init())
                return;
            XafsMUnits.clearStage();
            NowDwell = b.dwell[MeasB];
            XafsMUnits.setDwellTimes(NowDwell);
            XafsMUnits.setDwellTime(leaderMsg, memberMsg);
            MeasStage = 4;
            return;
        case 11:
            // Cleared before the check, so that an answer given in an earlier repetition does not
            // act on this one.
            RangeOutBlock = false;
            RangeOutRetry = false;
            if (XafsMUnits.isRangeOut()) {
                SignalToStars("MeasRangeOut");
                SignalToStars("SMeasRangeOut");
                const int action = XafsMUnits.maxActionOnRangeOut();
                if (action == 2)
                    SignalToStars("EndMeas");
                showRangeOutBox(action);
            }
            // Set before the hold, so that the run goes on at stage 12 once the box is answered
            // and the range is not checked again.
            MeasStage = 12;
            if (RangeOutBlock)
                return;
            continue;
        case 12:
            SignalToStars(QString("%1 %2").arg("EndMeasRep").arg(MeasR));
            // The same repetition is measured once more: MeasR stays as it is, and stage 2 creates
            // its files and resets the block and point counters.
            if (RangeOutRetry) {
                NewLogMsg(QString("Meas Again: Repeat %1").arg(MeasR + 1));
                SignalToStars(QString("%1 %2").arg("RetryXafsMeas", DFName));
                InitXafsView(XafsView);
                MeasStage = 2;
                return;
            }
            // MeasR counts from 0: with 3 repetitions, 0 and 1 go on here and 2 goes to
            // FinishXafsRun.
            if (MeasR < SelRPT->value() - 1) {
                NewLogMsg(QString("Meas: Repeat %1").arg(MeasR + 1));
                // The file is finished before its end is signalled and before the dead-time
                // correction works on it.
                FinishDataFile(MeasR);
                MeasFileOpen = false;
                SignalToStars(QString("%1 %2").arg("NewFileEnd", DFName));
                if (AutoDTCorrectB->isChecked() && info.isAnySSDUsed())
                    DTCorrectAFile(DFName, false);
                // Must come before InitXafsView, as I0 is taken from the points still in the view.
                keepI0ForRecalc();
                InitXafsView(XafsView);
                MeasRepeatEndHook();
                WriteFinalSSDChannels();
                // Raised only after the finishing steps above, which belong to the repetition just
                // ended.
                MeasR += 1;
                CurrentRpt->setText(AutoModeButton->isChecked()
                                        ? QString("%1 - %2").arg(MeasR + 1).arg(AutoMeasIndex + 1)
                                        : QString::number(MeasR + 1));
                if (conds && conds->isIncrementNoOnEachRpt()) {
                    EditDFName->setText(IncrementFNameSerial(EditDFName->text()));
                    setDataFileBaseName(EditDFName->text());
                }
                // Without room to save all spectra, each used detector's map is set up anew for
                // the next repetition, one row of runPoints; otherwise the maps are left as they
                // are.
                if (!MCACanSaveAll) {
                    for (int j = 0; j < info.usedSSDs.size(); j++) {
                        if (!info.usedSSDs[j] || j >= MeasMCAMaps.size() || j >= SFluos.size()
                            || !MeasMCAMaps[j])
                            continue;
                        MeasMCAMaps[j]->New(xafsMeasInfo.runPoints, 1, int(SFluos[j]->MCALength),
                                            SFluos[j]->SSDChs, false, false, QString(), nullptr);
                    }
                }
                // MeasP starts at 0 again, so the serial is what keeps the next repetition's ids
                // apart from this one's.
                MeasSerial += 1;
                MeasStage = 2;
                return;
            }
            FinishXafsRun();
            return;
        default:
            return;
        }
    }
}

// Level 1 tells and goes on; level 2 holds the run until answered.
void MainWindow::showRangeOutBox(int action)
{
    // Both boxes are opened with show, which returns at once; the run is held by RangeOutBlock in
    // MeasSequence, not by the box. Other values of action show nothing.
    if (action == 1) {
        RangeOutNotice.setInformativeText(XafsMUnits.rangeOutMsg());
        RangeOutNotice.show();
    } else if (action == 2) {
        RangeOutBlock = true;
        RangeOutLevel2Box.setInformativeText(XafsMUnits.rangeOutMsg());
        RangeOutLevel2Box.show();
    }
}

// The normal end of the run, after its last repetition.
void MainWindow::FinishXafsRun()
{
    // The order matters: the file is finished and its errors are told before NewFileEnd, the
    // correction and the I0 copy follow, then the timer stops and inMeas is cleared, and only
    // after EndMeas does onMeasFinishWorks move the monochromator or the changer.
    XafsMeasInfo &info = xafsMeasInfo;
    HighlightMeasBlock(-1);
    ReleaseXafsUnits();
    CheckNewMeasFileName();
    // Finished only when its files are: else it ends with an error, told
    // before the file's end and the run's end.
    FinishDataFile(MeasR);
    MeasFileOpen = false;
    WriteFinalSSDChannels();
    // The success message is given only when there was no file error to tell.
    if (!tellRunFileErrors()) {
        ShowMessageOnSBar(tr("The Measurement has Finished"), 4000);
        NewLogMsg("Meas: Finished");
    }
    SignalToStars(QString("%1 %2").arg("NewFileEnd", DFName));
    if (info.isAnySSDUsed())
        SignalToStars(QString("%1 %2").arg("NewFluoXAFSEnd", DFName));
    if (AutoDTCorrectB->isChecked() && info.isAnySSDUsed())
        DTCorrectAFile(DFName, false);
    keepI0ForRecalc();
    MeasFinishedHook();
    MeasTimer->stop();
    if (execLog)
        execLog->setStatus("Xafs_M.", 1);
    inMeas = false;
    info.finished = true;
    MeasStart->setText(tr("Start"));
    MeasStart->setStyleSheet("background-color: rgb(180,250,250)");
    MeasPause->setEnabled(false);
    MeasPause->hide();
    SignalToStars("EndMeas");
    onMeasFinishWorks();
}

void MainWindow::onMeasFinishWorks()
{
    XafsMeasInfo &info = xafsMeasInfo;
    // MeasR counts from 0, so a last value of 2 means 3 repetitions. MeasP is the number of points
    // recorded in the last of them.
    info.lastRepeats = MeasR + 1;
    info.lastPoints = MeasP;
    for (int j = 0; j < info.usedSSDs.size() && j < SetUpSFluos.size(); j++) {
        if (info.usedSSDs[j]) {
            SetUpSFluos[j]->restoreModeChecks();
            SetUpSFluos[j]->releaseAutoLock();
        }
    }
    MeasPause->setEnabled(false);
    if (XafsViewC)
        XafsViewC->deletable = true;
    if (!SampleNoExt.isEmpty())
        SampleNoExt.clear();
    // The first choice sends the monochromator back to its start; with the others it stays. In a
    // series that was not stopped, each branch either waits for that return or emits ChangerNext,
    // never both.
    if (OnFinishP->currentIndex() == 0) {
        if (MMainTh) {
            MMainTh->SetHighSpeed(MMainTh->HSpeed);
            MMainTh->SetSpeed(2);
            // No position was known at the start: there is nowhere to go back to.
            bool back = false;
            if (MeasStartKeV > 0)
                back = MoveCurThPosKeV(MeasStartKeV);
            else
                NewLogMsg(tr("The monochromator's position at the start was not known: "
                             "it stays where the measurement ended."));
            // With a move under way the next item has to wait for it. If no move was started there
            // is nothing to wait for, and the changer goes on at once.
            if (back && AutoMeasStarted && !MeasStopped)
                autoAwaitMonoReturn();
            else if (AutoMeasStarted && !MeasStopped)
                emit ChangerNext();
        } else if (AutoMeasStarted && !MeasStopped) {
            emit ChangerNext();
        }
    } else if (AutoMeasStarted && !MeasStopped) {
        emit ChangerNext();
    }
    // A stopped series goes back to where it began.
    if (AutoMeasStarted && MeasStopped)
        endAutoMeasurement(true);
    HighlightMeasBlock(-1);
    if (ceyModes)
        ceyModes->allOff();
    HeapTrim::soon();
}

// I0 of every recorded point of the repetition, for the recalculation of
// the fluorescence lines from the stored spectra.
void MainWindow::keepI0ForRecalc()
{
    if (xafsMeasInfo.noSSD || !XafsView)
        return;
    // Keeps a negative point count from becoming the size of the list; an empty view adds an empty
    // list, so the places still match the repetitions.
    const int n = std::max(0, XafsView->GetPoints(0));
    QVector<double> i0(n);
    for (int i = 0; i < n; i++)
        i0[i] = XafsView->GetY(0, i);
    xafsMeasInfo.I0History << i0;
}
