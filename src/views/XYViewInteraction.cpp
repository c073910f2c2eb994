// The x-y view's answers to the mouse and the current-X marker that
// follows a device unit.
#include "views/XYView.h"

#include "core/Gs.h"
#include "units/AUnit0.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// Loads the slot's y range, without any drag offset, into cc for the conversions that follow. With
// groupScale on, slots of one group share a range; the clamp keeps the group number a valid index.
void XYView::setPlainYRange(int slot)
{
    if (groupScale) {
        const int g = std::clamp(scaleGroup[slot], 0, MaxSlots - 1);
        cc.SetRealY(groupLo[g], groupHi[g]);
    } else {
        cc.SetRealY(lineLo[slot], lineHi[slot]);
    }
}

void XYView::mouseMoveEvent(QMouseEvent *e)
{
    mc.Moved(e);
    // Dragging moves the lines with the mouse, in x and y.
    if (mc.pressed && e->modifiers() == Qt::NoModifier && !autoScale) {
        xShiftDrag = cc.ScreenToRealDX0(mc.mx) - cc.ScreenToRealDX0(mc.px);
        for (int s = 0; s <= maxSlot && s < MaxSlots; s++) {
            setPlainYRange(s);
            yShiftDrag[s] = cc.ScreenToRealDY0(mc.my) - cc.ScreenToRealDY0(mc.py);
        }
        xShift = xShiftDrag + xShiftDone;
        // The stored range comes back first, so the whole shift is subtracted once and does not
        // add up from event to event: 0..10 dragged by 2 becomes -2..8 however many moves it took.
        cc.RestoreRealX();
        cc.SetRealX(cc.rx0 - xShift, cc.rx1 - xShift);
        for (int s = 0; s <= maxSlot && s < MaxSlots; s++)
            lineOffset[s] = yShiftDone[s] + yShiftDrag[s];
    }
    const int n = points[0];
    if (n >= 1) {
        const double v = cc.ScreenToRealX(mc.mx);
        int ix = n - 1;
        if (n < 2)
            ix = 0;
        // The first midpoint above v decides, which relies on ascending x values. With x = 0, 1, 3
        // the midpoints are 0.5 and 2, so v = 1.8 gives index 1, while v = 2.5 passes both and
        // keeps the last index.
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

// An unchanged unit and conversion return early and keep curX and the trail; a lambda never
// compares equal, so passing one again starts afresh. The old source must be disconnected before
// xUnitSource is overwritten.
void XYView::SetXUnit(AUnit0 *unit, std::function<double(double)> conversion)
{
    revision++;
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
    revision++;
    const double v = value.toDouble();
    curX = xConv ? xConv(v) : v;
    curXValid = true;
    update();
}

void XYView::ClearXTrail()
{
    revision++;
    xTrail.clear();
}

void XYView::AddXTrail()
{
    revision++;
    // Only a repeat of the last entry is skipped: 1, 1, 2, 1 is kept as 1, 2, 1. last() needs a
    // non-empty list.
    if (xTrail.isEmpty() || xTrail.last() != curX)
        xTrail << curX;
}

void XYView::mousePressEvent(QMouseEvent *e)
{
    mc.Pressed(e);
    if (e->modifiers() == Qt::ShiftModifier && !autoScale)
        zoomDrag = true;
    update();
}

// Returns whether the click hit the button, so that mouseReleaseEvent tests the others only after
// a miss. Switching automatic scaling on drops the manual shifts.
bool XYView::ClickAScale(QMouseEvent *e)
{
    if (!dt.InSelButton(e, 10, height() - 5, btnSize))
        return false;
    autoScale = !autoScale;
    if (autoScale) {
        xShift = xShiftDone = xShiftDrag = 0;
        for (int s = 0; s < MaxSlots; s++)
            yShiftDrag[s] = yShiftDone[s] = lineOffset[s] = 0;
    }
    return true;
}

void XYView::mouseReleaseEvent(QMouseEvent *e)
{
    mc.Released(e);
    if (e->modifiers() == Qt::ShiftModifier && !autoScale) {
        zoomDrag = false;
        const double x0 = cc.ScreenToRealX(mc.px), x1 = cc.ScreenToRealX(mc.rx);
        cc.SetRealX(std::min(x0, x1), std::max(x0, x1));
        cc.SetDefaultRealCoord(cc.rx0, cc.ry0, cc.rx1, cc.ry1);
        for (int s = 0; s <= maxSlot && s < MaxSlots; s++) {
            // The same two pixels are read on each slot's own scale: a drag from a quarter to
            // three quarters of the height turns 0..100 into 25..75 and 0..4 into 1..3.
            cc.SetRealY(lineLo[s], lineHi[s]);
            const double y0 = cc.ScreenToRealY(mc.py), y1 = cc.ScreenToRealY(mc.ry);
            lineLo[s] = std::min(y0, y1);
            lineHi[s] = std::max(y0, y1);
        }
    } else if (e->modifiers() == Qt::NoModifier && !autoScale) {
        // mouseMoveEvent has already moved cc's x range, so that becomes the default and the x
        // shifts return to 0. In y the ranges stay and the shifts are summed: drags of 3 and then
        // 2 add 5 to yShiftDone.
        cc.SetDefaultRealCoord(cc.rx0, cc.ry0, cc.rx1, cc.ry1);
        xShiftDone = 0;
        xShiftDrag = 0;
        for (int s = 0; s <= maxSlot && s < MaxSlots; s++) {
            yShiftDone[s] += yShiftDrag[s];
            yShiftDrag[s] = 0;
        }
    }
    const int bY = height() - 5;
    // This comes after the drag is settled, so switching to automatic scaling also clears shifts
    // added just above. One release flips at most one switch.
    if (!ClickAScale(e)) {
        if (relAvailable && dt.InSelButton(e, 10 + btnPitch, bY, btnSize)) {
            dispRel = !dispRel;
            emit changedDispRel(dispRel);
        } else if (dt.InSelButton(e, 10 + 2 * btnPitch, bY, btnSize)) {
            groupScale = !groupScale;
        } else if (dt.InSelButton(e, 10 + 3 * btnPitch, bY, btnSize)) {
            diff1 = !diff1;
        } else if (dt.InSelButton(e, 10 + 4 * btnPitch, bY, btnSize)) {
            diff2 = !diff2;
        } else if (dt.InSelButton(e, 10 + 5 * btnPitch, bY, btnSize)) {
            showXANES = !showXANES;
        }
    }
    update();
}

void XYView::mouseDoubleClickEvent(QMouseEvent *e)
{
    mc.DClicked(e);
    emit SelectAPoint(cc.ScreenToRealX(mc.dx), cc.ScreenToRealY(mc.dy));
    update();
}

void XYView::wheelEvent(QWheelEvent *e)
{
    if (autoScale)
        return;
    const double f = e->angleDelta().y() > 0 ? 0.9 : 1 / 0.9;
    const double px = e->position().x(), py = e->position().y();
    const double v = cc.ScreenToRealX(px);
    const double w = (cc.rx1 - cc.rx0) * f;
    // The value under the pointer keeps its place. With pixels 0..100, a range of 0..10 and px =
    // 25, v is 2.5 and w is 9, so left is 2.5 - 0.25 * 9 = 0.25.
    const double left = v - (px - cc.sx0) / (cc.sx1 - cc.sx0) * w;
    cc.SetRealX(left, left + w);
    // The default follows, or the next drag would start from the range before the zoom.
    cc.SetDefaultRealX(left, left + w);
    for (int s = 0; s <= maxSlot && s < MaxSlots; s++) {
        cc.SetRealY(lineLo[s], lineHi[s]);
        const double ey = cc.ScreenToRealY(py);
        const double h = (cc.ry1 - cc.ry0) * f;
        const double top = ey + (py - cc.sy0) / (cc.sy1 - cc.sy0) * h;
        lineHi[s] = top;
        lineLo[s] = top - h;
    }
    update();
}

// Strict comparison keeps the first of equal extremes. An empty slot also gives 0, so a caller
// must check points before reading that entry.
int XYView::extremeIndex(int slot, bool max) const
{
    int best = 0;
    for (int i = 1; i < points[slot]; i++)
        if (max ? y[slot][i] > y[slot][best] : y[slot][i] < y[slot][best])
            best = i;
    return best;
}

// A scaleLine entry of 0 selects its slot. If both are 0, slot 1 overwrites the result of slot 0;
// if neither is, px and py stay untouched. An empty slot gives 0, 0 and true.
bool XYView::GetMaxMinPoint(double &px, double &py, double &weight, bool max)
{
    weight = 1.0;
    if (scaleLine[0] == 0) {
        const int i = extremeIndex(0, max);
        px = points[0] > 0 ? x[0][i] : 0;
        py = points[0] > 0 ? y[0][i] : 0;
        if (scaleLine[1] != 0)
            return true;
    } else if (scaleLine[1] != 0) {
        return false;
    }
    const int i = extremeIndex(1, max);
    px = points[1] > 0 ? x[1][i] : 0;
    py = points[1] > 0 ? y[1][i] : 0;
    return true;
}

// Fits one peak on a straight background, starting from the slot's extreme point, and on success
// adds the curve as a new line. The early returns leave px and py untouched; a failed fit still
// writes them.
bool XYView::FitPeak(double &px, double &py, bool max, int maxIter, double step, double errLimit,
                     double tolerance)
{
    int L;
    if (scaleLine[0] == 0 && scaleLine[1] != 0)
        L = 0;
    else if (scaleLine[0] != 0 && scaleLine[1] == 0)
        L = 1;
    else if (scaleLine[0] == 0 && scaleLine[1] == 0)
        L = 0; // both 0: the line shown on the left
    else
        return false;
    const int n = points[L];
    if (n < 3)
        return false;
    const std::vector<double> X(x[L].begin(), x[L].begin() + n), Y(y[L].begin(), y[L].begin() + n);
    const int start = extremeIndex(L, max);
    const double x0 = X[size_t(start)], y0 = Y[size_t(start)];

    Gs fitter(1);
    fitter.withBackground = true;
    const double span = X[size_t(n - 1)] - X[0];
    const double u = span != 0 ? (Y[size_t(n - 1)] - Y[0]) / span : 0;
    // The line under the start point (its offset from the y values) and a
    // peak amplitude of at least 0.
    const double offset = Y[0] - u * X[0];
    const double height = y0 - (u * x0 + offset);
    // With end points (0, 1) and (10, 3) and a start at (5, 6), u is 0.2, offset 1 and height 4,
    // so the start values are 2, 5, 0.4, 0.2 and 1.
    double params[5] = {std::sqrt(std::max(0.0, height)), x0,
                        span != 0 ? 1 / std::abs(0.25 * span) : 1, u, offset};
    const bool ok = fitter.fit(n, X.data(), Y.data(), params, maxIter, step, errLimit, tolerance);
    const double c = fitter.peaks.value(1), b = fitter.peaks.value(2);
    if (ok) {
        const int newLine = maxLine + 1;
        const double lo = std::min(X[0], X[size_t(n - 1)]), hi = std::max(X[0], X[size_t(n - 1)]);
        const double hw = b != 0 ? 2 * std::sqrt(std::log(2.0) / (b * b)) : 0;
        double F = std::abs(X[1] - X[0]);
        // Equal first x values: sample the curve at a hundredth of its span.
        if (!(F > 0))
            F = (std::max(c + hw, hi) - std::min(c - hw, lo)) / 100;
        // A step of 0 would never bring t to its end. The samples cover the data and, where the
        // peak reaches further, hw on either side of c.
        if (F > 0 && std::isfinite(F)) {
            for (double t = std::min(c - hw, lo); t < std::max(c + hw, hi); t += F)
                NewPoint(newLine, t, fitter.model(t));
        }
        groupScale = true;
        update();
    }
    px = c;
    py = fitter.model(c);
    return ok;
}
