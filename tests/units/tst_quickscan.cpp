// A quick sweep of the monochromator against the simulated beamline: the
// voltmeters and the encoder interface record one value per timing pulse,
// and their spectrum shows the absorption edge where a step scan with
// counters finds it.
#include "BeamlineModel.h"
#include "SimPMChannel.h"
#include "units/AUnitDV.h"
#include "units/AUnitENC2.h"
#include "units/AUnitPM.h"
#include "units/AUnitSTD.h"
#include "units/MUnits.h"
#include "units/SensorTestUtil.h"
#include "units/UnitsBench.h"

#include <QElapsedTimer>
#include <QtTest>

#include <cmath>

using namespace sensortest;

namespace {

constexpr double Upp = 0.0001; // degrees per pulse of the THETA axis

struct Point
{
    double keV;
    double mu;
};

// The energy of the largest slope of mu, from central differences over
// `span` points on each side.
double edgeOf(const QList<Point> &pts, int span)
{
    double best = -1e300, at = 0;
    for (int i = span; i + span < pts.size(); i++) {
        const double de = pts.at(i + span).keV - pts.at(i - span).keV;
        if (de == 0)
            continue;
        const double slope = (pts.at(i + span).mu - pts.at(i - span).mu) / de;
        if (slope > best) {
            best = slope;
            at = pts.at(i).keV;
        }
    }
    return at;
}

// Waits in short steps (a sweep has many of them) until done() holds.
template<typename F>
bool waitFor(F done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 20000)
        QTest::qWait(1);
    return done();
}

// mu above the edge less mu below it, from the first and last tenth.
double jumpOf(const QList<Point> &pts)
{
    const int n = qMax(1, int(pts.size() / 10));
    double lo = 0, hi = 0;
    for (int i = 0; i < n; i++) {
        lo += pts.at(i).mu;
        hi += pts.at(pts.size() - 1 - i).mu;
    }
    return (hi - lo) / n;
}

} // namespace

class TestQuickScan : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sweepAgreesWithStepScan();

private:
    double pulsesAt(double keV) const;
    double keVAt(double deg) const { return bench->beamline->model()->energyAt(deg); }
    void moveTo(double pulses);
    void waitIdle(const MUnits &set);
    QList<Point> stepScan(double from, double to, double step);
    void quickScan(double from, double to, int interval, int &pulses, QList<Point> &pts);

    UnitsBench *bench = nullptr;
    AUnitPM theta;
    AUnitSTD cnt0, cnt1;
    AUnitDV dv0, dv1;
    AUnitENC2 enc;
};

void TestQuickScan::init()
{
    bench = new UnitsBench;
    QVERIFY(bench->start({{"PM", "mono", "0", {}, "THETA", Upp},
                          {"STD", "cnt", "0", {}, "I0"},
                          {"STD", "cnt", "1", {}, "I1"},
                          {"DV", "dv", "0", {"vpc=1e-8"}, "I0"},
                          {"DV", "dv", "1", {"vpc=1e-8"}, "I1"},
                          {"ENC2", "enc", "0", {}, "ENCTH"}}));
    bench->beamline->setTimeScale(20);
    bench->beamline->model()->setFlux(1e9);

    identify(theta, "M000", "PM", "mono", "0");
    theta.ID = "THETA";
    theta.UPP = Upp;
    identify(cnt0, "S000", "STD", "cnt", "0");
    identify(cnt1, "S001", "STD", "cnt", "1");
    for (AUnitSTD *c : {&cnt0, &cnt1}) {
        c->HasParent = true;
        c->ParentUnit = c;
        c->PUid = c->Uid;
    }
    identify(dv0, "S010", "DV", "dv", "0");
    identify(dv1, "S011", "DV", "dv", "1");
    identify(enc, "S009", "ENC2", "enc", "0");
    enc.ID = "ENCTH";
    for (AUnit0 *u : {static_cast<AUnit0 *>(&theta), static_cast<AUnit0 *>(&cnt0),
                      static_cast<AUnit0 *>(&cnt1), static_cast<AUnit0 *>(&dv0),
                      static_cast<AUnit0 *>(&dv1), static_cast<AUnit0 *>(&enc)})
        QVERIFY(ready(*bench, *u));
}

void TestQuickScan::cleanup()
{
    delete bench;
    bench = nullptr;
}

double TestQuickScan::pulsesAt(double keV) const
{
    const double d = bench->beamline->model()->latticeSpacing();
    const double deg = std::asin(12.398424360387684 / (2 * d * keV)) * 180 / 3.1415926535;
    return deg / Upp + bench->beamline->model()->thetaCenter();
}

void TestQuickScan::moveTo(double pulses)
{
    theta.SetValue(pulses);
    QVERIFY(waitFor([this] { return !theta.IsBusy && !theta.IsBusy2; }));
}

void TestQuickScan::waitIdle(const MUnits &set)
{
    QVERIFY(waitFor([&set] { return !set.isBusy(); }));
}

// Step by step: move, count both counters, read.
QList<Point> TestQuickScan::stepScan(double from, double to, double step)
{
    MUnits set;
    set.addUnit(&cnt0);
    set.addUnit(&cnt1);
    set.clearStage();
    while (set.init())
        waitIdle(set);
    waitIdle(set);
    set.setDwellTimes(0.2);
    QString a, b;
    set.setDwellTime(a, b);
    waitIdle(set);

    QList<Point> pts;
    QVector<double> v, cps;
    int id = 0;
    for (double e = from; e <= to + 1e-9; e += step) {
        moveTo(std::trunc(pulsesAt(e)));
        if (QTest::currentTestFailed())
            return {};
        set.clearStage();
        while (set.getValue0(++id))
            waitIdle(set);
        waitIdle(set);
        set.clearStage();
        set.getValue();
        waitIdle(set);
        set.readValues(v, cps, false);
        pts << Point {keVAt(theta.Value.toDouble() * Upp), std::log(cps.at(0) / cps.at(1))};
    }
    return pts;
}

// The sweep as the quick sequence drives it: set-up, dwell time, start,
// the sweep with the timing output, the series, the end.
void TestQuickScan::quickScan(double from, double to, int interval, int &pulses,
                              QList<Point> &pts)
{
    const int start = int(pulsesAt(from));
    const int end = int(pulsesAt(to));
    moveTo(start);
    if (QTest::currentTestFailed())
        return;
    auto *axis = qobject_cast<SimPMChannel *>(bench->beamline->channelById("THETA"));
    QSignalSpy timing(axis, &SimPMChannel::timingPulse);

    MUnits set;
    set.addUnit(&dv0);
    set.addUnit(&dv1);
    set.addUnit(&enc);
    set.clearStage();
    while (set.init())
        waitIdle(set);
    waitIdle(set);
    // The dwell time of a reading: the time the axis takes for an interval.
    set.setDwellTimes(double(interval) / axis->moveSpeed());
    QString a, b;
    set.setDwellTime(a, b);
    waitIdle(set);
    set.clearStage();
    set.QStart();
    waitIdle(set);

    theta.SetTimingOut(start, end, interval);
    waitIdle(set);
    QTRY_VERIFY_WITH_TIMEOUT(!theta.IsBusy2, 20000);
    moveTo(end + (end > start ? 10 : -10));
    theta.ClearTimingOut();
    QTRY_VERIFY_WITH_TIMEOUT(!theta.IsBusy2, 20000);

    set.clearDoneF();
    set.clearStage();
    set.QRead();
    waitIdle(set);
    const QStringList v0 = dv0.Values, v1 = dv1.Values, angles = enc.Values;
    set.QEnd();
    waitIdle(set);

    pulses = int(timing.count());
    // One value per timing pulse, the same number from every member.
    const int n = v0.value(0).toInt();
    QCOMPARE(n, pulses);
    QCOMPARE(v1.value(0).toInt(), n);
    QCOMPARE(angles.value(0).toInt(), n);
    QCOMPARE(int(v0.size()), n + 1);
    QCOMPARE(int(v1.size()), n + 1);
    QCOMPARE(int(angles.size()), n + 1);
    for (int i = 1; i <= n; i++)
        pts << Point {keVAt(angles.at(i).toDouble()),
                      std::log(v0.at(i).toDouble() / v1.at(i).toDouble())};
}

void TestQuickScan::sweepAgreesWithStepScan()
{
    const double edge = bench->beamline->model()->edgeKeV();
    const double from = edge - 0.03, to = edge + 0.03;

    // The axis starts near the edge.
    qobject_cast<SimPMChannel *>(bench->beamline->channelById("THETA"))
        ->setPosition(std::trunc(pulsesAt(from)));
    const QList<Point> steps = stepScan(from, to, 0.001);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(steps.size() >= 60);
    const double stepEdge = edgeOf(steps, 1);
    QVERIFY2(std::fabs(stepEdge - edge) < 0.0015, qPrintable(QString::number(stepEdge, 'f', 5)));

    int pulses = 0;
    QList<Point> quick;
    quickScan(from, to, 2, pulses, quick);
    if (QTest::currentTestFailed())
        return;
    const int expected = int(std::ceil(std::fabs(std::trunc(pulsesAt(to)) - std::trunc(pulsesAt(from))) / 2));
    QCOMPARE(pulses, expected);
    QCOMPARE(int(quick.size()), pulses);
    // The encoder's angles rise in energy along the sweep.
    QVERIFY(quick.first().keV < quick.last().keV);
    QVERIFY(std::fabs(quick.first().keV - from) < 0.0005);

    const double quickEdge = edgeOf(quick, 7);
    QVERIFY2(std::fabs(quickEdge - stepEdge) < 0.0015,
             qPrintable(QString("%1 %2").arg(quickEdge, 0, 'f', 5).arg(stepEdge, 0, 'f', 5)));
    // The same spectrum: the same edge jump.
    QVERIFY2(std::fabs(jumpOf(quick) - jumpOf(steps)) < 0.1,
             qPrintable(QString("%1 %2").arg(jumpOf(quick)).arg(jumpOf(steps))));
}

QTEST_MAIN(TestQuickScan)
#include "tst_quickscan.moc"
