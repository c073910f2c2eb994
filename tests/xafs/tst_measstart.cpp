// The start of an XAFS run on the simulated beamline, as the user gives it:
// every refusal with its text, the execution state set and reset and its
// event, in this order; a run started with the Start button that waits for
// its question and writes its file; the questions of a start in turn; a
// start that does not run leaves the page; Start during a run, "Go On" and
// "Stop Meas."; a stopped run that ends a series; the way back to the start
// when the monochromator's position was or was not known.
#include "core/DataFileCheck.h"
#include "core/ExecLog.h"
#include "sfluo/aMCAMap.h"
#include "support/MeasStartWindow.h"
#include "support/TextFiles.h"
#include "units/Units.h"
#include "units/UsingUnits.h"
#include "views/XYView.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QStatusBar>

#include <cmath>

class TestMeasStart : public QObject, private MeasStartWindow
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void refusals_data();
    void refusals();
    void startButtonRunWaitsForItsQuestion();
    void questionsOfAStartComeInTurn();
    void aStartThatDoesNotRunLeavesThePage();
    void startDuringARunThenGoOnThenStop();
    void onlyAFinishedRunContinuesTheSeries();
    void backToTheStart_data();
    void backToTheStart();
};

void TestMeasStart::initTestCase()
{
    start(this);
}

void TestMeasStart::init()
{
    reset();
}

void TestMeasStart::cleanupTestCase()
{
    stop();
}

void TestMeasStart::refusals_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("english");
    QTest::addColumn<bool>("logged");
    QTest::newRow("dark running") << 0 << "The process to measure backgound level is going on!" << false;
    QTest::newRow("mono held") << 1 << "Monochromator is used by the process Scan!" << false;
    QTest::newRow("mono moving") << 2 << "Monochromator is moving!" << false;
    QTest::newRow("mono disabled") << 3 << "XAFS Measurement cannot Start (1) : ({mono}) is disabled" << false;
    QTest::newRow("block range") << 4 << "The block parameter is out of range." << false;
    QTest::newRow("dwell") << 5 << "Measurement time of a block is less than 0." << false;
    QTest::newRow("no points") << 6 << "Invalid block data." << false;
    QTest::newRow("no file") << 7 << "Data File is not Selected!" << false;
    QTest::newRow("no detector") << 8 << "Delectors are not Selected Properly" << false;
    QTest::newRow("too many points")
        << 9 << "Measured points (6) are too many. It should be less than 6 in normal XAFS mode." << false;
    QTest::newRow("identical") << 10 << "Identical sensor [0:I0,2:I0] is used as different inputs, like I0 and I1." << true;
    // I0 and I1 share their counter: I1 held holds I0 as well.
    QTest::newRow("held sensor") << 11 << "The Sensor [I0] is used by the process Monitor!" << false;
    QTest::newRow("disabled sensor") << 12 << "Meas cannot Start (3): (I1) is disabled" << true;
    QTest::newRow("bad character") << 13 << "Invalid character [*] is used for the file name" << false;
    QTest::newRow("no folder") << 14 << "The folder for data files [/nonexistent/velmar] not exist." << true;
    QTest::newRow("only an extension") << 15 << "The data file name [{dat}] has no name before its extension." << false;
    QTest::newRow("dwell time no number") << 16 << "The measurement time [nan] of block 1 must be above 0 and at most 2147.483647 s." << false;
    QTest::newRow("dwell time no counter takes") << 17 << "The measurement time [3000] of block 2 must be above 0 and at most 2147.483647 s." << false;
}

// Each refusal: its text in the status bar, the log where marked, the
// execution state back to idle, its event with the English text; nothing
// runs, and a remote flag does not outlive it.
void TestMeasStart::refusals()
{
    QFETCH(int, which);
    QFETCH(QString, english);
    QFETCH(bool, logged);
    english.replace("{mono}", mw->MMainTh->Name).replace("{dat}", work.filePath(".dat"));
    switch (which) {
    case 0: mw->inMeasDark = true; break;
    case 1: mw->UUnits->addAnUnit("Scan", mw->MMainTh); break;
    case 2: mw->MMainTh->IsBusy = true; break;
    case 3: mw->MMainTh->Enable = false; break;
    case 4: mw->BLKstart[0]->setText("100"); break;
    case 5: mw->BLKdwell[0]->setText("0"); break;
    case 6: mw->BLKTotalPoints = 0; break;
    case 7: mw->EditDFName->setText(""); break;
    case 8: mw->UseI1->setChecked(false); break;
    case 9: mw->NXafsPointLimit = 6; break;
    case 10:
        mw->UseAux1->setChecked(true);
        mw->SelectAux1->setCurrentIndex(int(mw->A1Sensors.indexOf(mw->I0Unit)));
        break;
    case 11: mw->UUnits->addAnUnit("Monitor", mw->I1Unit); break;
    case 12: mw->I1Unit->Enable = false; break;
    case 13: mw->EditDFName->setText(work.filePath("cu*foil")); break;
    case 14: mw->EditDFName->setText("/nonexistent/velmar/cu"); break;
    case 15: mw->EditDFName->setText(work.filePath(".dat")); break;
    case 16: mw->BLKdwell[0]->setText("nan"); break;
    case 17: mw->BLKdwell[1]->setText("3000"); break;
    }
    const int logLines = readLines(mw->logFilePath()).size();
    const int s0 = sent.size();
    mw->StartStopByRemote = true;
    mw->StartMeasurement();
    const QString status = mw->statusBar()->currentMessage();
    const bool running = mw->inMeas || mw->MeasTimer->isActive();
    const bool remote = mw->StartStopByRemote;
    switch (which) {
    case 0: mw->inMeasDark = false; break;
    case 1: mw->UUnits->removeUnits("Scan"); break;
    case 2: mw->MMainTh->IsBusy = false; break;
    case 3: mw->MMainTh->Enable = true; break;
    case 9: mw->NXafsPointLimit = 2000; break;
    case 11: mw->UUnits->removeUnits("Monitor"); break;
    case 12: mw->I1Unit->Enable = true; break;
    default: break;
    }

    QCOMPARE(status, english);
    const QStringList ev = eventsSince(s0);
    QVERIFY2(ev.size() >= 3, qPrintable(ev.join(" | ")));
    QCOMPARE(ev.mid(ev.size() - 3),
             (QStringList{"ExecLog Xafs_M. 2", "ExecLog Xafs_M. 1", "ErrStartXAFSMeas " + english}));
    QCOMPARE(mw->execLog->status().value("Xafs_M."), 1);
    QVERIFY(!running);
    QVERIFY(!remote);
    // Every status-bar text goes to the log; a logged refusal once more.
    const QStringList newLog = readLines(mw->logFilePath()).mid(logLines).filter(
        QRegularExpression("> " + QRegularExpression::escape(english) + "$"));
    QCOMPARE(newLog.size(), logged ? 2 : 1);
}

// Started by its button, the run shows the question of a block set made
// for another element and waits until it is answered, then measures.
void TestMeasStart::startButtonRunWaitsForItsQuestion()
{
    mw->BLKAtom = 26; // made for iron
    // The times empty as on a fresh window: filled in, they keep their
    // frame's width, so the page's.
    for (QLabel *l : {mw->StartTimeDisp, mw->NowTimeDisp, mw->EndTimeDisp, mw->KEEndTimeDisp})
        l->clear();
    QWidget *times = mw->StartTimeDisp->parentWidget();
    const QList<int> widths = {times->minimumSizeHint().width(), times->sizeHint().width()};
    const int s0 = sent.size();
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    QVERIFY(mw->inMeas);
    QVERIFY(mw->BlockCheckMsgBox->isVisible());
    QVERIFY(mw->BlockCheckMsgBox->text().contains("Block Parameters were generated for Fe(K)"));
    QCOMPARE(mw->MeasStart->text(), QString("Stop"));
    QVERIFY(mw->MeasPause->isVisible() && mw->MeasPause->isEnabled());
    QCOMPARE(mw->execLog->status().value("Xafs_M."), 3);
    QCOMPARE(mw->UUnits->ownerOf(mw->MMainTh), QString("XAFS Measurement"));
    QCOMPARE(mw->UUnits->ownerOf(mw->I1Unit), QString("XAFS Measurement"));
    QTest::qWait(400);
    QCOMPARE(mw->MeasStage, 0);
    const QString file = work.filePath("run.dat");
    QVERIFY(!QFileInfo::exists(file));
    boxButton(mw->BlockCheckMsgBox, "OK/Go On")->click();
    goOnAtStartQuestions(mw.get()); // the darks' question when run alone
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    QCOMPARE(dataRows(file).size(), 6);
    // The last point's number, not one past it.
    QCOMPARE(mw->CurrentPnt->text(), QString("6"));
    QVERIFY(!mw->StartTimeDisp->text().isEmpty());
    QCOMPARE(QList<int>({times->minimumSizeHint().width(), times->sizeHint().width()}), widths);
    const QStringList ev = eventsSince(s0);
    QVERIFY(ev.indexOf("StartMeas") >= 0 && ev.indexOf("StartMeas") < ev.indexOf("NewFileStart " + file));
    QCOMPARE(ev.last(), QString("EndMeas"));
    QCOMPARE(mw->execLog->status().value("Xafs_M."), 1);
    // The graph's buttons: I0 and mu shown, I1 hidden.
    QCOMPARE(mw->GSB01->text(), QString("I0"));
    QCOMPARE(mw->GSB02->text(), QString("I1"));
    QCOMPARE(mw->GSB03->text(), QString("mu"));
    QVERIFY(!mw->GSB01->isChecked() && mw->GSB02->isChecked() && !mw->GSB03->isChecked());
    QVERIFY(mw->XafsView->lineShown[0] && !mw->XafsView->lineShown[1]);
    QCOMPARE(mw->XafsView->title, QString("run.dat"));
}

// The questions of one start open one at a time, each in front with the
// focus; the run measures once the last is answered.
void TestMeasStart::questionsOfAStartComeInTurn()
{
    fillPage("asked");
    QVERIFY(IsNewDataFile(QDir(work.filePath("chk")), QFileInfo(work.filePath("asked.dat")),
                          "XAFS"));
    mw->BLKAtom = 26;
    // I0's darks unknown for this start.
    const DarkList darks = mw->I0Unit->Darks;
    const bool darkSet = mw->I0Unit->DarkSet;
    const auto restore = qScopeGuard([&] {
        mw->I0Unit->Darks = darks;
        mw->I0Unit->DarkSet = darkSet;
    });
    mw->I0Unit->Darks.clear();
    mw->I0Unit->DarkSet = false;
    mw->MeasBackBeforeMeas->setChecked(false);
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    QVERIFY2(mw->inMeas, qPrintable(mw->statusBar()->currentMessage()));
    const QList<QMessageBox *> all = {mw->OverwriteMsgBox, mw->BlockCheckMsgBox,
                                      mw->XafsWarningMsgBox, mw->NoDarkMsgBox};
    // The dark question follows the I0 check.
    for (QMessageBox *box : {mw->OverwriteMsgBox, mw->BlockCheckMsgBox, mw->NoDarkMsgBox}) {
        QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 5000);
        for (QMessageBox *other : all)
            QCOMPARE(other->isVisible(), other == box);
        QTRY_COMPARE(QApplication::activeWindow(), box);
        QCOMPARE(mw->MeasStage, 0);
        boxButton(box, "OK/Go On")->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    QCOMPARE(dataRows(work.filePath("asked.dat")).size(), 6);
}

// A refused start, and one stopped at its question, leave the last run's
// plot, the file field and the run's times as they were.
void TestMeasStart::aStartThatDoesNotRunLeavesThePage()
{
    fillPage("shown");
    mw->StartMeasurement();
    goOnAtStartQuestions(mw.get());
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    const QPointer<XYView> shown = mw->XafsView;
    QVERIFY(shown && shown->GetPoints(0) == 6);
    const int tab = mw->ViewTab->currentIndex();
    auto page = [this] {
        return QStringList {mw->EditDFName->text(), mw->StartTimeDisp->text(),
                            mw->EndTimeDisp->text(), mw->CurrentPnt->text()};
    };
    mw->conds->setIncrementNo(true);
    const auto noIncrement = qScopeGuard([this] { mw->conds->setIncrementNo(false); });

    // Refused: no such folder.
    mw->EditDFName->setText(work.filePath("no-such-folder/shown-No0007.dat"));
    const QStringList before = page();
    mw->StartMeasurement();
    QVERIFY(!mw->inMeas);
    QVERIFY(mw->statusBar()->currentMessage().contains("not exist"));
    QCOMPARE(page(), before);
    QVERIFY(shown && mw->XafsView == shown);
    QCOMPARE(mw->ViewTab->currentIndex(), tab);
    QCOMPARE(shown->GetPoints(0), 6);

    // Stopped at the question of a block set made for iron.
    fillPage("asked-stop");
    mw->BLKAtom = 26;
    const QStringList times = page().mid(1);
    mw->StartMeasurement();
    QVERIFY(mw->inMeas && mw->BlockCheckMsgBox->isVisible());
    QVERIFY(shown && mw->XafsView == shown);
    boxButton(mw->BlockCheckMsgBox, "Stop Meas.")->click();
    QVERIFY(!mw->inMeas);
    QVERIFY(shown && mw->XafsView == shown);
    QCOMPARE(shown->GetPoints(0), 6);
    QCOMPARE(page().mid(1), times);
    QVERIFY(!QFileInfo::exists(work.filePath("asked-stop.dat")));
}

// Start pressed during a run pauses it and asks; "Go On" resumes, and
// "Stop Meas." ends it with its events, the file keeping its rows.
void TestMeasStart::startDuringARunThenGoOnThenStop()
{
    setBlocks(mw.get(), {8950, 9070}, {12}, 0.4);
    // The spectra an earlier fluorescence run kept: this run leaves the
    // detector out, so they go.
    QVERIFY(!mw->SFluoUseButtons[0]->isChecked());
    mw->MeasMCAMaps[0]->New(4, 1, 16, 3);
    QCOMPARE(mw->MeasMCAMaps[0]->sets.size(), size_t(4));
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    QVERIFY(mw->inMeas);
    // The same file again: the overwrite question.
    QVERIFY(mw->OverwriteMsgBox->isVisible());
    boxButton(mw->OverwriteMsgBox, "OK/Go On")->click();
    goOnAtStartQuestions(mw.get()); // the darks' question when run alone
    QTRY_VERIFY_WITH_TIMEOUT(mw->MeasP >= 2, 20000);

    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    QVERIFY(mw->StopMsgBox->isVisible());
    QVERIFY(mw->inPause);
    QCOMPARE(mw->MeasPause->text(), QString("Resume"));
    QVERIFY(!mw->MeasPause->isEnabled() && !mw->MeasStart->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(mw->MeasStage, 99, 10000);
    boxButton(mw->StopMsgBox, "Go On")->click();
    QVERIFY(!mw->inPause);
    QCOMPARE(mw->MeasPause->text(), QString("Pause"));
    QVERIFY(mw->MeasPause->isEnabled() && mw->MeasStart->isEnabled());
    const int resumedAt = mw->MeasP;
    QTRY_VERIFY_WITH_TIMEOUT(mw->MeasP > resumedAt + 1, 20000);

    const int s0 = sent.size();
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    boxButton(mw->StopMsgBox, "Stop Meas.")->click();
    QVERIFY(!mw->inMeas && !mw->MeasTimer->isActive());
    QVERIFY(eventsSince(s0).contains("EndMeas"));
    QCOMPARE(mw->statusBar()->currentMessage(), QString("The Measurement is Stopped"));
    QCOMPARE(mw->MeasStart->text(), QString("Start"));
    QVERIFY(mw->MeasStart->isEnabled() && !mw->MeasPause->isVisible());
    QVERIFY(mw->UUnits->ownerOf(mw->I0Unit).isEmpty() && mw->UUnits->ownerOf(mw->MMainTh).isEmpty());
    QCOMPARE(mw->execLog->status().value("Xafs_M."), 1);
    const int rows = dataRows(work.filePath("run.dat")).size();
    QVERIFY(rows >= resumedAt + 2 && rows < 12);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->MMainTh->IsBusy, 10000);
    QVERIFY(mw->MeasMCAMaps[0]->sets.empty());
}

// In an automatic series the next sample follows a run that ended, not
// one that was stopped.
void TestMeasStart::onlyAFinishedRunContinuesTheSeries()
{
    mw->MeasBackBeforeMeas->setChecked(false);
    mw->UseMeasured->setChecked(true);
    mw->AutoModeButton->setChecked(true);
    QSignalSpy next(mw.get(), &MainWindow::ChangerNext);
    fillPage("series");
    // A measurement of a series under way.
    mw->AutoMeasStarted = true;
    mw->StartMeasurement();
    QVERIFY2(mw->inMeas, qPrintable(mw->statusBar()->currentMessage()));
    goOnAtStartQuestions(mw.get()); // the darks' question when run alone
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    QCOMPARE(next.count(), 1);

    fillPage("stopped");
    setBlocks(mw.get(), {8950, 9070}, {12}, 0.4);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->AutoMeasStarted, 5000);
    mw->AutoMeasStarted = true;
    mw->StartMeasurement();
    QVERIFY2(mw->inMeas, qPrintable(mw->statusBar()->currentMessage()));
    goOnAtStartQuestions(mw.get());
    QTRY_VERIFY_WITH_TIMEOUT(mw->MeasP >= 2, 20000);
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    boxButton(mw->StopMsgBox, "Stop Meas.")->click();
    QVERIFY(!mw->inMeas);
    QTest::qWait(200);
    QCOMPARE(next.count(), 1);
    // The stopped series has ended.
    QVERIFY(!mw->AutoMeasStarted);
    mw->AutoModeButton->setChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->MMainTh->IsBusy, 10000);
}

void TestMeasStart::backToTheStart_data()
{
    QTest::addColumn<bool>("encoderKnown");
    QTest::addColumn<bool>("motorKnown");
    QTest::newRow("by the encoder") << true << true;
    QTest::newRow("encoder not yet read: by the pulse motor") << false << true;
    QTest::newRow("nothing known: stays") << false << false;
}

// "Return" at the end goes back to where the run started; before the
// encoder's first report the pulse motor tells where that is, and with
// neither the monochromator stays, the finish message kept.
void TestMeasStart::backToTheStart()
{
    QFETCH(bool, encoderKnown);
    QFETCH(bool, motorKnown);
    AMotor *th = mw->MMainTh;
    QVERIFY(mw->MoveCurThPosKeV(8.9));
    // The move's end, not its busy spell, which a loaded machine may miss.
    QTRY_VERIFY_WITH_TIMEOUT(
        !th->IsBusy && std::fabs(mw->units->toKeV(mw->SelectedCurPosDeg(1)) - 8.9) < 0.001, 10000);
    const double startKeV = mw->units->toKeV(mw->SelectedCurPosDeg(1));
    QTRY_VERIFY_WITH_TIMEOUT(std::fabs(mw->units->toKeV(mw->SelectedCurPosDeg(0)) - 8.9) < 0.001,
                             5000);
    mw->OnFinishP->setCurrentIndex(0);
    mw->MeasBackBeforeMeas->setChecked(false);
    fillPage(QString("back%1%2").arg(encoderKnown).arg(motorKnown));
    if (!encoderKnown)
        mw->EncMainTh->Value.clear();
    if (!motorKnown)
        th->Value.clear();
    mw->StartMeasurement();
    QVERIFY2(mw->inMeas, qPrintable(mw->statusBar()->currentMessage()));
    goOnAtStartQuestions(mw.get()); // the darks' question when run alone
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    mw->OnFinishP->setCurrentIndex(1);
    if (motorKnown) {
        QVERIFY(std::fabs(mw->MeasStartKeV - startKeV) < 0.001);
        QTRY_VERIFY_WITH_TIMEOUT(
            !th->IsBusy
                && std::fabs(mw->units->toKeV(mw->SelectedCurPosDeg(1)) - startKeV) < 0.001,
            10000);
    } else {
        QCOMPARE(mw->MeasStartKeV, 0.0);
        QCOMPARE(mw->statusBar()->currentMessage(), MainWindow::tr("The Measurement has Finished"));
        mw->flushLogPage();
        QVERIFY(mw->LogMsgs->toPlainText().contains("it stays where the measurement ended."));
        QTest::qWait(300);
        QVERIFY(!th->IsBusy);
        QVERIFY(mw->units->toKeV(mw->SelectedCurPosDeg(1)) > 9.0);
    }
}

QTEST_MAIN(TestMeasStart)
#include "tst_measstart.moc"
