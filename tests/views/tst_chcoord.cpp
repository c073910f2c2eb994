// Plot coordinates and the mouse record shared by every graph.
#include "views/ChCoord.h"
#include "views/MouseC.h"

#include <QMouseEvent>
#include <QtTest>

#include <cmath>

// Sets a screen rectangle and a real range on a ChCoord and checks the conversions between them,
// the limits, the restored default range and the steps of the axis marks. The conversion rows name
// the operation as text, and conversions() picks the call by that name. The last test feeds a
// MouseC a press, a move and a release in that order, because it checks what each event keeps from
// the one before.
class TestChCoord : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void reversedRangeIsClamped();
    void defaultRangeSurvivesZoom();
    void scaleStep_data();
    void scaleStep();
    void yRangeStep();
    void mouseRecord();
};

void TestChCoord::conversions_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<double>("arg");
    QTest::addColumn<double>("expected");
    // Screen (10,20)-(110,220), real (0,0)-(1,1).
    QTest::newRow("x middle") << "RealToScreenX" << 0.5 << 60.0;
    // Screen y grows downwards and real y upwards, so real 0 lies at row 220 and real 1 at row 20.
    QTest::newRow("y bottom") << "RealToScreenY" << 0.0 << 220.0;
    QTest::newRow("y top") << "RealToScreenY" << 1.0 << 20.0;
    QTest::newRow("screen y bottom") << "ScreenToRealY" << 220.0 << 0.0;
    QTest::newRow("screen x") << "ScreenToRealX" << 35.0 << 0.25;
    QTest::newRow("dy positive") << "RealToScreenDY" << 0.5 << 100.0;
    // The DX0 and DY0 forms take a screen position and give its distance from the left or bottom
    // edge: (60 - 10) / 100 is 0.5 and (220 - 170) / 200 is 0.25.
    QTest::newRow("dx0 from left") << "ScreenToRealDX0" << 60.0 << 0.5;
    QTest::newRow("dy0 from bottom") << "ScreenToRealDY0" << 170.0 << 0.25;
    QTest::newRow("x limited") << "ScreenToRealXLimited" << 500.0 << 1.0;
    QTest::newRow("y limited") << "ScreenToRealYLimited" << 500.0 << 0.0;
    QTest::newRow("scaled y") << "ScaledToScreenY" << 5.0 << 120.0; // 5 in 0..10
}

void TestChCoord::conversions()
{
    QFETCH(QString, op);
    QFETCH(double, arg);
    QFETCH(double, expected);
    ChCoord cc;
    cc.SetScreenCoord(10, 20, 110, 220);
    cc.SetRealCoord(0, 0, 1, 1);
    double got = 0;
    if (op == "RealToScreenX")
        got = cc.RealToScreenX(arg);
    else if (op == "RealToScreenY")
        got = cc.RealToScreenY(arg);
    else if (op == "ScreenToRealY")
        got = cc.ScreenToRealY(arg);
    else if (op == "ScreenToRealX")
        got = cc.ScreenToRealX(arg);
    else if (op == "RealToScreenDY")
        got = cc.RealToScreenDY(arg);
    else if (op == "ScreenToRealDX0")
        got = cc.ScreenToRealDX0(arg);
    else if (op == "ScreenToRealDY0")
        got = cc.ScreenToRealDY0(arg);
    else if (op == "ScreenToRealXLimited")
        got = cc.ScreenToRealXLimited(arg);
    else if (op == "ScreenToRealYLimited")
        got = cc.ScreenToRealYLimited(arg);
    else if (op == "ScaledToScreenY")
        got = cc.ScaledToScreenY(arg, 0, 10);
    QCOMPARE(got, expected);
}

void TestChCoord::reversedRangeIsClamped()
{
    ChCoord cc;
    cc.SetScreenCoord(0, 0, 100, 100);
    // The left edge holds the larger value, so the limits cannot be taken as minimum and maximum
    // in the order given: screen -50 stops at 5 and 150 at 1.
    cc.SetRealX(5, 1);
    QCOMPARE(cc.RealToScreenX(5), 0.0);
    QCOMPARE(cc.ScreenToRealXLimited(-50), 5.0);
    QCOMPARE(cc.ScreenToRealXLimited(150), 1.0);
}

void TestChCoord::defaultRangeSurvivesZoom()
{
    ChCoord cc;
    cc.SetScreenCoord(0, 0, 100, 100);
    cc.SetDefaultRealCoord(1, 2, 3, 4);
    // This plays the zoom. Neither it nor the conversions after it may disturb the stored default
    // that RestoreRealCoord puts back.
    cc.SetRealCoord(7, 7, 8, 8);
    cc.ScreenToRealX(40);
    cc.RealToScreenY(7.5);
    cc.RestoreRealCoord();
    QCOMPARE(cc.rx0, 1.0);
    QCOMPARE(cc.ry0, 2.0);
    QCOMPARE(cc.rx1, 3.0);
    QCOMPARE(cc.ry1, 4.0);
    QCOMPARE(cc.dx0, 1.0);
}

void TestChCoord::scaleStep_data()
{
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("first");
    QTest::newRow("empty range") << 10.0 << 7.0 << 7.0 << 1.0 << 7.0;
    QTest::newRow("ends reversed") << 10.0 << 1.0 << 0.0 << 0.1 << 0.1;
    // Here e is the range divided by n. A tie goes to the smaller step: 2.5 still gives 1 while 3
    // gives 5, and 7.5 still gives 5 while 8 gives 10.
    QTest::newRow("e=3 gives 5") << 10.0 << 0.0 << 30.0 << 5.0 << 5.0;
    QTest::newRow("e=8 gives 10") << 1.0 << 0.0 << 8.0 << 10.0 << 10.0;
    QTest::newRow("e=2.5 gives 1") << 1.0 << 0.0 << 2.5 << 1.0 << 1.0;
    QTest::newRow("e=7.5 gives 5") << 1.0 << 0.0 << 7.5 << 5.0 << 5.0;
    // The first mark fits lo / step + 1 cut towards zero, times the step: -3.7 + 1 is -2.7 and
    // gives -2, and -0.5 + 1 gives 0.
    QTest::newRow("negative lo") << 1.0 << -3.7 << -1.7 << 1.0 << -2.0;
    QTest::newRow("negative half") << 1.0 << -0.5 << 1.5 << 1.0 << 0.0;
    // A range that is no finite number ends in one step of 1.
    QTest::newRow("infinite") << 10.0 << 0.0 << qInf() << 1.0 << 0.0;
}

void TestChCoord::scaleStep()
{
    QFETCH(double, n);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, step);
    QFETCH(double, first);
    ChCoord cc;
    // No row expects -99, so an output that is never set shows up.
    double f = -99, s = -99;
    const double r = cc.CalcScaleStep(n, a, b, f, s);
    QCOMPARE(r, s);
    // The tolerance is absolute because QCOMPARE on doubles is relative and would accept nothing
    // but an exact 0 where 0 is expected.
    QVERIFY2(std::fabs(s - step) < 1e-12, qPrintable(QString::number(s)));
    QVERIFY2(std::fabs(f - first) < 1e-12, qPrintable(QString::number(f)));
}

void TestChCoord::yRangeStep()
{
    ChCoord cc;
    double lo, hi, step;
    // An empty range has no height to divide, so 0 to 1 with a step of 1 takes its place.
    cc.SetRealY(3, 3);
    cc.RealYRangeStep(lo, hi, step, 5);
    QCOMPARE(lo, 0.0);
    QCOMPARE(hi, 1.0);
    QCOMPARE(step, 1.0);
    // Reversed ends come back in order. The step is plainly 10 / 5 = 2, whereas CalcScaleStep
    // would round 2 down to 1.
    cc.SetRealY(10, 0);
    cc.RealYRangeStep(lo, hi, step, 5);
    QCOMPARE(lo, 0.0);
    QCOMPARE(hi, 10.0);
    QCOMPARE(step, 2.0);
}

void TestChCoord::mouseRecord()
{
    MouseC m;
    QCOMPARE(m.pressed, false);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10.7, 20.2), QPointF(10.7, 20.2),
                      Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    m.Pressed(&press);
    // The press position and the pressed flag must outlast this move, while the modifiers follow
    // the latest event, so Shift is gone afterwards.
    QMouseEvent move(QEvent::MouseMove, QPointF(-3.9, 40.9), QPointF(-3.9, 40.9), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    m.Moved(&move);
    QVERIFY(m.pressed);
    QCOMPARE(m.px, 10);
    QCOMPARE(m.py, 20);
    QCOMPARE(m.mx, -3); // towards zero
    QCOMPARE(m.my, 40);
    QCOMPARE(m.modifiers, Qt::KeyboardModifiers(Qt::NoModifier));
    QMouseEvent rel(QEvent::MouseButtonRelease, QPointF(5, 6), QPointF(5, 6), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
    m.Released(&rel);
    QVERIFY(!m.pressed);
    QCOMPARE(m.rx, 5);
    QCOMPARE(m.button, Qt::LeftButton);
}

QTEST_GUILESS_MAIN(TestChCoord)
#include "tst_chcoord.moc"
