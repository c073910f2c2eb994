// The x-y view and the user: drags, zoom in either direction, the wheel
// around the mouse, the select buttons, double clicks, the extremes and a
// peak fit on a synthetic peak.
#include "views/XYView.h"

#include "support/ViewEvents.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A Gaussian of height 50 at x = 7 on the line 10 + 0.5 x, in slot 0.
std::unique_ptr<XYView> peakView(double step = 0.1)
{
    auto v = std::make_unique<XYView>();
    v->resize(600, 400);
    // The small margin keeps the sample at 14 although repeated adding of step rounds; with the
    // default step that makes 141 points.
    for (double t = 0; t <= 14 + 1e-9; t += step)
        v->NewPoint(0, t, 10 + 0.5 * t + 50 * std::exp(-std::pow((t - 7) / 1.2, 2)));
    // Has to come before the grab, because a view that isn't ready draws nothing.
    v->dataReady = true;
    v->grab(); // lays out the plot
    return v;
}

} // namespace

class TestXYInteraction : public QObject
{
    Q_OBJECT

private slots:
    void dragMovesTheLines();
    void automaticScaleIgnoresDragZoomWheel();
    void zoomInEitherDirection();
    void wheelKeepsThePointUnderTheMouse();
    void buttons();
    void doubleClickPicksAPoint();
    void extremes_data();
    void extremes();
    void peakFit();
    void peakFitWithEqualFirstX();
};

void TestXYInteraction::dragMovesTheLines()
{
    auto v = peakView();
    v->autoScale = false;
    // Taken before the drag, which moves the range: the data width of one screen pixel, used to
    // turn the 50 pixels dragged into x units.
    const double x0 = v->cc.rx0, perPixel = (v->cc.rx1 - v->cc.rx0) / (v->cc.sx1 - v->cc.sx0);
    QTest::mousePress(v.get(), Qt::LeftButton, {}, QPoint(300, 200));
    moveMouse(v.get(), QPoint(350, 180), Qt::LeftButton);
    // The picture follows the mouse: dragging right by 50 pixels gives a positive xShift, and the
    // left end of the range falls by the same amount.
    QVERIFY(std::abs(v->xShift - 50 * perPixel) < 1e-9);
    QVERIFY(std::abs(v->cc.rx0 - (x0 - 50 * perPixel)) < 1e-9);
    // Screen y grows downwards, so going from 200 up to 180 is a positive offset for the line.
    QVERIFY(v->lineOffset[0] > 0);
    QTest::mouseRelease(v.get(), Qt::LeftButton, {}, QPoint(350, 180));
    // The two directions are settled differently on release: nothing is left over in x, while each
    // line's y offset is remembered as the start of the next drag.
    QCOMPARE(v->xShiftDone, 0.0);
    QCOMPARE(v->yShiftDone[0], v->lineOffset[0]);
    // "A. Scale" on puts every line back.
    const QPoint aScale(10 + v->btnSize / 2, v->height() - 5 - v->btnSize / 2);
    // The point is the middle of the first button, which begins 10 pixels from the left edge and
    // ends 5 above the bottom.
    QTest::mouseClick(v.get(), Qt::LeftButton, {}, aScale);
    QVERIFY(v->autoScale);
    QCOMPARE(v->lineOffset[0], 0.0);
    QCOMPARE(v->yShiftDone[0], 0.0);
    QCOMPARE(v->xShift, 0.0);
}

void TestXYInteraction::automaticScaleIgnoresDragZoomWheel()
{
    auto v = peakView();
    // peakView leaves autoScale on, so these values must survive the drag, the zoom and the wheel
    // turn that follow.
    const double x0 = v->cc.rx0, x1 = v->cc.rx1, lo = v->lineLo[0], hi = v->lineHi[0];
    QTest::mousePress(v.get(), Qt::LeftButton, {}, QPoint(300, 200));
    moveMouse(v.get(), QPoint(350, 180), Qt::LeftButton);
    QTest::mouseRelease(v.get(), Qt::LeftButton, {}, QPoint(350, 180));
    QTest::mousePress(v.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(200, 100));
    QTest::mouseRelease(v.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(400, 300));
    turnWheel(v.get(), 120, QPointF(300, 200));
    QCOMPARE(v->cc.rx0, x0);
    QCOMPARE(v->cc.rx1, x1);
    QCOMPARE(v->lineLo[0], lo);
    QCOMPARE(v->lineHi[0], hi);
    QCOMPARE(v->lineOffset[0], 0.0);
    QVERIFY(!v->zoomDrag);
}

void TestXYInteraction::zoomInEitherDirection()
{
    // Both rounds zoom to the same rectangle; the second one swaps the corners and so drags up and
    // to the left.
    QList<double> ranges[2];
    for (int k = 0; k < 2; k++) {
        auto v = peakView();
        v->autoScale = false;
        QPoint a(200, 100), b(450, 300);
        if (k == 1)
            std::swap(a, b);
        // Shift at the press makes the drag a zoom, and zoomDrag holds from there until the
        // release.
        QTest::mousePress(v.get(), Qt::LeftButton, Qt::ShiftModifier, a);
        QVERIFY(v->zoomDrag);
        QTest::mouseRelease(v.get(), Qt::LeftButton, Qt::ShiftModifier, b);
        QVERIFY(!v->zoomDrag);
        QVERIFY(v->cc.rx0 < v->cc.rx1 && v->lineLo[0] < v->lineHi[0]);
        ranges[k] = {v->cc.rx0, v->cc.rx1, v->lineLo[0], v->lineHi[0], v->cc.dx0, v->cc.dx1};
    }
    QCOMPARE(ranges[1], ranges[0]);
    // Entry 4 is dx0 and entry 0 is rx0.
    QCOMPARE(ranges[0][4], ranges[0][0]); // the zoom is the new default
}

void TestXYInteraction::wheelKeepsThePointUnderTheMouse()
{
    auto v = peakView();
    v->autoScale = false;
    const QPointF at(250, 150);
    const double xm = v->cc.ScreenToRealX(at.x());
    // The y mapping in cc serves one line at a time, so the line's own range has to be set before
    // any screen y is converted. The loop repeats this because each wheel turn changes lineLo and
    // lineHi.
    v->cc.SetRealY(v->lineLo[0], v->lineHi[0]);
    const double ym = v->cc.ScreenToRealY(at.y());
    const double w = v->cc.rx1 - v->cc.rx0, h = v->lineHi[0] - v->lineLo[0];
    for (const int delta : {120, -120, 120, 120}) {
        turnWheel(v.get(), delta, at);
        // The tolerance is scaled by the first width, so it doesn't depend on the units of the
        // data.
        QVERIFY(std::abs(v->cc.ScreenToRealX(at.x()) - xm) < 1e-9 * w);
        v->cc.SetRealY(v->lineLo[0], v->lineHi[0]);
        QVERIFY(std::abs(v->cc.ScreenToRealY(at.y()) - ym) < 1e-9 * h);
    }
    // The second turn undoes the first, and the other two each leave 0.9 of the range: 0.9 * 0.9 =
    // 0.81 of the first width.
    QVERIFY(std::abs((v->cc.rx1 - v->cc.rx0) - 0.81 * w) < 1e-9 * w);
    QCOMPARE(v->cc.dx0, v->cc.rx0);
}

void TestXYInteraction::buttons()
{
    auto v = peakView();
    v->relAvailable = true;
    QSignalSpy rel(v.get(), &XYView::changedDispRel);
    const int y = v->height() - 5 - v->btnSize / 2;
    // Gives the middle of button k, counted from 0 at the left; btnPitch is the distance from one
    // button to the next.
    auto at = [&v, y](int k) { return QPoint(10 + k * v->btnPitch + v->btnSize / 2, y); };
    QTest::mouseClick(v.get(), Qt::LeftButton, {}, at(1));
    QCOMPARE(rel.count(), 1);
    QCOMPARE(rel.at(0).at(0).toBool(), true);
    QTest::mouseClick(v.get(), Qt::LeftButton, {}, at(2));
    QVERIFY(v->groupScale);
    QTest::mouseClick(v.get(), Qt::LeftButton, {}, at(3));
    QTest::mouseClick(v.get(), Qt::LeftButton, {}, at(4));
    QTest::mouseClick(v.get(), Qt::LeftButton, {}, at(5)); // also when not drawn
    QVERIFY(v->diff1 && v->diff2 && v->showXANES);
    // Without relAvailable the same click must not emit anything, so the count stays at 1.
    v->relAvailable = false;
    QTest::mouseClick(v.get(), Qt::LeftButton, {}, at(1));
    QCOMPARE(rel.count(), 1);
}

void TestXYInteraction::doubleClickPicksAPoint()
{
    auto v = peakView();
    QSignalSpy picked(v.get(), &XYView::SelectAPoint);
    QTest::mouseDClick(v.get(), Qt::LeftButton, {}, QPoint(300, 200));
    QCOMPARE(picked.count(), 1);
    // The signal carries the x under the mouse itself, not the x of the nearest sample.
    QVERIFY(std::abs(picked.at(0).at(0).toDouble() - v->cc.ScreenToRealX(300)) < 1e-9);
}

void TestXYInteraction::extremes_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("max");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // left and right go into scaleLine[0] and scaleLine[1]. Slot 0 reaches 9 at both x 2 and x 3,
    // and the first of them counts.
    QTest::newRow("{0, 1}: slot 0's highest") << 0 << 1 << true << true << 2.0 << 9.0;
    QTest::newRow("{0, 1}: slot 0's lowest, the first") << 0 << 1 << false << true << 1.0 << 1.0;
    QTest::newRow("{0, 0}: slot 1's") << 0 << 0 << true << true << 3.0 << 40.0;
    QTest::newRow("{1, 0}: slot 1's") << 1 << 0 << false << true << 1.0 << 5.0;
    // The values of -7 are what the test starts px and py with, so this row shows that they are
    // left alone when no line qualifies.
    QTest::newRow("{1, 1}: none") << 1 << 1 << true << false << -7.0 << -7.0;
}

void TestXYInteraction::extremes()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(bool, max);
    QFETCH(bool, found);
    QFETCH(double, x);
    QFETCH(double, y);
    XYView v;
    const double s0[][2] = {{1, 1}, {2, 9}, {3, 9}, {4, 1}};
    const double s1[][2] = {{1, 5}, {2, 30}, {3, 40}, {4, 6}};
    for (const auto &p : s0)
        v.NewPoint(0, p[0], p[1]);
    for (const auto &p : s1)
        v.NewPoint(1, p[0], p[1]);
    v.scaleLine[0] = left;
    v.scaleLine[1] = right;
    double px = -7, py = -7, w = 0;
    QCOMPARE(v.GetMaxMinPoint(px, py, w, max), found);
    // w starts at 0 and comes back as 1 in every row, also in the one where no point is found.
    QCOMPARE(w, 1.0);
    QCOMPARE(px, x);
    QCOMPARE(py, y);
}

// The centre found, the curve added as a line of its own, the view then
// scaled as one group.
void TestXYInteraction::peakFit()
{
    auto v = peakView();
    const int lines = v->maxLine;
    double px = 0, py = 0;
    QVERIFY(v->FitPeak(px, py, true, 200, 1.0, 1e-10, 1e-12));
    // The sloping background moves the highest point of the sum to about 7.007, which the
    // tolerance of 0.01 still covers.
    QVERIFY2(std::abs(px - 7) < 0.01, qPrintable(QString::number(px)));
    // Background plus peak at x = 7: 10 + 0.5 * 7 + 50 = 63.5.
    QVERIFY2(std::abs(py - (10 + 3.5 + 50)) < 0.5, qPrintable(QString::number(py)));
    QCOMPARE(v->maxLine, lines + 1);
    // maxLine is now the number of the added curve, so this counts the curve's samples and not the
    // data.
    QVERIFY(v->points[v->maxLine] > 100);
    QVERIFY(v->groupScale);
    // Both scale lines on the right: nothing to fit.
    v->scaleLine[0] = v->scaleLine[1] = 1;
    QVERIFY(!v->FitPeak(px, py, true, 200, 1.0, 1e-10, 1e-12));
}

// The first two x values equal: the curve is still sampled, and ends.
void TestXYInteraction::peakFitWithEqualFirstX()
{
    auto v = std::make_unique<XYView>();
    // The loop below starts at 0 as well, so the first two points share one x. A sampling step
    // taken from their distance would be zero and would never reach the end of the range.
    v->NewPoint(0, 0, 10);
    for (double t = 0; t <= 14 + 1e-9; t += 0.2)
        v->NewPoint(0, t, 10 + 0.5 * t + 50 * std::exp(-std::pow((t - 7) / 1.2, 2)));
    double px = 0, py = 0;
    v->FitPeak(px, py, true, 200, 1.0, 1e-10, 1e-12);
    // What the fit returns is left open here; the test asks for an end to the sampling with a
    // modest number of points.
    QVERIFY(v->points[v->maxLine] < 1000);
}

QTEST_MAIN(TestXYInteraction)
#include "tst_xyinteraction.moc"
