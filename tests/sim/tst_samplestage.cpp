// The simulated sample under the beam: amounts at places, and what a
// detector sees over an interval while the stage stands or moves.
#include "SampleStage.h"

#include <QtTest>

#include <cmath>

class TestSampleStage : public QObject
{
    Q_OBJECT

private slots:
    void amounts_data();
    void amounts();
    void alongTheTrajectory_data();
    void alongTheTrajectory();
    void stoppedOnTheWay();
};

void TestSampleStage::amounts_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("spot");
    QTest::addColumn<double>("second");
    QTest::newRow("origin") << 0.0 << 0.0 << 0.0 << 1.0 << 0.0;
    QTest::newRow("left of the origin") << -0.001 << 0.0 << 0.0 << 0.9999972 << 1.0;
    QTest::newRow("far") << 3.0 << 3.0 << 0.0 << 0.1 << 0.0;
    QTest::newRow("next square") << 0.6 << 0.1 << 0.0 << 0.1 + 0.9 * std::exp(-0.37 / 0.32) << 1.0;
    QTest::newRow("layer 1") << 0.0 << 0.0 << 1.0 << 0.5 << 0.0;
}

void TestSampleStage::amounts()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(double, spot);
    QFETCH(double, second);
    QVERIFY(std::fabs(SampleStage::spotAt(x, y, z) - spot) < 1e-6);
    QCOMPARE(SampleStage::secondAt(x, y, z), second);
}

// A move of x across the square's edge at y = 0: the second element is
// under the beam for the time spent at x < 0, and the spot's share is the
// mean of the Gaussian along the path. Times far from now: the moves are
// laid down as if made then.
void TestSampleStage::alongTheTrajectory_data()
{
    QTest::addColumn<double>("from"); // mm
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("t0"); // s after the move began
    QTest::addColumn<double>("t1");
    QTest::addColumn<double>("second"); // seconds of the second element
    // 1000 pulses per second at 0.001 mm a pulse: 1 mm/s.
    QTest::newRow("whole move") << -0.25 << 0.25 << 0.0 << 0.5 << 0.25;
    QTest::newRow("first half") << -0.25 << 0.25 << 0.0 << 0.25 << 0.25;
    QTest::newRow("second half") << -0.25 << 0.25 << 0.25 << 0.5 << 0.0;
    QTest::newRow("past the end") << -0.25 << 0.25 << 0.4 << 1.4 << 0.0;
    QTest::newRow("back") << 0.25 << -0.25 << 0.0 << 1.0 << 0.75;
}

void TestSampleStage::alongTheTrajectory()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, t0);
    QFETCH(double, t1);
    QFETCH(double, second);
    SampleStage st;
    st.setAxes({"pm.1", "pm.2"});
    st.setRest("pm.1", 0.001, from / 0.001);
    st.setRest("pm.2", 0.001, 0);
    const double start = st.now();
    st.moveStarted("pm.1", 0.001, from / 0.001, to / 0.001, 1000);
    const double got = st.integrate(start + t0, start + t1, [](double, double b) { return b; });
    QVERIFY2(std::fabs(got - second) < 1e-3, qPrintable(QString::number(got)));
    // The spot's share against a fine sum along the same path.
    double expect = 0;
    const int n = 20000;
    for (int i = 0; i < n; i++) {
        const double t = t0 + (t1 - t0) * (i + 0.5) / n;
        const double dur = std::fabs(to - from);
        const double x = t >= dur ? to : from + (to > from ? 1 : -1) * t;
        expect += (t1 - t0) / n * SampleStage::spotAt(x, 0, 0);
    }
    QVERIFY(std::fabs(st.integrate(start + t0, start + t1, [](double a, double) { return a; }) - expect) < 1e-4);
}

// A move stopped half way rests where it stopped.
void TestSampleStage::stoppedOnTheWay()
{
    SampleStage st;
    st.setTimeScale(1000); // a simulated second a real millisecond
    st.setAxes({"pm.1", "pm.2"});
    st.setRest("pm.2", 0.001, 0);
    st.moveStarted("pm.1", 0.001, -1000, 1000, 10); // 200 simulated seconds
    QTest::qWait(20);
    st.moveEnded("pm.1", -500);
    const double t = st.now();
    QCOMPARE(st.positionAt(0, t + 100), -0.5);
    QVERIFY(std::fabs(st.integrate(t, t + 10, [](double, double b) { return b; }) - 10) < 1e-9);
}

QTEST_MAIN(TestSampleStage)
#include "tst_samplestage.moc"
