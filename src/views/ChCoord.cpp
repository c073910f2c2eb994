/*
 * Converts linearly between a range of real values and a pixel rectangle, x and y apart. The
 * screen and real ranges must be set first and have a width other than zero, since the conversions
 * divide by them. The default range is only stored; it takes effect when a Restore method copies
 * it over the real one. On y the real start ry0 lies at sy1 and ry1 at sy0, so values grow upward
 * while pixels count downward.
 */
#include "views/ChCoord.h"

#include <algorithm>
#include <cmath>

void ChCoord::SetScreenCoord(double x0, double y0, double x1, double y1)
{
    sx0 = x0;
    sy0 = y0;
    sx1 = x1;
    sy1 = y1;
}

void ChCoord::SetRealCoord(double x0, double y0, double x1, double y1)
{
    rx0 = x0;
    ry0 = y0;
    rx1 = x1;
    ry1 = y1;
}

void ChCoord::SetRealX(double x0, double x1)
{
    rx0 = x0;
    rx1 = x1;
}

void ChCoord::SetRealY(double y0, double y1)
{
    ry0 = y0;
    ry1 = y1;
}

void ChCoord::SetDefaultRealCoord(double x0, double y0, double x1, double y1)
{
    dx0 = x0;
    dy0 = y0;
    dx1 = x1;
    dy1 = y1;
}

void ChCoord::SetDefaultRealX(double x0, double x1)
{
    dx0 = x0;
    dx1 = x1;
}

void ChCoord::SetDefaultRealY(double y0, double y1)
{
    dy0 = y0;
    dy1 = y1;
}

void ChCoord::RestoreRealCoord()
{
    RestoreRealX();
    RestoreRealY();
}

void ChCoord::RestoreRealX()
{
    rx0 = dx0;
    rx1 = dx1;
}

void ChCoord::RestoreRealY()
{
    ry0 = dy0;
    ry1 = dy1;
}

double ChCoord::RealToScreenX(double x) const
{
    return (sx1 - sx0) / (rx1 - rx0) * (x - rx0) + sx0;
}

// With a screen of 0 to 100 and a real range of 0 to 10, y = 2 lands on 100 - 2 * 10 = 80.
double ChCoord::RealToScreenY(double y) const
{
    return sy1 - (y - ry0) * ((sy1 - sy0) / (ry1 - ry0));
}

// Places v by its share of lo..hi, whatever the real range is: the middle of lo..hi comes out at
// the middle of the plot height. lo and hi must differ.
double ChCoord::ScaledToScreenY(double v, double lo, double hi) const
{
    return RealToScreenY((v - lo) / (hi - lo) * (ry1 - ry0) + ry0);
}

double ChCoord::RealToScreenDX(double dx) const
{
    return (sx1 - sx0) / (rx1 - rx0) * dx;
}

// A length, not a position: its sign follows the value, so in the example of 0 to 10 on 100 pixels
// a rise of 2 gives +20, although it leads to a smaller pixel row.
double ChCoord::RealToScreenDY(double dy) const
{
    return (sy1 - sy0) / (ry1 - ry0) * dy;
}

double ChCoord::ScreenToRealX(double x) const
{
    return (rx1 - rx0) / (sx1 - sx0) * (x - sx0) + rx0;
}

double ChCoord::ScreenToRealY(double y) const
{
    return (sy1 - y) * ((ry1 - ry0) / (sy1 - sy0)) + ry0;
}

// The real distance from the sx0 edge, which is ScreenToRealX without rx0.
double ChCoord::ScreenToRealDX0(double x) const
{
    return (rx1 - rx0) / (sx1 - sx0) * (x - sx0);
}

// The real distance from the sy1 edge, where ry0 lies.
double ChCoord::ScreenToRealDY0(double y) const
{
    return (sy1 - y) * ((ry1 - ry0) / (sy1 - sy0));
}

double ChCoord::ScreenToRealDX(double len) const
{
    return (rx1 - rx0) / (sx1 - sx0) * len;
}

double ChCoord::ScreenToRealDY(double len) const
{
    return (ry1 - ry0) / (sy1 - sy0) * len;
}

double ChCoord::ScreenToRealXLimited(double x) const
{
    // clamp needs its lower bound first, which min and max ensure for a reversed range.
    return std::clamp(ScreenToRealX(x), std::min(rx0, rx1), std::max(rx0, rx1));
}

double ChCoord::ScreenToRealYLimited(double y) const
{
    return std::clamp(ScreenToRealY(y), std::min(ry0, ry1), std::max(ry0, ry1));
}

void ChCoord::RealYRangeStep(double &lo, double &hi, double &step, double n) const
{
    // A flat range would give a step of 0, so 0 to 1 stands in for it.
    if (ry0 == ry1) {
        lo = 0;
        hi = 1;
        step = 1;
        return;
    }
    lo = std::min(ry0, ry1);
    hi = std::max(ry0, ry1);
    step = (hi - lo) / n;
}

// Rounds the raw spacing to 1, 5 or 10 times a power of ten. For 12 to 32 in 5 parts the raw
// spacing is 4, the step becomes 5 and the first tick is 5 * trunc(2.4 + 1) = 15.
double ChCoord::CalcScaleStep(double n, double a, double b, double &first, double &step) const
{
    const double hi = std::max(a, b);
    const double lo = std::min(a, b);
    if (hi == lo) {
        first = lo;
        step = 1.0;
        return step;
    }
    double e = (hi - lo) / n;
    int p = 0;
    // A range that is no finite number has no decade; one step of 1 keeps
    // the callers' tick loops finite.
    if (!std::isfinite(e) || e <= 0) {
        first = lo;
        step = 1.0;
        return step;
    }
    // Brings e into 1 to 10 while p counts the decades. Zero or infinity would never leave these
    // loops, hence the check before them.
    while (e >= 10) {
        e /= 10;
        p++;
    }
    while (e < 1) {
        e *= 10;
        p--;
    }
    const double m = e <= 2.5 ? 1 : (e <= 7.5 ? 5 : 10);
    step = std::pow(10.0, p) * m;
    // A lower end that is itself a tick is passed over: 10 with a step of 5 gives 15.
    first = step * std::trunc(lo / step + 1);
    return step;
}
