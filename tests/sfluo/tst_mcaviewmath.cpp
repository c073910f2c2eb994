// The spectrum view's arithmetic apart from painting: layout, zoom and pan,
// ROI and fit-point picking, grids, label spreading and placement, and the
// peak search on crafted derivatives.
#include "sfluo/MCAViewMath.h"

#include <QtTest>

#include <cmath>

using namespace MCAViewMath;

// Checks the pure functions of MCAViewMath with Qt Test, without a widget. Most tests come in
// pairs: a slot ending in _data fills a table, and Qt Test then runs the slot of the same name
// once for each row, where QFETCH reads the columns by name and type. A renamed column therefore
// has to change in both slots. The tests share no members, so their order does not matter.
// Functions that edit their arguments in place are given local copies, which are compared
// afterwards. The moc include at the end of the file is needed because the Q_OBJECT class is
// defined in a .cpp file.
class TestMCAViewMath : public QObject
{
    Q_OBJECT

private slots:
    void tallestBarsPerColumn_data();
    void tallestBarsPerColumn();
    void layoutOf_data();
    void layoutOf();
    void readableLayout_data();
    void readableLayout();
    void wheel_data();
    void wheel();
    void yScaleByWheel_data();
    void yScaleByWheel();
    void panning();
    void roiAnchorAndHover_data();
    void roiAnchorAndHover();
    void fitPoints_data();
    void fitPoints();
    void grids();
    void screenPixels_data();
    void screenPixels();
    void derivativeLabels_data();
    void derivativeLabels();
    void labelPlacement();
    void labelRows();
    void peakLabels_data();
    void peakLabels();
    void peaksAtThirdDerivativeRuns();
    void shoulders();
};

// The margins and the plot must fill the window exactly. For 1000 x 600, PW is 1000 - 160 - 40 =
// 800 and PH is 600 - 30 - 60 = 510, so changing a margin means changing PW or PH in the same row.
void TestMCAViewMath::layoutOf_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<QList<int>>("margins"); // LM TM RM BM PW PH dx
    QTest::addColumn<double>("lineH");
    QTest::newRow("1000 x 600") << 1000 << 600 << QList<int>{160, 30, 40, 60, 800, 510, 16}
                                << 25 / 1.2;
    QTest::newRow("300 wide: no growth") << 300 << 200 << QList<int>{45, 10, 15, 20, 240, 170, 4}
                                         << 8 / 1.2;
    QTest::newRow("just above 50") << 400 << 300 << QList<int>{61, 15, 20, 30, 319, 255, 6}
                                   << 12 / 1.2;
    QTest::newRow("large: the capped margins") << 2000 << 1200
                                               << QList<int>{325, 40, 40, 80, 1635, 1080, 32}
                                               << 54 / 1.2;
}

void TestMCAViewMath::layoutOf()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(QList<int>, margins);
    QFETCH(double, lineH);
    const Layout l = layout(W, H);
    QCOMPARE((QList<int>{l.LM, l.TM, l.RM, l.BM, l.PW, l.PH, l.dx}), margins);
    // B is the plot's bottom edge measured from the top of the window, 30 + 510 = 540 for the 1000
    // x 600 row.
    QCOMPARE(l.B, l.TM + l.PH);
    QCOMPARE(l.lineH, lineH);
}

// The last two columns are the number of table rows asked for and the number of table columns they
// must fold into as the window gets lower.
void TestMCAViewMath::readableLayout_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("docked 1270 x 220") << 1270 << 220 << 16 << 2;
    QTest::newRow("docked, no channel row") << 1270 << 220 << 15 << 2;
    // One column of 16 rows at 11 px needs 176 px, more than the whole height of 150, so the table
    // has to fold.
    QTest::newRow("1270 x 150") << 1270 << 150 << 16 << 3;
    QTest::newRow("1000 x 600: one column, the plain layout") << 1000 << 600 << 16 << 1;
    QTest::newRow("large 2000 x 1200") << 2000 << 1200 << 16 << 1;
}

// With a line height floor of 12 and rows of 11: the "ROI" labels inside
// the view, the energy labels above the buttons, every table row and the
// gauge above the buttons and inside the left margin.
void TestMCAViewMath::readableLayout()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, rows);
    QFETCH(int, columns);
    const double minLine = 12.2, minRow = 11;
    Layout l = layout(W, H, minLine);
    QVERIFY(l.lineH >= minLine);
    QVERIFY(l.TM - l.lineH >= 0);
    // The buttons are taken to be int(lineH) high and to end 5 px above the window's bottom. At
    // 1000 x 600 the line height is 25 / 1.2 = 20.83, cut to 20, so they start at 575.
    const double buttonTop = H - 5 - int(l.lineH);
    // Leaves room under the plot for a line of energy labels. At 1000 x 600 they end at 540 + 25 +
    // 2 = 567, above the buttons at 575.
    QVERIFY(l.B + 1.2 * l.lineH + 2 <= buttonTop);
    QCOMPARE(l.B, l.TM + l.PH);
    const Layout plain = layout(W, H);
    // At this size the natural line height of 20.83 already exceeds the floor of 12.2, so asking
    // for a minimum must leave the plain layout as it was.
    if (W == 1000)
        QCOMPARE((QList<int>{l.LM, l.TM, l.BM, l.PH}),
                 (QList<int>{plain.LM, plain.TM, plain.BM, plain.PH}));
    // Called after layout() because the table has to fit that layout's margin and line height. The
    // checks below allow for l itself being changed by this call: PW is compared again with the
    // margins, and LM with the plain one.
    const TableLayout t = tableLayout(l, W, H, rows, minRow, 130);
    QCOMPARE(t.columns, columns);
    QVERIFY(t.R >= minRow && t.step >= minRow);
    for (int i = 0; i < rows; i++) {
        const QRectF r = t.row(i);
        QVERIFY(r.top() >= 0 && r.bottom() <= buttonTop);
        QVERIFY(r.right() <= l.LM);
        // Equal left edges mean that both rows are in the same column. The first row of a further
        // column starts again higher up, so its distance from the row before says nothing.
        if (i > 0 && t.row(i - 1).left() == r.left())
            QVERIFY(r.top() - t.row(i - 1).top() >= minRow);
    }
    const QRectF g = t.gauge(rows);
    QVERIFY(g.bottom() <= buttonTop);
    // The gauge hangs one step and 15 px below the top of the last row, so it follows the table
    // wherever that ends.
    QCOMPARE(g.top(), t.row(rows - 1).top() + t.step + 15);
    QCOMPARE(l.PW, W - l.LM - l.RM);
    // A single column keeps the plain left margin. Only a folded table may change it, and then its
    // width is held to the 130 passed in.
    if (columns == 1)
        QCOMPARE(l.LM, plain.LM);
    else
        QVERIFY(t.width <= 130);
}

// One step in multiplies the window's width by 0.9 and one step out divides by it. Zooming out
// from 1 to 19 at a quarter keeps 5.5 fixed: the width grows from 18 to 20, giving 0.5 to 20.5,
// and the top is cut to the limit of 20.
void TestMCAViewMath::wheel_data()
{
    QTest::addColumn<double>("eMin");
    QTest::addColumn<double>("eMax");
    QTest::addColumn<double>("frac");
    QTest::addColumn<double>("steps");
    QTest::addColumn<double>("newMin");
    QTest::addColumn<double>("newMax");
    QTest::newRow("in at the middle") << 0.0 << 20.0 << 0.5 << 1.0 << 1.0 << 19.0;
    QTest::newRow("out at a quarter, cut at the top") << 1.0 << 19.0 << 0.25 << -1.0 << 0.5
                                                      << 20.0;
    QTest::newRow("out at the middle, cut at both ends") << 0.0 << 20.0 << 0.5 << -1.0 << 0.0
                                                         << 20.0;
    QTest::newRow("the lower cut leaves the top") << 0.0 << 10.0 << 0.5 << -1.0 << 0.0
                                                  << 10.5555555556;
    QTest::newRow("zooming in is not cut") << 0.0 << 20.0 << 0.0 << 2.0 << 0.0 << 18.0;
}

// Em stays under the mouse: the window scales around it.
void TestMCAViewMath::wheel()
{
    QFETCH(double, eMin);
    QFETCH(double, eMax);
    QFETCH(double, frac);
    QFETCH(double, steps);
    QFETCH(double, newMin);
    QFETCH(double, newMax);
    // Has to be computed before the call, since wheelZoom overwrites eMin and eMax.
    const double Em = eMin + frac * (eMax - eMin);
    wheelZoom(eMin, eMax, Em, frac, steps, 20.0);
    // An absolute tolerance is used because QCOMPARE's is relative: it is of no use around an
    // expected 0, and too strict for 10.5555555556, which is rounded to ten decimals.
    QVERIFY2(std::abs(eMin - newMin) < 1e-9, qPrintable(QString::number(eMin)));
    QVERIFY2(std::abs(eMax - newMax) < 1e-9, qPrintable(QString::number(eMax)));
}

// Each notch up multiplies by 0.9, so three give 0.729. A notch down divides by 0.9 but stops at
// 1: 0.95 / 0.9 would be 1.056.
void TestMCAViewMath::yScaleByWheel_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<int>("ups"); // negative: down
    QTest::addColumn<double>("to");
    QTest::newRow("three up") << 1.0 << 3 << 0.729;
    QTest::newRow("down from 0.95") << 0.95 << -1 << 1.0;
    QTest::newRow("down from 0.5") << 0.5 << -1 << 0.5 / 0.9;
}

void TestMCAViewMath::yScaleByWheel()
{
    QFETCH(double, from);
    QFETCH(int, ups);
    QFETCH(double, to);
    double y = from;
    for (int i = 0; i < std::abs(ups); i++)
        y = wheelYScale(y, ups > 0 ? 1 : -1);
    QVERIFY(std::abs(y - to) < 1e-12);
}

void TestMCAViewMath::panning()
{
    double lo = 2, hi = 12;
    pan(lo, hi, 80, 800); // a tenth of the plot to the right: one keV lower
    QCOMPARE(lo, 1.0);
    QCOMPARE(hi, 11.0);
    // Goes on from the window the first call left, 1 to 11. Forty pixels to the left are a
    // twentieth of 800, so the 10 keV window moves up by 0.5.
    pan(lo, hi, -40, 800);
    QCOMPARE(lo, 1.5);
}

// The anchor is the edge that stays put during a drag. Near one edge it is the opposite edge, and
// hover names the near one. Away from both, the anchor is the mouse position itself and hover is
// -1. The limit is strict: 9 px still grabs the edge, 10 px does not.
void TestMCAViewMath::roiAnchorAndHover_data()
{
    QTest::addColumn<int>("mouse");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("hover");
    // The ROI's edges were pressed at 100 and released at 300.
    QTest::newRow("9 px from the end edge: it moves") << 291 << 100 << 300;
    QTest::newRow("10 px from it: a new ROI") << 290 << 290 << -1;
    QTest::newRow("near the start edge") << 105 << 300 << 100;
    QTest::newRow("far from both") << 200 << 200 << -1;
}

void TestMCAViewMath::roiAnchorAndHover()
{
    QFETCH(int, mouse);
    QFETCH(int, anchor);
    QFETCH(int, hover);
    QCOMPARE(roiAnchor(mouse, 100, 300), anchor);
    QCOMPARE(hoverEdge(mouse, 100, 300), hover);
}

// The expected value is an index into points, or -1 when nothing is near enough and the click
// should add a point. The rows place the limit between 5 and 12 px without fixing it.
void TestMCAViewMath::fitPoints_data()
{
    QTest::addColumn<QList<double>>("points");
    QTest::addColumn<int>("mouse");
    QTest::addColumn<int>("removed");
    // One keV is 100 screen pixels.
    QTest::newRow("none yet: add") << QList<double>{} << 500 << -1;
    QTest::newRow("5 px from a point: remove it") << QList<double>{2.0, 5.0} << 505 << 1;
    QTest::newRow("12 px away: add") << QList<double>{2.0, 5.0} << 512 << -1;
    // The points lie at 497 and 503, both 3 px from the mouse, and the lower index is expected.
    QTest::newRow("the first of two equally near") << QList<double>{4.97, 5.03} << 500 << 0;
}

void TestMCAViewMath::fitPoints()
{
    QFETCH(QList<double>, points);
    QFETCH(int, mouse);
    QFETCH(int, removed);
    // The mouse is passed both as an energy and as a pixel, and the two must agree with the
    // mapping. Nearness is judged in pixels, so the lambda converts each point's energy to the
    // screen.
    QCOMPARE(fitPointToRemove(points, mouse / 100.0, mouse, [](double e) { return e * 100; }),
             removed);
}

void TestMCAViewMath::grids()
{
    QCOMPARE(oddTicks(), (QList<double>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));
    // The lines are at 10, 20 and so on to 90. The top value itself gets none on the linear scale.
    QCOMPARE(countGrid(100, false).size(), 9);
    QCOMPARE(countGrid(100, false).first(), 10.0);
    // An empty window on the log scale: T = 1, lines at log 1 .. log 9 and 1.
    const QList<double> log1 = countGrid(1, true);
    QCOMPARE(log1.size(), 10);
    QCOMPARE(log1.first(), 0.0);
    QCOMPARE(log1.last(), 1.0);
    // On the log scale the argument is already a logarithm. Nine lines for 1 to 9, nine for 10 to
    // 90, then 100, 200 and 300 make 21; log10 of 400 is 2.602 and lies above 2.5.
    QCOMPARE(countGrid(2.5, true).size(), 21); // up to log10 300
    QVERIFY(countGrid(0, false).isEmpty());
}

// Fractions are cut towards zero, so -40.5 gives -40 where rounding down would give -41. Finite
// values are limited before the conversion, because converting a double that does not fit into an
// int is undefined in C++.
void TestMCAViewMath::screenPixels_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("pixel");
    QTest::newRow("a height") << 123.9 << 123;
    QTest::newRow("above the top") << -40.5 << -40;
    QTest::newRow("no number: the fallback") << std::nan("") << 77;
    QTest::newRow("infinite: the fallback") << -HUGE_VAL << 77;
    QTest::newRow("far off") << 1e300 << 1000000;
}

void TestMCAViewMath::screenPixels()
{
    QFETCH(double, y);
    QFETCH(int, pixel);
    QCOMPARE(MCAViewMath::screenPixel(y, 77), pixel);
}

// The first label stays where it is, and the others are moved to 20 px from the neighbour they
// crowd, on the side they already were. With 100, 101, 102 the second goes to 120, and the third
// is then measured from that new place and goes to 140.
void TestMCAViewMath::derivativeLabels_data()
{
    QTest::addColumn<QList<int>>("in");
    QTest::addColumn<QList<int>>("out");
    QTest::newRow("apart") << QList<int>{100, 200, 300} << QList<int>{100, 200, 300};
    QTest::newRow("2nd just below the 1st") << QList<int>{100, 105, 300} << QList<int>{100, 120, 300};
    QTest::newRow("all three together") << QList<int>{100, 101, 102} << QList<int>{100, 120, 140};
    QTest::newRow("3rd near the 2nd only") << QList<int>{100, 150, 160} << QList<int>{100, 150, 170};
    // The third label lies above the second, so it is pushed further up, to 60 - 20 = 40, and not
    // down between the other two.
    QTest::newRow("2nd above, 3rd near it") << QList<int>{100, 60, 55} << QList<int>{100, 60, 40};
}

void TestMCAViewMath::derivativeLabels()
{
    QFETCH(QList<int>, in);
    QFETCH(QList<int>, out);
    int y1 = in[0], y2 = in[1], y3 = in[2];
    spreadDerivativeLabels(y1, y2, y3, 20);
    QCOMPARE((QList<int>{y1, y2, y3}), out);
}

// The first free place right and up; the rectangle itself when nothing is
// free.
void TestMCAViewMath::labelPlacement()
{
    const QList<QRectF> taken = {QRectF(100, 100, 50, 20), QRectF(100, 86, 50, 14)};
    auto overlaps = [&taken](const QRectF &r) {
        for (const QRectF &t : taken)
            if (t.intersects(r))
                return true;
        return false;
    };
    const QRectF label(110, 95, 40, 20);
    const QRectF placed = placeLabel(label, 16, 20, 1000, 600, overlaps);
    QVERIFY(!overlaps(placed));
    QCOMPARE(placed.left(), 110.0);
    // The tops tried are 81, 67 and 53. At 67 the label reaches down to 87 and still touches the
    // second rectangle, which starts at 86; at 53 it ends at 73 and is free.
    QCOMPARE(placed.top(), 95.0 - 42); // three steps of 0.7 lineH up
    QCOMPARE(placeLabel(label, 16, 20, 1000, 600, [](const QRectF &) { return true; }), label);
    // Step sizes of zero and an area smaller than the label: the search must still end, and give
    // back the rectangle it was given.
    QCOMPARE(placeLabel(QRectF(0, 0, 5, 5), 0, 0, 3, 3, [](const QRectF &) { return true; }),
             QRectF(0, 0, 5, 5));
}

// Seventeen labels on top of each other: sixteen rows, then above them.
void TestMCAViewMath::labelRows()
{
    // One entry for each row, recording how far it is taken. takeLabelRow updates it, so every
    // call here depends on the ones before.
    QVector<double> rows(16, 0.0);
    for (int i = 0; i < 16; i++)
        QCOMPARE(takeLabelRow(rows, 100 + i, 152), i);
    // With all sixteen rows occupied at this position the answer is -1, which leaves the placing
    // to the caller.
    QCOMPARE(takeLabelRow(rows, 116, 152), -1);
    // Far enough to the right the first row is free again.
    QCOMPARE(takeLabelRow(rows, 300, 152), 0);
}

// The area follows from height x sqrt(pi / aPix). Here aPix is pi / 100, so the root is 10 and a
// height of 1000 gives 10000. The anchor is a whole number: 1234.7 becomes 1234, and its logarithm
// 3.09 becomes 3.
void TestMCAViewMath::peakLabels_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("aPix");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("linear");
    QTest::addColumn<int>("logarithmic");
    QTest::newRow("area of 10000") << 1000.0 << 0.0314159265 << "2 : 6.403[keV](687)\nW 0.215[keV], A 10000"
                                   << 1000 << 3;
    QTest::newRow("anchored below the height") << 1234.7 << 0.0314159265
                                               << "2 : 6.403[keV](687)\nW 0.215[keV], A 12347" << 1234 << 3;
}

// The label's text and where its leader starts, in both scales.
void TestMCAViewMath::peakLabels()
{
    QFETCH(double, height);
    QFETCH(double, aPix);
    QFETCH(QString, text);
    QFETCH(int, linear);
    QFETCH(int, logarithmic);
    MCAPeak p;
    p.height = height;
    p.aPix = aPix;
    // Energy and width are chosen to tell cutting from rounding: the text must show 6.403 and
    // 0.215, where rounding would give 6.404 and 0.216.
    p.centerKeV = 6.40387;
    p.widthKeV = 0.21569;
    QCOMPARE(peakLabel(2, p, 687), text);
    QCOMPARE(peakAnchorValue(height, false), linear);
    QCOMPARE(peakAnchorValue(height, true), logarithmic);
}

// Third-derivative crossings at 10 (+), 20 (-), 30 (+) and 40 (-): the
// maximum at 20 is found, the one at 40 closes no run and is not.
void TestMCAViewMath::peaksAtThirdDerivativeRuns()
{
    const int n = 60;
    // d4 keeps one sign throughout, so no shoulder can turn up and only the third derivative's
    // crossings count.
    QVector<double> s(n, 100), d2(n, 1), d3(n), d4(n, 1);
    for (int i = 0; i < n; i++)
        d3[i] = (i < 10 || (i >= 20 && i < 30) || i >= 40) ? 1 : -1;
    // A negative second derivative marks a maximum. It is set only at 20 and 40, so the crossings
    // at 10 and 30 can serve only as the ends of a run.
    d2[20] = -1;
    d2[40] = -1;
    s[20] = 200;
    s[40] = 300;
    const QList<MCAPeak> p = searchPeaks(s.data(), d2.data(), d3.data(), d4.data(), n, 0, n - 1,
                                         0.5, [](int j) { return 0.01 * j; });
    // QCOMPARE leaves the test function when it fails, so p[0] is not read from an empty list.
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0].centerPix, 20.0);
    QCOMPARE(p[0].height, 200.0);
    QCOMPARE(p[0].centerKeV, 0.2);
    QCOMPARE(p[0].widthPix, 14.0); // 0.7 x 10 on each side
    // The calibration is 0.01 keV a channel, so 14 channels are 0.14 keV.
    QVERIFY(std::abs(p[0].widthKeV - 0.14) < 1e-12);
    QVERIFY(std::abs(p[0].aPix - FWHMCoefficient / 196) < 1e-12);
    // A window that ends before the run after it closes finds nothing.
    QVERIFY(searchPeaks(s.data(), d2.data(), d3.data(), d4.data(), n, 0, 25, 0.5,
                        [](int j) { return 0.01 * j; })
                .isEmpty());
    // Less prominent than the noise allows.
    QVERIFY(searchPeaks(s.data(), d2.data(), d3.data(), d4.data(), n, 0, n - 1, 20,
                        [](int j) { return 0.01 * j; })
                .isEmpty());
}

// Fourth-derivative crossings at 10, 15, 20 and 30, all with a rising third
// derivative: the one at 15 is too close to 10 and is ignored, and the
// middle of 10, 20, 30 is a shoulder.
void TestMCAViewMath::shoulders()
{
    const int n = 40;
    // d3 is constant and has no crossings, so whatever is found must come from the fourth
    // derivative.
    QVector<double> s(n, 100), d2(n, 1), d3(n, 1), d4(n);
    int sign = 1;
    for (int i = 0; i < n; i++) {
        if (i == 10 || i == 15 || i == 20 || i == 30)
            sign = -sign;
        d4[i] = sign;
    }
    s[20] = 150;
    // Makes the ignored crossing the highest point of all, so that a search which wrongly kept it
    // would show up in the centre.
    s[15] = 400;
    const QList<MCAPeak> p = searchPeaks(s.data(), d2.data(), d3.data(), d4.data(), n, 0, n - 1,
                                         0.5, [](int j) { return 0.01 * j; });
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0].centerPix, 20.0);
    // The full distance between the outer crossings, 30 - 10, without the factor of 0.7 used for
    // ordinary peaks.
    QCOMPARE(p[0].widthPix, 20.0);
    // With no channels at all the result must be an empty list, although the window still names
    // channel 0.
    QVERIFY(searchPeaks(s.data(), d2.data(), d3.data(), d4.data(), 0, 0, 0, 0.5,
                        [](int j) { return 0.01 * j; })
                .isEmpty());
}

// Lets QFETCH and addColumn carry this type. It must stand at global scope and before the first
// use of the type in a test table.
Q_DECLARE_METATYPE(QVector<MCAViewMath::Bar>)

void TestMCAViewMath::tallestBarsPerColumn_data()
{
    using B = MCAViewMath::Bar;
    QTest::addColumn<QVector<B>>("bars");
    QTest::addColumn<QVector<B>>("kept");
    QTest::newRow("four on a column: the tallest (least top)")
        << QVector<B> {{10.1, 300, 3}, {10.3, 120, 3}, {10.6, 250, 3}, {10.9, 200, 3}}
        << QVector<B> {{10.1, 120, 3}};
    QTest::newRow("one a column: all")
        << QVector<B> {{10.5, 300, 3}, {11.5, 120, 3}, {12.5, 250, 3}}
        << QVector<B> {{10.5, 300, 3}, {11.5, 120, 3}, {12.5, 250, 3}};
    // Only neighbouring bars of the same colour are merged. The bars at 20.1 and 20.9 share a
    // column and a colour, but the colour 2 bars between them keep them apart, so both stay and
    // the drawing order is preserved.
    QTest::newRow("into the ROI and out on one column: each colour in its order")
        << QVector<B> {{20.1, 100, 3}, {20.4, 300, 2}, {20.6, 200, 2}, {20.9, 400, 3}, {21.2, 50, 3}}
        << QVector<B> {{20.1, 100, 3}, {20.4, 200, 2}, {20.9, 400, 3}, {21.2, 50, 3}};
    // Columns are found by rounding down: -0.5 and -0.2 are in column -1 and 0.1 is in column 0.
    // Cutting towards zero would merge all three.
    QTest::newRow("left of the plot") << QVector<B> {{-0.5, 10, 3}, {-0.2, 5, 3}, {0.1, 7, 3}}
                                      << QVector<B> {{-0.5, 5, 3}, {0.1, 7, 3}};
    QTest::newRow("none") << QVector<B> {} << QVector<B> {};
}

void TestMCAViewMath::tallestBarsPerColumn()
{
    QFETCH(QVector<MCAViewMath::Bar>, bars);
    QFETCH(QVector<MCAViewMath::Bar>, kept);
    MCAViewMath::tallestPerColumn(bars);
    QCOMPARE(bars.size(), kept.size());
    for (int i = 0; i < bars.size(); i++) {
        // Only the column is compared, so the kept bar may carry the x of any bar it stands for.
        QCOMPARE(std::floor(bars[i].x), std::floor(kept[i].x));
        QCOMPARE(bars[i].top, kept[i].top);
        QCOMPARE(bars[i].color, kept[i].color);
    }
}

// Runs on QCoreApplication, so no display is needed. That is enough because QRectF belongs to
// QtCore; a test that needs fonts or widgets would require another main macro.
QTEST_GUILESS_MAIN(TestMCAViewMath)
#include "tst_mcaviewmath.moc"
