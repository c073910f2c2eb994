// The energies a step-scan repetition visits: block steps in every block
// unit and in degrees, the k steps that replace them above the k start,
// and where a repetition ends.
#include "xafs/StepPlan.h"

#include <QtTest>

#include <cmath>

namespace {
constexpr double D111 = 3.1355316;
constexpr double HC = 12.398424360387684;
constexpr double KF = 0.003809986606798852;

XafsBlockSet twoBlocks(int unit, double s0, double s1, double s2, int p0, int p1)
{
    XafsBlockSet b;
    b.unit = unit;
    b.blocks = 2;
    b.start[0] = s0;
    b.start[1] = s1;
    b.start[2] = s2;
    b.points[0] = p0;
    b.points[1] = p1;
    b.dwell[0] = 1;
    b.dwell[1] = 2;
    return b;
}
} // namespace

class TestStepPlan : public QObject
{
    Q_OBJECT

private slots:
    void stepEnergies_data();
    void stepEnergies();
    void stepsInDegrees();
    void blocksEndOneStepShort();
    void equalStepsInK();
    void kStartBelowE0AndBadStep();
    void emptyBlockAddsNoPoint();
};

void TestStepPlan::stepEnergies_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("s0");
    QTest::addColumn<double>("s1");
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("keV");

    QTest::newRow("eV, first") << 0 << 8900.0 << 9000.0 << 0 << 8.9;
    QTest::newRow("eV, third of ten") << 0 << 8900.0 << 9000.0 << 3 << 8.93;
    QTest::newRow("keV") << 1 << 8.9 << 9.0 << 5 << 8.95;
    QTest::newRow("angstrom") << 2 << 1.4 << 1.3 << 5 << HC / 1.35;
    QTest::newRow("deg") << 3 << 20.0 << 19.0 << 5 << HC / (2 * D111 * std::sin(19.5 * 3.1415926535 / 180));
}

void TestStepPlan::stepEnergies()
{
    QFETCH(int, unit);
    QFETCH(double, s0);
    QFETCH(double, s1);
    QFETCH(int, step);
    QFETCH(double, keV);
    const XafsBlockSet b = twoBlocks(unit, s0, s1, s1, 10, 10);
    QVERIFY(std::fabs(StepPlan::stepKeV(b, 0, step, D111) - keV) < 1e-9);
}

// With the step in degrees the angles between the boundaries are equal.
void TestStepPlan::stepsInDegrees()
{
    XafsBlockSet b = twoBlocks(0, 8900, 9000, 9100, 4, 4);
    b.stepInDeg = true;
    b.startDeg[0] = 13.0;
    b.startDeg[1] = 12.8;
    const double th = 13.0 + 1 * (12.8 - 13.0) / 4;
    QVERIFY(std::fabs(StepPlan::stepKeV(b, 0, 1, D111)
                      - HC / (2 * D111 * std::sin(th * 3.1415926535 / 180)))
            < 1e-9);
}

void TestStepPlan::blocksEndOneStepShort()
{
    const XafsBlockSet b = twoBlocks(0, 8900, 8950, 9050, 5, 2);
    const QVector<StepPlan::Point> p = StepPlan::points(b, StepPlan::EqInK(), D111);
    QCOMPARE(p.size(), 7);
    const double expected[7] = {8.9, 8.91, 8.92, 8.93, 8.94, 8.95, 9.0};
    for (int i = 0; i < 7; i++) {
        QVERIFY2(std::fabs(p[i].keV - expected[i]) < 1e-12, qPrintable(QString::number(i)));
        QCOMPARE(p[i].block, i < 5 ? 0 : 1);
    }
}

// The first block point above the k start is not measured; the next point
// is one k step above it, then every step, until k passes the maximum.
void TestStepPlan::equalStepsInK()
{
    const XafsBlockSet b = twoBlocks(0, 8900, 8980, 9300, 4, 32);
    StepPlan::EqInK k;
    k.on = true;
    k.e0KeV = 8.979;
    k.startKeV = 9.005;
    k.step = 0.5;
    k.max = 4.0;
    const QVector<StepPlan::Point> p = StepPlan::points(b, k, D111);
    const double k0 = std::sqrt((k.startKeV - k.e0KeV) / KF);
    // Block steps 8900 .. 8960 and 8980 .. 9000 lie at or below the start.
    int blockPoints = 0;
    while (blockPoints < p.size() && p[blockPoints].keV <= k.startKeV)
        blockPoints++;
    QCOMPARE(blockPoints, 4 + 3);
    const int kPoints = p.size() - blockPoints;
    QCOMPARE(kPoints, int(std::floor((k.max - k0) / k.step + 1e-9)));
    for (int n = 1; n <= kPoints; n++) {
        const double kv = n * k.step + k0;
        QVERIFY(std::fabs(p[blockPoints + n - 1].keV - (KF * kv * kv + k.e0KeV)) < 1e-12);
        QCOMPARE(p[blockPoints + n - 1].block, 1);
    }
    double keV = 0, kv = 0;
    QVERIFY(!StepPlan::kStepKeV(k, kPoints + 1, keV, &kv));
    QVERIFY(kv > k.max);
}

// A start below E0 counts k from 0; a step that is not positive would
// never pass the maximum, so the k region ends at once.
void TestStepPlan::kStartBelowE0AndBadStep()
{
    StepPlan::EqInK k;
    k.on = true;
    k.e0KeV = 8.979;
    k.startKeV = 8.9;
    k.step = 1.0;
    k.max = 3.0;
    double keV = 0;
    QVERIFY(StepPlan::kStepKeV(k, 1, keV));
    QVERIFY(std::fabs(keV - (KF + k.e0KeV)) < 1e-12);
    QVERIFY(std::isfinite(keV));
    k.step = 0;
    QVERIFY(!StepPlan::kStepKeV(k, 1, keV));
    k.step = -0.1;
    QVERIFY(!StepPlan::kStepKeV(k, 1, keV));
}

void TestStepPlan::emptyBlockAddsNoPoint()
{
    const XafsBlockSet b = twoBlocks(0, 8900, 8950, 9050, 0, 2);
    const QVector<StepPlan::Point> p = StepPlan::points(b, StepPlan::EqInK(), D111);
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[0].block, 1);
    QVERIFY(std::fabs(p[0].keV - 8.95) < 1e-12);
}

QTEST_GUILESS_MAIN(TestStepPlan)
#include "tst_stepplan.moc"
