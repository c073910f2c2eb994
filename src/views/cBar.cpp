/*
 * Draws a vertical colour scale and translates values into its colours. SetCBarType fills table,
 * which GetColor looks up and paintEvent draws; both apply invert in the same way, so the bar
 * shows the colours that values get. The range zMin..zMax is mapped linearly onto the indices
 * bottomIndex..topIndex, and dragging a mark changes those indices, not the range. New limits pass
 * through ShowZZ, which keeps them in order and reports them as text. Limit changes and drags emit
 * newScale, which tells listeners that the mapping is different.
 */
#include "views/cBar.h"

#include "views/AxisTicks.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

cBar::cBar(QWidget *parent)
    : QFrame(parent)
{
    setupUi(this);
    ResetCBar();
}

cBar::~cBar()
{
    qDeleteAll(table);
}

// Type 0 has no case of its own and takes the default branch. The value limits, autoScale and
// invert are left as they are.
void cBar::ResetCBar()
{
    aboveColor = QColor(255, 255, 255);
    belowColor = QColor(0, 0, 0);
    markerColor = QColor(150, 255, 150);
    SetCBarType(0);
}

void cBar::SetCBarType(int type)
{
    // The table owns its colours, and qDeleteAll frees them without emptying the list, so clear
    // must follow. Pointers handed out earlier by GetColor end here.
    qDeleteAll(table);
    table.clear();
    // One segment: k = 0 .. 255 of the given component functions.
    auto seg = [this](auto rgb) {
        // Each segment adds 256 entries, so a type has 256, 512 or 768. In the default type entry
        // 300 is k = 44 of the second segment, (255, 44, 0). A segment starts with the colour the
        // one before ended on, so the joins show no jump.
        for (int k = 0; k <= 255; k++) {
            int r, g, b;
            rgb(k, r, g, b);
            table << new QColor(r, g, b);
        }
    };
    using F = void (*)(int, int &, int &, int &);
    auto run = [&seg](std::initializer_list<F> segments) {
        for (F f : segments)
            seg(f);
    };
    switch (type) {
    case 1:
        run({[](int k, int &r, int &g, int &b) { r = 0, g = k, b = 0; },
             [](int k, int &r, int &g, int &b) { r = 0, g = 255, b = k; },
             [](int k, int &r, int &g, int &b) { r = k, g = 255, b = 255; }});
        break;
    case 2:
        run({[](int k, int &r, int &g, int &b) { r = 0, g = 0, b = k; },
             [](int k, int &r, int &g, int &b) { r = k, g = 0, b = 255; },
             [](int k, int &r, int &g, int &b) { r = 255, g = k, b = 255; }});
        break;
    case 3:
        run({[](int k, int &r, int &g, int &b) { r = 255 - k, g = k, b = 0; },
             [](int k, int &r, int &g, int &b) { r = 0, g = 255 - k, b = k; }});
        break;
    case 4:
        run({[](int k, int &r, int &g, int &b) { r = 255 - k, g = 0, b = k; },
             [](int k, int &r, int &g, int &b) { r = 0, g = k, b = 255 - k; }});
        break;
    case 5:
        run({[](int k, int &r, int &g, int &b) { r = k, g = 255 - k, b = 0; },
             [](int k, int &r, int &g, int &b) { r = 255 - k, g = 0, b = k; }});
        break;
    case 6:
        run({[](int k, int &r, int &g, int &b) { r = 0, g = 255 - k, b = k; },
             [](int k, int &r, int &g, int &b) { r = k, g = 0, b = 255 - k; }});
        break;
    case 7:
        run({[](int k, int &r, int &g, int &b) { r = k, g = 0, b = 255 - k; },
             [](int k, int &r, int &g, int &b) { r = 255 - k, g = k, b = 0; }});
        break;
    case 8:
        run({[](int k, int &r, int &g, int &b) { r = 0, g = k, b = 255 - k; },
             [](int k, int &r, int &g, int &b) { r = k, g = 255 - k, b = 0; }});
        break;
    case 9:
        run({[](int k, int &r, int &g, int &b) { r = 255 - k, g = k, b = k; }});
        break;
    case 10:
        run({[](int k, int &r, int &g, int &b) { r = k, g = 255 - k, b = k; }});
        break;
    case 11:
        run({[](int k, int &r, int &g, int &b) { r = k, g = k, b = 255 - k; }});
        break;
    default:
        run({[](int k, int &r, int &g, int &b) { r = k, g = 0, b = 0; },
             [](int k, int &r, int &g, int &b) { r = 255, g = k, b = 0; },
             [](int k, int &r, int &g, int &b) { r = 255, g = 255, b = k; }});
        break;
    }
    tableSize = int(table.size());
    // The upper mark stands one past the last entry, at the top edge of the bar.
    upperMark = tableSize;
    lowerMark = 0;
    topIndex = tableSize;
    bottomIndex = 0;
    setCoords();
    upperMarkY = markHeight(upperMark);
    lowerMarkY = markHeight(lowerMark);
    update();
}

// The pointer still belongs to table and holds only until the next SetCBarType.
QColor *cBar::GetColor(double z)
{
    int i = 0;
    // An empty Z range gives every value the first entry.
    if (zMax != zMin) {
        // With limits 0..10 and indices 0..768, z = 5 gives 384; after a drag to -384..1152 it is
        // still 384, but z = 0 gives -384 and ends at the first entry.
        const double x = (z - zMin) * (topIndex - bottomIndex) / (zMax - zMin) + bottomIndex;
        // The clamp comes before the cast because converting a double outside the range of int is
        // undefined. A z that is not finite takes entry 0.
        i = std::isfinite(x) ? int(std::clamp(x, -1.0, double(tableSize))) : 0;
        if (i < 1)
            i = 0;
        if (i >= tableSize)
            i = tableSize - 1;
    }
    return table.at(invert ? tableSize - 1 - i : i);
}

void cBar::setAutoScale(bool f)
{
    autoScale = f;
    emit newScale();
}

void cBar::newAutoZmax(double max)
{
    if (!autoScale || max == zMax)
        return;
    zMax = max;
    ShowZZ();
    emit newScale();
}

void cBar::newAutoZmin(double min)
{
    if (!autoScale || min == zMin)
        return;
    zMin = min;
    ShowZZ();
    emit newScale();
}

void cBar::newInputZmax(double max)
{
    // Under automatic scaling the typed limit is refused, and ShowZZ sends the current numbers out
    // again in its place.
    if (autoScale) {
        ShowZZ();
        return;
    }
    if (max != zMax) {
        zMax = max;
        ShowZZ();
        emit newScale();
    }
}

void cBar::newInputZmin(double min)
{
    if (autoScale) {
        ShowZZ();
        return;
    }
    if (min != zMin) {
        zMin = min;
        ShowZZ();
        emit newScale();
    }
}

void cBar::ShowZZ()
{
    // A limit set past the other one swaps the two: with 2..8, a new maximum of 1 gives 1..2.
    // newScale then goes out here and again from the caller.
    if (zMax < zMin) {
        std::swap(zMax, zMin);
        emit newScale();
    }
    emit newZZ(QString::number(zMax, 'g', 6), QString::number(zMin, 'g', 6));
    // The numbers on the bar follow.
    update();
}

void cBar::setCoords()
{
    cc.SetScreenCoord(0, 0, width(), height());
    cc.SetRealCoord(0, bottomIndex, 1, topIndex);
}

// Needs setCoords first, after a resize or a new index range. A mark outside the bar is held at
// its edge, where it can still be grabbed; the inner max keeps the clamp's bounds in order at
// height 0.
int cBar::markHeight(int index) const
{
    const double y = cc.RealToScreenY(index);
    return std::isfinite(y) ? int(std::clamp(y, 0.0, double(std::max(0, height() - 1)))) : 0;
}

void cBar::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    QPainter p(this);
    const int W = width();
    setCoords();
    upperMarkY = markHeight(upperMark);
    lowerMarkY = markHeight(lowerMark);
    const int yBottom = int(cc.RealToScreenY(bottomIndex));
    p.fillRect(QRect(0, lowerMarkY, W, yBottom - lowerMarkY), belowColor);
    const double s = std::abs(cc.RealToScreenDY(1));
    // s is the height of one entry in pixels. Adding 1 before the cast leaves no gaps: 2.5 pixels
    // are drawn as 3, and 0.4 as 1.
    for (int i = 0; i < tableSize; i++) {
        const QColor *c = table.at(invert ? tableSize - 1 - i : i);
        const int y = int(cc.RealToScreenY(i));
        p.fillRect(QRect(0, y, W, int(s + 1)), *c);
    }
    const int yTop = int(cc.RealToScreenY(topIndex));
    p.fillRect(QRect(0, yTop, W, upperMarkY - yTop), aboveColor);
    p.setPen(markerColor);
    p.drawLine(0, upperMarkY, W, upperMarkY);
    p.drawLine(0, lowerMarkY, W, lowerMarkY);
    drawNumbers(&p);
}

namespace {
// A number short enough for the narrow bar: of a scale that reaches top,
// thousands as k, millions as M, milliards as G.
QString barText(double z, double step, double top)
{
    // The largest unit is tested first, as the first match returns. From 10000 on the divisor is
    // 1000, so with top = 25000 a z of 5000 reads as 5k.
    for (const auto &[f, unit] : {std::pair<double, const char *>{1e9, "G"}, {1e6, "M"}, {1e4, "k"}})
        if (top >= f) {
            const double d = f == 1e4 ? 1e3 : f;
            return AxisTicks::text(z / d, step / d) + unit;
        }
    return AxisTicks::text(z, step);
}
} // namespace

// The values of the scale over the bar, zMin at its foot and zMax at its
// head, each on a light patch; as many as fit one above the other.
void cBar::drawNumbers(QPainter *p)
{
    axisLabels.clear();
    const int H = height();
    if (!(zMax > zMin) || H <= 0)
        return;
    const double lineH = dt.minTextHeight(p);
    const double ppu = H / (zMax - zMin);
    const AxisTicks ticks = AxisTicks::choose(
        zMin, zMax, ppu, [lineH](double, double) { return lineH; }, 2, 8);
    const QFont f;
    for (double z : ticks.values) {
        // The clamp keeps the end labels whole: with a line height of 14, the label of zMax moves
        // from y = 0 to 7.
        const double y = std::clamp(H - (z - zMin) * ppu, 0.5 * lineH, H - 0.5 * lineH);
        const QString t = barText(z, ticks.step, std::max(std::fabs(zMin), std::fabs(zMax)));
        const QRectF r(1, y - 0.5 * lineH, width() - 2, lineH);
        const QRectF box = dt.fittedBox(p, r, Qt::AlignLeft | Qt::AlignVCenter, t);
        if (!axisLabels.isEmpty() && axisLabels.last().box.intersects(box))
            continue;
        p->fillRect(box.adjusted(-1, 0, 1, 0), QColor(255, 255, 255, 200));
        p->setPen(Qt::black);
        dt.PutText(p, r, f, Qt::AlignLeft | Qt::AlignVCenter, 1, t);
        axisLabels << AxisLabel{box, t, AxisLabel::Tick};
    }
}

void cBar::mousePressEvent(QMouseEvent *e)
{
    mouse.Pressed(e);
    setCoords();
    // If both marks lie within 10 pixels of the press, the second test wins and the lower one is
    // taken.
    if (std::abs(mouse.py - markHeight(upperMark)) < 10)
        grabbed = 0;
    if (std::abs(mouse.py - markHeight(lowerMark)) < 10)
        grabbed = 1;
    update();
}

void cBar::mouseMoveEvent(QMouseEvent *e)
{
    mouse.Moved(e);
    if (!mouse.pressed) {
        update();
        return;
    }
    setCoords();
    int g = markHeight(upperMark);
    int h = markHeight(lowerMark);
    if (grabbed == 0)
        g = mouse.my;
    else if (grabbed == 1)
        h = mouse.my;
    if (g != h) {
        // The marks keep their indices, and the scale is stretched until the grabbed one lies
        // under the mouse. With marks 768 and 0 at g = 100 and h = 300 in a height of 400, m is
        // -3.84, topIndex 1152 and bottomIndex -384. Equal heights are left out because they would
        // divide by zero.
        const double m = double(upperMark - lowerMark) / (g - h);
        topIndex = lowerMark - m * h;
        bottomIndex = lowerMark + m * (height() - h);
        setCoords();
        emit newScale();
    }
    update();
}

void cBar::mouseReleaseEvent(QMouseEvent *e)
{
    mouse.Released(e);
    update();
}
