/*
 * Converts, checks and formats block table values and derives point counts and times from them,
 * keeping no state of its own. Units are converted by way of keV, with Bragg's law tying energy to
 * angle. The row rule, the standard sets and eqInK build on this; eqInK counts points and time
 * when equal steps in k replace the rest of a table. Counts made from a quotient pass through
 * truncInt, so odd input cannot overflow the cast.
 */
#include "xafs/BlockMath.h"

#include "core/Constants.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <cmath>

namespace {
// The integer part, saturated at the int range; 0 for no number.
int truncInt(double v)
{
    // Casting NaN or a double outside the int range is undefined behaviour, so these cases are
    // settled before the cast.
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(v);
}
} // namespace

double BlockMath::toKeV(int unit, double v, double d)
{
    switch (unit) {
    case 0:
        return v / 1000;
    case 1:
        return v;
    case 2:
        return HC / v;
    case 3:
        // Bragg's law with the angle in degrees: d = 3.13553 and 10 degrees give about 11.386 keV.
        return HC / (2 * d * std::sin(v / 180 * PI));
    default:
        return 0;
    }
}

double BlockMath::angleOf(double keV, double d)
{
    const double x = (HC / keV) / (2 * d);
    // x is the sine of the angle. With d = 3.13553 it exceeds 1 for energies below about 1.977
    // keV, where asin would give NaN.
    if (std::fabs(x) > 1 || std::isnan(x))
        return -1;
    return std::asin(x) / PI * 180;
}

double BlockMath::fromKeV(int unit, double keV, double d)
{
    switch (unit) {
    case 0:
        return 1000 * keV;
    case 1:
        return keV;
    case 2:
        return HC / keV;
    case 3:
        return angleOf(keV, d);
    default:
        return 0;
    }
}

double BlockMath::kOf(double keV, double e0KeV)
{
    // At or below e0 the result is 0, as the root of a negative difference would be NaN.
    return keV - e0KeV > 0 ? std::sqrt((keV - e0KeV) / KK) : 0;
}

double BlockMath::keVOfK(double k, double e0KeV)
{
    return e0KeV + KK * k * k;
}

namespace {
QString inLanguage(const char *text, bool english)
{
    // QT_TRANSLATE_NOOP only marks the texts, so the lookup happens here; its context has to match
    // the one in the markers.
    return english ? QString::fromLatin1(text) : QCoreApplication::translate("BlockMath", text);
}
} // namespace

QString BlockMath::pointsProblem(double points, int limit, int block, bool english)
{
    // Taking the count as a double lets 10.5 be refused instead of cut to 10; NaN fails the
    // comparisons and is refused too.
    if (points >= 1 && points <= limit && points == std::trunc(points))
        return QString();
    return inLanguage(QT_TRANSLATE_NOOP("BlockMath", "The points [%1] of block %2 must be 1 to %3."),
                      english)
        .arg(QString::number(points, 'g', 12))
        .arg(block)
        .arg(limit);
}

QString BlockMath::dwellProblem(double dwell, bool qxafs, int block, bool english)
{
    if (std::isfinite(dwell) && dwell > 0 && (qxafs || dwell <= MaxDwell))
        return QString();
    const QString t = QString::number(dwell, 'g', 12);
    if (qxafs)
        return inLanguage(QT_TRANSLATE_NOOP("BlockMath",
                                            "The measurement time [%1] of block %2 must be above 0."),
                          english)
            .arg(t)
            .arg(block);
    return inLanguage(QT_TRANSLATE_NOOP("BlockMath", "The measurement time [%1] of block %2 must "
                                                     "be above 0 and at most %3 s."),
                      english)
        .arg(t)
        .arg(block)
        .arg(QString::number(MaxDwell, 'f', 6));
}

// Units outside the table print as keV.
QString BlockMath::valueText(int unit, double v, bool qxafs)
{
    if (qxafs)
        return QString::number(v, 'f', 5);
    const int u = (unit >= 0 && unit < UnitFormatCount) ? unit : 1;
    return QString::asprintf(UnitFormats[u].printfFormat, v);
}

QString BlockMath::pointsText(int points)
{
    return QString::asprintf("% 4d", points);
}

QString BlockMath::dwellText(double dwell)
{
    return QString::asprintf("% 5.2f", dwell);
}

QString BlockMath::hms(double sec)
{
    // 3725.9 s gives 1 h, and the 125.9 s left give 2 min and 5 s: "01:02:05". Fractions are
    // dropped, and hours can take more than two digits.
    const int h = truncInt(sec / 3600);
    const int m = truncInt((sec - 3600.0 * h) / 60);
    const int s = truncInt(sec - 3600.0 * h - 60.0 * m);
    return QString::asprintf("%02d:%02d:%02d", h, m, s);
}

BlockMath::Row BlockMath::recalcRow(double start, double end, double step, int points)
{
    Row r;
    const double span = std::fabs(end - start);
    if (step != 0) {
        // Rounds to a whole number of steps, then fits the step to the span: a span of 10 with
        // step 3 gives 3 points and a step of 3.3333. A step more than twice the span rounds to 0
        // points, and stepSet stays false.
        const int h = truncInt(std::fabs(span / step) + 0.5);
        r.points = h;
        if (h > 0) {
            r.stepSet = true;
            r.step = span / h;
        }
    } else {
        r.points = points;
        r.stepSet = true;
        r.step = points < 1 ? 0 : span / points;
    }
    return r;
}

// bounds has one entry more than points. With e0 = 9 and eEnd = 10, StdXAFS without qxafs gives
// bounds 8.7, 8.96, 9.05, 9.5, 10 and points 40, 300, 180, 83 (0.5 / 0.006 = 83.3, rounded).
BlockMath::StdSet BlockMath::stdSet(StdKind kind, double e0, double eEnd, bool qxafs)
{
    StdSet s;
    if (qxafs) {
        const double e1 = kind == StdXANES ? std::min(e0 + 0.5, eEnd) : eEnd;
        s.bounds = {e0 - 0.3, e1};
        s.points = {truncInt((e1 - e0 + 0.3) / 0.0003)};
        return s;
    }
    if (kind == StdXANES) {
        const double e1 = std::min(e0 + 0.5, eEnd);
        s.bounds = {e0 - 0.3, e0 - 0.04, e0 + 0.05, e1};
        s.points = {40, 300, truncInt((e1 - e0 - 0.05) / 0.01)};
        return s;
    }
    const int second = kind == StdXAFS ? 300 : 90;
    // An end within 0.5 keV of e0 leaves no room for a fourth block, so the third runs to the end
    // in finer steps: e0 = 9 and eEnd = 9.3 give it 0.25 / 0.0025 = 100 points.
    if (eEnd > e0 + 0.5) {
        s.bounds = {e0 - 0.3, e0 - 0.04, e0 + 0.05, e0 + 0.5, eEnd};
        s.points = {40, second, 180, truncInt((eEnd - e0 - 0.5) / 0.006 + 0.5)};
    } else {
        s.bounds = {e0 - 0.3, e0 - 0.04, e0 + 0.05, eEnd};
        s.points = {40, second, truncInt((eEnd - e0 - 0.05) / 0.0025 + 0.5)};
    }
    return s;
}

BlockMath::EqInKResult BlockMath::eqInK(const EqInKInput &in)
{
    EqInKResult r;
    const int n = in.points.size();
    auto mtc = [&in](double deg) { return in.mtc ? in.mtc(deg) : 0.0; };
    const double ek = in.fromKeV;
    const double c = fromKeV(in.unit, ek, in.d);
    const double thK = angleOf(ek, in.d);
    r.regionBlock = n;
    for (int i = 0; i < n; i++) {
        const int p = in.points[i];
        const double s0 = in.starts.value(i), s1 = in.starts.value(i + 1);
        const double endKeV = toKeV(in.unit, s1, in.d);
        const double ths = angleOf(toKeV(in.unit, s0, in.d), in.d);
        const double the = angleOf(endKeV, in.d);
        // The block's mean step in degrees, whatever the table's unit, because mtc expects an
        // angle.
        const double stepDeg = p < 1 ? 0 : std::fabs(ths - the) / p;
        const double dw = in.dwells.value(i);
        // The region starts beyond this block, so the block counts whole. This relies on the
        // blocks running up in energy.
        if (ek > endKeV) {
            r.time += p * (dw + mtc(stepDeg));
            r.totalPoints += p;
            continue;
        }
        const double st = in.steps.value(i);
        // The block is cut where the region starts, and the first point counts too: 10 units at
        // step 2 give 6 points.
        const int m = st == 0 ? 0 : truncInt(std::fabs((c - s0) / st) + 1);
        r.time += m * (dw + mtc(stepDeg));
        r.totalPoints += m;
        // k from 3 to 15 in steps of 0.5 gives 25 points, timed with the dwell of the block where
        // the region starts.
        const int nk = in.kStep == 0
            ? 0
            : truncInt(std::fabs((in.kMax - in.fromK) / in.kStep) + 1);
        if (nk > 0) {
            const double thMax = angleOf(keVOfK(in.kMax, in.e0KeV), in.d);
            r.time += nk * (dw + mtc(std::fabs(thMax - thK) / nk));
            r.totalPoints += nk;
        }
        // The region takes the place of the remaining blocks, so they are not counted. Without
        // this exit regionBlock stays n.
        r.regionBlock = i;
        break;
    }
    return r;
}
