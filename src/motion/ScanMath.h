// The arithmetic of the one-axis scans, apart from the window.
#ifndef SCANMATH_H
#define SCANMATH_H

#include <cmath>

namespace ScanMath {

// Point k of a step scan in whole pulses: sx + k dx, truncated toward 0,
// so that fractional steps do not drift.
inline int stepPosition(double sx, double dx, int k)
{
    return int(std::trunc(sx + k * dx));
}

// The position lies past the end in the scan's direction.
inline bool beyondEnd(double pos, double dx, double ex)
{
    return (dx > 0 && pos > ex) || (dx < 0 && pos < ex);
}

// The counts between two readings of a free-running counter that starts
// again from 0 after wrap - 1.
inline double counterDifference(double value, double last, double wrap)
{
    double d = value - last;
    if (d < 0)
        d += wrap;
    return d;
}

} // namespace ScanMath

#endif
