// The QXAFS mode of the Measurement page: the sweep from the first block
// (speed, interval, points, the sweep time reached) with its clamps; the
// switch on and off restoring the step-scan table, unit, block count,
// detectors and SSD buttons exactly; the repeat limit; the pulse range of
// a run; a QXAFSMODE line with a run-up rate of 0 refused.
#include "mainwindow/MainWindow.h"
#include "sequences/QXafsBody.h"
#include "sequences/QXafsFiles.h"
#include "sequences/QXafsPlan.h"
#include "xafs/XafsBlockSet.h"
#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <cmath>
#include <memory>

class TestQXafsMode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sweep_data();
    void sweep();
    void switchingBackRestoresTheStepScan();
    void repeatLimit();
    void pulseRangeOfARun_data();
    void pulseRangeOfARun();
    void runUpRateOfZeroIsRefused();
    void fileNames_data();
    void fileNames();
    void sweepRows();
    void sweepRowsRefused_data();
    void sweepRowsRefused();
    void stepFormBins();
    void sweepPlotLines_data();
    void sweepPlotLines();

private:
    QStringList table() const;
    std::unique_ptr<WindowWorkDir> tmp;
    QTemporaryDir config;
    std::unique_ptr<MainWindow> mw;
};

void TestQXafsMode::initTestCase()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    tmp = std::make_unique<WindowWorkDir>();
    mw = std::make_unique<MainWindow>("Velmar", tmp->path(), false);
    QVERIFY(mw->QXafsMode->isEnabled());
}

void TestQXafsMode::cleanupTestCase()
{
    mw.reset();
    tmp.reset();
}

QStringList TestQXafsMode::table() const
{
    QStringList t = {QString::number(mw->SelBLKs->value()), QString::number(mw->SelBLKUnit->currentIndex())};
    for (int i = 0; i < 16; i++)
        t << mw->BLKstart[i]->text();
    for (int i = 0; i < 15; i++)
        t << mw->BLKstep[i]->text() << mw->BLKpoints[i]->text() << mw->BLKdwell[i]->text();
    return t;
}

void TestQXafsMode::sweep_data()
{
    QTest::addColumn<double>("width"); // pulses
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("minTime");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("pointsOut");
    // 20000 pulses in 10 s, 1000 points: 2000 pps, a point every 20 pulses.
    QTest::newRow("plain") << 20000.0 << 10.0 << 1000 << false << 2000 << 20 << 1000;
    // No time: 1 ms, capped at the highest speed (20000 pps).
    QTest::newRow("no time") << 20000.0 << 0.0 << 1000 << false << 20000 << 20 << 1000;
    // More points than pulses: one per pulse.
    QTest::newRow("points > pulses") << 500.0 << 10.0 << 2000 << false << 50 << 1 << 500;
    // Shortest time: sqrt(500 P / rate) with rate 100 ms per pps.
    QTest::newRow("shortest time") << 20000.0 << 1.0 << 1000 << true << 316 << 20 << 1000;
    QTest::newRow("no points") << 20000.0 << 10.0 << 0 << false << 2000 << 20000 << 1;
    QTest::newRow("no width") << 0.0 << 10.0 << 1000 << false << 1 << 1 << 0;
}

void TestQXafsMode::sweep()
{
    QFETCH(double, width);
    QFETCH(double, time);
    QFETCH(int, points);
    QFETCH(bool, minTime);
    QFETCH(int, speed);
    QFETCH(int, interval);
    QFETCH(int, pointsOut);
    const double u = 1.0 / 1024; // exact in binary
    const QXafsPlan p = QXafsPlan::make(10.0, 10.0 - width * u, time, u, points, minTime, 20000, 100);
    QCOMPARE(p.speed, speed);
    QCOMPARE(p.interval, interval);
    QCOMPARE(p.points, pointsOut);
    if (width > 0)
        QVERIFY(std::abs(p.sweepTime - width / speed) < 1e-9);
}

// On and off again: everything of the step scan as it was.
void TestQXafsMode::switchingBackRestoresTheStepScan()
{
    mw->QXafsMode->setChecked(false);
    setBlocks(mw.get(), {8900, 8950, 9000, 9100}, {10, 20, 30}, 0.5);
    mw->UseAux1->setChecked(false);
    QRadioButton *ssd = mw->SFluoUseButtons.value(0);
    QVERIFY(ssd && ssd->isEnabled());
    ssd->setChecked(true);
    const QStringList before = table();
    mw->QXafsMode->setChecked(true);
    QCOMPARE(mw->SelBLKs->value(), 1);
    QVERIFY(!mw->SelBLKs->isEnabled());
    QVERIFY(!ssd->isChecked() && !ssd->isEnabled());
    QVERIFY(mw->StepBlocksValid);
    mw->BLKs01->setText("8900");
    mw->BLKs02->setText("9900");
    mw->BLKpoints01->setText("2000");
    mw->BLKdwell01->setText("30");
    mw->CheckQXafsParams();
    QVERIFY(mw->QSpeed > 0);
    QCOMPARE(mw->BLKpoints01->text().toInt(), mw->QPoints);
    QVERIFY(mw->TPoints->text().startsWith(MainWindow::tr("Cycle: ")));
    mw->QXafsMode->setChecked(false);
    QCOMPARE(table(), before);
    QVERIFY(mw->SelBLKs->isEnabled());
    QVERIFY(ssd->isChecked() && ssd->isEnabled());
    QVERIFY(!mw->UseAux1->isChecked());
    // And the QXAFS table comes back when switched on again.
    mw->QXafsMode->setChecked(true);
    QCOMPARE(mw->BLKs02->text(), QString("9900"));
    mw->QXafsMode->setChecked(false);
    ssd->setChecked(false);
    // A step table without time is no step table to save the sweeps in.
    setBlocks(mw.get(), {8900, 8950, 9000, 9100}, {10, 20, 30}, 0);
    mw->QXafsMode->setChecked(true);
    QVERIFY(!mw->StepBlocksValid);
    mw->QXafsMode->setChecked(false);
}

void TestQXafsMode::repeatLimit()
{
    mw->QXafsMode->setChecked(true);
    mw->QLimitedDisplay->setChecked(false);
    mw->QMeasOnBackward->setChecked(false);
    mw->SetNewRPTLimit();
    QCOMPARE(mw->SelRPT->maximum(), 9999);
    mw->SelRPT->setValue(9000);
    mw->QMeasOnBackward->setChecked(true);
    mw->SetNewRPTLimit();
    QCOMPARE(mw->SelRPT->maximum(), 4999);
    QCOMPARE(mw->SelRPT->value(), 4999);
    mw->QLimitedDisplay->setChecked(true);
    QCOMPARE(mw->SelRPT->maximum(), 999999);
    mw->QLimitedDisplay->setChecked(false);
    mw->QMeasOnBackward->setChecked(false);
    mw->QXafsMode->setChecked(false);
    QCOMPARE(mw->SelRPT->maximum(), 9999);
    mw->SelRPT->setValue(1);
}

void TestQXafsMode::pulseRangeOfARun_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("run");
    QTest::addColumn<double>("runUpTime");
    QTest::newRow("above the low speed") << 2000 << 100.0 << 187500 << 150.0;
    QTest::newRow("the built-in rate") << 3000 << 0.1 << 437 << 0.25;
    // A motor starts at its low speed: no run-up at or below it.
    QTest::newRow("at the low speed") << 500 << 0.1 << 0 << 0.0;
    QTest::newRow("below the low speed") << 120 << 0.1 << 0 << 0.0;
}

// From the run's boundaries in degrees: the start and end pulses and one
// run-up distance outside, in the sweep's direction; the cycle estimate
// of a slow sweep is its sweep time and the fixed 1.5 s, never less.
void TestQXafsMode::pulseRangeOfARun()
{
    QFETCH(int, speed);
    QFETCH(double, rate);
    QFETCH(int, run);
    QFETCH(double, runUpTime);
    AMotor *th = mw->MMainTh;
    QVERIFY(th);
    mw->QSpeed = speed;
    mw->QLowSpeed = 500;
    mw->QRunUpRate = rate;
    mw->xafsBlockSet.startDeg[0] = 13.2;
    mw->xafsBlockSet.startDeg[1] = 12.1;
    mw->xafsBlockSet.dwell[0] = 30;
    mw->QTimePerPoint = 0.02;
    mw->SetupQXafsRange();
    QCOMPARE(mw->QStartPls, int(th->Center + 13.2 / th->UPP));
    QCOMPARE(mw->QEndPls, int(th->Center + 12.1 / th->UPP));
    QCOMPARE(mw->QRunUpStartPls, mw->QStartPls + run);
    QCOMPARE(mw->QOverrunEndPls, mw->QEndPls - run);
    QCOMPARE(mw->QMeasTime, 0.9 * 0.02);
    QCOMPARE(mw->QRunUpTime, runUpTime);
    QVERIFY(mw->QCycleTime >= 30 + 1.5);
    QCOMPARE(mw->QCycleTime, 2 * runUpTime + 30 + 1.5);
    mw->flushLogPage();
    QVERIFY(mw->LogMsgs->toPlainText().contains(
        QString("QXafs Measure Range [ %1 [ %2 %3 ] %4 ], RunUpRate %5 Interval and Points")
            .arg(mw->QRunUpStartPls)
            .arg(mw->QStartPls)
            .arg(mw->QEndPls)
            .arg(mw->QOverrunEndPls)
            .arg(rate)));
}

void TestQXafsMode::runUpRateOfZeroIsRefused()
{
    WindowWorkDir other;
    QFile builtIn(":/VELMAR0.def");
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(builtIn.readAll());
    text.replace(QRegularExpression("QXAFSMODE\\s+1\\s+3000\\s+20000\\s+500\\s+0\\.1"),
                 "QXAFSMODE  1  3000  20000  500  0");
    QVERIFY(text.contains("QXAFSMODE  1  3000  20000  500  0"));
    QFile def("VELMAR.def");
    QVERIFY(def.open(QIODevice::WriteOnly));
    def.write(text.toUtf8());
    def.close();
    auto w = std::make_unique<MainWindow>("Velmar", other.path(), false);
    QVERIFY(!w->QXafsMode->isEnabled());
    w->flushLogPage();
    QVERIFY(w->LogMsgs->toPlainText().contains("the run-up rate of the QXAFSMODE line must be above 0"));
}

void TestQXafsMode::fileNames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cycle");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("forward") << 0 << 1 << 0 << 0 << "Cu-f.dat";
    QTest::newRow("backward") << 0 << 1 << 1 << 0 << "Cu-b.dat";
    QTest::newRow("second cycle") << 0 << 2 << 0 << 0 << "Cu-f.0001";
    QTest::newRow("step-scan form") << 0 << 1 << 0 << 1 << "Cu-f-S.dat";
    QTest::newRow("numbered") << 1 << 3 << 1 << 0 << "Cu-b-0002.dat";
    QTest::newRow("stamped") << 2 << 5 << 0 << 1 << "Cu-f-S-261231-1200.dat";
}

void TestQXafsMode::fileNames()
{
    QFETCH(int, mode);
    QFETCH(int, cycle);
    QFETCH(int, direction);
    QFETCH(int, kind);
    QFETCH(QString, name);
    QCOMPARE(QXafsFiles::name("Cu", "", mode, cycle, direction, "261231-1200", kind), name);
    // One repetition always names as the first of a series would.
    mw->DFBaseName = "Cu";
    mw->SampleNoExt.clear();
    mw->SelRPT->setValue(1);
    mw->FileExtType = 1;
    mw->QXafsFileName(2, direction, "x", kind);
    QCOMPARE(mw->DFName, QXafsFiles::name("Cu", "", 0, 2, direction, "x", kind));
}

namespace {
QXafsSweepData fiveReadings()
{
    QXafsSweepData d;
    d.fromPls = 1000;
    d.toPls = 0; // to smaller pulses, as with rising energy
    d.interval = 100;
    d.origin = 0;
    d.upp = 0.001;
    d.measTime = 0.018;
    QXafsSweepData::Sensor i0;
    i0.readings = {"5", "100", "110", "120", "130", "140"};
    i0.dark = 10;
    i0.scale = 2;
    i0.checkRange = true;
    i0.min = 95;
    i0.max = 1000;
    d.sensors << i0;
    return d;
}
} // namespace

// Rows 1 .. n - 2: the pulse angle in the sweep's own direction, the
// encoder angle from the mean of two counts, the time, each reading less
// its dark times its scale; the readings raise the range flags.
void TestQXafsMode::sweepRows()
{
    QXafsSweepData d = fiveReadings();
    int rows = 0;
    QString why;
    QString text = QXafsBody::rows(d, rows, why);
    QCOMPARE(rows, 4);
    QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QString::asprintf("%10.5f%10.5f%10.4f %9.0f", 0.9, 0.9, 0.018, 180.0));
    QCOMPARE(lines.last(), QString::asprintf("%10.5f%10.5f%10.4f %9.0f", 0.6, 0.6, 0.018, 240.0));
    QVERIFY(!d.sensors[0].rangeUnder && !d.sensors[0].rangeOver);
    // The backward sweep runs to larger pulses.
    d.fromPls = 0;
    d.toPls = 1000;
    text = QXafsBody::rows(d, rows, why);
    QVERIFY(text.startsWith(QString::asprintf("%10.5f", 0.1)));
    // With the counting encoder: its angle from the counts.
    d = fiveReadings();
    d.hasEncoder = true;
    d.encoder = {"6", "0", "10", "20", "30", "40", "50"};
    d.angleAtStart = 1.0;
    d.countAtStart = 0;
    d.encoderUpp = 0.01;
    text = QXafsBody::rows(d, rows, why);
    QCOMPARE(rows, 4);
    QVERIFY(text.startsWith(QString::asprintf("%10.5f%10.5f", 0.9, 1.05)));
    // Old style: one row less, readings one later; 90 is below the limit.
    d = fiveReadings();
    d.oldStyle = true;
    d.sensors[0].readings = {"5", "100", "90", "120", "130", "140"};
    text = QXafsBody::rows(d, rows, why);
    QCOMPARE(rows, 3);
    QVERIFY(d.sensors[0].rangeUnder);
}

void TestQXafsMode::sweepRowsRefused_data()
{
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<QStringList>("encoder");
    QTest::addColumn<QString>("problem");
    QTest::newRow("no readings") << QStringList{} << QStringList{} << "not enough data";
    QTest::newRow("fewer than told") << QStringList{"5", "1", "2"} << QStringList{} << "data numbers are less than expected";
    QTest::newRow("encoder short") << QStringList{"2", "1", "2"} << QStringList{"4", "1"}
                                   << "encorder data numbers are less than expected";
}

void TestQXafsMode::sweepRowsRefused()
{
    QFETCH(QStringList, readings);
    QFETCH(QStringList, encoder);
    QFETCH(QString, problem);
    QXafsSweepData d = fiveReadings();
    d.sensors[0].readings = readings;
    d.hasEncoder = !encoder.isEmpty();
    d.encoder = encoder;
    int rows = -1;
    QString why;
    QVERIFY(QXafsBody::rows(d, rows, why).isEmpty());
    QCOMPARE(rows, 0);
    QCOMPARE(why, problem);
}

// The sweep summed into the step-scan points: two blocks of two points
// going down in angle. A point before the first boundary falls into the
// first bin, one beyond the last into the last; a bin no reading reached
// shows its nominal angle and no time.
void TestQXafsMode::stepFormBins()
{
    XafsBlockSet b;
    b.stepInDeg = true;
    b.unit = 0;
    b.blocks = 2;
    const double deg[3] = {1.05, 0.85, 0.65};
    for (int i = 0; i < 3; i++)
        b.startDeg[i] = deg[i];
    for (int i = 0; i < 2; i++) {
        b.points[i] = 2;
        b.stepDeg[i] = -0.1;
    }
    QCOMPARE(QXafsBody::stepFormBin(b, 1.2), 0);
    QCOMPARE(QXafsBody::stepFormBin(b, 0.9), 1);
    QCOMPARE(QXafsBody::stepFormBin(b, 0.8), 2);
    QCOMPARE(QXafsBody::stepFormBin(b, 0.7), 3);
    QCOMPARE(QXafsBody::stepFormBin(b, 0.1), 3);

    const QXafsSweepData d = fiveReadings(); // at 0.9, 0.8, 0.7, 0.6, 0.5 deg
    int rows = 0;
    const QStringList lines =
        QXafsBody::stepFormRows(d, b, 3.1355316, rows).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(rows, 4);
    QCOMPARE(lines, (QStringList {
                        QString::asprintf("%10.5f%10.5f%10.4f %9.6f", 1.05, 1.05, 0.0, 0.0),
                        QString::asprintf("%10.5f%10.5f%10.4f %9.6f", 0.9, 0.9, 0.018, 90.0),
                        QString::asprintf("%10.5f%10.5f%10.4f %9.6f", 0.8, 0.8, 0.018, 100.0),
                        QString::asprintf("%10.5f%10.5f%10.4f %9.6f", 0.5, 0.5, 0.054, 360.0),
                    }));
    // A set of no points takes nothing.
    b.points[0] = b.points[1] = 0;
    QVERIFY(QXafsBody::stepFormRows(d, b, 3.1355316, rows).isEmpty());
    QCOMPARE(rows, 0);
}

void TestQXafsMode::sweepPlotLines_data()
{
    QTest::addColumn<bool>("useI1");
    QTest::addColumn<bool>("useAux1");
    QTest::addColumn<int>("modeA1");
    QTest::addColumn<QVector<double>>("first"); // the lines' values at the first point
    const double i0 = 90, i1 = 40, a1 = 15; // readings less the dark of 10
    QTest::newRow("I0 and I1") << true << false << 0 << QVector<double>{i0, i1, std::log(i0 / i1)};
    QTest::newRow("Aux1 without I1, A1/I0")
        << false << true << 0 << QVector<double>{i0, a1, a1 / i0};
    QTest::newRow("all, ln(I1/A1)")
        << true << true << 3 << QVector<double>{i0, i1, std::log(i0 / i1), a1, std::log(i1 / a1)};
}

// The lines of a sweep in the order the run fills them; the energy from the
// encoder's angle when there is one; a count that is no number plots
// nothing.
void TestQXafsMode::sweepPlotLines()
{
    QFETCH(bool, useI1);
    QFETCH(bool, useAux1);
    QFETCH(int, modeA1);
    QFETCH(QVector<double>, first);
    QXafsSweepData d = fiveReadings();
    d.sensors[0].readings = {"2", "100", "110"};
    QXafsSweepData::Sensor s;
    s.dark = 10;
    if (useI1) {
        s.readings = {"2", "50", "60"};
        d.sensors << s;
    }
    if (useAux1) {
        s.readings = {"2", "25", "26"};
        d.sensors << s;
    }
    QXafsPlotRun r;
    r.useI1 = useI1;
    r.useAux1 = useAux1;
    r.modeA1 = modeA1;
    QCOMPARE(QXafsBody::plotLines(r), first.size());
    QVector<double> x;
    QVector<QVector<double>> y;
    QVERIFY(QXafsBody::plotPoints(d, r, x, y));
    QCOMPARE(x.size(), 2);
    QCOMPARE(y.size(), first.size());
    for (int u = 0; u < first.size(); u++)
        QVERIFY2(std::abs(y[u][0] - first[u]) < 1e-12, qPrintable(QString::number(u)));
    auto keV = [](double deg) {
        return 12.398424360387684 / (2 * 3.1355316 * std::sin(deg * 3.1415926535 / 180));
    };
    QVERIFY(std::abs(x[0] - keV(0.9)) < 1e-9);
    d.hasEncoder = true;
    d.encoder = {"2", "1000", "1010"};
    d.angleAtStart = 14.0;
    d.countAtStart = 1000;
    d.encoderUpp = 0.001;
    QVERIFY(QXafsBody::plotPoints(d, r, x, y));
    QVERIFY(std::abs(x[1] - keV(14.01)) < 1e-9);
    d.encoder[0] = "2.5";
    QVERIFY(!QXafsBody::plotPoints(d, r, x, y));
    QVERIFY(x.isEmpty());
}

QTEST_MAIN(TestQXafsMode)
#include "tst_qxafsmode.moc"
