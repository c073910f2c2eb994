/*
 * Turns the raw readings of one sweep into the text rows of its file and into the points of its
 * plot. Each sensor's list, like the encoder's, carries its count in element 0 and the values from
 * element 1 on. rows() writes a line per reading with the angle from the pulses and from the
 * encoder, while stepFormRows() collects the readings into the points of a step-scan block table
 * with stepFormBin(). plotPoints() derives energy and signal curves, one list for each line that
 * plotLines() counts.
 */
#include "sequences/QXafsBody.h"

#include "sequences/XafsPlot.h"
#include "xafs/XafsBlockSet.h"

#include <QVector>

#include <algorithm>
#include <cmath>

// The direction comes from the two ends, so a falling sweep counts down: from 1000 to 400 with
// interval 10, origin 0 and 0.001 deg per pulse, j = 3 is pulse 970, or 0.97 deg.
double QXafsBody::pulseAngle(const QXafsSweepData &d, int j)
{
    const int dir = d.toPls >= d.fromPls ? 1 : -1;
    return (double(d.fromPls) + dir * double(d.interval) * j - d.origin) * d.upp;
}

// The shortest sensor list sets the length. On failure the text is empty, rows is 0 and problem
// says why. The data is not const because the range flags of the sensors are set on the way.
QString QXafsBody::rows(QXafsSweepData &d, int &rows, QString &problem)
{
    rows = 0;
    int n = -1;
    for (const QXafsSweepData::Sensor &s : std::as_const(d.sensors)) {
        const int c = s.readings.isEmpty() ? 0 : s.readings.first().toInt();
        n = n < 0 ? c : std::min(n, c);
    }
    if (n < 0)
        n = 0;
    const long long ne = encoderCount(d);
    if (n < 1 || ne < 1) {
        problem = "not enough data";
        return QString();
    }
    // Element 0 is the count itself, so n readings need n + 1 elements.
    for (const QXafsSweepData::Sensor &s : std::as_const(d.sensors))
        if (s.readings.size() < n + 1) {
            problem = "data numbers are less than expected";
            return QString();
        }
    if (d.hasEncoder && d.encoder.size() < ne + 1) {
        problem = "encorder data numbers are less than expected";
        return QString();
    }
    // A row needs the encoder counts at both ends of its interval, hence one fewer than the
    // encoder has. With 1000 readings and 1001 counts m is 1000 and 999 rows are written; the old
    // style, which reads one element further on, writes 998.
    int m = int(std::min<long long>(n, ne - 1));
    if (d.oldStyle)
        m--;
    QString text;
    for (int j = 1; j <= m - 1; j++) {
        const double p = pulseAngle(d, j);
        double e = p;
        if (d.hasEncoder) {
            // The new style takes the middle of the interval, the mean of counts j and j + 1; the
            // old style takes count j + 1 alone.
            const double count = d.oldStyle ? d.encoder.value(j + 1).toDouble()
                                            : (d.encoder.value(j).toDouble()
                                               + d.encoder.value(j + 1).toDouble())
                                                  / 2;
            e = d.angleAtStart + (count - d.countAtStart) * d.encoderUpp;
        }
        text += QString::asprintf("%10.5f%10.5f%10.4f", p, e, d.measTime);
        for (QXafsSweepData::Sensor &s : d.sensors) {
            const double v = s.readings.value(d.oldStyle ? j + 1 : j).toDouble();
            // The range is checked on the raw reading, before the dark value and the scale are
            // applied.
            if (s.checkRange) {
                if (v < s.min)
                    s.rangeUnder = true;
                if (v > s.max)
                    s.rangeOver = true;
            }
            text += QString::asprintf(" %9.0f", (v - s.dark) * s.scale);
        }
        text += "\n";
    }
    rows = std::max(0, m - 1);
    return text;
}

// The large number stands for no limit, so without an encoder the sensors alone set the row count.
// An unreadable count gives the same number, which then sends rows() to its encoder size check.
long long QXafsBody::encoderCount(const QXafsSweepData &d)
{
    if (!d.hasEncoder)
        return 100000000;
    bool ok = false;
    const long long c = d.encoder.value(0).toLongLong(&ok);
    return ok && c <= 99999999 ? c : 100000000;
}

// Uses the single count j, not the mean of two that rows() takes.
double QXafsBody::encoderAngle(const QXafsSweepData &d, int j)
{
    if (!d.hasEncoder)
        return pulseAngle(d, j);
    return d.angleAtStart + (d.encoder.value(j).toDouble() - d.countAtStart) * d.encoderUpp;
}

// Unlike encoderCount(), an unreadable encoder count gives 0 here, so no reading is used.
int QXafsBody::commonCount(const QXafsSweepData &d)
{
    int n = -1;
    for (const QXafsSweepData::Sensor &s : std::as_const(d.sensors)) {
        const int c = s.readings.isEmpty() ? 0 : s.readings.first().toInt();
        n = n < 0 ? c : std::min(n, c);
    }
    if (d.hasEncoder) {
        bool ok = false;
        const int c = d.encoder.value(0).toInt(&ok);
        n = std::min(n < 0 ? c : n, ok ? c : 0);
    }
    return std::max(0, n);
}

// Finds the block whose far end lies beyond x, then the first point whose upper edge does, and
// returns its index over all blocks. In a block from 10 with step 0.1, x = 10.25 falls below the
// edge 10.3 and gives 2, plus the points of earlier blocks. Positions before the first start go to
// point 0, those past the end to the last point. A table without points would give -1;
// stepFormRows() returns before that.
int QXafsBody::stepFormBin(const XafsBlockSet &b, double x)
{
    const bool deg = b.stepInDeg;
    int before = 0;
    int total = 0;
    for (int i = 0; i < b.blocks && i < XafsBlockSet::Slots - 1; i++)
        total += std::max(0, b.points[i]);
    for (int i = 0; i < b.blocks && i < XafsBlockSet::Slots - 1; i++) {
        const double lo = deg ? b.startDeg[i] : b.start[i];
        const double hi = deg ? b.startDeg[i + 1] : b.start[i + 1];
        const bool up = hi >= lo;
        const int pts = std::max(0, b.points[i]);
        if (up ? x < hi : x > hi) {
            double s = std::fabs(deg ? b.stepDeg[i] : b.step[i]);
            if (!up)
                s = -s;
            int k = pts + 1;
            // The loop goes one step past the block: a reading between its last edge and its end
            // counts for the next block's first point.
            for (int kk = 0; kk <= pts; kk++) {
                const double edge = lo + (kk + 1) * s;
                if (s >= 0 ? x < edge : x > edge) {
                    k = kk;
                    break;
                }
            }
            return std::min(before + k, total - 1);
        }
        before += pts;
    }
    return total - 1;
}

// Readings that fall into the same point are summed, not averaged, and their times add up with
// them: three readings of 0.01 s make a row with 0.03 s.
QString QXafsBody::stepFormRows(const QXafsSweepData &d, const XafsBlockSet &b, double latticeD,
                                int &rows)
{
    rows = 0;
    const int n = commonCount(d);
    int total = 0;
    for (int i = 0; i < b.blocks && i < XafsBlockSet::Slots - 1; i++)
        total += std::max(0, b.points[i]);
    if (n < 1 || total < 1)
        return QString();
    const double hc = 12398.424360387684;
    // The position must be on the scale stepFormBin() compares with: degrees for steps in angle,
    // else the table's unit, which is eV, keV, wavelength or degrees for 0 to 3.
    auto position = [&](double deg) {
        if (b.stepInDeg || b.unit == 3)
            return deg;
        const double lambda = 2 * latticeD * std::sin(deg * M_PI / 180);
        switch (b.unit) {
        case 0: return hc / lambda;
        case 1: return hc / 1000 / lambda;
        case 2: return lambda;
        default: return 0.0;
        }
    };
    struct Bin
    {
        int hits = 0;
        double time = 0;
        double pulse = 0;
        double enc = 0;
        QVector<double> sums;
    };
    QVector<Bin> bins(total);
    const int sensors = int(d.sensors.size());
    int highest = -1;
    for (int j = 0; j < n; j++) {
        const double tp = pulseAngle(d, j + 1);
        const double te = encoderAngle(d, j + 1);
        const int bin = std::clamp(stepFormBin(b, position(te)), 0, total - 1);
        Bin &x = bins[bin];
        if (x.sums.isEmpty())
            x.sums.fill(0, sensors);
        x.hits++;
        x.time += d.measTime;
        // The angles are those of the last reading in the point, not a mean.
        x.pulse = tp;
        x.enc = te;
        for (int i = 0; i < sensors; i++)
            x.sums[i] += d.sensors[i].readings.value(j + 1).toDouble() - d.sensors[i].dark;
        highest = std::max(highest, bin);
    }
    // A point that no reading reached shows its nominal angle.
    QVector<double> nominal(total);
    for (int i = 0, at = 0; i < b.blocks && i < XafsBlockSet::Slots - 1; i++)
        for (int k = 0; k < std::max(0, b.points[i]) && at < total; k++)
            nominal[at++] = b.startDeg[i] + k * b.stepDeg[i];
    QString text;
    // Points after the highest one reached are left out, so a sweep that broke off gives a shorter
    // table. Unreached points in between keep their row, with zero time and zero sums.
    for (int i = 0; i <= highest; i++) {
        const Bin &x = bins[i];
        const double tp = x.hits ? x.pulse : nominal[i];
        const double te = x.hits ? x.enc : nominal[i];
        text += QString::asprintf("%10.5f%10.5f%10.4f", tp, te, x.time);
        for (int k = 0; k < sensors; k++)
            text += QString::asprintf(" %9.6f", x.sums.value(k));
        text += "\n";
    }
    rows = highest + 1;
    return text;
}

// One line for I0 and two for each other signal, itself and its derived curve: I1 with Aux1 makes
// 5. plotPoints() fills the lines by this count, so both must change together.
int QXafsBody::plotLines(const QXafsPlotRun &r)
{
    return 1 + 2 * (int(r.useI1) + int(r.useAux1) + int(r.useAux2));
}

// Returns false with empty curves when the encoder count cannot be read; no readings at all still
// give true.
bool QXafsBody::plotPoints(const QXafsSweepData &d, const QXafsPlotRun &r, QVector<double> &x,
                           QVector<QVector<double>> &y)
{
    x.clear();
    y = QVector<QVector<double>>(plotLines(r));
    if (d.hasEncoder) {
        bool ok = false;
        d.encoder.value(0).toInt(&ok);
        if (!ok)
            return false;
    }
    const int n = commonCount(d);
    const double floor = 1e-10;
    // An I0 nearer to zero than the floor is replaced by the floor, which avoids a division by
    // zero.
    auto ratio = [floor](double a, double i0) { return a / (std::fabs(i0) < floor ? floor : i0); };
    for (int j = 1; j <= n; j++) {
        const double deg = encoderAngle(d, j);
        // Bragg's law in keV: a spacing of 3.1 at 30 deg gives 12.398 / 3.1, about 4.0 keV.
        x << 12.398424360387684 / (2 * r.latticeD * std::sin(deg * 3.1415926535 / 180));
        int m = 0;
        // Takes the sensors in turn, so the calls must keep the order I0, I1, Aux1, Aux2, and an
        // unused signal must not take one.
        auto next = [&]() {
            const QXafsSweepData::Sensor &s = d.sensors.value(m++);
            return s.readings.value(j).toDouble() - s.dark;
        };
        const double i0 = next();
        int line = 0;
        y[line++] << i0;
        double i1 = 0, a1 = 0;
        if (r.useI1) {
            i1 = next();
            y[line++] << i1;
            y[line++] << SafeLogRatio(i0, i1, floor);
        }
        if (r.useAux1) {
            a1 = next();
            y[line++] << a1;
            double v = 0;
            // Modes 2 and 4 negate the signal for the logarithm. Without I1, i1 stays 0 in modes 3
            // and 4.
            switch (r.modeA1) {
            case 0: v = ratio(a1, i0); break;
            case 1: v = SafeLogRatio(i0, a1, floor); break;
            case 2: v = SafeLogRatio(i0, -a1, floor); break;
            case 3: v = SafeLogRatio(i1, a1, floor); break;
            case 4: v = SafeLogRatio(i1, -a1, floor); break;
            default: break;
            }
            y[line++] << v;
        }
        if (r.useAux2) {
            const double a2 = next();
            y[line++] << a2;
            double v = 0;
            // Modes 5 and 6 set Aux2 against Aux1, which is why Aux1 is read first.
            switch (r.modeA2) {
            case 0: v = ratio(a2, i0); break;
            case 1: v = SafeLogRatio(i0, a2, floor); break;
            case 2: v = SafeLogRatio(i0, -a2, floor); break;
            case 3: v = SafeLogRatio(i1, a2, floor); break;
            case 4: v = SafeLogRatio(i1, -a2, floor); break;
            case 5: v = SafeLogRatio(a1, a2, floor); break;
            case 6: v = SafeLogRatio(a1, -a2, floor); break;
            default: break;
            }
            y[line++] << v;
        }
    }
    return true;
}
