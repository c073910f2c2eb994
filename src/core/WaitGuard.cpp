#include "core/WaitGuard.h"

#include <cmath>

int WaitGuard::MarginMs = 10000;

void WaitGuard::arm(double expectedSec)
{
    expected = std::isfinite(expectedSec) && expectedSec > 0 ? expectedSec : 0;
    t.start();
}

// A fifth more than the stage's own time, and the margin.
qint64 WaitGuard::limitMs() const
{
    const double ms = expected * 1000 * 1.2 + MarginMs;
    return ms > 1e12 ? qint64(1e12) : qint64(ms);
}
