#include "xafs/StepPlan.h"

#include "xafs/XafsMeasInfo.h"

#include <cmath>

namespace {
const double HC = 12.398424360387684;   // keV x angstrom
const double KFactor = 0.003809986606798852; // keV x angstrom^2
const double Pi = 3.1415926535;

double toKeV(int unit, double v, double d)
{
    switch (unit) {
    case 0:
        return v / 1000;
    case 1:
        return v;
    case 2:
        return HC / v;
    case 3:
        return HC / (2 * d * std::sin(v * Pi / 180));
    default:
        return 0;
    }
}
} // namespace

StepPlan::EqInK StepPlan::eqInKOf(const XafsMeasInfo &info)
{
    EqInK k;
    k.on = info.eqInK;
    k.startKeV = info.kStartKeV;
    k.e0KeV = info.kE0KeV;
    k.step = info.kStep;
    k.max = info.kMax;
    return k;
}

double StepPlan::stepKeV(const XafsBlockSet &set, int b, int s, double d)
{
    const double p = set.points[b];
    if (set.stepInDeg) {
        const double th = s * (set.startDeg[b + 1] - set.startDeg[b]) / p + set.startDeg[b];
        return HC / (2 * d * std::sin(th * Pi / 180));
    }
    const double v = s * (set.start[b + 1] - set.start[b]) / p + set.start[b];
    return toKeV(set.unit, v, d);
}

bool StepPlan::kStepKeV(const EqInK &k, int n, double &keV, double *kOut)
{
    if (!(k.step > 0))
        return false;
    const double r = (k.startKeV - k.e0KeV) / KFactor;
    const double kv = n * k.step + (r > 0 ? std::sqrt(r) : 0.0);
    if (kOut)
        *kOut = kv;
    if (kv > k.max)
        return false;
    keV = KFactor * kv * kv + k.e0KeV;
    return true;
}

QVector<StepPlan::Point> StepPlan::points(const XafsBlockSet &set, const EqInK &k, double d)
{
    QVector<Point> list;
    for (int b = 0; b < set.blocks && b + 1 < XafsBlockSet::Slots; b++) {
        for (int s = 0; s < set.points[b]; s++) {
            const double e = stepKeV(set, b, s, d);
            if (k.on && e > k.startKeV) {
                double ke = 0;
                for (int n = 1; kStepKeV(k, n, ke); n++)
                    list << Point{ke, b};
                return list;
            }
            list << Point{e, b};
        }
    }
    return list;
}
