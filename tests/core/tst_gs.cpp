/*
 * Tests Gs, which fits a sum of Gaussian peaks, optionally on a straight line, to x/y points. The
 * derivative is checked against a numeric one, then fits on exact data must recover the parameters
 * that generated it. The parameter array passed to fit() holds the start values on entry and the
 * result on return, and the object's own fields follow it. The remaining tests pin down when the
 * iteration stops and how it fails, read from the status text, the nowStat signal and the captured
 * standard output.
 */
#include "core/Gs.h"

#include "StdoutCapture.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

class TestGs : public QObject
{
    Q_OBJECT

private slots:
    void peakDerivative_data();
    void peakDerivative();
    void fitsPeakOnBackground();
    void fitsTwoPeaks();
    void iterationCount_data();
    void iterationCount();
    void noPositivePoints();
    void perfectFit();
    void failures_data();
    void failures();
    void failureAfterSteps();
};

void TestGs::peakDerivative_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<double>("x");
    // One point on each side of the centre at 10, because the derivative by the centre changes
    // sign there: negative at 8.7, positive at 11.2.
    for (int w = 0; w < 3; w++) {
        QTest::addRow("which %d left", w) << w << 8.7;
        QTest::addRow("which %d right", w) << w << 11.2;
    }
}

void TestGs::peakDerivative()
{
    QFETCH(int, which);
    QFETCH(double, x);
    const double p[3] = {3.0, 10.0, 0.8};
    // Height and width enter as squares, so the sign of q[0] or q[2] does not change the curve.
    auto f = [](const double *q, double x) {
        return q[0] * q[0] * std::exp(-q[2] * q[2] * (x - q[1]) * (x - q[1]));
    };
    const double h = 1e-6;
    double up[3] = {p[0], p[1], p[2]}, dn[3] = {p[0], p[1], p[2]};
    up[which] += h;
    dn[which] -= h;
    // Central difference, whose error shrinks with the square of h. For which = 0 at x = 8.7 both
    // sides give about 2 * 3 * exp(-1.0816) = 2.034.
    const double numeric = (f(up, x) - f(dn, x)) / (2 * h);
    QVERIFY(std::fabs(PeakDerivative(p, which, x) - numeric) < 1e-6);
    // An index outside 0 to 2 gives 0 and is not an error.
    QCOMPARE(PeakDerivative(p, 3, x), 0.0);
    QCOMPARE(PeakDerivative(p, -1, x), 0.0);
}

void TestGs::fitsPeakOnBackground()
{
    // a = 5, c = 10, b = 0.7 on 0.3 x + 2
    std::vector<double> x, y;
    // 81 points from 0 to 20 without noise, so the generating values are the exact solution; 25 is
    // 5 squared and 0.49 is 0.7 squared.
    for (int i = 0; i <= 80; i++) {
        const double xi = i * 0.25;
        x.push_back(xi);
        y.push_back(25 * std::exp(-0.49 * (xi - 10) * (xi - 10)) + 0.3 * xi + 2);
    }
    Gs gs(1);
    gs.withBackground = true;
    // Three parameters for the peak plus slope and offset. The array given to fit() needs this
    // many elements.
    QCOMPARE(gs.paramCount(), 5);
    QSignalSpy spy(&gs, &Gs::nowStat);
    double params[5] = {4.5, 9.7, 0.6, 0.1, 1.0};
    QVERIFY(gs.fit(int(x.size()), x.data(), y.data(), params, 200, 0.5, 1e-9, 1e-12));
    QVERIFY(std::fabs(params[0] - 5) < 1e-3);
    QVERIFY(std::fabs(params[1] - 10) < 1e-3);
    // The width is compared by magnitude, since -0.7 describes the same peak.
    QVERIFY(std::fabs(std::fabs(params[2]) - 0.7) < 1e-3);
    QVERIFY(std::fabs(params[3] - 0.3) < 1e-3);
    QVERIFY(std::fabs(params[4] - 2) < 1e-3);
    // parameter order a, c, b, slope, offset; the fields follow the result
    QCOMPARE(gs.peaks[0], params[0]);
    QCOMPARE(gs.peaks[1], params[1]);
    QCOMPARE(gs.peaks[2], params[2]);
    QCOMPARE(gs.bgSlope, params[3]);
    QCOMPARE(gs.bgOffset, params[4]);
    QVERIFY(gs.status.startsWith("in Loop Stat : "));
    QVERIFY(spy.count() >= 1);
    QCOMPARE(spy.last().at(0).toString(), gs.status);
}

void TestGs::fitsTwoPeaks()
{
    std::vector<double> x, y;
    for (int i = 0; i < 200; i++) {
        const double xi = i * 0.1;
        x.push_back(xi);
        y.push_back(16 * std::exp(-1.0 * (xi - 7) * (xi - 7))
                    + 9 * std::exp(-2.25 * (xi - 12) * (xi - 12)));
    }
    Gs gs(2);
    // Three values per peak, one peak after the other. The starts lie close to the solutions 4, 7,
    // 1 and 3, 12, 1.5, so each peak keeps its place in the array.
    double params[6] = {3.6, 7.2, 0.9, 2.8, 11.8, 1.3};
    QVERIFY(gs.fit(int(x.size()), x.data(), y.data(), params, 100, 0.5, 1e-9, 1e-12));
    QVERIFY(std::fabs(params[0] - 4) < 1e-3);
    QVERIFY(std::fabs(params[1] - 7) < 1e-3);
    QVERIFY(std::fabs(std::fabs(params[2]) - 1) < 1e-3);
    QVERIFY(std::fabs(params[3] - 3) < 1e-3);
    QVERIFY(std::fabs(params[4] - 12) < 1e-3);
    QVERIFY(std::fabs(std::fabs(params[5]) - 1.5) < 1e-3);
}

void TestGs::iterationCount_data()
{
    QTest::addColumn<int>("maxIter");
    QTest::addColumn<int>("lastIt");
    // The last iteration is the larger of maxIter + 1 and 3: a limit of 2 gives 3, a limit of 3
    // gives 4, and a limit of 0 still gives 3.
    QTest::newRow("40") << 40 << 41;
    QTest::newRow("0") << 0 << 3;
    QTest::newRow("2") << 2 << 3;
    QTest::newRow("3") << 3 << 4;
}

// With thresholds that never stop it, the fit runs up to maxIter + 1 and at
// least to iteration 3.
void TestGs::iterationCount()
{
    QFETCH(int, maxIter);
    QFETCH(int, lastIt);
    std::vector<double> x, y;
    for (int i = 0; i < 60; i++) {
        x.push_back(i);
        // The i % 5 term adds 0 to 4 in a pattern that a single peak cannot follow, so some misfit
        // is left over and thresholds of 0 are not met.
        y.push_back(100 * std::exp(-0.04 * (i - 30) * (i - 30)) + (i % 5));
    }
    Gs gs(1);
    QSignalSpy spy(&gs, &Gs::nowStat);
    double params[3] = {9, 29, 0.25};
    QVERIFY(gs.fit(int(x.size()), x.data(), y.data(), params, maxIter, 0.5, 0, 0));
    // A limit of 40 ends at iteration 41 and gives 39 signals; a limit of 0 ends at 3 and gives
    // one.
    QCOMPARE(spy.count(), lastIt - 2); // one status from iteration 3 on
    QVERIFY2(gs.status.startsWith(QString("in Loop Stat : %1 ").arg(lastIt)),
             qPrintable(gs.status));
    QVERIFY(gs.status.endsWith(" 1"));
}

void TestGs::noPositivePoints()
{
    // points with y <= 0 count in the equations but not in G, which is then 1
    const double x[5] = {0, 1, 2, 3, 4};
    const double y[5] = {-1, -2, 0, -1, -3};
    // No peaks at all: with the background on, the parameters are just slope and offset.
    Gs gs(0);
    gs.withBackground = true;
    double params[2] = {0, 0};
    QVERIFY(gs.fit(5, x, y, params, 40, 0.5, 0.1, 0.001));
    // The thresholds stand in parentheses. G = 1 stays above 0.1, yet the run ends at iteration 3,
    // far below the limit of 40, because the values held against 0.001 are 0.
    QCOMPARE(gs.status, QString("in Loop Stat : 3 1(0.1) 0 0 0(0.001) 0"));
}

void TestGs::perfectFit()
{
    // R exactly 0 gives G = 1 / S
    const double x[5] = {0, 1, 2, 3, 4};
    const double y[5] = {1, 3, 5, 7, 9};
    Gs gs(0);
    gs.withBackground = true;
    // The start values are already the exact line y = 2x + 1, so the fit has nothing to correct.
    double params[2] = {2, 1};
    QVERIFY(gs.fit(5, x, y, params, 40, 0.5, 0.01, 0.001));
    // The y values add up to 25, and 1 / 25 = 0.04.
    QCOMPARE(gs.status, QString("in Loop Stat : 3 0.04(0.01) 0 0 0(0.001) 0"));
    QCOMPARE(params[0], 2.0);
    QCOMPARE(params[1], 1.0);
}

void TestGs::failures_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("badX");
    QTest::addColumn<double>("badY");
    QTest::addColumn<QString>("err");
    QTest::newRow("no points") << 0 << 1.0 << 1.0 << "Err R2";
    // A NaN in x already spoils M. A NaN in y alone gets past that check and is reported for V.
    QTest::newRow("x not a number") << 5 << nan << 1.0 << "Err in M";
    QTest::newRow("y not a number") << 5 << 1.0 << nan << "Err in V";
}

// A failure in the first iteration: false, the start values back and the
// error text on stdout.
void TestGs::failures()
{
    QFETCH(int, n);
    QFETCH(double, badX);
    QFETCH(double, badY);
    QFETCH(QString, err);
    double x[5] = {8, 9, 10, 11, 12};
    double y[5] = {1, 5, 9, 5, 1};
    x[2] = badX;
    y[2] = badY;
    Gs gs(1);
    QSignalSpy spy(&gs, &Gs::nowStat);
    double params[3] = {3, 10, 0.5};
    StdoutCapture cap;
    QVERIFY(!gs.fit(n, x, y, params, 40, 0.5, 0.1, 0.001));
    const QByteArray out = cap.text();
    // The number is the iteration that failed, counted from 0; failureAfterSteps() gets 1 because
    // its first iteration still succeeds.
    QCOMPARE(gs.status, QString("Fitting Error : 0"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("Fitting Error : 0"));
    QCOMPARE(params[0], 3.0);
    QCOMPARE(params[1], 10.0);
    QCOMPARE(params[2], 0.5);
    // The object's fields must go back to the start values too, not just the caller's array.
    QCOMPARE(gs.peaks[1], 10.0);
    QVERIFY2(out.startsWith("Catch an err " + err.toLatin1() + "\n# Err Params = \n# "),
             out.constData());
    QVERIFY2(out.endsWith("# Recover Params = \n# 3 10 0.5 \n# \n"), out.constData());
}

void TestGs::failureAfterSteps()
{
    // a step so large that the parameters overflow: the next iteration
    // fails and the values before the last applied step come back
    std::vector<double> x, y;
    for (int i = 0; i < 40; i++) {
        x.push_back(i * 0.5);
        y.push_back(25 * std::exp(-0.25 * (i * 0.5 - 10) * (i * 0.5 - 10)));
    }
    Gs gs(1);
    // Away from the solution 5, 10, 0.5, so that the first iteration has a real correction for the
    // huge factor to blow up.
    double params[3] = {4, 9, 0.4};
    StdoutCapture cap;
    QVERIFY(!gs.fit(int(x.size()), x.data(), y.data(), params, 40, 1e308, 0.1, 0.001));
    const QByteArray out = cap.text();
    QCOMPARE(gs.status, QString("Fitting Error : 1"));
    QCOMPARE(params[0], 4.0);
    QCOMPARE(params[1], 9.0);
    QCOMPARE(params[2], 0.4);
    // Just the prefix is compared, so the test does not depend on which check catches the overflow
    // first.
    QVERIFY2(out.startsWith("Catch an err "), out.constData());
}

QTEST_GUILESS_MAIN(TestGs)
#include "tst_gs.moc"
