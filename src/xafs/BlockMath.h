#ifndef BLOCKMATH_H
#define BLOCKMATH_H

#include <QString>
#include <QVector>

#include <functional>

// The arithmetic of the block table: unit conversions, the rule that
// makes points from steps or steps from points, the text forms, the
// standard block sets and the points and time of equal steps in k. Plain
// values in, plain values out; the Measurement page reads and writes the
// widgets.
class BlockMath
{
public:
    static constexpr double HC = 12.398424360387684; // keV A
    static constexpr double KK = 0.003809986606798852; // keV A^2: E - E0 = KK k^2
    static constexpr double PI = 3.1415926535;

    // Block units: 0 eV, 1 keV, 2 A, 3 deg; d is the lattice spacing (A).
    static double toKeV(int unit, double v, double d);
    static double fromKeV(int unit, double keV, double d);
    // The Bragg angle of an energy, -1 when the crystal cannot reflect it.
    static double angleOf(double keV, double d);
    static double kOf(double keV, double e0KeV);
    static double keVOfK(double k, double e0KeV);

    // The longest dwell time the counters can be preset to: microseconds
    // in 32 bits.
    static constexpr double MaxDwell = 2147.483647;
    // Why a block's points (1 to limit) or dwell time (a number above 0, in
    // step scans at most MaxDwell) cannot be measured; empty when they can.
    // Block numbers count from 1; english: the text for the server's events.
    static QString pointsProblem(double points, int limit, int block, bool english = false);
    static QString dwellProblem(double dwell, bool qxafs, int block, bool english = false);

    static QString valueText(int unit, double v, bool qxafs);
    static QString pointsText(int points);
    static QString dwellText(double dwell);
    static QString hms(double sec);

    // One row recalculated: the points it shows and, when stepSet, the
    // step it shows (otherwise the step text stays as it is).
    struct Row
    {
        int points = 0;
        bool stepSet = false;
        double step = 0;
    };
    static Row recalcRow(double start, double end, double step, int points);

    enum StdKind { StdXAFS, StdEXAFS, StdXANES };
    // A standard set: boundaries in keV and points per block (-1: leave
    // the row's text as it is).
    struct StdSet
    {
        QVector<double> bounds;
        QVector<int> points;
    };
    static StdSet stdSet(StdKind kind, double e0KeV, double endKeV, bool qxafs);

    // The block table with a region of equal steps in k: points and time.
    struct EqInKInput
    {
        int unit = 0;
        double d = 3.13553;
        QVector<double> starts; // blocks + 1 boundaries in the block unit
        QVector<double> steps;
        QVector<int> points;
        QVector<double> dwells;
        double fromKeV = 0;
        double fromK = 0;
        double e0KeV = 0;
        double kStep = 0;
        double kMax = 0;
        // Extra time per point for an angle step (deg); none when empty.
        std::function<double(double)> mtc;
    };
    struct EqInKResult
    {
        qint64 totalPoints = 0;
        double time = 0;
        int regionBlock = 0; // the block in which the region starts; blocks when none
    };
    static EqInKResult eqInK(const EqInKInput &in);
};

#endif
