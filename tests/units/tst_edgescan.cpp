// A monochromator scan across an absorption edge with the real pulse-motor
// and counter units against the simulated beamline: the counts carry the
// sample's absorption, and the edge is found where the table puts it.
#include "BeamlineModel.h"
#include "SimPMChannel.h"
#include "core/Victoreen.h"
#include "units/AUnitCNT.h"
#include "units/AUnitPM.h"
#include "units/MUnits.h"
#include "units/Units.h"
#include "units/UnitsBench.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr double Upp = 0.0001; // degrees per pulse
constexpr double Center = 1000; // pulse position of 0 degrees
constexpr double Hc = 12.398424360387684;
constexpr double Pi = 3.1415926535;

// Mass absorption of region r of a row of the program's table.
double tableMu(const VictoreenRec &r, int region, double keV)
{
    const double l = Hc / keV;
    return r.C[region] * l * l * l - r.D[region] * l * l * l * l;
}

// Where the derivative of y over e is steepest.
int steepest(const QVector<double> &e, const QVector<double> &y)
{
    int best = 1;
    double slope = -1e300;
    for (int i = 1; i + 1 < e.size(); i++) {
        const double s = (y[i + 1] - y[i - 1]) / (e[i + 1] - e[i - 1]);
        if (s > slope) {
            slope = s;
            best = i;
        }
    }
    return best;
}

// Polls often: a scan waits for its units at every point.
template<class F> bool waitFor(F done)
{
    for (int i = 0; i < 5000 && !done(); i++)
        QTest::qWait(2);
    return done();
}

} // namespace

class TestEdgeScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void modelFollowsTheTable_data();
    void modelFollowsTheTable();
    void scanFindsTheEdge_data();
    void scanFindsTheEdge();
};

void TestEdgeScan::initTestCase()
{
    LoadVictoreen();
    QVERIFY(VictoreenCount > 80);
}

void TestEdgeScan::modelFollowsTheTable_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("edge");
    QTest::newRow("Fe K") << 26 << 0;
    QTest::newRow("Cu K") << 29 << 0;
    QTest::newRow("W LIII") << 74 << 3;
    QTest::newRow("Pt LIII") << 78 << 3;
}

// Away from the edge the sample absorbs as the table's coefficients say;
// the edge lies at the table's energy and adds a jump of about one.
void TestEdgeScan::modelFollowsTheTable()
{
    QFETCH(int, z);
    QFETCH(int, edge);
    SimBeamline beamline;
    BeamlineModel *m = beamline.model();
    QVERIFY(m->loadAbsorptionTable(":Victoreen1.txt"));
    m->setSample(z, edge);
    QCOMPARE(m->sampleZ(), z);
    QCOMPARE(m->sampleEdge(), edge);
    const VictoreenRec &row = VictoreenTable[z];
    const double e0 = row.edge[edge];
    QCOMPARE(m->edgeKeV(), e0);

    const double above = e0 + 0.6;
    const double below = e0 - 0.5;
    const double ratio = m->muT(above) / m->muT(below);
    const double table = tableMu(row, edge, above) / tableMu(row, edge + 1, below);
    QVERIFY2(std::abs(ratio / table - 1) < 0.01,
             qPrintable(QString("%1 against %2").arg(ratio).arg(table)));
    const double jump = m->muT(e0 + 0.02) - m->muT(e0 - 0.02);
    QVERIFY2(jump > 0.7 && jump < 1.3, qPrintable(QString::number(jump)));
    // The beam itself has no edge; the fluorescence has one.
    QVERIFY(std::abs(m->rateFor("I0", e0 + 0.02) / m->rateFor("I0", e0 - 0.02) - 1) < 0.005);
    QVERIFY(m->rateFor("A1", e0 + 0.02) > 20 * m->rateFor("A1", e0 - 0.02));
    QCOMPARE(m->rateFor("GENERAL", e0), BeamlineModel::DarkRate);

    // An element the table lacks leaves the sample as it is.
    m->setSample(120, 0);
    QCOMPARE(m->sampleZ(), z);
}

void TestEdgeScan::scanFindsTheEdge_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("edge");
    QTest::addColumn<bool>("fullTable");
    QTest::newRow("Cu K, the default sample") << 29 << 0 << false;
    QTest::newRow("Fe K") << 26 << 0 << true;
    QTest::newRow("Pt LIII") << 78 << 3 << true;
}

void TestEdgeScan::scanFindsTheEdge()
{
    QFETCH(int, z);
    QFETCH(int, edge);
    QFETCH(bool, fullTable);
    UnitsBench bench;
    QVERIFY(bench.start({{"PM", "pm16c", "2", {QString::number(Center)}, "THETA", Upp},
                         {"CNT", "counter", "0", {}, "I0", 0},
                         {"CNT", "counter", "1", {}, "I1", 0},
                         {"CNT", "counter", "2", {}, "A1", 0}}));
    bench.beamline->setTimeScale(100);
    BeamlineModel *m = bench.beamline->model();
    m->setSeed(20240501 + z);
    if (fullTable)
        QVERIFY(m->loadAbsorptionTable(":Victoreen1.txt"));
    m->setSample(z, edge);
    QCOMPARE(m->sampleZ(), z);
    const double e0 = m->edgeKeV();
    QCOMPARE(e0, VictoreenTable[z].edge[edge]);

    // The scan: 41 points 2 eV apart, the edge between two of them.
    const double step = 0.002;
    const double start = e0 - 20.3 * step;
    const int points = 41;
    Units units;
    auto *axis = qobject_cast<SimPMChannel *>(bench.channel("pm16c.2"));
    QVERIFY(axis);
    axis->setPosition(std::trunc(units.toDeg(1, start - 0.01) / Upp + Center));

    AUnitPM theta;
    theta.Type = "PM";
    theta.Uid = "M000";
    theta.ID = "THETA";
    theta.Name = "Theta";
    theta.setDev("pm16c");
    theta.setCh("2");
    theta.UPP = Upp;
    theta.Center = Center;
    AUnitCNT i0, i1, a1;
    const QList<AUnitCNT *> counters {&i0, &i1, &a1};
    MUnits set;
    for (int i = 0; i < 3; i++) {
        AUnitCNT *c = counters.at(i);
        c->Type = "CNT";
        c->Uid = QString("S00%1").arg(i);
        c->Name = c->Uid;
        c->setDev("counter");
        c->setCh(QString::number(i));
        c->HasParent = true;
        c->ParentUnit = &i0;
        c->PUid = "S000";
    }
    theta.Initialize(bench.stars.get());
    for (AUnitCNT *c : counters) {
        c->Initialize(bench.stars.get());
        set.addUnit(c);
    }
    QVERIFY(bench.settle());
    QTRY_VERIFY(!theta.IsBusy && !theta.IsBusy2);
    set.setDwellTimes(0.2);
    QString lm, mm;
    set.setDwellTime(lm, mm);
    QTRY_VERIFY(!set.isBusy());

    QVector<double> keV, mu, fluo, beam;
    for (int p = 0; p < points; p++) {
        const double target = start + p * step;
        theta.SetValue(units.toDeg(1, target) / Upp + Center);
        QVERIFY(waitFor([&] { return !theta.IsBusy && !theta.IsBusy2; }));
        theta.GetValue();
        QVERIFY(waitFor([&] { return !theta.IsBusy2; }));
        // The energy the program reads off the motor's pulses.
        const double deg = (theta.Value.toDouble() - theta.Center) * theta.UPP;
        const double e = Hc / (2 * units.d * std::sin(deg / 180 * Pi));
        QVERIFY(std::abs(e - target) < 0.0002);
        QVERIFY(std::abs(e - m->energyKeV()) < 1e-9);

        const auto idle = [&] { return !set.isBusy(); };
        set.clearStage();
        while (set.getValue0(p))
            QVERIFY(waitFor(idle));
        QVERIFY(waitFor(idle));
        set.clearStage();
        while (set.getValue())
            QVERIFY(waitFor(idle));
        QVERIFY(waitFor(idle));
        QVector<double> v, cps;
        set.readValues(v, cps, false);
        QVERIFY(v[0] > 0 && v[1] > 0);
        keV << e;
        beam << v[0];
        mu << std::log(v[0] / v[1]);
        fluo << v[2] / v[0];
    }

    // Transmission and fluorescence both put the edge within one step.
    const double tEdge = keV[steepest(keV, mu)];
    const double fEdge = keV[steepest(keV, fluo)];
    QVERIFY2(std::abs(tEdge - e0) <= step,
             qPrintable(QString("transmission edge %1, table %2").arg(tEdge).arg(e0)));
    QVERIFY2(std::abs(fEdge - e0) <= step,
             qPrintable(QString("fluorescence edge %1, table %2").arg(fEdge).arg(e0)));
    // The edge jump, and a beam without one.
    QVERIFY(mu.last() - mu.first() > 0.5);
    QVERIFY(std::abs(beam.last() / beam.first() - 1) < 0.02);
}

QTEST_GUILESS_MAIN(TestEdgeScan)
#include "tst_edgescan.moc"
