#ifndef STEPPLAN_H
#define STEPPLAN_H

#include "xafs/XafsBlockSet.h"

class XafsMeasInfo;

#include <QVector>

// The energies a step-scan repetition visits: the block steps and, with
// equal steps in k, the k steps that replace them above the k start.
class StepPlan
{
public:
    struct EqInK
    {
        bool on = false;
        double startKeV = 0;
        double e0KeV = 0;
        double step = 0; // 1/A
        double max = 0;  // 1/A
    };
    // The equal-k settings of a run's description.
    static EqInK eqInKOf(const XafsMeasInfo &info);

    struct Point
    {
        double keV = 0;
        int block = 0;
    };

    // Energy of step s of block b: a block covers its start boundary and
    // stops one step short of its end.
    static double stepKeV(const XafsBlockSet &set, int b, int s, double d);
    // k of the n-th k step (n from 1) and its energy; false when it lies
    // beyond the k maximum, which ends the repetition. A start below E0
    // counts from k = 0; a step that is not positive ends at once.
    static bool kStepKeV(const EqInK &k, int n, double &keV, double *kOut = nullptr);
    // Every point of one repetition in order, as the sequence measures
    // them when none is rejected. A block without points adds none.
    static QVector<Point> points(const XafsBlockSet &set, const EqInK &k, double d);
};

#endif
