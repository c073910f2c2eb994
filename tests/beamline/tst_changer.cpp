// The sample changer's holder numbering and its position arithmetic, both
// ways: holder to motor pulses, pulses back to holder and fine offset.
#include "beamline/Changer.h"

#include <QtTest>

// Checks Changer's arithmetic against tables of worked values, with neither window nor server. One
// test turns a holder number into indices per axis and back, on a Changer that setGrid has set up.
// The other two fill a ChangerAxis and hand it to static conversions, index to pulse and pulse to
// index. Each _data function supplies the rows that its partner fetches by column name, so names
// and types must agree in both.
class TestChanger : public QObject
{
    Q_OBJECT

private slots:
    void numbering_data();
    void numbering();
    void holderPulse_data();
    void holderPulse();
    void placeOf_data();
    void placeOf();
};

static void setGrid(Changer &c, const QList<int> &holders)
{
    // The count is set before the holders, so that each index i names an axis within it.
    c.setAxisCount(int(holders.size()));
    for (int i = 0; i < holders.size(); i++)
        c.setHolders(i, holders[i]);
}

void TestChanger::numbering_data()
{
    QTest::addColumn<QList<int>>("holders");
    QTest::addColumn<int>("holder");
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<int>("count");
    QTest::newRow("first holder") << QList<int>{6, 5} << 1 << QList<int>{0, 0} << 30;
    QTest::newRow("first axis fastest") << QList<int>{6, 5} << 2 << QList<int>{1, 0} << 30;
    // Holders count from 1, indices from 0: 26 - 1 = 25, then 25 % 6 = 1 on the first axis and 25
    // / 6 = 4 on the second.
    QTest::newRow("holder 26 of 6 x 5") << QList<int>{6, 5} << 26 << QList<int>{1, 4} << 30;
    QTest::newRow("last holder") << QList<int>{6, 5} << 30 << QList<int>{5, 4} << 30;
    QTest::newRow("three axes") << QList<int>{2, 3, 4} << 24 << QList<int>{1, 2, 3} << 24;
    // An axis of no holders (a short definition line) is one holder wide
    // rather than a division by zero.
    QTest::newRow("axis of no holders") << QList<int>{3, 0} << 3 << QList<int>{2, 0} << 3;
    QTest::newRow("no axes") << QList<int>{} << 1 << QList<int>{} << 1;
}

void TestChanger::numbering()
{
    QFETCH(QList<int>, holders);
    QFETCH(int, holder);
    QFETCH(QList<int>, indices);
    QFETCH(int, count);
    Changer c;
    setGrid(c, holders);
    QCOMPARE(c.holderIndices(holder), indices);
    QCOMPARE(c.holderNo(indices), holder);
    QCOMPARE(c.holderCount(), count);
}

void TestChanger::holderPulse_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("center");
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("pulse");
    // Spacing 2 mm, 0.001 mm per pulse, the motor's centre at 100 pulses.
    QTest::newRow("holder 1 of 3 x 3") << 0 << 1.0 << 1 << 0.0 << -1900.0;
    QTest::newRow("holder 9 of 3 x 3") << 2 << 1.0 << 1 << 0.0 << 2100.0;
    QTest::newRow("counting against the motor") << 2 << 1.0 << -1 << 0.0 << -1900.0;
    // The direction turns the fine offset too: 0.25 mm is 250 pulses, giving 100 + 250 = 350 here
    // and 100 - 250 = -150 in the next row.
    QTest::newRow("fine offset") << 1 << 1.0 << 1 << 0.25 << 350.0;
    QTest::newRow("fine offset against the motor") << 1 << 1.0 << -1 << 0.25 << -150.0;
    QTest::newRow("centre between holders") << 0 << 0.5 << 1 << 0.0 << -900.0;
}

void TestChanger::holderPulse()
{
    QFETCH(int, index);
    QFETCH(double, center);
    QFETCH(int, direction);
    QFETCH(double, dx);
    QFETCH(double, pulse);
    ChangerAxis a;
    a.holders = 3;
    a.center = center;
    a.spacing = 2.0;
    a.direction = direction;
    QCOMPARE(Changer::holderPulse(a, index, dx, 0.001, 100), pulse);
}

void TestChanger::placeOf_data()
{
    QTest::addColumn<double>("pulse");
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("residual");
    // Centre holder index 1, 0.001 mm per pulse, the motor's centre at 100.
    QTest::newRow("on a holder") << 2100.0 << 1 << 2.0 << 2 << 0.0;
    // (2700 - 100) * 0.001 = 2.6 mm is 1.3 spacings past index 1, so index 2 is nearest and 0.3 *
    // 2 mm = 0.6 mm remains.
    QTest::newRow("0.3 spacing past") << 2700.0 << 1 << 2.0 << 2 << 0.6;
    QTest::newRow("0.3 spacing short") << 1500.0 << 1 << 2.0 << 2 << -0.6;
    QTest::newRow("half a spacing rounds up") << 1100.0 << 1 << 2.0 << 2 << -1.0;
    // -3 mm is -1.5 spacings from index 1, so the place is -0.5; halves round away from zero, to
    // -1, leaving +1 mm. The index is not held within the axis's 0 to 2.
    QTest::newRow("half a spacing below zero rounds down") << -2900.0 << 1 << 2.0 << -1 << 1.0;
    QTest::newRow("against the motor") << -1900.0 << -1 << 2.0 << 2 << 0.0;
    QTest::newRow("no spacing: the centre holder") << 600.0 << 1 << 0.0 << 1 << 0.5;
}

void TestChanger::placeOf()
{
    QFETCH(double, pulse);
    QFETCH(int, direction);
    QFETCH(double, spacing);
    QFETCH(int, index);
    QFETCH(double, residual);
    ChangerAxis a;
    a.holders = 3;
    a.center = 1;
    a.spacing = spacing;
    a.direction = direction;
    const Changer::Place p = Changer::placeOf(a, pulse, 0.001, 100);
    QCOMPARE(p.index, index);
    // An absolute tolerance, because QCOMPARE compares doubles relatively and two rows expect a
    // residual of 0.
    QVERIFY2(std::abs(p.residual - residual) < 1e-9, qPrintable(QString::number(p.residual)));
}

QTEST_GUILESS_MAIN(TestChanger)
#include "tst_changer.moc"
