// One-axis scans on velmar-sim, as the user starts them from the set-up
// page: step scans up and down with their points and events, normalised
// and with monitor sensors; every refusal with its text, no lock and no
// dwell time sent; a stop during a scan; the actions after a scan on a
// view with a known peak; a double click on the scan view; a continuous
// scan at the computed speed, its speed restored and its counter's wrap.
#include "core/ExecLog.h"
#include "mainwindow/MainWindow.h"
#include "motion/RelAbs.h"
#include "motion/ScanInfo.h"
#include "motion/ScanMath.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"
#include "views/XYView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using Setup = std::function<void(MainWindow *)>;
Q_DECLARE_METATYPE(Setup)

class TestOneScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void stepPositions_data();
    void stepPositions();
    void stepScans_data();
    void stepScans();
    void refusals_data();
    void refusals();
    void stopDuringAScan();
    void failedSensorPausesAStepScan_data();
    void failedSensorPausesAStepScan();
    void stopEndsAScanWhoseSensorHangs();
    void tuningScanSharesTheRunsSensor();
    void actionsAfterAScan_data();
    void actionsAfterAScan();
    void doubleClickOnTheView_data();
    void doubleClickOnTheView();
    void continuousScan();
    void rockingCurveGoesToItsFittedPeak();

private:
    AMotor *motor(const QString &uid) const;
    ASensor *sensor(const QString &uid) const;
    // The scan area for a scan of Stage X in absolute pulses.
    void setScan(const QString &start, const QString &end, const QString &step,
                 const QString &dwell, const QString &sensorUid, bool continuous = false);
    bool runScan(int timeoutMs = 30000);
    QStringList sentSince(int from) const;
    int scanState() const { return mw->execLog->status().value("Scan_M."); }

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QStringList sent;
};

AMotor *TestOneScan::motor(const QString &uid) const
{
    return motorOf(mw.get(), uid);
}

ASensor *TestOneScan::sensor(const QString &uid) const
{
    return sensorOf(mw.get(), uid);
}

void TestOneScan::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    // The set-up page's beamline, I0 running over at 4 000 000 counts.
    QFile src(VELMAR_TEST_DIR "/setuparea/VELMAR.def");
    QVERIFY(src.open(QIODevice::ReadOnly));
    QFile def("VELMAR.def");
    QVERIFY(def.open(QIODevice::WriteOnly));
    def.write(src.readAll() + "MAX_VALUE i 4000000 S000\n");
    def.close();
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def",
                                        work.filePath("VELMAR.def"), "--time-scale", "50"});
    QVERIFY(port != 0);
    WaitGuard::MarginMs = 1500;
    mw = windowOn(port, keys.path(), work.path());
    collectSent(mw.get(), this, sent);
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(motor("M001")->Enable && sensor("S000")->Enable
                                 && sensor("S001")->Enable && sensor("S006")->Enable,
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(!motor("M001")->Value.isEmpty(), 10000);
    mw->show();
}

void TestOneScan::init()
{
    QVERIFY(!mw->inScan);
    mw->SPSNormalize->setChecked(false);
    mw->SPSUseAdditionalSs->setChecked(false);
    mw->SPSContScan->setChecked(false);
    mw->ActionAfterScan->setCurrentIndex(3); // stay where the scan ended
    mw->SPSSelFitType->setCurrentIndex(0);
}

void TestOneScan::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestOneScan::setScan(const QString &start, const QString &end, const QString &step,
                          const QString &dwell, const QString &sensorUid, bool continuous)
{
    mw->SPSMotorSelect->setCurrentIndex(int(mw->AMotors.indexOf(motor("M001"))));
    mw->SPSUnitSelect->setCurrentIndex(0);
    mw->SPSRelAbsSelect->stat = ABS;
    mw->SPSRelAbsSelect->ShowStat();
    mw->SPSsP0->setText(start);
    mw->SPSeP0->setText(end);
    mw->SPSstep0->setText(step);
    mw->SPSdwell0->setText(dwell);
    mw->SPSSelectD1->setCurrentIndex(int(mw->ASensors.indexOf(sensor(sensorUid))));
    mw->SPSMotorSpeed->setCurrentIndex(2);
    mw->SPSContScan->setChecked(continuous);
}

bool TestOneScan::runScan(int timeoutMs)
{
    mw->SPSScanB->click();
    if (!mw->inScan)
        return false;
    QElapsedTimer t;
    t.start();
    while (mw->inScan && t.elapsed() < timeoutMs)
        QTest::qWait(20);
    return !mw->inScan;
}

QStringList TestOneScan::sentSince(int from) const
{
    return sent.mid(from);
}

// Point k is sx + k dx truncated: integer steps as before, fractional ones
// without drift; the last point may lie on the end.
void TestOneScan::stepPositions_data()
{
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("ex");
    QTest::addColumn<double>("dx");
    QTest::addColumn<QList<int>>("points");
    QTest::newRow("up") << 0.0 << 100.0 << 10.0 << QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    QTest::newRow("down") << 100.0 << 0.0 << -10.0 << QList<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0};
    QTest::newRow("fractional") << 0.0 << 10.0 << 2.5 << QList<int>{0, 2, 5, 7, 10};
    QTest::newRow("negative fractional") << -1.0 << -6.0 << -1.5 << QList<int>{-1, -2, -4, -5};
}

void TestOneScan::stepPositions()
{
    QFETCH(double, sx);
    QFETCH(double, ex);
    QFETCH(double, dx);
    QFETCH(QList<int>, points);
    QList<int> got;
    for (int k = 0; k < 100; k++) {
        const int p = ScanMath::stepPosition(sx, dx, k);
        if (ScanMath::beyondEnd(p, dx, ex))
            break;
        got << p;
    }
    QCOMPARE(got, points);
    QCOMPARE(ScanMath::counterDifference(20, 99990, 100000), 30.0);
    QCOMPARE(ScanMath::counterDifference(99990, 20, 100000), 99970.0);
}

void TestOneScan::stepScans_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("normalize");
    QTest::addColumn<bool>("additional");
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<int>("lines");
    QTest::newRow("up") << "0" << "100" << "20" << false << false << QList<int>{0, 20, 40, 60, 80, 100} << 1;
    QTest::newRow("down") << "100" << "0" << "-25" << false << false << QList<int>{100, 75, 50, 25, 0} << 1;
    QTest::newRow("fractional") << "0" << "10" << "2.5" << false << false << QList<int>{0, 2, 5, 7, 10} << 1;
    // Sensor I1 over I0; the monitor's lines I0 (again), I1 and Fluo add one.
    QTest::newRow("normalised, monitors") << "0" << "40" << "20" << true << true << QList<int>{0, 20, 40} << 3;
}

// The points at their positions, the lines of the set, the events in
// order, the locks released and the state back at 1.
void TestOneScan::stepScans()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, step);
    QFETCH(bool, normalize);
    QFETCH(bool, additional);
    QFETCH(QList<int>, xs);
    QFETCH(int, lines);
    setScan(start, end, step, "0.1", "S001");
    mw->SPSNormalize->setChecked(normalize);
    mw->SPSSelectD10->setCurrentIndex(int(mw->ASensors.indexOf(sensor("S000"))));
    mw->SPSUseAdditionalSs->setChecked(additional);
    const int from = int(sent.size());
    QVERIFY(runScan());
    XYView *v = mw->ScanView;
    QVERIFY(v && v->si.valid);
    // Shown in pulses, so read in pulses.
    QCOMPARE(v->xUnit, QString("Pulse"));
    QCOMPARE(mw->ScanUnits.count(), lines + (normalize ? 1 : 0) - (additional && normalize ? 1 : 0));
    QList<int> got;
    for (int i = 0; i < v->GetPoints(0); i++)
        got << int(v->GetX(0, i));
    QCOMPARE(got, xs);
    for (int i = 0; i < v->GetPoints(0); i++) {
        const double y = v->GetY(0, i);
        // I1 / I0 is the sample's transmission, counts are counts.
        QVERIFY2(normalize ? (y > 0 && y < 1) : y > 100, qPrintable(QString::number(y)));
    }
    for (int l = 1; l < mw->ScanUnits.count(); l++)
        QCOMPARE(v->GetPoints(l), xs.size());

    // The events of the scan, in order.
    QStringList events;
    for (const QString &m : sentSince(from))
        if (m.contains(">System _Ev") && !m.contains("_EvExecLog "))
            events << m.section("_Ev", 1);
    QVERIFY2(!events.isEmpty(), qPrintable(sentSince(from).join('\n')));
    QCOMPARE(events.first(), "NewSScanStart " + mw->ScanRecFileName->text());
    QStringList positions;
    for (int x : xs)
        positions << QString("NewSScanPos %1eV").arg(x, 8, 10, QChar('0'));
    QCOMPARE(events.mid(1, positions.size()), positions);
    QCOMPARE(events.last(), QString("End1DScan"));
    QVERIFY(!mw->UUnits->isOwner("Scan"));
    QCOMPARE(scanState(), 1);
    QCOMPARE(mw->SPSScanB->text(), MainWindow::tr("Scan"));
    QVERIFY(mw->GoMotorB->isEnabled());
    QVERIFY(mw->ScanViewC->deletable);
}

void TestOneScan::refusals_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Setup>("undo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("logged");
    auto nothing = [](MainWindow *) {};
    auto sensorByUid = [](MainWindow *w, const QString &uid) {
        for (ASensor *s : w->ASensors)
            if (s->Uid == uid)
                return s;
        return static_cast<ASensor *>(nullptr);
    };
    QTest::newRow("motor disabled")
        << Setup([](MainWindow *w) { w->AMotors[1]->Enable = false; })
        << Setup([](MainWindow *w) { w->AMotors[1]->Enable = true; })
        << "Scan cannot Start : (Stage X) is disabled" << true;
    QTest::newRow("motor held")
        << Setup([](MainWindow *w) { w->UUnits->addAnUnit("Motor Motion", w->AMotors[1]); })
        << Setup([](MainWindow *w) { w->UUnits->removeUnits("Motor Motion"); })
        << "The Motor [Stage X] is used by the process Motor Motion!" << false;
    QTest::newRow("sensor held by the monitor")
        << Setup([=](MainWindow *w) { w->UUnits->addAnUnit("Monitor", sensorByUid(w, "S001")); })
        << Setup([](MainWindow *w) { w->UUnits->removeUnits("Monitor"); })
        << "The Sensor [I1] is used by the process Monitor!" << false;
    QTest::newRow("sensor disabled")
        << Setup([=](MainWindow *w) { sensorByUid(w, "S001")->Enable = false; })
        << Setup([=](MainWindow *w) { sensorByUid(w, "S001")->Enable = true; })
        << "Scan cannot Start : (I1) is disabled" << true;
    QTest::newRow("type only for quick XAFS")
        << Setup([](MainWindow *w) { w->NormalOkTypes.removeAll("CNT"); })
        << Setup([](MainWindow *w) { w->NormalOkTypes << "CNT"; })
        << "The Sensor (I1) can use only in QXafs mode." << false;
    QTest::newRow("not for continuous scans")
        << Setup([=](MainWindow *w) {
               w->SPSSelectD1->setCurrentIndex(int(w->ASensors.indexOf(sensorByUid(w, "S006"))));
               w->SPSContScan->setChecked(true);
           })
        << Setup(nothing)
        << "Continuous scan is not available for the sensor (Keithley 6485)." << false;
    QTest::newRow("step 0")
        << Setup([](MainWindow *w) { w->SPSstep0->setText("0"); })
        << Setup(nothing) << "Error: Scan Step is 0." << false;
    QTest::newRow("step below a pulse")
        << Setup([](MainWindow *w) { w->SPSstep0->setText("0.4"); })
        << Setup(nothing) << "Error: Scan Step is 0." << false;
    QTest::newRow("continuous, no dwell time")
        << Setup([](MainWindow *w) {
               w->SPSContScan->setChecked(true);
               w->SPSdwell0->setText("0");
           })
        << Setup(nothing)
        << "Error: Scan Dwell Time should be larger than 0." << false;
}

// Each refusal: its text, "Scan_M." back at 1, no lock, no dwell time
// sent to any device, the log line where the text goes to the log.
void TestOneScan::refusals()
{
    QFETCH(Setup, setup);
    QFETCH(Setup, undo);
    QFETCH(QString, text);
    QFETCH(bool, logged);
    setScan("0", "100", "10", "0.1", "S001");
    setup(mw.get());
    const int from = int(sent.size());
    mw->flushLogPage();
    const int logLines = mw->LogMsgs->toPlainText().count(text);
    mw->SPSScanB->click();
    QTest::qWait(100);
    undo(mw.get());
    QVERIFY(!mw->inScan);
    QCOMPARE(mw->statusbar->currentMessage(), text);
    QCOMPARE(scanState(), 1);
    QVERIFY(!mw->UUnits->isOwner("Scan"));
    QVERIFY(!mw->ScanTimer->isActive());
    for (const QString &m : sentSince(from))
        QVERIFY2(!m.contains("SetTimerPreset") && !m.contains("SetNPLCycles"), qPrintable(m));
    mw->flushLogPage();
    QCOMPARE(mw->LogMsgs->toPlainText().count(text), logLines + (logged ? 1 : 0));
}

// Start pressed again: the motor stops, the scan finishes through its
// last stages with its end event.
void TestOneScan::stopDuringAScan()
{
    setScan("0", "20000", "50", "0.5", "S001");
    mw->SPSMotorSpeed->setCurrentIndex(0);
    const int from = int(sent.size());
    mw->SPSScanB->click();
    QVERIFY(mw->inScan);
    QTRY_VERIFY_WITH_TIMEOUT(mw->ScanView->GetPoints(0) >= 2, 10000);
    mw->SPSScanB->click();
    QCOMPARE(mw->ScanStage, 10);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inScan, 10000);
    QVERIFY(mw->ScanView->GetPoints(0) < 400);
    const QStringList msgs = sentSince(from);
    QVERIFY2(!msgs.filter(QRegularExpression(">pm16c\\.1 Stop$")).isEmpty(), qPrintable(msgs.join('\n')));
    QCOMPARE(msgs.filter("_EvEnd1DScan").size(), 1);
    QVERIFY(!mw->UUnits->isOwner("Scan"));
    QCOMPARE(scanState(), 1);
}

void TestOneScan::failedSensorPausesAStepScan_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("hook");
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("told");
    QTest::newRow("no answer") << "counter.1" << "SimStuck" << "1"
                               << "I1 [S001] did not answer \"counter.1 GetValue\" within";
    QTest::newRow("error answer") << "counter.1" << "SimFail" << "GetValue"
                                  << "I1 [S001] answered \"Er: GetValue failed (simulated)\"";
}

// A sensor that fails during a point pauses the step scan with the unit
// and the command named; resumed, the point is measured again and the scan
// ends with every point once.
void TestOneScan::failedSensorPausesAStepScan()
{
    QFETCH(QString, address);
    QFETCH(QString, hook);
    QFETCH(QString, args);
    QFETCH(QString, told);
    setScan("0", "100", "20", "0.1", "S001");
    const int from = int(sent.size());
    mw->SPSScanB->click();
    QVERIFY(mw->inScan);
    QTRY_VERIFY_WITH_TIMEOUT(mw->ScanView->GetPoints(0) >= 2, 10000);
    mw->stars->SendCMD("", address, hook, args);
    QTRY_VERIFY_WITH_TIMEOUT(mw->ScanFaultPaused, 10000);
    const int kept = mw->ScanView->GetPoints(0);
    QVERIFY(mw->ScanFaultBox->isVisible());
    QVERIFY2(mw->statusBar()->currentMessage().contains(told),
             qPrintable(mw->statusBar()->currentMessage()));
    QVERIFY(mw->statusBar()->currentMessage().endsWith(": the scan is paused."));
    QCOMPARE(sentSince(from).filter("_EvErrScan ").size(), 1);
    QTest::qWait(300);
    QVERIFY(mw->inScan);
    QCOMPARE(mw->ScanView->GetPoints(0), kept);
    mw->stars->SendCMD("", address, hook, hook == "SimFail" ? QString() : QString("0"));
    for (QAbstractButton *b : mw->ScanFaultBox->buttons())
        if (b->text() == "Resume")
            b->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inScan, 20000);
    QList<int> got;
    for (int i = 0; i < mw->ScanView->GetPoints(0); i++)
        got << int(mw->ScanView->GetX(0, i));
    QCOMPARE(got, (QList<int>{0, 20, 40, 60, 80, 100}));
    QVERIFY(!mw->UUnits->isOwner("Scan"));
}

// Stop ends a scan whose sensor never answers within the margin: the
// sensor is released and named, the motor no longer held.
void TestOneScan::stopEndsAScanWhoseSensorHangs()
{
    // The hang lasts until the stop, however slow the machine; the stop
    // itself waits no longer than the margin.
    WaitGuard::MarginMs = 600000;
    setScan("0", "100", "20", "0.1", "S001");
    mw->SPSScanB->click();
    QVERIFY(mw->inScan);
    QTRY_VERIFY_WITH_TIMEOUT(mw->ScanView->GetPoints(0) >= 1, 10000);
    QVERIFY(stickChannel(mw.get(), "counter.1"));
    // Its next value request hangs.
    QTRY_VERIFY_WITH_TIMEOUT(sensor("S001")->IsBusy2, 10000);
    mw->SPSScanB->click();
    WaitGuard::MarginMs = 1500;
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inScan, 10000);
    mw->stars->SendCMD("", "counter.1", "SimStuck", "0");
    QVERIFY(!mw->ScanFaultPaused);
    QVERIFY(!mw->UUnits->isOwner("Scan"));
    QVERIFY(!sensor("S001")->IsBusy2 && !sensor("S001")->IsBusy);
    QVERIFY2(leftBusy(mw.get(), "scan").contains("I1 [S001]"),
             qPrintable(leftBusy(mw.get(), "scan").join(", ")));
}

// Started by the per-step tuning (riseUp false), a scan may read a sensor
// the XAFS run holds; the view then does not follow the motor.
void TestOneScan::tuningScanSharesTheRunsSensor()
{
    setScan("0", "40", "20", "0.1", "S000");
    mw->UUnits->addAnUnit("XAFS Measurement", sensor("S000"));
    mw->TuningScan = true;
    mw->ScanStart(false);
    const bool started = mw->inScan;
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inScan, 10000);
    mw->TuningScan = false;
    QCOMPARE(mw->UUnits->ownerOf(sensor("S000")), QString("XAFS Measurement"));
    mw->UUnits->removeUnits("XAFS Measurement");
    QVERIFY(started);
    QCOMPARE(mw->ScanView->GetPoints(0), 3);
    QVERIFY(mw->ScanView->xUnitSource.isNull());
}

void TestOneScan::actionsAfterAScan_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("fit");
    QTest::addColumn<double>("peakAt");
    QTest::addColumn<int>("target");
    // A Gaussian on the points 0, 10, ..., 200; origin 77.
    QTest::newRow("Orig.") << 0 << 0 << 120.0 << 77;
    QTest::newRow("Max") << 1 << 0 << 120.0 << 120;
    QTest::newRow("Fitted, no fit: Max") << 2 << 0 << 123.0 << 120;
    QTest::newRow("Fitted") << 2 << 1 << 123.0 << 123;
    // The fit finds a peak beyond the scanned range: the highest point.
    QTest::newRow("Fitted outside the range") << 2 << 1 << 260.0 << 200;
}

// On a measured scan view with known points: the markers and the move.
void TestOneScan::actionsAfterAScan()
{
    QFETCH(int, action);
    QFETCH(int, fit);
    QFETCH(double, peakAt);
    QFETCH(int, target);
    AMotor *x = motor("M001");
    const int tab = mw->SetUpNewView(XYVIEW, D_SCAN, ORIG_MEAS, nullptr, true);
    QVERIFY(tab >= 0);
    mw->ScanViewC = mw->views[tab];
    mw->ScanView = qobject_cast<XYView *>(mw->ScanViewC->view);
    XYView *v = mw->ScanView;
    v->Clear();
    v->si.motor = x;
    v->si.origin = 77;
    v->si.sx = 0;
    v->si.ex = 200;
    for (int p = 0; p <= 200; p += 10)
        v->NewPoint(0, p, 10 + 1000 * std::exp(-0.5 * std::pow((p - peakAt) / 30.0, 2)));
    mw->ActionAfterScan->setCurrentIndex(action);
    mw->SPSSelFitType->setCurrentIndex(fit);
    mw->SelectActionAfterScan();
    QVERIFY(v->markMax && v->markMin && v->markGoBack);
    QCOMPARE(v->goBackX, double(target));
    QTRY_COMPARE_WITH_TIMEOUT(x->Value, QString::number(target), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!x->IsBusy, 10000);

    // "Stop At" marks where the motor is and does not move it.
    const int from = int(sent.size());
    mw->ActionAfterScan->setCurrentIndex(3);
    mw->SelectActionAfterScan();
    QCOMPARE(v->goBackX, double(target));
    QTest::qWait(50);
    QCOMPARE(sentSince(from).filter("SetValue").size(), 0);
}

void TestOneScan::doubleClickOnTheView_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::newRow("free") << "" << true << "";
    QTest::newRow("held") << "Monitor" << true << "The Motor [Stage X] is used by the process Monitor!";
    QTest::newRow("disabled") << "" << false << "The Motor [Stage X] is disabled!";
}

// A double click sends the scan's motor to the clicked x, unless the
// motor is held by any process or switched off.
void TestOneScan::doubleClickOnTheView()
{
    QFETCH(QString, holder);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    AMotor *x = motor("M001");
    setScan("0", "40", "20", "0.1", "S000");
    QVERIFY(runScan());
    QTRY_VERIFY_WITH_TIMEOUT(!x->IsBusy, 5000);
    const QString before = x->Value;
    if (!holder.isEmpty())
        mw->UUnits->addAnUnit(holder, x);
    x->Enable = enabled;
    mw->statusbar->clearMessage();
    emit mw->ScanView->SelectAPoint(33, 0);
    x->Enable = true;
    mw->UUnits->removeUnits(holder);
    if (text.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(x->Value, QString("33"), 10000);
    } else {
        QCOMPARE(mw->statusbar->currentMessage(), text);
        QTest::qWait(100);
        QCOMPARE(x->Value, before);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!x->IsBusy, 5000);
}

// Over 2000 pulses in 1 s: 2000 pulses a second (under the SPEEDS line's
// 4000), a reading every 100 pulses; the motor's own speed afterwards; I0
// running over at 4 000 000 counts gives no negative rate.
void TestOneScan::continuousScan()
{
    AMotor *x = motor("M001");
    setScan("0", "2000", "100", "1", "S000", true);
    const int from = int(sent.size());
    QVERIFY(runScan());
    XYView *v = mw->ScanView;
    QCOMPARE(v->si.points, 21);
    QCOMPARE(mw->CScanSpeed(&v->si), 2000);
    QCOMPARE(v->GetPoints(0), 21);
    // No rate is negative; a reading that came late on a busy machine may
    // hold more than a run-over (or none) of the simulator's fast counts,
    // so the rates are judged by their median.
    QVector<double> rates;
    for (int i = 0; i < v->GetPoints(0); i++) {
        QCOMPARE(v->GetX(0, i), 100.0 * i);
        const double rate = v->GetY(0, i);
        QVERIFY2(rate >= 0 && rate < 1e7, qPrintable(QString::number(rate)));
        rates << rate;
    }
    std::sort(rates.begin(), rates.end());
    QVERIFY2(rates[rates.size() / 2] > 1e5, qPrintable(QString::number(rates[rates.size() / 2])));
    const QStringList speeds = sentSince(from).filter("SetHighSpeed");
    QVERIFY2(speeds.size() >= 3, qPrintable(speeds.join('\n')));
    QVERIFY(speeds[0].endsWith(QString(" %1").arg(x->fastestSpeed())));
    QVERIFY(speeds[1].endsWith(" 2000"));
    QVERIFY(speeds.last().endsWith(QString(" %1").arg(x->HSpeedOrig)));
    // The counter ran over on the way.
    QVERIFY(sensor("S000")->MaxValue == 4000000);
    QVERIFY(sentSince(from).filter("_EvEnd1DScan").isEmpty());
    QVERIFY(!mw->UUnits->isOwner("Scan"));
    QCOMPARE(scanState(), 1);
}

// dTh1 through the second crystal's rocking curve, read by I0, fitted,
// and the motor sent to the fitted peak: the road of a tuning.
void TestOneScan::rockingCurveGoesToItsFittedPeak()
{
    AMotor *dth1 = motor("M009");
    QVERIFY(dth1);
    mw->SPSMotorSelect->setCurrentIndex(int(mw->AMotors.indexOf(dth1)));
    mw->SPSUnitSelect->setCurrentIndex(0);
    mw->SPSRelAbsSelect->stat = ABS;
    mw->SPSRelAbsSelect->ShowStat();
    mw->SPSsP0->setText("-1500");
    mw->SPSeP0->setText("1300");
    mw->SPSstep0->setText("100");
    mw->SPSdwell0->setText("0.1");
    mw->SPSSelectD1->setCurrentIndex(int(mw->ASensors.indexOf(sensor("S000"))));
    mw->SPSMotorSpeed->setCurrentIndex(2);
    mw->SPSSelFitType->setCurrentIndex(1);
    mw->ActionAfterScan->setCurrentIndex(2);
    QVERIFY(runScan());
    XYView *v = mw->ScanView;
    QCOMPARE(v->GetPoints(0), 29);
    QVERIFY(v->markPeak);
    QVERIFY2(std::abs(v->peakPointX) < 60, qPrintable(QString::number(v->peakPointX)));
    QCOMPARE(v->goBackX, std::round(v->peakPointX));
    QTRY_COMPARE_WITH_TIMEOUT(dth1->Value, QString::number(int(v->goBackX)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!dth1->IsBusy, 10000);
    mw->SPSSelFitType->setCurrentIndex(0);
    // The finished scan with its markers, when pictures are asked for.
    const QString shots = qEnvironmentVariable("VELMAR_SHOT_DIR");
    if (!shots.isEmpty()) {
        QTest::qWait(500);
        v->window()->grab().save(shots + "/scan-rocking-curve.png");
    }
}

QTEST_MAIN(TestOneScan)
#include "tst_onescan.moc"
