/*
 * Lays out the lines of a step-scan graph and computes their values for one point. Line numbers
 * are stored nowhere: each function walks the run in the same order and counts as it goes. A
 * change of that order must be made in all of them at once, or values land on the wrong lines.
 */
#include "sequences/XafsPlot.h"

#include <algorithm>
#include <cmath>

double SafeLogRatio(double a, double b, double c)
{
    // A small negative b is replaced too, so the divisor then becomes the positive c.
    const double d = std::fabs(b) < c ? c : b;
    const double q = a / d;
    return q > 0 ? std::log(q) : 0.0;
}

namespace {
const double I0Floor = 1e-20;
const double LogFloor = 1e-10;
} // namespace

QVector<XafsPlot::Line> XafsPlot::layout(const Run &run, const Names &names)
{
    QVector<Line> lines;
    lines << Line{run.i0Name, 1, 1, 0};
    if (run.useI1) {
        lines << Line{run.i1Name, 0, 0, 1};
        lines << Line{names.mu, 0, 0, 2};
    }
    int g = lines.size();
    for (const Ssd &s : run.ssds) {
        lines << Line{s.name, 0, 0, g};
        for (int k = 0; k < s.chs; k++)
            lines << Line{QString("SSD %1").arg(k), 0, 0, g + 1};
        g++;
    }
    if (run.useAux1) {
        lines << Line{run.aux1Name, 0, 0, g};
        lines << Line{names.mu2, 0, 0, g + 1};
        g += 2;
    }
    if (run.useAux2) {
        lines << Line{run.aux2Name, 0, 0, g};
        lines << Line{names.mu3, 0, 0, g + 1};
    }
    return lines;
}

QVector<int> XafsPlot::ssdTotalLines(const Run &run)
{
    QVector<int> t;
    int L = run.useI1 ? 3 : 1;
    for (const Ssd &s : run.ssds) {
        t << L;
        L += 1 + std::max(0, s.chs);
    }
    return t;
}

int XafsPlot::leftScaleLine(const Run &run)
{
    // Aux2 takes precedence over Aux1, and without either the line right after I0 is used.
    int left = 1;
    int L = run.useI1 ? 3 : 1;
    for (const Ssd &s : run.ssds)
        L += 1 + std::max(0, s.chs);
    if (run.useAux1) {
        left = L;
        L += 2;
    }
    if (run.useAux2)
        left = L;
    return left;
}

QVector<double> XafsPlot::point(const Run &run, const QVector<double> &cps, const int *mode,
                                const int *sign)
{
    QVector<double> y(layout(run).size(), 0.0);
    auto put = [&y](int line, double v) {
        if (line >= 0 && line < y.size())
            y[line] = v;
    };
    double i0 = cps.value(0);
    put(0, i0);
    double i1 = 0;
    int c = 1;
    int L = 1;
    if (run.useI1) {
        i1 = cps.value(1);
        put(1, i1);
        put(2, SafeLogRatio(sign[1] * i0, i1, LogFloor));
        c = 2;
        L = 3;
    }
    if (!run.ssds.isEmpty()) {
        const double R = std::max(i0, I0Floor);
        for (const Ssd &s : run.ssds) {
            const int total = L;
            double sum = 0;
            const double t = s.setTime != 0 ? s.setTime : 1;
            for (int k = 0; k < s.chs; k++) {
                // Counts become a rate, lose the dark rate and are divided by I0: 500 counts in 2
                // s, a dark of 50 and an I0 of 1000 give 0.2.
                const double v = (s.counts.value(k) / t - s.dark.value(k)) / R;
                put(L + 1 + k, v);
                if (s.selected.value(k))
                    sum += v;
            }
            put(total, sum);
            L += 1 + std::max(0, s.chs);
            c++; // every SSD is a column of its own
        }
        i0 = R;
    }
    double a1 = 0;
    if (run.useAux1) {
        a1 = cps.value(c);
        put(L, a1);
        // c counts columns while L counts lines: without I1 and with one SSD, Aux1 is column 2.
        if (mode[c] == 2) {
            const double ref = (run.modeA1 == 3 || run.modeA1 == 4) ? i1 : i0;
            put(L + 1, SafeLogRatio(sign[c] * ref, a1, LogFloor));
        } else {
            i0 = std::max(i0, I0Floor);
            put(L + 1, a1 / i0);
        }
        L += 2;
        c++;
    }
    if (run.useAux2) {
        const double a2 = cps.value(c);
        put(L, a2);
        if (mode[c] == 2) {
            double ref = i0;
            // A reference of 0 makes the ratio 0, so SafeLogRatio returns 0.
            if (run.modeA2 == 3 || run.modeA2 == 4)
                ref = i1;
            else if (run.modeA2 == 5 || run.modeA2 == 6)
                ref = run.useAux1 ? a1 : 0;
            put(L + 1, SafeLogRatio(sign[c] * ref, a2, LogFloor));
        } else {
            put(L + 1, a2 / std::max(i0, I0Floor));
        }
    }
    return y;
}
