/*
 * Chooses the ticks of a plot axis by trying coarser and coarser steps until neighbouring labels
 * fit, and writes their numbers. The search starts at the smallest round step that is not below
 * the range divided by the wanted count. The label lengths come from the caller and may depend on
 * the step, so they are asked for again at each try.
 */
#include "views/AxisTicks.h"

#include <algorithm>
#include <cmath>

namespace {
// A step's mantissa walks 1, 2, 5, 10, ...
double nextStep(double s)
{
    // The 1e-9 keeps a power of ten whose logarithm comes out slightly low from falling into the
    // decade below.
    const double p = std::pow(10.0, std::floor(std::log10(s) + 1e-9));
    const double m = s / p;
    // The limits 1.5 and 3.5 lie between the mantissas, so rounding in m does no harm: 0.2 has m =
    // 2 and goes to 0.5.
    return m < 1.5 ? 2 * p : (m < 3.5 ? 5 * p : 10 * p);
}

// Rounds up to a step of the series: 0.13 lies above 0.1, so it gives 0.2.
double firstStep(double raw)
{
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw * (1 - 1e-9))
            return m * p;
    return 10 * p;
}

QList<double> ticksOf(double lo, double hi, double step)
{
    QList<double> v;
    const double eps = 1e-9 * step;
    // Each tick is k times the step, not a running sum, so errors do not add up. The limit of 1000
    // ends the loop even if k can no longer grow.
    for (double k = std::ceil((lo - eps) / step); v.size() < 1000; k++) {
        const double t = k * step;
        if (t > hi + eps)
            break;
        // No "-0" label.
        v << (std::fabs(t) < eps ? 0.0 : t);
    }
    return v;
}
} // namespace

AxisTicks AxisTicks::choose(double lo, double hi, double pixelsPerUnit,
                            const std::function<double(double, double)> &extent, double gap,
                            int most)
{
    AxisTicks t;
    if (lo > hi)
        std::swap(lo, hi);
    const double range = hi - lo;
    const double ppu = std::fabs(pixelsPerUnit);
    if (!(range > 0) || !std::isfinite(range) || !(ppu > 0) || !std::isfinite(ppu)) {
        if (std::isfinite(lo))
            t.values << lo;
        return t;
    }
    double step = firstStep(range / std::max(1, most));
    for (int tries = 0; tries < 40; tries++, step = nextStep(step)) {
        const QList<double> v = ticksOf(lo, hi, step);
        bool fits = true;
        // Labels are taken as centred on their ticks, so half of each plus the gap must fit:
        // lengths 30 and 40 with a gap of 5 need 40 pixels.
        for (int i = 1; i < v.size() && fits; i++)
            fits = (v[i] - v[i - 1]) * ppu
                >= (extent(v[i - 1], step) + extent(v[i], step)) / 2 + gap;
        if (fits || v.size() <= 1) {
            t.step = step;
            t.values = v;
            return t;
        }
    }
    t.step = step;
    t.values = ticksOf(lo, hi, step).mid(0, 1);
    return t;
}

QString AxisTicks::text(double value, double step)
{
    const double a = std::fabs(value);
    if (!(step > 0) || step < 1e-6 || a >= 1e7)
        return QString::number(value, 'g', 6);
    // A step of 0.05 gives 1.3, rounded up to 2 decimals; steps of 1 and more give none.
    const int decimals = std::max(0, int(std::ceil(-std::log10(step) - 1e-9)));
    return QString::number(value, 'f', decimals);
}
