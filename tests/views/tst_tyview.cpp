// The time-series view: its ring of samples, the automatic and logarithmic
// ranges, the time labels, drags, the scale buttons, the wheel and the
// line nearest the cursor.
#include "core/Constants.h"
#include "views/TYView.h"

#include "support/ViewEvents.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A shown view with n lines and samples every 100 ms for `seconds`.
std::unique_ptr<TYView> viewWith(int n, int seconds, const std::function<double(int, int)> &f)
{
    // Handed over by pointer, as a QWidget can be neither copied nor moved.
    auto v = std::make_unique<TYView>();
    v->resize(800, 500);
    v->SetLines(n);
    for (int i = 0; i < n; i++)
        v->SetLName(i, QString("L%1").arg(i));
    // The end is included: 60 seconds give 601 samples, with times from 0 to 60000 ms.
    for (int t = 0; t <= seconds * 1000; t += 100) {
        // The array has room for the largest number of lines; the first n entries are filled, and
        // NewPoint() is told n.
        double vals[TYView::MaxLines];
        for (int i = 0; i < n; i++)
            vals[i] = f(i, t);
        v->NewPoint(t, vals, n);
    }
    v->drawOn = true;
    v->grab(); // lays the plot out
    return v;
}

} // namespace

// Checks the view through its public state. The ring and range tests feed a bare view, and the
// label test needs just a static function. The mouse, wheel and button tests start from
// viewWith(), whose first painting sets up the ranges, the button sizes and the converter cc that
// they use to turn pixels into times and values. Where a test changes the mode or the ranges, it
// calls grab() again before relying on them.
class TestTYView : public QObject
{
    Q_OBJECT

private slots:
    void ringOfSamples();
    void automaticRanges_data();
    void automaticRanges();
    void timeLabels_data();
    void timeLabels();
    void dragsInAutomaticMode();
    void scaleButtons();
    void wheel();
    void shiftDragZooms();
    void nearestLineIsActive();
    void shot();
};

void TestTYView::ringOfSamples()
{
    auto v = std::make_unique<TYView>();
    double x = 1;
    // NewPoint() returns the number of samples held, which grows by one per call until the ring is
    // full. The last of these calls fills the final slot, and writeIndex wraps to 0.
    for (int i = 0; i < TYView::RingSize; i++)
        QCOMPARE(v->NewPoint(i, &x, 1), std::min(i + 1, TYView::RingSize));
    QCOMPARE(v->writeIndex, 0);
    x = 7;
    // One sample more replaces the oldest, in slot 0: the count stays at RingSize and writeIndex
    // moves on to 1.
    QCOMPARE(v->NewPoint(999999, &x, 1), TYView::RingSize);
    QCOMPARE(v->times[0], 999999);
    QCOMPARE(v->value(0, 0), 7.0);
    QCOMPARE(v->writeIndex, 1);
    v->timeShift = 5;
    // Clearing empties the ring but leaves the user's shift in time alone.
    v->ClearData();
    QCOMPARE(v->sampleCount, 0);
    QCOMPARE(v->writeIndex, 0);
    QCOMPARE(v->timeShift, 5);
}

void TestTYView::automaticRanges_data()
{
    QTest::addColumn<QList<double>>("samples"); // one per second
    QTest::addColumn<bool>("log");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    // The newest sample lies outside the strict window.
    QTest::newRow("one sample: upside down") << QList<double> {5} << false << 1.1e300 << -1.1e300;
    // Equal samples have no height to take a margin from, yet the range must not be empty: 0.05 is
    // left on either side of 3.
    QTest::newRow("flat") << QList<double> {3, 3, 3, 3} << false << 2.95 << 3.05;
    // The 100 is the newest sample and is left out. The others span 1 to 3, and 5 % of that
    // height, 0.1, is added at each end: 0.9 to 3.1.
    QTest::newRow("newest not counted") << QList<double> {1, 2, 3, 100} << false << 0.9 << 3.1;
    // The range is in powers of ten. 100 and 1000 count as 2 and 3, and -10 counts as 1, which is
    // the logarithm of its magnitude. The newest sample is left out again, so 1 to 3 widens to 0.9
    // to 3.1.
    QTest::newRow("logarithmic") << QList<double> {-10, 100, 1000, 1} << true << 0.9 << 3.1;
}

void TestTYView::automaticRanges()
{
    QFETCH(QList<double>, samples);
    QFETCH(bool, log);
    QFETCH(double, min);
    QFETCH(double, max);
    auto v = std::make_unique<TYView>();
    v->SetLines(1);
    v->logScale = log;
    for (int i = 0; i < samples.size(); i++)
        v->NewPoint(1000 * i, &samples[i], 1);
    // Called directly, so the ranges are computed without painting the view.
    v->CalcScales();
    // The tolerance is absolute up to a magnitude of 1 and relative above it, so that one check
    // serves both 0.9 and 1.1e300.
    QVERIFY2(std::abs(v->lineMin[0] - min) <= 1e-9 * std::max(1.0, std::abs(min)),
             qPrintable(QString::number(v->lineMin[0])));
    QVERIFY2(std::abs(v->lineMax[0] - max) <= 1e-9 * std::max(1.0, std::abs(max)),
             qPrintable(QString::number(v->lineMax[0])));
}

void TestTYView::timeLabels_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QList<double>>("labels");
    QTest::newRow("10 s/div") << 0 << 0 << QList<double> {60, 50, 40, 30, 20, 10, 0};
    QTest::newRow("60 s/div, in minutes") << 2 << 0 << QList<double> {6, 5, 4, 3, 2, 1, 0};
    // The shift is added to the age of each division: the left edge lies 60 s back, and with 20 s
    // of shift its label reads 80.
    QTest::newRow("10 s/div, 20 s in the past") << 0 << 20000
                                                << QList<double> {80, 70, 60, 50, 40, 30, 20};
}

void TestTYView::timeLabels()
{
    QFETCH(int, scale);
    QFETCH(int, shift);
    QFETCH(QList<double>, labels);
    const double div = 1000.0 * TimeScales[scale].secPerDiv;
    QList<double> got;
    // Seven marks bound six divisions, from the oldest time at the left edge to zero at the right.
    // With 10 s per division the first lies at -60000 ms.
    for (int k = 0; k <= 6; k++)
        got << TYView::TimeLabel(shift, -6 * div + k * div, 0, scale);
    QCOMPARE(got, labels);
    QCOMPARE(TimeScales[2].unit, QString("[m]"));
}

// Right shows older data; let go after a drag to the left, it snaps back.
void TestTYView::dragsInAutomaticMode()
{
    auto v = viewWith(2, 120, [](int i, int t) { return i + std::sin(t / 5000.0); });
    // The time covered by one pixel, taken before the drag. Moving 100 pixels to the right must
    // shift by 100 times this, give or take two pixels for rounding.
    const double perPixel = v->cc.ScreenToRealX(1) - v->cc.ScreenToRealX(0);
    QTest::mousePress(v.get(), Qt::LeftButton, {}, QPoint(300, 200));
    moveMouse(v.get(), QPoint(400, 200), Qt::LeftButton);
    QVERIFY(std::abs(v->timeShift - 100 * perPixel) < 2 * perPixel);
    QTest::mouseRelease(v.get(), Qt::LeftButton, {}, QPoint(400, 200));
    const int shifted = v->timeShift;
    QVERIFY(shifted > 0);
    // Letting go stores the shift in timeShiftAcc, from which the next drag continues.
    QCOMPARE(v->timeShiftAcc, shifted);
    QTest::mousePress(v.get(), Qt::LeftButton, {}, QPoint(400, 200));
    // This drag goes 300 pixels left from a stored shift of 100 to the right, a net 200 pixels
    // beyond the newest data, so the shift is negative until the button is released.
    moveMouse(v.get(), QPoint(100, 200), Qt::LeftButton);
    QVERIFY(v->timeShift < 0);
    QTest::mouseRelease(v.get(), Qt::LeftButton, {}, QPoint(100, 200));
    QCOMPARE(v->timeShift, 0);
    QCOMPARE(v->timeShiftAcc, 0);
}

void TestTYView::scaleButtons()
{
    auto v = viewWith(2, 60, [](int i, int t) { return i + t / 1000.0; });
    // The middle of the first button, which sits 10 pixels from the left and 5 from the bottom.
    // buttonSize can be used here because viewWith() has painted the view.
    const QPoint aScale(10 + v->buttonSize / 2, v->height() - 5 - v->buttonSize / 2);
    const QPoint lScale(v->buttonPitch + 10 + v->buttonSize / 2, aScale.y());
    const double lo = v->lineMin[1], hi = v->lineMax[1];
    QTest::mouseClick(v.get(), Qt::LeftButton, {}, aScale);
    QVERIFY(!v->autoScale);
    // Off keeps the ranges; a drag now moves the lines too.
    v->grab();
    QCOMPARE(v->lineMin[1], lo);
    QCOMPARE(v->lineMax[1], hi);
    QTest::mousePress(v.get(), Qt::LeftButton, {}, QPoint(300, 200));
    // Right and up by 50 pixels each: screen y falls from 200 to 150, which must give a positive
    // yShift.
    moveMouse(v.get(), QPoint(350, 150), Qt::LeftButton);
    QTest::mouseRelease(v.get(), Qt::LeftButton, {}, QPoint(350, 150));
    QVERIFY(v->timeShift > 0 && v->yShift[1] > 0 && v->yShiftAcc[1] == v->yShift[1]);
    // Back on: every shift is gone.
    QTest::mouseClick(v.get(), Qt::LeftButton, {}, aScale);
    QVERIFY(v->autoScale);
    QCOMPARE(v->timeShift, 0);
    QCOMPARE(v->yShift[1], 0.0);
    QCOMPARE(v->yShiftAcc[1], 0.0);
    QTest::mouseClick(v.get(), Qt::LeftButton, {}, lScale);
    QVERIFY(v->logScale);
}

void TestTYView::wheel()
{
    auto v = viewWith(1, 60, [](int, int t) { return t / 1000.0; });
    QSignalSpy up(v.get(), &TYView::UpScale), down(v.get(), &TYView::DownScale);
    auto turn = [&v](int delta, QPointF at) { turnWheel(v.get(), delta, at); };
    // In automatic mode the wheel leaves the zooming to the owner: the two directions send one
    // UpScale and one DownScale between them.
    turn(120, QPointF(300, 200));
    turn(-120, QPointF(300, 200));
    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 1);

    // Manual: both axes zoom around the mouse, whose time and value stay.
    v->autoScale = false;
    v->grab();
    const QPointF at(300, 200);
    const double t0 = v->cc.ScreenToRealX(at.x());
    v->cc.SetRealY(v->lineMin[0], v->lineMax[0]);
    const double y0 = v->cc.ScreenToRealY(at.y());
    const double width0 = v->cc.rx1 - v->cc.rx0, height0 = v->lineMax[0] - v->lineMin[0];
    turn(120, at);
    // One notch of 120 shrinks both axes to nine tenths of their former width.
    QVERIFY(qFuzzyCompare(v->cc.rx1 - v->cc.rx0, 0.9 * width0));
    QVERIFY(qFuzzyCompare(v->lineMax[0] - v->lineMin[0], 0.9 * height0));
    QVERIFY(std::abs(v->cc.ScreenToRealX(at.x()) - t0) < 1e-6 * width0);
    v->cc.SetRealY(v->lineMin[0], v->lineMax[0]);
    QVERIFY(std::abs(v->cc.ScreenToRealY(at.y()) - y0) < 1e-9 * height0);
    // Still the two signals from before: a turn in manual mode zooms in the view itself and sends
    // none.
    QCOMPARE(up.count() + down.count(), 2);
}

// A Shift-drag in manual mode zooms to the box, in either direction.
void TestTYView::shiftDragZooms()
{
    for (const bool backwards : {false, true}) {
        auto v = viewWith(1, 60, [](int, int t) { return t / 1000.0; });
        v->autoScale = false;
        v->grab();
        QPoint a(200, 150), b(500, 350);
        if (backwards)
            std::swap(a, b);
        // The corners are converted before the press, since the zoom replaces the very ranges used
        // for converting.
        const double xa = v->cc.ScreenToRealX(a.x()), xb = v->cc.ScreenToRealX(b.x());
        v->cc.SetRealY(v->lineMin[0], v->lineMax[0]);
        const double ya = v->cc.ScreenToRealY(a.y()), yb = v->cc.ScreenToRealY(b.y());
        QTest::mousePress(v.get(), Qt::LeftButton, Qt::ShiftModifier, a);
        QVERIFY(v->zoomBox);
        // No move is sent in between: the release position alone gives the second corner.
        QTest::mouseRelease(v.get(), Qt::LeftButton, Qt::ShiftModifier, b);
        QVERIFY(!v->zoomBox);
        // Whichever corner the drag began at, the smaller value must become the lower bound, or
        // the axis would be turned round.
        QCOMPARE(v->cc.rx0, std::min(xa, xb));
        QCOMPARE(v->cc.rx1, std::max(xa, xb));
        QCOMPARE(v->lineMin[0], std::min(ya, yb));
        QCOMPARE(v->lineMax[0], std::max(ya, yb));
    }
}

// Four lines: the one nearest the cursor in height is the active one.
void TestTYView::nearestLineIsActive()
{
    // Constant lines at 0.2, 0.4, 0.6 and 0.8. They get the common range 0 to 1 below, because
    // automatic ranges would centre each flat line in a range of its own and the heights could not
    // be told apart.
    auto v = viewWith(4, 60, [](int i, int) { return 0.2 * (i + 1); });
    v->autoScale = false;
    for (int i = 0; i < 4; i++) {
        v->lineMin[i] = 0;
        v->lineMax[i] = 1;
    }
    v->grab();
    v->cc.SetRealY(0, 1);
    // The height of 0.6 belongs to the third line, so index 2 is expected.
    const int y = int(v->cc.RealToScreenY(0.6));
    moveMouse(v.get(), QPoint(400, y), Qt::NoButton);
    // Painted again with the cursor in place before activeLine is read.
    v->grab();
    QCOMPARE(v->activeLine, 2);
}

void TestTYView::shot()
{
    const QString dir = qEnvironmentVariable("VELMAR_SHOT_DIR");
    if (dir.isEmpty())
        QSKIP("set VELMAR_SHOT_DIR to take the picture");
    auto v = viewWith(3, 90, [](int i, int t) {
        // Each line has its own level and period, and a small sawtooth that climbs from 0 to 60
        // every 700 ms gives it visible steps.
        return (i + 1) * 1000 + 200 * std::sin(t / (4000.0 + 1500 * i)) + (t % 700) * 0.1;
    });
    v->SetLName(0, "I0");
    v->SetLName(1, "I1");
    v->SetLName(2, "A1");
    v->show();
    // The window must be on the screen before the cursor is placed and the picture taken.
    QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    moveMouse(v.get(), QPoint(500, 250), Qt::NoButton);
    v->grab().save(dir + "/tyview.png");
}

QTEST_MAIN(TestTYView)
#include "tst_tyview.moc"
