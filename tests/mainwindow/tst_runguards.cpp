// Runs that other clients and the window's close cannot upset, on
// velmar-sim with a second client: during a step map, a continuous map and
// the detector's MCA monitor run the changing remote requests are refused
// and the cells keep their beam, while queries and the run's stop are
// served; a close during a run asks, keeps the run on No and on Yes stops
// it as its Stop does; the graph comes back where it was left.
#include "mainwindow/MainWindow.h"
#include "motion/RelAbs.h"
#include "scan2d/S2DView.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/S2DGrid.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

#include <memory>

// Drives one MainWindow on a simulator process while a second Stars client sends requests to both.
// Window, simulator and client are shared by all tests, so a test has to leave nothing running and
// the repeat count as it found it. graphAsLeft() and closeDuringARun() destroy the window and
// build another with newWindow(); the simulator and the client outlive that, so the client can
// still question the detector while no window exists.
class TestRunGuards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void remoteDuringRuns_data();
    void remoteDuringRuns();
    void graphAsLeft_data();
    void graphAsLeft();
    void closeDuringARun_data();
    void closeDuringARun();

private:
    QString ask(const QString &to, const QString &cmd, const QString &args = QString());
    void select(QComboBox *c, const QString &text);
    void setMap(bool continuous, const QString &file);
    int measuredCells(bool *allWithBeam) const;
    void newWindow();

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    // Kept for newWindow(), which connects each later window to the same simulator.
    quint16 port = 0;
    std::unique_ptr<MainWindow> mw;
    Stars client;
    QList<SMsg> received;
    // Grows as long as a window lives, so a test notes its size before an action and searches only
    // sent.mid(s0) afterwards.
    QStringList sent;
};

void TestRunGuards::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    // Two tests close the only window and carry on; Qt would otherwise quit the application when
    // its last window closes.
    qApp->setQuitOnLastWindowClosed(false);
    QVERIFY(writeBuiltInDefWith(""));
    // The port passed in is 0, and the one in use comes back as the result, with 0 meaning that
    // the start failed.
    port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def", work.filePath("VELMAR.def"),
                          "--time-scale", "50"});
    QVERIFY(port != 0);
    newWindow();
    connect(&client, &Stars::AnyMsg, this, [this](const SMsg &m) { received << m; });
    QVERIFY(otherClientOn(client, port, keys.path()));
}

void TestRunGuards::cleanupTestCase()
{
    client.deleteLater();
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestRunGuards::newWindow()
{
    // The assignment destroys an old window only after windowOn() has built the new one. Tests
    // that replace a window therefore call mw.reset() first, so that the two never exist together.
    mw = windowOn(port, keys.path(), work.path());
    sent.clear();
    collectSent(mw.get(), this, sent);
    mw->show();
    // The tests use the motors, shutter and detector at once, so this waits until each is there
    // and enabled. value(0) gives null on a list still empty, which keeps the polling from reading
    // past its end.
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->MShutter && mw->MShutter->Enable, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->S2DMotors.value(0) && mw->S2DMotors[0]->Enable, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->SFluos.isEmpty() && mw->SFluos[0]->Enable, 10000);
    mw->conds->setDataRoot(work.path());
}

// The reply to a request to `to` ("Velmar.REMOTE", "ssd"), "<none>" when
// none came in time.
QString TestRunGuards::ask(const QString &to, const QString &cmd, const QString &args)
{
    received.clear();
    return replyTo(client, "t", to, cmd, args);
}

void TestRunGuards::select(QComboBox *c, const QString &text)
{
    // findText() gives -1 for a missing entry. The check then returns from select() alone:
    // setMap() goes on to its next line, with the test already marked as failed.
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
}

// A map of I1 with I0 over Stage X and Z, 4 cells by 3 lines.
void TestRunGuards::setMap(bool continuous, const QString &file)
{
    mw->S2DUseChanger->setChecked(false);
    select(mw->S2DAx1, "Stage X");
    select(mw->S2DAx2, "Stage Z");
    select(mw->SelectS2DSensor, "I1");
    select(mw->SelectS2D2ndSensor, "I0");
    mw->S2DWithI0->setChecked(true);
    mw->S2DWithEng->setChecked(false);
    (continuous ? mw->S2DRealContScan : mw->S2DStepScan)->setChecked(true);
    mw->S2DScanBothDir->setChecked(false);
    mw->S2DUse3rdAxF->setChecked(false);
    mw->S2DSaveMCAsOnFile->setChecked(false);
    // The first axis is split into 4 cells, 1.2 / 4 = 0.3 wide; the second takes 2 steps of 0.5
    // and so gives 3 lines, at -0.5, 0 and 0.5. measuredCells() loops over the same 4 by 3, and
    // remoteDuringRuns() relies on the total of 12, so a change here has to be made there too.
    const double sx[3] = {-0.6, -0.5, 0}, ex[3] = {0.6, 0.5, 1};
    const int n[3] = {4, 2, 1};
    setS2DGrid(mw.get(), sx, ex, n);
    mw->S2DTime1->setText(continuous ? "2" : "0.4");
    mw->S2DFileName0->setText(work.filePath(file));
}

// The cells measured so far; whether each counted beam on I1 and I0.
int TestRunGuards::measuredCells(bool *allWithBeam) const
{
    // With no cell measured the result is 0 and the flag stays true, so the flag means something
    // only together with the count.
    int n = 0;
    *allWithBeam = true;
    for (int iy = 0; iy < 3; iy++)
        for (int ix = 0; ix < 4; ix++)
            if (mw->S2DMapView->isValid(ix, iy)) {
                n++;
                // Written as !(x > limit) so that a NaN also counts as no beam, which x <= limit
                // would let through. A cell with I1 at 0, or with I0 at exactly 100, clears the
                // flag.
                if (!(mw->S2DMapView->getData(ix, iy) > 0) || !(mw->S2DMapView->getData2(ix, iy) > 100))
                    *allWithBeam = false;
            }
    return n;
}

void TestRunGuards::remoteDuringRuns_data()
{
    QTest::addColumn<int>("kind"); // 0 step map, 1 continuous map, 2 MCA monitor
    QTest::addColumn<QString>("process");
    QTest::newRow("step map") << 0 << "2D Scan";
    QTest::newRow("continuous map") << 1 << "2D Scan";
    QTest::newRow("MCA monitor") << 2 << "MCA Monitor";
}

// Refused with the process's name and logged, changing nothing; the
// queries and the stop served; every cell measured with the beam.
void TestRunGuards::remoteDuringRuns()
{
    QFETCH(int, kind);
    QFETCH(QString, process);
    // The shutter's Value reads 0 after this request. Finding 0 again after the refusals is what
    // shows that the refused "ShutterOpen 0" did not move it.
    QCOMPARE(ask("Velmar.REMOTE", "ShutterOpen", "1"), QString("Ok:"));
    QTRY_COMPARE_WITH_TIMEOUT(mw->MShutter->Value.toDouble(), 0.0, 5000);
    // The angle is recorded further down and compared after the requests, so the axis must have
    // come to rest first.
    QTRY_VERIFY_WITH_TIMEOUT(!mw->MMainTh->IsBusy, 10000);
    SetUpSFluo *panel = mw->SetUpSFluos.value(0);
    QVERIFY(panel);
    if (kind < 2) {
        setMap(kind == 1, QString("guarded-%1.dat").arg(kind));
        QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
        QVERIFY(mw->inS2D);
        QCOMPARE(mw->UUnits->ownerOf(motorOf(mw.get(), "M001")), QString("2D Scan"));
        bool beam = false;
        // Waits for a first cell so that the requests arrive in the middle of the map, not during
        // its preparation.
        QTRY_VERIFY_WITH_TIMEOUT(measuredCells(&beam) >= 1, 20000);
    } else {
        panel->MCARecFile->clear();
        panel->SelRealTime->setChecked(false);
        panel->SelLiveTime->setChecked(false);
        panel->MCAStart->click();
        QVERIFY(panel->isMCARunning());
        // isMCARunning() holds right after the click, while this stage is reached later; the
        // requests wait for it.
        QTRY_VERIFY_WITH_TIMEOUT(panel->mcaStage == 4, 10000);
        QCOMPARE(mw->UUnits->ownerOf(panel->SFluo()), QString("MCA Monitor"));
    }
    // The state before the requests, for the comparisons after them. A requested value equal to
    // the present one would make its comparison pass even if the request had been carried out.
    const QString theta = mw->MMainTh->Value, file = mw->EditDFName->text();
    const int blocks = mw->SelBLKs->value(), rpt = mw->SelRPT->value();
    const QList<QPair<QString, QString>> changing{
        {"ShutterOpen", "0"},   {"SetCurrentEnergy", "9.5"}, {"SetBlockNum", "3"},
        {"SetXafsRpt", "7"},    {"SetXafsFileName", "other"}, {"MeasDark", ""},
        {"XafsMeasStart", ""}, {"SelectAtom", "Fe"}};
    mw->flushLogPage();
    const QString refusal = QString("refused: %1 is running.").arg(process);
    // The log may already hold the same text: both map rows run as "2D Scan" in one window, so the
    // 8 refusals of the step map can be there when the continuous map starts. Only the increase is
    // compared.
    const int logged = int(mw->LogMsgs->toPlainText().count(refusal));
    for (const auto &r : changing)
        QVERIFY2(ask("Velmar.REMOTE", r.first, r.second) == QString("Er: %1 is running.").arg(process),
                 qPrintable(r.first));
    mw->flushLogPage();
    QCOMPARE(int(mw->LogMsgs->toPlainText().count(refusal)), logged + int(changing.size()));
    QCOMPARE(ask("Velmar.REMOTE", "GetBlockNum"), QString::number(blocks));
    QCOMPARE(ask("Velmar.REMOTE", "CurrentEnergy").split(' ').size(), 2);
    // Gives a request that was wrongly carried out time to show in the shutter, the axis or the
    // page before they are read.
    QTest::qWait(300);
    QCOMPARE(mw->MShutter->Value.toDouble(), 0.0);
    QCOMPARE(mw->MMainTh->Value, theta);
    QVERIFY(!mw->MMainTh->IsBusy && !mw->inMeas && !mw->inMeasDark);
    QCOMPARE(mw->EditDFName->text(), file);
    QCOMPARE(mw->SelBLKs->value(), blocks);
    QCOMPARE(mw->SelRPT->value(), rpt);

    if (kind < 2) {
        // Cells after the requests still count the beam; then the stop.
        bool beam = false;
        // Five cells is more than one line of 4, so the map has gone on into its second line. Each
        // call overwrites the flag, so the check of the beam below rests on the last count, which
        // covers every cell up to the stop; fewer than 12 shows that the map ended early.
        QTRY_VERIFY_WITH_TIMEOUT(measuredCells(&beam) >= 5, 30000);
        QCOMPARE(ask("Velmar.REMOTE", "XafsMeasStop"), QString("Ok:"));
        QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 15000);
        QVERIFY(measuredCells(&beam) < 12);
        QVERIFY(beam);
        QVERIFY(mw->UUnits->ownerOf(motorOf(mw.get(), "M001")).isEmpty());
    } else {
        const int s0 = int(sent.size());
        QCOMPARE(ask("Velmar.REMOTE", "XafsMeasStop"), QString("Ok:"));
        QVERIFY(!panel->isMCARunning());
        QTRY_VERIFY_WITH_TIMEOUT(sent.mid(s0).filter("ssd RunStop").size() >= 1, 5000);
        // The panel's run is over by the time the reply is in, but the detector may take longer,
        // so it is asked again until it reports 0.
        QTRY_COMPARE_WITH_TIMEOUT(ask("ssd", "IsBusy"), QString("0"), 5000);
        QVERIFY(mw->UUnits->ownerOf(panel->SFluo()).isEmpty());
    }
    // Served again once nothing runs.
    QCOMPARE(ask("Velmar.REMOTE", "SetXafsRpt", "2"), QString("Ok:"));
    QCOMPARE(mw->SelRPT->value(), 2);
    // Puts the repeat count back for the next row.
    QCOMPARE(ask("Velmar.REMOTE", "SetXafsRpt", QString::number(rpt)), QString("Ok:"));
}

void TestRunGuards::graphAsLeft_data()
{
    QTest::addColumn<bool>("poppedOut");
    QTest::newRow("popped out") << true;
    QTest::newRow("docked") << false;
}

// Left popped out, the graph comes back in its own window; left docked,
// it comes back docked with no empty window over it.
void TestRunGuards::graphAsLeft()
{
    QFETCH(bool, poppedOut);
    // The button toggles, so it is clicked only when the graph is not yet where the row wants it.
    if (mw->popDocBase->isVisible() != poppedOut)
        mw->GPopDocB->click();
    QCOMPARE(mw->popDocBase->isVisible(), poppedOut);
    QCOMPARE(mw->popDocBase->isAncestorOf(mw->GraphBase), poppedOut);
    QVERIFY(mw->close());
    mw.reset();
    newWindow();
    // The graph may reappear some time after the window is shown, so its place is polled first and
    // the checks after it are made once.
    QTRY_COMPARE_WITH_TIMEOUT(mw->popDocBase->isVisible(), poppedOut, 3000);
    QCOMPARE(mw->popDocBase->isAncestorOf(mw->GraphBase), poppedOut);
    QCOMPARE(mw->GraphBase->isVisible(), true);
    // To look at the screen as the user finds it:
    //   VELMAR_FORM_SHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
    //     ./tests/mainwindow/mainwindow_tst_runguards graphAsLeft
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (!dir.isEmpty() && mw->screen()) {
        QTest::qWait(500);
        QDir().mkpath(dir);
        mw->screen()->grabWindow(0).save(QString("%1/graph-%2.png").arg(dir, poppedOut ? "popped" : "docked"));
    }
}

void TestRunGuards::closeDuringARun_data()
{
    // Numbered differently from remoteDuringRuns(): 0 is the monitor here and the step map there.
    QTest::addColumn<int>("kind"); // 0 MCA monitor, 1 step map, 2 XAFS run, 3 dark
    QTest::addColumn<QString>("process");
    QTest::newRow("MCA monitor") << 0 << "MCA Monitor";
    QTest::newRow("step map") << 1 << "2D Scan";
    QTest::newRow("XAFS run") << 2 << "XAFS Measurement";
    QTest::newRow("dark measurement") << 3 << "Dark Measurement";
}

// No keeps the run going; Yes stops it as its Stop does (the detector
// told to stop and its spectra kept in a new file, the files finished)
// and then closes the window.
void TestRunGuards::closeDuringARun()
{
    QFETCH(int, kind);
    QFETCH(QString, process);
    SetUpSFluo *panel = mw->SetUpSFluos.value(0);
    QVERIFY(panel);
    const QString file = work.filePath(QString("at-quit-%1.dat").arg(kind));
    // Reads the flags afresh at each call. It goes through mw and panel, so it can be used after
    // the window has closed but not after mw.reset().
    const auto running = [&] {
        return kind == 0 ? panel->isMCARunning() : kind == 1 ? mw->inS2D : kind == 2 ? mw->inMeas : mw->inMeasDark;
    };
    if (kind == 0) {
        panel->MCARecFile->setText(file);
        panel->SelRealTime->setChecked(false);
        panel->SelLiveTime->setChecked(false);
        panel->MCAStart->click();
        QTRY_VERIFY_WITH_TIMEOUT(panel->mcaStage == 4, 10000);
    } else if (kind == 1) {
        // setMap() puts the work folder in front, so it gets the bare name;
        // QTemporaryDir::filePath() returns an empty string for an absolute path.
        setMap(false, QFileInfo(file).fileName());
        // Has to follow setMap(), which enters 0.4 for a step map.
        mw->S2DTime1->setText("2");
        QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(mw->S2DStage == 6, 10000);
    } else if (kind == 3) {
        mw->MeasBackTime->setText("30");
        QTest::mouseClick(mw->MeasBackGround, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(mw->inMeasDark, 10000);
    } else {
        fillRunPage(mw.get(), file, 20, 1);
        QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
        goOnAtStartQuestions(mw.get());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > 0, 10000);
    }
    QVERIFY(running());
    // close() returns false because the window stays open for the question. The box does not
    // block, so the test can go on and press its buttons.
    QVERIFY(!mw->close());
    QTRY_VERIFY_WITH_TIMEOUT(mw->QuitRunBox && mw->QuitRunBox->isVisible(), 3000);
    // With No as the default, a stray Enter keeps the run going.
    QCOMPARE(mw->QuitRunBox->defaultButton(), mw->QuitRunBox->button(QMessageBox::No));
    QVERIFY2(mw->QuitRunBox->text().contains(process), qPrintable(mw->QuitRunBox->text()));
    if (!qEnvironmentVariable("VELMAR_FORM_SHOTS").isEmpty() && kind == 0) {
        QTest::qWait(300);
        mw->QuitRunBox->grab().save(qEnvironmentVariable("VELMAR_FORM_SHOTS") + "/quit-question.png");
    }
    mw->QuitRunBox->button(QMessageBox::No)->click();
    QTest::qWait(300);
    QVERIFY(mw->isVisible() && running());
    if (kind == 0) {
        QCOMPARE(ask("ssd", "IsBusy"), QString("1"));
        // The spectra are written when the run stops, so a file at this point would mean that No
        // had stopped it.
        QVERIFY(!QFileInfo::exists(file));
    }

    QVERIFY(!mw->close());
    QTRY_VERIFY_WITH_TIMEOUT(mw->QuitRunBox->isVisible(), 3000);
    const int s0 = int(sent.size());
    mw->QuitRunBox->button(QMessageBox::Yes)->click();
    // The window goes only after the run has been stopped, hence the long limit. The object itself
    // lives on until mw.reset(), which lets the log be read below.
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isVisible(), 15000);
    QVERIFY(!running());
    mw->flushLogPage();
    QVERIFY(mw->LogMsgs->toPlainText().contains(QString("Stopped to quit: %1.").arg(process)));
    const QStringList lines = readLines(file);
    if (kind == 0) {
        QVERIFY(sent.mid(s0).filter("ssd RunStop").size() >= 1);
        QVERIFY(QFileInfo(file).size() > 0);
    } else if (kind == 1) {
        // Exactly one, so the map is finished once and not a second time by the close; the closing
        // lines at the file's end show that it was completed.
        QCOMPARE(sent.mid(s0).filter("End2DScan").size(), 1);
        QVERIFY(lines.last().startsWith("# Date") || lines.last().startsWith("# Ring Cur."));
    } else if (kind == 3) {
        QVERIFY(mw->LogMsgs->toPlainText().contains("The dark measurement is stopped"));
        // A stopped dark measurement sends no EndMeas, unlike the XAFS run below, which sends
        // exactly one.
        QCOMPARE(sent.mid(s0).filter("EndMeas").size(), 0);
    } else {
        QCOMPARE(sent.mid(s0).filter("EndMeas").size(), 1);
        QCOMPARE(sent.mid(s0).filter("NewFileEnd").size(), 1);
    }
    mw.reset();
    if (kind == 0)
        QTRY_COMPARE_WITH_TIMEOUT(ask("ssd", "IsBusy"), QString("0"), 5000);
    // The next row, or the final clean-up, expects a connected window.
    newWindow();
}

QTEST_MAIN(TestRunGuards)
#include "tst_runguards.moc"
