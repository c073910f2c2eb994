// The x-y view's answers to the mouse and the current-X marker that
// follows a device unit.
#include "views/XYView.h"

#include "units/AUnit0.h"

#include <QMouseEvent>

void XYView::mouseMoveEvent(QMouseEvent *e)
{
    mc.Moved(e);
    const int n = points[0];
    if (n >= 1) {
        const double v = cc.ScreenToRealX(mc.mx);
        int ix = n - 1;
        if (n < 2)
            ix = 0;
        for (int i = 0; i + 1 < n; i++) {
            if (v < (x[0][i] + x[0][i + 1]) / 2) {
                ix = i;
                break;
            }
        }
        emit MovedToNewX(ix, v);
    }
    update();
}

namespace {
using PlainConv = double (*)(double);

// Conversions are the same when neither is set or both are one plain
// function; others cannot be compared and count as new.
bool sameConversion(const std::function<double(double)> &a, const std::function<double(double)> &b)
{
    if (!a || !b)
        return !a && !b;
    const PlainConv *pa = a.target<PlainConv>();
    const PlainConv *pb = b.target<PlainConv>();
    return pa && pb && *pa == *pb;
}
} // namespace

void XYView::SetXUnit(AUnit0 *unit, std::function<double(double)> conversion)
{
    if (unit == xUnitSource && sameConversion(conversion, xConv))
        return;
    xConv = std::move(conversion);
    if (xUnitSource) {
        disconnect(xUnitSource, &AUnit0::NewValue, this, &XYView::newValueOfXUnit);
        curX = 0;
        curXValid = false;
    }
    xTrail.clear();
    if (unit)
        connect(unit, &AUnit0::NewValue, this, &XYView::newValueOfXUnit, Qt::UniqueConnection);
    xUnitSource = unit;
}

void XYView::newValueOfXUnit(QString value)
{
    const double v = value.toDouble();
    curX = xConv ? xConv(v) : v;
    curXValid = true;
    update();
}

void XYView::ClearXTrail()
{
    xTrail.clear();
}

void XYView::AddXTrail()
{
    if (xTrail.isEmpty() || xTrail.last() != curX)
        xTrail << curX;
}
