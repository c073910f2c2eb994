// Stopping, pausing and resuming an XAFS run, and the answers to the
// start's questions.
#include "mainwindow/MainWindow.h"

#include "beamline/CEYModes.h"
#include "core/Constants.h"
#include "core/DataFileCheck.h"
#include "core/ExecLog.h"
#include "core/WidgetHelpers.h"
#include "settings/Conditions.h"
#include "sfluo/SetUpSFluo.h"
#include "units/AMotor.h"
#include "units/AUnitRecord.h"
#include "units/AUnitRecords.h"
#include "units/Units.h"
#include "units/UsingUnits.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

namespace {
const char *IdleStartStyle = "background-color: rgb(180,250,250)";
const char *PausedStyle = "background-color: rgb(250,250,180)";
} // namespace

// A log line with the monochromator's energy and angle by the encoder and
// by the pulse motor.
QString MainWindow::measPositionLine(const QString &format)
{
    auto g = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
    const double enc = SelectedCurPosDeg(0);
    const double pm = SelectedCurPosDeg(1);
    return format.arg(g(units->toKeV(3, enc)), g(enc), g(units->toKeV(3, pm)), g(pm));
}

void MainWindow::SurelyStop()
{
    StopXafsRun(QString(), QString());
}

// The file of the repetition or sweep in progress is finished as a whole
// one: its end time and ring current, and the rows it holds.
void MainWindow::finishOpenDataFile()
{
    if (xafsMeasInfo.isQXafs) {
        if (QSweepFileDir < 0)
            return;
        FinishQXafsFile(MeasR, QSweepFileDir, 0);
        QSweepFileDir = -1;
    } else {
        if (!MeasFileOpen)
            return;
        AppendInfoOnEnd(MeasP);
        PatchHeaderOnEnd(MeasP);
        MeasFileOpen = false;
    }
    tellRunFileErrors();
    SignalToStars(QString("%1 %2").arg("NewFileEnd", DFName));
}

// A file of the run cannot be made: the run ends with the system's reason.
void MainWindow::StopXafsRunForFile(const QString &file)
{
    StopXafsRun(tr("The data file [%1] cannot be made: %2").arg(file, DataFileError),
                QString("The data file [%1] cannot be made: %2").arg(file, DataFileError));
}

// Ended by the user (no reason) or by a failure that the run cannot go on
// from (its reason, shown and in English for the event).
void MainWindow::StopXafsRun(const QString &shown, const QString &english)
{
    if (inMeasDark) {
        MeasDarkTimer->stop();
        inMeasDark = false;
        DarkByRemote = false;
        ShowMessageOnSBar("");
        MeasBackGround->setText(tr("Measure Background"));
        MeasBackGround->setStyleSheet(NormalB);
        dbgout0(QString("set NormalB in MwMeas.cpp %1").arg(NormalB));
        DarkStage = 0;
        DarkFaultPaused = false;
        if (DarkFaultBox)
            DarkFaultBox->hide();
        MeasDarkUnits.releaseAll({});
        UUnits->removeUnits("Dark Measurement");
    }
    if (ResumeMsgBox)
        ResumeMsgBox->hide();
    // Nothing waits for an answer that may never come.
    QStringList left = inMeas ? releaseXafsWaits() : QStringList();
    if (inMeas && xafsMeasInfo.checkingI0)
        left << I0CheckUnits.releaseAll({});
    if (aUnitRecords) {
        for (const AUnitRecord *r : aUnitRecords->records())
            if (r->isAsking)
                left << r->label();
        aUnitRecords->clearAll();
    }
    RecordsAskAgain = false;
    ReleaseXafsUnits();
    CheckNewMeasFileName();
    if (shown.isEmpty()) {
        NewLogMsg(measPositionLine("Meas: Stopped %1 keV (%2 deg) [enc] %3 keV (%4 deg) [PM]"));
        ShowMessageOnSBar(tr("The Measurement is Stopped"), 4000);
    } else {
        NewLogMsg(shown);
        ShowMessageOnSBar(shown);
        SignalToStars(QString("%1 %2").arg("ErrXafsMeas", english));
    }
    if (!left.isEmpty())
        NewLogMsg(tr("Left busy at the end of the measurement: %1").arg(left.join(", ")));
    MeasTimer->stop();
    if (execLog)
        execLog->setStatus("Xafs_M.", 1);
    if (inMeas)
        finishOpenDataFile();
    if (MeasStage > 0 && AutoDTCorrectB->isChecked() && xafsMeasInfo.isAnySSDUsed())
        DTCorrectAFile(DFName, false);
    inMeas = false;
    if (MMainTh)
        MMainTh->Stop();
    MeasPause->hide();
    tellRunFileErrors();
    SignalToStars("EndMeas");
    MeasStart->setText(tr("Start"));
    MeasStart->setStyleSheet(IdleStartStyle);
    MeasStart->setEnabled(true);
    inPause = false;
    MeasPause->setText(tr("Pause"));
    MeasPause->setStyleSheet(NormalB);
    HideMeasDialogs();
    if (ceyModes)
        ceyModes->stopAll();
    clearStartQuestions();
    if (xafsMeasInfo.isQXafs)
        AfterQXafsMeas();
    // A stopped series goes on to no further item.
    MeasStopped = true;
    onMeasFinishWorks();
    MeasStopped = false;
    for (SetUpSFluo *p : std::as_const(SetUpSFluos)) {
        p->inXafsMeas = false;
        p->sendAckToggled(false);
    }
    StartStopByRemote = false;
}

void MainWindow::HideMeasDialogs()
{
    for (QMessageBox *b : {StopMsgBox, ResumeMsgBox, OverwriteMsgBox, BlockCheckMsgBox,
                           NoDarkMsgBox, MeasFaultBox}) {
        if (b)
            b->hide();
    }
}

void MainWindow::GoingOn()
{
    MeasStart->setEnabled(true);
    MeasPause->setEnabled(true);
    if (inPauseBeforeStopAsk) {
        NewLogMsg(measPositionLine("Meas: Pausing %1 keV (%2 deg) [enc] %3 keV (%4 deg) [PM]"));
        inPause = true;
    } else {
        NewLogMsg(measPositionLine("Meas: Resume %1 keV (%2 deg) [enc] %3 keV (%4 deg) [PM]"));
        inPause = false;
        MeasPause->setText(tr("Pause"));
        MeasPause->setStyleSheet(NormalB);
    }
}

void MainWindow::PauseMeasurement()
{
    if (inPause) {
        NewLogMsg(measPositionLine("Meas: Resume %1 keV (%2 deg) [enc] %3 keV (%4 deg) [PM]"));
        inPause = false;
        MeasPause->setText(tr("Pause"));
        MeasPause->setStyleSheet(NormalB);
        if (ResumeMsgBox)
            ResumeMsgBox->hide();
        if (MeasFaultBox)
            MeasFaultBox->hide();
    } else {
        NewLogMsg(measPositionLine("Meas: Pause %1 keV (%2 deg) [enc] %3 keV (%4 deg) [PM]"));
        showMeasPaused();
        if (ResumeMsgBox)
            ShowInFront(ResumeMsgBox);
    }
}

// Paused: the pause button offers to resume.
void MainWindow::showMeasPaused()
{
    inPause = true;
    MeasPause->setText(tr("Resume"));
    MeasPause->setStyleSheet(PausedStyle);
}

bool MainWindow::startQuestionsPending() const
{
    return AskingOverwrite || AskingDifferentBlock || AskingXafsWarning || AskingNoDark;
}

void MainWindow::clearStartQuestions()
{
    AskingOverwrite = AskingDifferentBlock = AskingXafsWarning = AskingNoDark = false;
    StartViewPending = false;
    CEYOnPending = false;
    StartCheckFile.clear();
}

// The questions of one start are asked one at a time, in this order; the
// next opens when the previous is answered, and the run's graph once the
// last is.
void MainWindow::askNextStartQuestion()
{
    const std::pair<bool, QMessageBox *> asked[] = {{AskingOverwrite, OverwriteMsgBox},
                                                    {AskingDifferentBlock, BlockCheckMsgBox},
                                                    {AskingXafsWarning, XafsWarningMsgBox},
                                                    {AskingNoDark, NoDarkMsgBox}};
    for (const auto &[asking, box] : asked) {
        if (!asking || !box)
            continue;
        // The dark question follows the I0 check and its warning.
        if (box == NoDarkMsgBox
            && (xafsMeasInfo.checkingI0 || (I0CheckErrMsgBox && I0CheckErrMsgBox->isVisible())))
            return;
        ShowInFront(box);
        return;
    }
    if (inMeas && !StartCheckFile.isEmpty() && conds)
        RecordDataFile(QDir(conds->ChkFileRoot->text()), QFileInfo(StartCheckFile), "XAFS");
    StartCheckFile.clear();
    if (inMeas && StartViewPending && !showStartedRun())
        StopXafsRun(tr("A graph area can not be prepared."), "A graph area can not be prepared.");
}

// On the run's ticks: the I0 check once the start's own questions are
// answered, its warning, the dark question, then the He and the HV. True
// while the run waits for one of them.
bool MainWindow::runQuestionsHold()
{
    if (AskingOverwrite || AskingDifferentBlock || AskingXafsWarning)
        return true;
    if (xafsMeasInfo.checkingI0 && checkI0Sequence())
        return true;
    StartStopByRemote = false;
    // A warning that does not hold the run (it is in the log) makes way for
    // the next question.
    const bool next = AskingNoDark || CEYOnPending;
    if (next && I0CheckErrMsgBox && I0CheckErrMsgBox->isVisible())
        I0CheckErrMsgBox->hide();
    if (AskingNoDark) {
        if (NoDarkMsgBox && !NoDarkMsgBox->isVisible())
            askNextStartQuestion();
        return true;
    }
    if (CEYOnPending) {
        CEYOnPending = false;
        ceyModes->allOn();
    }
    return ceyModes && ceyModes->isWaiting();
}

void MainWindow::OkOverWrite()
{
    AskingOverwrite = false;
    askNextStartQuestion();
}

void MainWindow::OkDifferentBlock()
{
    AskingDifferentBlock = false;
    askNextStartQuestion();
}

void MainWindow::OkXafsWarning()
{
    AskingXafsWarning = false;
    askNextStartQuestion();
}

void MainWindow::OkHaveNotMeasDark()
{
    AskingNoDark = false;
    askNextStartQuestion();
}

void MainWindow::RangeSelOK() {}
