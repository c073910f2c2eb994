// Bragg angles from energies, wavelengths and angles.
#include "units/Units.h"

#include <QtTest>

// Checks the Bragg angle that Units::toDeg() returns for a value and a unit code: 0 for eV, 1 for
// keV, 2 for angstroms and 3 for degrees. Each row sets its own lattice spacing and tolerance. The
// answer is -1 where no reflection exists and 0 for a code outside 0 to 3.
class TestLattice : public QObject
{
    Q_OBJECT

private slots:
    void toDeg_data();
    void toDeg();
    void sameAngleInEveryUnit();
};

void TestLattice::toDeg_data()
{
    QTest::addColumn<double>("d");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("deg");
    QTest::addColumn<double>("tolerance");
    const double d = 3.13553;
    QTest::newRow("10 keV in eV") << d << 0 << 10000.0 << 11.40 << 0.005;
    QTest::newRow("10 keV in keV") << d << 1 << 10.0 << 11.40 << 0.005;
    QTest::newRow("1 A") << d << 2 << 1.0 << 9.176 << 0.001;
    // The sine of the angle is 12398.42 / (2 * 3.13553 * E), which reaches 1 at about 1977.09 eV.
    // This row lies just above that limit and the next just below, where no angle exists.
    QTest::newRow("just above the lowest energy") << d << 0 << 1977.2 << 89.384 << 0.001;
    QTest::newRow("below the lowest energy") << d << 0 << 1977.0 << -1.0 << 0.0;
    QTest::newRow("no energy") << d << 0 << 0.0 << -1.0 << 0.0;
    QTest::newRow("wavelength beyond 2d") << d << 2 << 6.3 << -1.0 << 0.0;
    QTest::newRow("another crystal") << 1.92 << 1 << 10.0 << 18.837 << 0.001;
    QTest::newRow("degrees as given") << d << 3 << 95.5 << 95.5 << 0.0;
    QTest::newRow("unknown unit") << d << 4 << 10000.0 << 0.0 << 0.0;
    QTest::newRow("negative unit") << d << -1 << 10000.0 << 0.0 << 0.0;
}

void TestLattice::toDeg()
{
    QFETCH(double, d);
    QFETCH(int, unit);
    QFETCH(double, v);
    QFETCH(double, deg);
    QFETCH(double, tolerance);
    Units u;
    // The default spacing has to be checked before setD() replaces it.
    QCOMPARE(u.d, 3.13553);
    u.setD(d);
    const double got = u.toDeg(unit, v);
    QVERIFY2(std::fabs(got - deg) <= tolerance, qPrintable(QString::number(got, 'g', 10)));
}

void TestLattice::sameAngleInEveryUnit()
{
    Units u;
    const double e = 8979.0;
    const double deg = u.toDeg(0, e);
    QVERIFY(qFuzzyCompare(u.toDeg(1, e / 1000), deg));
    QVERIFY(qFuzzyCompare(u.toDeg(2, 12398.424360387684 / e), deg));
    QVERIFY(qFuzzyCompare(u.toDeg(3, deg), deg));
}

QTEST_GUILESS_MAIN(TestLattice)
#include "tst_lattice.moc"
