// Step-scan runs on the simulated beamline meet the faults of a night of
// beam time: a counter that never answers, one that answers "Er:", a node
// that leaves and comes back, the server connection dropped. The run
// pauses and names the unit and the command; resumed, it measures the
// point again whole. A stop ends it at once and finishes its file; a data
// file that cannot be made ends it with the system's reason; a row cut
// short by a full disk is cut back and measured again.
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Units.h"
#include "units/UsingUnits.h"
#include "xafs/StepPlan.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <memory>

class TestRunFaults : public QObject
{
    Q_OBJECT

public:
    enum Fault { Stuck, ErrorAnswer, NodeLeaves, ServerDropped };

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void failedWaitPausesTheRun_data();
    void failedWaitPausesTheRun();
    void stopWhileAUnitHangs();
    void dataFileThatCannotBeMade();
    void rowCutShortIsCutBack();
    void pictureOfAPausedRun();

private:
    // Blocks of `points` points from 8950 eV at `dwell` s, I0 and I1.
    void startRun(const QString &name, int points, double dwell);
    bool send(const QString &to, const QString &cmd, const QString &args = QString())
    {
        return mw->stars->SendCMD("", to, cmd, args);
    }
    QString log()
    {
        mw->flushLogPage();
        return mw->LogMsgs->toPlainText();
    }
    // Rows of the file: as many as planned, each with every column, I0 of
    // one counting interval each (within a fifth of their median).
    void checkRows(const QString &file);

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QStringList sent;
    // VELMAR_SHOT_DIR: only the picture, in Japanese.
    QString shots = qEnvironmentVariable("VELMAR_SHOT_DIR");
    QTranslator ja;
};

Q_DECLARE_METATYPE(TestRunFaults::Fault)

void TestRunFaults::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    WaitGuard::MarginMs = 1500;
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "50"});
    QVERIFY(port != 0);
    if (!shots.isEmpty() && ja.load(":/VelmarMsg_ja_JP.qm"))
        QCoreApplication::installTranslator(&ja);
    mw = windowOn(port, keys.path(), work.path());
    collectSent(mw.get(), this, sent);
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->EncMainTh->Enable && mw->I0Unit->Enable
                                 && mw->I1Unit->Enable,
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->EncMainTh->Value.toDouble() > 0, 10000);
    mw->SelThCalcPulse->setChecked(true);
    mw->OnFinishP->setCurrentIndex(1);
    mw->show();
}

void TestRunFaults::init()
{
    if (!shots.isEmpty() && QTest::currentTestFunction() != QByteArray("pictureOfAPausedRun"))
        QSKIP("pictures only");
    QVERIFY(!mw->inMeas);
    QTRY_VERIFY_WITH_TIMEOUT(mw->I0Unit->Enable && mw->I1Unit->Enable && mw->MMainTh->Enable
                                 && !mw->MMainTh->IsBusy,
                             10000);
    mw->conds->CheckI0BeforeMove->setChecked(false);
    mw->conds->setMBBChecked(false);
    mw->EqInK->setChecked(false);
}

void TestRunFaults::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestRunFaults::startRun(const QString &name, int points, double dwell)
{
    setBlocks(mw.get(), {8950, 8950 + 6.0 * points}, {points}, dwell);
    setRunMembers(mw.get(), true);
    QVERIFY(startStepRun(mw.get(), work.filePath(name), 1));
}

void TestRunFaults::checkRows(const QString &file)
{
    const QVector<QVector<double>> rows = dataRows(file);
    const QVector<StepPlan::Point> plan =
        StepPlan::points(mw->xafsBlockSet, StepPlan::eqInKOf(mw->xafsMeasInfo), mw->units->d);
    QCOMPARE(rows.size(), plan.size());
    QVector<double> i0;
    for (int i = 0; i < rows.size(); i++) {
        QCOMPARE(rows[i].size(), 5);
        const double keV =
            12.398424360387684 / (2 * mw->units->d * std::sin(rows[i][0] * 3.1415926535 / 180));
        QVERIFY2(std::fabs(keV - plan[i].keV) < 2e-6, qPrintable(QString::number(keV * 1000)));
        i0 << rows[i][3];
    }
    QVector<double> sorted = i0;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (double v : i0)
        QVERIFY2(std::fabs(v / median - 1) < 0.2,
                 qPrintable(QString("I0 %1 against a median of %2").arg(v).arg(median)));
}

void TestRunFaults::failedWaitPausesTheRun_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<double>("dwell");
    QTest::addColumn<QString>("told");
    QTest::newRow("a value that never comes")
        << Stuck << 0.2 << "I1 [S001] did not answer \"counter.1 GetValue\" within";
    QTest::newRow("an error answer to the count start")
        << ErrorAnswer << 0.2
        << "I0 [S000] answered \"Er: CountStart failed (simulated)\" to \"CountStart\"";
    QTest::newRow("the counter's node leaves while counting")
        << NodeLeaves << 20.0 << "I0 [S000] was lost (its node counter left)";
    QTest::newRow("the server connection dropped while counting")
        << ServerDropped << 20.0 << "was lost (the connection to the message server was closed)";
}

// The run pauses with the unit and the command in the log, the status bar,
// its box and an event; the point in progress is not recorded. Resumed
// once the fault is gone, the same point is measured again whole.
void TestRunFaults::failedWaitPausesTheRun()
{
    QFETCH(Fault, fault);
    QFETCH(double, dwell);
    QFETCH(QString, told);
    const QString name = QString("fault%1").arg(int(fault));
    const int s0 = sent.size();
    startRun(name, 5, dwell);
    int kept = -1;
    QVERIFY(onTick(mw->MeasTimer, [&] {
        if (mw->MeasP < 2)
            return false;
        switch (fault) {
        case Stuck:
            if (mw->MeasStage != 6)
                return false;
            send("counter.1", "SimStuck", "1");
            break;
        case ErrorAnswer:
            if (mw->MeasStage != 5)
                return false;
            send("counter", "SimFail", "CountStart");
            break;
        case NodeLeaves:
            if (mw->MeasStage != 6 || !mw->I0Unit->IsBusy)
                return false;
            send("counter", "SimLeave", "1500");
            break;
        case ServerDropped:
            if (mw->MeasStage != 6 || !mw->I0Unit->IsBusy)
                return false;
            // The run looks again once logged in anew, so that its event
            // has a connection to go out on, however slow the log-in.
            mw->MeasTimer->stop();
            mw->stars->ReConnect();
            break;
        }
        kept = mw->MeasP;
        return true;
    }));
    if (fault == ServerDropped) {
        QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
        mw->MeasTimer->start();
    }
    QTRY_VERIFY_WITH_TIMEOUT(mw->MeasFaultBox->isVisible(), 15000);
    QVERIFY(mw->inMeas && mw->inPause);
    QCOMPARE(mw->MeasStage, 97);
    QCOMPARE(mw->MeasP, kept);
    QVERIFY2(mw->statusBar()->currentMessage().contains(told),
             qPrintable(mw->statusBar()->currentMessage()));
    QVERIFY(mw->statusBar()->currentMessage().endsWith(": the measurement is paused."));
    QVERIFY(log().contains(told));
    QVERIFY(mw->MeasFaultBox->informativeText().contains(told));
    const QStringList events = sent.mid(s0).filter("_EvErrXafsMeas ");
    QCOMPARE(events.size(), 1);
    QVERIFY2(events[0].contains(told), qPrintable(events[0]));
    QVERIFY(!mw->XafsMUnits.isBusy() && !mw->isMonoBusy());
    QTest::qWait(300);
    QCOMPARE(mw->MeasStage, 97);

    switch (fault) {
    case Stuck:
        send("counter.1", "SimStuck", "0");
        break;
    case ErrorAnswer:
        send("counter", "SimFail");
        break;
    case NodeLeaves:
        // Resumed while the node is away: it stays paused and says so.
        if (!mw->I0Unit->Enable) {
            buttonOf(mw->MeasFaultBox, "Resume")->click();
            QTRY_VERIFY_WITH_TIMEOUT(log().contains("not back yet: the measurement stays paused."),
                                     5000);
            QVERIFY(mw->inPause);
        }
        break;
    case ServerDropped:
        QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(mw->I0Unit->Enable && mw->I1Unit->Enable && mw->MMainTh->Enable,
                             10000);
    QTest::qWait(200);
    if (mw->MeasFaultBox->isVisible())
        buttonOf(mw->MeasFaultBox, "Resume")->click();
    else
        mw->PauseMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    QVERIFY(log().contains("Meas: the point is measured again."));
    checkRows(work.filePath(name + ".dat"));
}

// A stop ends a run whose unit hangs at once: what waits is released and
// named, and the file is finished with the rows it holds.
void TestRunFaults::stopWhileAUnitHangs()
{
    // The hang lasts until the stop, however slow the machine.
    WaitGuard::MarginMs = 600000;
    const int s0 = sent.size();
    startRun("stopped", 5, 0.2);
    QVERIFY(onTick(mw->MeasTimer, [&] {
        if (mw->MeasP < 2 || mw->MeasStage != 6)
            return false;
        return send("counter.1", "SimStuck", "1");
    }));
    QTRY_VERIFY_WITH_TIMEOUT(mw->I1Unit->IsBusy2, 5000);
    mw->SurelyStop();
    WaitGuard::MarginMs = 1500;
    // Freed before any check, so that a failed one leaves no hang behind.
    send("counter.1", "SimStuck", "0");
    QVERIFY(!mw->inMeas);
    QVERIFY(!mw->I1Unit->IsBusy2 && !mw->I1Unit->IsBusy);
    QVERIFY(mw->UUnits->ownerOf(mw->I1Unit).isEmpty());
    QVERIFY2(leftBusy(mw.get(), "measurement").contains("I1 [S001]"),
             qPrintable(leftBusy(mw.get(), "measurement").join(", ")));

    const QString file = work.filePath("stopped.dat");
    const QStringList lines = readLines(file);
    QVERIFY(!lines.join('\n').contains("%001%") && !lines.join('\n').contains("%002%"));
    QVERIFY2(lines.value(5).endsWith("Points=    2"), qPrintable(lines.value(5)));
    QCOMPARE(dataRows(file).size(), 2);
    QCOMPARE(sent.mid(s0).filter("_EvNewFileEnd " + file).size(), 1);
    QVERIFY(sent.mid(s0).filter("_EvNewFileEnd").last() != sent.mid(s0).filter("_Ev").last());
    QCOMPARE(sent.mid(s0).filter("_Ev").last(), QString("Velmar>System _EvEndMeas"));
}

// A name the file system refuses ends the run with the system's reason,
// not as a user's stop.
void TestRunFaults::dataFileThatCannotBeMade()
{
    const int s0 = sent.size();
    const QString before = log();
    startRun(QString(300, 'x'), 3, 0.2);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 10000);
    const QString now = log().mid(before.size());
    QVERIFY2(now.contains("cannot be made: File name too long"), qPrintable(now));
    QVERIFY(!now.contains("Meas: Stopped"));
    QVERIFY(mw->statusBar()->currentMessage().contains("File name too long"));
    const QStringList events = sent.mid(s0).filter("_EvErrXafsMeas ");
    QCOMPARE(events.size(), 1);
    QVERIFY(events[0].contains("File name too long"));
    QVERIFY(mw->UUnits->ownerOf(mw->I0Unit).isEmpty());
}

// A full disk cuts a row short: what it left is cut away, the run pauses,
// and once there is room again the same point is written whole.
void TestRunFaults::rowCutShortIsCutBack()
{
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    const QString file = work.filePath("full.dat");
    startRun("full", 5, 0.2);
    bool limited = false;
    QVERIFY(onTick(mw->MeasTimer, [&] {
        if (mw->MeasP < 2 || mw->MeasStage != 7)
            return false;
        // Room for a part of the next row only.
        struct rlimit l = old;
        l.rlim_cur = rlim_t(QFileInfo(file).size() + 20);
        limited = setrlimit(RLIMIT_FSIZE, &l) == 0;
        return true;
    }));
    QVERIFY(limited);
    QVERIFY(onTick(mw->MeasTimer, [&] { return mw->MeasStage != 7; }));
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &old), 0);
    QTRY_COMPARE_WITH_TIMEOUT(mw->MeasStage, 99, 5000);
    QVERIFY(mw->inPause);
    QCOMPARE(mw->MeasP, 2);
    QCOMPARE(dataRows(file).size(), 2);
    QVERIFY(readLines(file).last().split(' ', Qt::SkipEmptyParts).size() == 5);
    mw->DataWriteErrBox->hide();
    mw->PauseMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    checkRows(file);
}

// The window and its box when a counter stops answering during a point.
void TestRunFaults::pictureOfAPausedRun()
{
    if (shots.isEmpty())
        QSKIP("VELMAR_SHOT_DIR not set");
    startRun("picture", 8, 0.2);
    QVERIFY(onTick(mw->MeasTimer, [&] {
        if (mw->MeasP < 4 || mw->MeasStage != 6)
            return false;
        return send("counter.1", "SimStuck", "1");
    }));
    QTRY_VERIFY_WITH_TIMEOUT(mw->MeasFaultBox->isVisible(), 15000);
    QTest::qWait(500);
    mw->grab().save(shots + "/paused-run-window.png");
    mw->MeasFaultBox->grab().save(shots + "/paused-run-box.png");
    send("counter.1", "SimStuck", "0");
    mw->SurelyStop();
}

QTEST_MAIN(TestRunFaults)
#include "tst_runfaults.moc"
