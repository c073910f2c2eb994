// The x-y view: its point storage and line slots, its drawing and the
// current-X marker.
#include "units/AUnit0.h"
#include "views/LineColor.h"
#include "views/LineColors.h"
#include "views/XYView.h"

#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
// Serves as the conversion given to SetXUnit, chosen so that a converted value can't be mistaken
// for the raw one.
double doubled(double v)
{
    return 2 * v;
}

// Draws straight into an image of the given size, whatever the widget's own size is. It also lays
// out v.cc, which tests use afterwards to turn data values into pixels.
QImage render(XYView &v, int w = 400, int h = 300)
{
    QImage img(w, h, QImage::Format_RGB32);
    // An unusual colour, so that pixels the view did not paint can be told from its white
    // background.
    img.fill(QColor(1, 2, 3));
    QPainter p(&img);
    v.Draw(&p, w, h);
    return img;
}

void moveMouse(XYView &v, int x, int y)
{
    // No button is held, so this is a hover and not a drag. sendEvent returns after the view has
    // handled the event, and the view needn't be shown.
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&v, &e);
}
} // namespace

class TestXYView : public QObject
{
    Q_OBJECT

private slots:
    void freshView();
    void lineNumbersAndFullSlots();
    void thinningOfGroups();
    void longSeriesKeepsGroupsApart();
    void progressRepaintKeepsTheLines();
    void reviseChooseAndClear();
    void storageFollowsThePoints();
    void nothingDrawnBeforeReady();
    void turningPointLeavesAGap();
    void ranges_data();
    void ranges();
    void unknownScaleType();
    void hoverPicksTheScaleLine();
    void oneScaleASide_data();
    void oneScaleASide();
    void saveImageSize();
    void movedToNewX_data();
    void movedToNewX();
    void currentXFollowsAUnit();
    void axesOncePerScale();
    void shots();
};

void TestXYView::freshView()
{
    XYView v;
    QCOMPARE(v.GetPoints(0), 0);
    QCOMPARE(v.GetPoints(1), -1);
    QCOMPARE(v.GetX(0, 0), 0.0);
    QCOMPARE(v.LineSlot(5), 5);
    QVERIFY(v.autoScale && !v.dataReady && v.markPeak && !v.markMax);
    QCOMPARE(v.objectName(), QString("XView"));
    QVERIFY(v.hasMouseTracking());
    QCOMPARE(v.colors->entries.size(), 45);
    // The main window's colours are used when given.
    LineColors shared;
    // shared is declared first and so outlives the view, which keeps a pointer to it without
    // owning it.
    XYView w(false, &shared);
    QCOMPARE(w.colors, &shared);
    QVERIFY(!w.ownColors);
}

void TestXYView::lineNumbersAndFullSlots()
{
    XYView v;
    // A line beyond the slots keeps its own group's slot.
    v.NewPoint(5000, 1, 2);
    // maxLine counts in the caller's line numbers and not in slots, so it may lie far above
    // MaxSlots.
    QCOMPARE(v.maxLine, 5000);
    QCOMPARE(v.GetPoints(5000), 1);
    QCOMPARE(v.GetY(5000, 0), 2.0);
    QVERIFY(v.LineSlot(5000) < XYView::MaxSlots);
    v.NewPoint(5003, 1, 3);
    // With three lines to a group, 5000 and 5003 have the same place in neighbouring groups, and
    // these must not share a slot.
    QVERIFY(v.LineSlot(5003) != v.LineSlot(5000));
    QCOMPARE(v.GetPoints(5000), 1);
    v.Clear();
    for (int i = 0; i < 39999; i++)
        v.NewPoint(3, i, i);
    // This many points fill a slot; the next one is dropped without any change to the count or the
    // extent.
    QCOMPARE(v.GetPoints(3), 39999);
    v.NewPoint(3, 1e6, 5);
    QCOMPARE(v.GetPoints(3), 39999);
    QCOMPARE(v.maxX, 39998.0); // a dropped point leaves the extent
    QCOMPARE(v.GetX(3, 39998), 39998.0);
    // Reading past the last point gives 0.
    QCOMPARE(v.GetX(3, 39999), 0.0);
}

void TestXYView::thinningOfGroups()
{
    XYView v;
    // Three lines to a group make 100 groups, each line with two points whose values tell which
    // line they came from.
    for (int line = 0; line < 300; line++) {
        v.NewPoint(line, line, 10 * line);
        v.NewPoint(line, line + 0.5, 10 * line + 1);
        v.lineName[v.LineSlot(line)] = QString("L%1").arg(line);
    }
    // While everything fits, a line's slot is simply its number.
    QCOMPARE(v.LineSlot(31), 31);
    v.NewPoint(300, 300, 3000);
    QCOMPARE(v.divSlot, 10);
    QCOMPARE(v.divKeep, 10);
    QCOMPARE(v.maxGroup, 100);
    QCOMPARE(v.LineSlot(300), 30);
    QCOMPARE(v.LineSlot(31), 4);
    QCOMPARE(v.LineSlot(303), 33);
    // Group 10 now lives in slot group 1: points, names and counts moved.
    QCOMPARE(v.points[4], 2);
    QCOMPARE(v.x[4][0], 31.0);
    QCOMPARE(v.y[4][1], 311.0);
    QCOMPARE(v.lineName[4], QString("L31"));
    QCOMPARE(v.GetX(31, 1), 31.5);
    // Group 90 went to slot group 9; its old slots are empty.
    QCOMPARE(v.x[27][0], 270.0);
    QCOMPARE(v.points[270], 0);
    // Slot 30 held group 10's first line, now group 100's.
    QCOMPARE(v.points[30], 1);
    QCOMPARE(v.x[30][0], 300.0);
    // Group 101 is appended to what slot group 11 held.
    v.NewPoint(303, 303, 0);
    QCOMPARE(v.points[33], 3);
    QCOMPARE(v.x[33][2], 303.0);
}

// Sweeps beyond what the slots hold once piled into the last slot.
void TestXYView::longSeriesKeepsGroupsApart()
{
    XYView v;
    v.linesPerGroup = 7;
    for (int g = 0; g < 2000; g++) {
        v.NewPoint(g * 7, g, g);
        v.NewPoint(g * 7 + 6, g, -g);
        QVERIFY(v.LineSlot(g * 7 + 6) < XYView::MaxSlots);
        // Just neighbouring groups are compared, because groups far apart may come to share a
        // slot.
        if (g > 0)
            QVERIFY2(v.LineSlot(g * 7) != v.LineSlot((g - 1) * 7), qPrintable(QString::number(g)));
    }
    // The slot may also hold points of earlier groups, so this group's own value is looked up as
    // the last one.
    QCOMPARE(v.GetY(1999 * 7 + 6, v.GetPoints(1999 * 7 + 6) - 1), -1999.0);
}

// A repaint for the sweep progress shows the bar over the lines as drawn
// before; a point that came with it is drawn all the same.
void TestXYView::progressRepaintKeepsTheLines()
{
    XYView v;
    v.dataReady = true;
    v.resize(400, 300);
    for (int i = 0; i < 50; i++) {
        v.NewPoint(0, i, std::sin(i / 5.0));
        v.NewPoint(1, i, i);
    }
    const QImage plain = v.grab().toImage();
    // From here on a repaint may reuse the lines drawn for the first picture and add the bar on
    // top.
    v.setProgress(0.3);
    const QImage bar = v.grab().toImage();
    QVERIFY(bar != plain);
    v.setProgress(0.6);
    // x = 60 lies outside the 0 to 49 drawn so far, so the range changes as well and the kept
    // lines can't serve for this repaint.
    v.NewPoint(0, 60, 5);
    const QImage withPoint = v.grab().toImage();
    v.ChooseAG(0, true); // drawn anew
    QCOMPARE(v.grab().toImage(), withPoint);
    v.progressShown = false;
    v.ChooseAG(0, true);
    QVERIFY(v.grab().toImage() != withPoint);
}

void TestXYView::reviseChooseAndClear()
{
    XYView v;
    v.title = "t";
    v.NewPoint(0, 1, 1);
    v.NewPoint(4, 2, 2);
    v.ReviseY(4, 0, 9);
    QCOMPARE(v.GetY(4, 0), 9.0);
    v.ReviseY(4, 1, 9); // no such point
    v.ReviseY(5, 0, 9); // above the highest line
    QCOMPARE(v.GetPoints(4), 1);

    v.ChooseAG(4, false);
    QVERIFY(!v.lineShown[4]);
    v.markMax = true;
    v.groupMode = true;
    v.Clear();
    QCOMPARE(v.GetPoints(0), 0);
    QCOMPARE(v.maxLine, 0);
    // markPeak is on in a fresh view, so Clear is not a return to the starting state. The title
    // and the extent stay as they were.
    QVERIFY(!v.groupMode && !v.markMax && !v.markPeak);
    QCOMPARE(v.title, QString("t"));
    QCOMPARE(v.minX, 1.0); // the extent is the callers'
    v.NewPoint(0, 5, 5);
    QCOMPARE(v.LineSlot(0), 0);
    QCOMPARE(v.GetX(0, 0), 5.0);
}

// Storage is taken by a slot's first point and given back by Clear.
void TestXYView::storageFollowsThePoints()
{
    XYView v;
    QCOMPARE(v.storageBytes(), size_t(0));
    for (int line = 0; line < 30; line++)
        for (int i = 0; i < 2000; i++)
            v.NewPoint(line, i, line);
    // A point takes at least two doubles, 16 bytes, so 60000 points need 960000 bytes.
    QVERIFY(v.storageBytes() >= 30 * 2000 * 16);
    // The upper limit shows that storage grows with the points: 30 slots reserved for 39999 points
    // each would take about 19 million bytes.
    QVERIFY2(v.storageBytes() < 4 * 1024 * 1024, qPrintable(QString::number(v.storageBytes())));
    v.Clear();
    QCOMPARE(v.storageBytes(), size_t(0));
}

void TestXYView::nothingDrawnBeforeReady()
{
    // dataReady stays false here, so the points alone must not cause any painting, not even of the
    // background.
    XYView v;
    v.NewPoint(0, 0, 0);
    v.NewPoint(0, 1, 1);
    const QImage img = render(v);
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            QCOMPARE(img.pixelColor(x, y), QColor(1, 2, 3));
}

// A scan forward at y 0 and back at y 1: the two sweeps are not joined.
void TestXYView::turningPointLeavesAGap()
{
    XYView v;
    v.dataReady = true;
    for (int i = 0; i <= 10; i++)
        v.NewPoint(0, i, 0);
    for (int i = 0; i < 10; i++)
        v.NewPoint(0, 9.5 - i, 1);
    const QImage img = render(v);
    v.SetYScaleOfLine(0);
    auto at = [&](double x, double y) {
        return QPoint(int(v.cc.RealToScreenX(x)), int(v.cc.RealToScreenY(y)));
    };
    const QColor black(0, 0, 0);
    QCOMPARE(img.pixelColor(at(5, 0)), black);
    // x = 5.25 lies between the backward samples at 5.5 and 4.5, so the points within that sweep
    // are still joined.
    QCOMPARE(img.pixelColor(at(5.25, 1)), black);
    // Halfway between the last forward point (10, 0) and the first backward point (9.5, 1), where
    // a joining stroke would pass. The block of 5 by 5 pixels around it allows for rounding.
    const QPoint mid = at(9.75, 0.5);
    for (int dx = -2; dx <= 2; dx++)
        for (int dy = -2; dy <= 2; dy++)
            QCOMPARE(img.pixelColor(mid + QPoint(dx, dy)), QColor(Qt::white));
}

void TestXYView::ranges_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("XANES window") << "xanes";
    QTest::newRow("line without points") << "empty";
    QTest::newRow("flat line") << "flat";
    QTest::newRow("upper band") << "band";
    QTest::newRow("one x") << "onex";
}

void TestXYView::ranges()
{
    QFETCH(QString, kind);
    XYView v;
    v.dataReady = true;
    if (kind == "xanes") {
        v.NewPoint(0, 6.9, 1);
        v.NewPoint(0, 8.0, 2);
        // Both flags are needed for the window: the energy must be known and the window asked for.
        v.e0Valid = v.showXANES = true;
        v.e0 = 7.112;
        render(v);
        // The window runs from 0.04 below e0 to 0.05 above it: 7.112 - 0.04 = 7.072 and 7.112 +
        // 0.05 = 7.162, well inside the data.
        QVERIFY(std::fabs(v.cc.rx0 - 7.072) < 1e-12);
        QVERIFY(std::fabs(v.cc.rx1 - 7.162) < 1e-12);
        QCOMPARE(v.cc.dx0, v.cc.rx0);
    } else if (kind == "empty") {
        v.CalcLineScale(0, 0);
        // Without points there is no extent to scale by, so both axes fall back to 0 to 1.
        QCOMPARE(v.lineLo[0], 0.0);
        QCOMPARE(v.lineHi[0], 1.0);
        render(v);
        QCOMPARE(v.cc.rx0, 0.0);
        QCOMPARE(v.cc.rx1, 1.0);
    } else if (kind == "flat") {
        v.NewPoint(0, 1, 3);
        v.NewPoint(0, 2, 3);
        v.CalcLineScale(0, 0);
        // Equal values have a span of zero, which can't be mapped to pixels, so the range must
        // open on both sides of 3.
        QVERIFY(v.lineLo[0] < 3 && v.lineHi[0] > 3);
        QVERIFY(std::isfinite(v.lineLo[0]) && std::isfinite(v.lineHi[0]));
        render(v);
    } else if (kind == "band") {
        v.NewPoint(0, 1, 1);
        v.NewPoint(0, 2, 3);
        v.CalcLineScale(0, 1);
        // The values 1 to 3 span 2. The lower end lies five spans below them, 1 - 10 = -9, and the
        // upper end one span above, 3 + 2 = 5, which puts the line near the top.
        QCOMPARE(v.lineLo[0], -9.0);
        QCOMPARE(v.lineHi[0], 5.0);
    } else {
        v.NewPoint(0, 2, 1);
        v.NewPoint(0, 2, 3);
        render(v);
        QVERIFY(v.cc.rx0 < 2 && v.cc.rx1 > 2);
    }
}

void TestXYView::unknownScaleType()
{
    QTemporaryDir dir;
    // The debug file is written to the current folder, so the test works in a temporary one and
    // goes back at the end.
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        XYView v(true);
        v.NewPoint(0, 1, 1);
        v.NewPoint(0, 2, 2);
        // Values no scaling of these points would give, so they reveal whether the unknown type 5
        // touched the range.
        v.lineLo[0] = -7;
        v.lineHi[0] = 7;
        v.CalcLineScale(0, 5);
        QCOMPARE(v.lineLo[0], -7.0);
        QCOMPARE(v.lineHi[0], 7.0);
    }
    // Opened after the block above has destroyed the view, which had the file in use.
    QFile f(dir.filePath("XYViewDbg.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.contains("Unknown scale type"));
    QVERIFY(text.contains("XYV 12-999"));
    QDir::setCurrent(old);
}

void TestXYView::hoverPicksTheScaleLine()
{
    XYView v;
    v.dataReady = true;
    for (int i = 0; i <= 10; i++) {
        v.NewPoint(0, i, 0);
        v.NewPoint(1, i, 100 + i);
        v.NewPoint(2, i, -i);
    }
    v.scaleSide[1] = 1;
    v.lineName[2] = "I1";
    v.resize(400, 300);
    // The first drawing lays out the plot; without it the pixel position computed below would have
    // no meaning.
    render(v);
    QCOMPARE(v.scaleLine[0], 0);
    v.SetYScaleOfLine(2);
    const int px = int(v.cc.RealToScreenX(5.5)), py = int(v.cc.RealToScreenY(-5.5)) + 3;
    moveMouse(v, px, py);
    render(v);
    QCOMPARE(v.scaleLine[0], 2);
    QCOMPARE(v.scaleLine[1], 1);
    // The legend value: the point that starts the segment under the mouse.
    QCOMPARE(v.cursorY[2], -5.0);
}

void TestXYView::oneScaleASide_data()
{
    QTest::addColumn<int>("side0");
    QTest::addColumn<int>("side1");
    QTest::addColumn<int>("points1");
    QTest::addColumn<int>("shown0");
    // A value of -1 means that this scale prints no labels.
    QTest::addColumn<int>("shown1");
    QTest::newRow("left and right") << 0 << 1 << 5 << 0 << 1;
    // With both lines on one side the first scale line wins, on the left as on the right.
    QTest::newRow("both left") << 0 << 0 << 5 << 0 << -1;
    QTest::newRow("both right") << 1 << 1 << 5 << 0 << -1;
    QTest::newRow("second line empty") << 0 << 1 << 0 << 0 << -1;
}

// Two scale lines on one side print one set of labels; an empty line none.
void TestXYView::oneScaleASide()
{
    QFETCH(int, side0);
    QFETCH(int, side1);
    QFETCH(int, points1);
    QFETCH(int, shown0);
    QFETCH(int, shown1);
    auto make = [&](XYView &v, int s1, int n1) {
        v.dataReady = true;
        for (int i = 0; i < 5; i++)
            v.NewPoint(0, i, i);
        for (int i = 0; i < n1; i++)
            v.NewPoint(1, i, 1000 + 7 * i);
        v.scaleSide[0] = side0;
        v.scaleSide[1] = s1;
        v.resize(400, 300);
    };
    XYView v;
    make(v, side1, points1);
    const QImage got = render(v);
    int shown[2];
    // Reports for each of the two scales which line's labels are printed.
    v.scaleLinesShown(shown);
    QCOMPARE(shown[0], shown0);
    QCOMPARE(shown[1], shown1);
    // The first line's margin looks as it does with the second line empty.
    XYView alone;
    make(alone, side1, 0);
    const QImage want = render(alone);
    // The strip is 400 * 0.1 - 1 = 39 pixels wide and ends just before the plot, so the lines
    // themselves don't enter the comparison.
    const int mx = int(400 * 0.1) - 1;
    const QRect margin = side0 == 0 ? QRect(0, 40, mx, 220) : QRect(400 - mx, 40, mx, 220);
    if (shown1 < 0 || side1 != side0)
        QCOMPARE(got.copy(margin), want.copy(margin));
}

void TestXYView::saveImageSize()
{
    QTemporaryDir dir;
    XYView v;
    // A wide, low widget, so the square image below shows that its size is not taken from the
    // widget.
    v.resize(900, 100);
    v.dataReady = true;
    v.NewPoint(0, 0, 0);
    v.NewPoint(0, 1, 1);
    v.NewPoint(1, 0, 1);
    v.NewPoint(1, 1, 0);
    QVERIFY(v.SaveImage(dir.filePath("a.png"), 1));
    // The line number given to SaveImage becomes the left scale line and stays so afterwards.
    QCOMPARE(v.scaleLine[0], 1);
    QCOMPARE(QImage(dir.filePath("a.png")).size(), QSize(512, 512));
    QVERIFY(!v.SaveImage(dir.filePath("no/dir/a.png"), 0));
}

void TestXYView::movedToNewX_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("ix");
    // The points are at x 0, 1, 2 and 3, so the midpoints are 0.5, 1.5 and 2.5, and the index is
    // that of the nearest point: 0.4 gives 0, 1.6 gives 2 and 2.7 gives 3.
    QTest::newRow("left of the first midpoint") << 0.4 << 0;
    QTest::newRow("between") << 1.6 << 2;
    QTest::newRow("right of the last midpoint") << 2.7 << 3;
}

void TestXYView::movedToNewX()
{
    QFETCH(double, x);
    QFETCH(int, ix);
    XYView v;
    v.dataReady = true;
    for (int i = 0; i < 4; i++)
        v.NewPoint(0, i, i * i);
    render(v);
    QSignalSpy spy(&v, &XYView::MovedToNewX);
    moveMouse(v, int(std::round(v.cc.RealToScreenX(x))), 100);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toInt(), ix);
    // The second argument is the x of the mouse and not of the chosen point. Rounding to a whole
    // pixel shifts it a little, hence the tolerance.
    QVERIFY(std::fabs(spy[0][1].toDouble() - x) < 0.05);
    // No signal without points in slot 0.
    XYView empty;
    QSignalSpy none(&empty, &XYView::MovedToNewX);
    moveMouse(empty, 10, 10);
    QCOMPARE(none.count(), 0);
}

void TestXYView::currentXFollowsAUnit()
{
    // Declared before the view, so that they outlive its connections to them.
    AUnit0 mono, other;
    XYView v;
    v.SetXUnit(&mono, doubled);
    emit mono.NewValue("1.5");
    QVERIFY(v.curXValid);
    // The unit sends text, which is read as a number and then converted: "1.5" becomes 2 * 1.5 =
    // 3.
    QCOMPARE(v.curX, 3.0);
    v.AddXTrail();
    v.AddXTrail();
    // The same position twice in a row leaves one mark.
    QCOMPARE(v.xTrail.size(), 1);
    // The same unit and conversion again change nothing.
    v.SetXUnit(&mono, doubled);
    QVERIFY(v.curXValid);
    QCOMPARE(v.xTrail.size(), 1);
    emit mono.NewValue("2");
    QCOMPARE(v.curX, 4.0);
    // Another unit: the marker starts again and the old unit is let go.
    v.SetXUnit(&other, nullptr);
    QVERIFY(!v.curXValid);
    QCOMPARE(v.curX, 0.0);
    QVERIFY(v.xTrail.isEmpty());
    emit mono.NewValue("9");
    // A value from the unit that was let go must not reach the marker any more.
    QVERIFY(!v.curXValid);
    emit other.NewValue("7.25");
    // A null conversion takes the number as it is.
    QCOMPARE(v.curX, 7.25);
    v.ClearXTrail();
    QVERIFY(v.xTrail.isEmpty());
}

// Ticks, scales and names are drawn again only when the scale changes: a
// point inside the range, or a mouse move, reuses them.
void TestXYView::axesOncePerScale()
{
    XYView v;
    v.resize(600, 400);
    v.dataReady = true;
    for (int i = 0; i <= 100; i++)
        v.NewPoint(0, i * 0.1, (i % 10) * 0.1);
    v.show();
    // The window has to be up first, or the layout changes of showing it would add to the count
    // taken below.
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.grab();
    const int drawn = v.axesLayersDrawn;
    QVERIFY(drawn > 0);
    // Inside the range in both directions, x 0 to 10 and y 0 to 0.9, so the scale has no reason to
    // change.
    v.NewPoint(0, 5.05, 0.5);
    v.grab();
    moveMouse(v, 300, 200);
    v.grab();
    QCOMPARE(v.axesLayersDrawn, drawn);
    v.NewPoint(0, 20, 3);
    v.grab();
    // Both x and y grow with that point, yet the layer is drawn again just once.
    QCOMPARE(v.axesLayersDrawn, drawn + 1);
}

// A picture of a view as a user sees it, with VELMAR_VIEW_SHOTS set.
void TestXYView::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_VIEW_SHOTS");
    if (dir.isEmpty())
        QSKIP("VELMAR_VIEW_SHOTS names no folder");
    XYView v;
    v.resize(900, 600);
    v.dataReady = true;
    v.title = "Cu-foil_001.dat";
    v.xName = "Energy";
    v.xUnit = "keV";
    v.leftName = "mu(E)";
    v.rightName = "I0";
    v.lineName[0] = "I0";
    v.lineName[1] = "mu";
    v.lineName[2] = "I1";
    v.scaleSide[0] = 1;
    v.e0Valid = true;
    v.e0 = 8.979;
    for (int i = 0; i < 400; i++) {
        const double e = 8.8 + i * 0.001;
        // A smooth step from 0 to 1 centred on e0. The ripple in the next line is multiplied by it
        // and so appears above the edge only.
        const double edge = 1 / (1 + std::exp(-(e - 8.979) / 0.002));
        const double mu = 0.3 + 1.2 * edge * (1 + 0.05 * std::sin((e - 8.979) * 300));
        v.NewPoint(0, e, 1.0e5 * (1 - 0.3 * (e - 8.8)));
        v.NewPoint(1, e, mu);
        // The incoming intensity weakened by exp(-mu), so this line falls where mu rises.
        v.NewPoint(2, e, 1.0e5 * std::exp(-mu));
        v.NewPoint(3, e, mu + 0.2);
    }
    v.lineName[3] = "A1";
    v.scaleLine[0] = 1;
    v.scaleLine[1] = 0;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    moveMouse(v, 500, 300);
    QTest::qWait(100);
    QVERIFY(v.grab().save(dir + "/xyview.png"));
    v.progressShown = true;
    v.progressValue = 0.4;
    v.markMax = true;
    v.maxPointX = 8.98;
    v.maxPointY = 1.5;
    v.relAvailable = true;
    // The fields were written directly, which doesn't ask for a repaint by itself.
    v.update();
    QTest::qWait(100);
    QVERIFY(v.grab().save(dir + "/xyview-marks.png"));

    // A one-axis scan as its view draws it: relative pulses, both lines
    // scaled on the left, the second without points yet.
    XYView scan;
    scan.resize(900, 400);
    scan.dataReady = true;
    scan.title = "scan";
    scan.xName = "Position";
    scan.xUnit = "Pulse";
    scan.lineName[0] = "I0";
    scan.lineName[1] = "I1";
    scan.scaleSide[0] = scan.scaleSide[1] = 0;
    scan.scaleLine[0] = 0;
    scan.scaleLine[1] = 1;
    // Positions run from -1000 to 1000 in steps of 20, with the peak of 81000 at 0.
    for (int i = -50; i <= 50; i++)
        scan.NewPoint(0, i * 20, 8.0e4 * std::exp(-i * i / 400.0) + 1.0e3);
    scan.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scan));
    QVERIFY(scan.grab().save(dir + "/xyview-scan.png"));
}

QTEST_MAIN(TestXYView)
#include "tst_xyview.moc"
