/*
 * Works out the energies of one step-scan repetition. The list is built block by block from
 * stepKeV; with equal steps in k it changes to kStepKeV above the k start and ends at the k
 * maximum. Nothing is kept between calls, so the same settings give the same list.
 */
#include "xafs/StepPlan.h"

#include "xafs/BlockMath.h"
#include "xafs/XafsMeasInfo.h"

#include <cmath>

namespace {
const double KFactor = 0.003809986606798852; // keV x angstrom^2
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
        return BlockMath::toKeV(3, th, d);
    }
    const double v = s * (set.start[b + 1] - set.start[b]) / p + set.start[b];
    return BlockMath::toKeV(set.unit, v, d);
}

bool StepPlan::kStepKeV(const EqInK &k, int n, double &keV, double *kOut)
{
    if (!(k.step > 0))
        return false;
    const double r = (k.startKeV - k.e0KeV) / KFactor;
    // A start 0.05 keV above E0 is k = sqrt(0.05 / 0.00381) = 3.62, so with a step of 0.05 the
    // first k point is at 3.67.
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
    // stepKeV reads boundary b + 1, so the last slot cannot start a block.
    for (int b = 0; b < set.blocks && b + 1 < XafsBlockSet::Slots; b++) {
        for (int s = 0; s < set.points[b]; s++) {
            const double e = stepKeV(set, b, s, d);
            // The block step that passes the k start is not listed itself, and later blocks are
            // dropped. The k points keep this block's number and with it its dwell time.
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
