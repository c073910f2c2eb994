// The lines of a step-scan graph and the values one point gives them:
// logarithmic ratios and their floors, the Aux modes, and SSD channels with
// their totals, for one and for two detectors.
#include "sequences/XafsPlot.h"

#include <QtTest>

#include <cmath>

namespace {
struct Cols
{
    int mode[100] = {};
    int sign[100] = {};
    Cols()
    {
        for (int &s : sign)
            s = 1;
    }
};

XafsPlot::Ssd ssd(const QString &name, QVector<double> counts, QVector<double> dark,
                  QVector<bool> sel, double t = 2)
{
    XafsPlot::Ssd s;
    s.name = name;
    s.chs = counts.size();
    s.counts = counts;
    s.dark = dark;
    s.selected = sel;
    s.setTime = t;
    return s;
}
} // namespace

class TestXafsPlot : public QObject
{
    Q_OBJECT

private slots:
    void safeLogRatio_data();
    void safeLogRatio();
    void auxModes_data();
    void auxModes();
    void layoutOfAFullRun();
    void ssdChannelsAndTotals();
    void twoSsdsTakeAColumnEach();
};

void TestXafsPlot::safeLogRatio_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << 100.0 << 10.0 << std::log(10.0);
    QTest::newRow("divisor at the floor") << 1.0 << 0.0 << std::log(1e10);
    QTest::newRow("tiny negative divisor") << 1.0 << -1e-12 << std::log(1e10);
    QTest::newRow("negative ratio") << -100.0 << 10.0 << 0.0;
    QTest::newRow("zero") << 0.0 << 10.0 << 0.0;
}

void TestXafsPlot::safeLogRatio()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, expected);
    QVERIFY(std::fabs(SafeLogRatio(a, b, 1e-10) - expected) < 1e-12);
}

// I0, I1 and the two Aux detectors; mu, mu2 and mu3 in every mode.
void TestXafsPlot::auxModes_data()
{
    QTest::addColumn<bool>("useI1");
    QTest::addColumn<bool>("useAux1");
    QTest::addColumn<int>("modeA1");
    QTest::addColumn<int>("modeA2");
    QTest::addColumn<QVector<double>>("cps");
    QTest::addColumn<QVector<double>>("expected"); // every line

    const double l = std::log(1000.0 / 250.0);
    QTest::newRow("mu") << true << false << 0 << -1 << QVector<double>{1000, 250}
                        << QVector<double>{1000, 250, l};
    QTest::newRow("I1 of 0") << true << false << 0 << -1 << QVector<double>{1000, 0}
                             << QVector<double>{1000, 0, std::log(1000 / 1e-10)};
    QTest::newRow("A1/I0") << false << true << 0 << -1 << QVector<double>{1000, 50}
                           << QVector<double>{1000, 50, 0.05};
    QTest::newRow("A1/I0 with I0 of 0") << false << true << 0 << -1 << QVector<double>{0, 50}
                                        << QVector<double>{0, 50, 50 / 1e-20};
    QTest::newRow("Log(I0/A1)") << false << true << 1 << -1 << QVector<double>{1000, 250}
                                << QVector<double>{1000, 250, l};
    QTest::newRow("Log(I0/A1) with I0 of 0")
        << false << true << 1 << -1 << QVector<double>{0, 250} << QVector<double>{0, 250, 0};
    QTest::newRow("Log(-I0/A1) with positive rates")
        << false << true << 2 << -1 << QVector<double>{1000, 250} << QVector<double>{1000, 250, 0};
    QTest::newRow("Log(I1/A1)") << true << true << 3 << -1 << QVector<double>{1000, 500, 125}
                                << QVector<double>{1000, 500, std::log(2.0), 125, std::log(4.0)};
    QTest::newRow("Log(A1/A2)") << false << true << 0 << 5 << QVector<double>{1000, 400, 100}
                                << QVector<double>{1000, 400, 0.4, 100, std::log(4.0)};
    QTest::newRow("Log(A1/A2) without Aux1")
        << false << false << 0 << 5 << QVector<double>{1000, 100} << QVector<double>{1000, 100, 0};
    QTest::newRow("A2/I0 after a plain A1/I0 with I0 of 0")
        << false << true << 0 << 0 << QVector<double>{0, 4, 8}
        << QVector<double>{0, 4, 4 / 1e-20, 8, 8 / 1e-20};
}

void TestXafsPlot::auxModes()
{
    QFETCH(bool, useI1);
    QFETCH(bool, useAux1);
    QFETCH(int, modeA1);
    QFETCH(int, modeA2);
    QFETCH(QVector<double>, cps);
    QFETCH(QVector<double>, expected);
    XafsPlot::Run r;
    r.useI1 = useI1;
    r.useAux1 = useAux1;
    r.useAux2 = modeA2 >= 0;
    r.modeA1 = modeA1;
    r.modeA2 = std::max(0, modeA2);
    Cols c;
    int col = 1 + (useI1 ? 1 : 0);
    if (useAux1) {
        c.mode[col] = modeA1 == 0 ? 3 : 2;
        c.sign[col] = (modeA1 == 2 || modeA1 == 4) ? -1 : 1;
        col++;
    }
    if (r.useAux2) {
        c.mode[col] = modeA2 == 0 ? 3 : 2;
        c.sign[col] = (modeA2 == 2 || modeA2 == 4 || modeA2 == 6) ? -1 : 1;
    }
    const QVector<double> y = XafsPlot::point(r, cps, c.mode, c.sign);
    QCOMPARE(y.size(), expected.size());
    for (int i = 0; i < y.size(); i++)
        QVERIFY2(std::fabs(y[i] - expected[i]) <= 1e-12 * std::max(1.0, std::fabs(expected[i])),
                 qPrintable(QString("line %1: %2 != %3").arg(i).arg(y[i]).arg(expected[i])));
}

void TestXafsPlot::layoutOfAFullRun()
{
    XafsPlot::Run r;
    r.useI1 = r.useAux1 = r.useAux2 = true;
    r.i0Name = "I0";
    r.i1Name = "I1";
    r.aux1Name = "Fluo";
    r.aux2Name = "I2";
    r.ssds << ssd("SSD", {0, 0}, {0, 0}, {true, true});
    XafsPlot::Names n;
    n.mu = "mu";
    n.mu2 = "mu2";
    n.mu3 = "mu3";
    const QVector<XafsPlot::Line> l = XafsPlot::layout(r, n);
    const QStringList names{"I0", "I1", "mu", "SSD", "SSD 0", "SSD 1", "Fluo", "mu2", "I2", "mu3"};
    const QVector<int> groups{0, 1, 2, 3, 4, 4, 4, 5, 6, 7};
    QCOMPARE(l.size(), names.size());
    for (int i = 0; i < l.size(); i++) {
        QCOMPARE(l[i].name, names[i]);
        QCOMPARE(l[i].group, groups[i]);
        QCOMPARE(l[i].side, i == 0 ? 1 : 0);
        QCOMPARE(l[i].type, i == 0 ? 1 : 0);
    }
    QCOMPARE(XafsPlot::ssdTotalLines(r), QVector<int>{3});
    QCOMPARE(XafsPlot::leftScaleLine(r), 8); // the Aux2 raw line
    r.useAux1 = r.useAux2 = false;
    QCOMPARE(XafsPlot::leftScaleLine(r), 1);
}

// Channel rate less its dark, over I0; the total sums the selected ones.
void TestXafsPlot::ssdChannelsAndTotals()
{
    XafsPlot::Run r;
    r.ssds << ssd("SSD", {200, 400, 600}, {10, 20, 30}, {true, false, true});
    Cols c;
    const QVector<double> y = XafsPlot::point(r, {1000, 0}, c.mode, c.sign);
    QCOMPARE(y.size(), 5);
    const double ch[3] = {(100 - 10) / 1000.0, (200 - 20) / 1000.0, (300 - 30) / 1000.0};
    for (int k = 0; k < 3; k++)
        QVERIFY(std::fabs(y[2 + k] - ch[k]) < 1e-15);
    QVERIFY(std::fabs(y[1] - (ch[0] + ch[2])) < 1e-15);
    // No beam: the floor of I0.
    const QVector<double> dark = XafsPlot::point(r, {0, 0}, c.mode, c.sign);
    QVERIFY(std::fabs(dark[2] - 90 / 1e-20) < 1e-3 * 90 / 1e-20);
}

// Each used SSD is a column of the run: Aux1 after two SSDs comes from the
// fourth column, and every SSD's total holds its own channels.
void TestXafsPlot::twoSsdsTakeAColumnEach()
{
    XafsPlot::Run r;
    r.useAux1 = true;
    r.ssds << ssd("SSD a", {100}, {0}, {true}, 1) << ssd("SSD b", {300, 500}, {0, 0}, {true, true}, 1);
    Cols c;
    c.mode[3] = 3;
    const QVector<double> y = XafsPlot::point(r, {100, 7, 8, 40}, c.mode, c.sign);
    // I0, a total, a 0, b total, b 0, b 1, A1, mu2
    QCOMPARE(y.size(), 8);
    QCOMPARE(y[1], 1.0);
    QCOMPARE(y[2], 1.0);
    QCOMPARE(y[3], 8.0);
    QCOMPARE(y[6], 40.0);
    QCOMPARE(y[7], 0.4);
    QCOMPARE(XafsPlot::ssdTotalLines(r), (QVector<int>{1, 3}));
}

QTEST_GUILESS_MAIN(TestXafsPlot)
#include "tst_xafsplot.moc"
