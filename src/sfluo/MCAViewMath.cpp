/*
 * Calculations without stored state: results come back as return values or through reference
 * parameters. layout comes first; tableLayout reads its Layout and may widen the left margin and
 * narrow the plot in it, so positions taken from these hold only after both have run. searchPeaks
 * builds its records through peakOf, and peakLabel turns such a record into text. What depends on
 * the caller's axes or on labels already placed comes in as a function argument.
 */
#include "sfluo/MCAViewMath.h"

#include "core/NumberText.h"

#include <QtGlobal>

#include <cmath>

namespace MCAViewMath {

Layout layout(int W, int H, double minLineH)
{
    // With W 1000, H 600 and minLineH 0, LM is 150 and grows to 160, RM is capped at 40, TM is 30
    // and BM 60; PW is then 800, PH 510 and lineH 25 / 1.2 = 20.8.
    Layout l;
    l.LM = int(0.15 * W);
    if (l.LM > 50)
        l.LM = int(l.LM + 0.1 * (l.LM - 50));
    l.TM = qMin(int(0.05 * H), 40);
    l.RM = qMin(int(0.05 * W), 40);
    l.BM = qMin(int(0.1 * H), 80);
    const auto plot = [&]() {
        l.PW = W - l.LM - l.RM;
        l.PH = H - l.TM - l.BM;
        l.B = l.TM + l.PH;
        l.lineH = qMax((l.PH / 20) / 1.2, minLineH);
    };
    plot();
    // Room for the "ROI" labels above the plot, and below it for a row of
    // energy labels (to 1.2 lineH) and the buttons (lineH, 5 above the
    // bottom). A second pass only lowers lineH, so the room stays.
    const int needTM = int(std::ceil(l.lineH)) + 1;
    const int needBM = int(std::ceil(2.2 * l.lineH + 7));
    if (minLineH > 0 && (l.TM < needTM || l.BM < needBM)) {
        l.TM = qMax(l.TM, needTM);
        l.BM = qMax(l.BM, needBM);
        plot();
    }
    l.dx = l.LM / 10;
    return l;
}

QRectF TableLayout::row(int i) const
{
    const int c = perColumn > 0 ? i / perColumn : 0;
    const int k = perColumn > 0 ? i % perColumn : i;
    return QRectF(left + c * pitch, top + k * step, width, R);
}

QRectF TableLayout::gauge(int n) const
{
    // The rectangle that follows the last row, 15 pixels lower.
    const QRectF last = row(qMax(0, n - 1));
    return QRectF(last.left(), (n > 0 ? last.top() + step : top) + 15, width, R);
}

TableLayout tableLayout(Layout &l, int W, int H, int n, double minRowH, double columnW)
{
    TableLayout t;
    t.R = qMax(double(l.PH / (n + 2)), minRowH);
    t.step = qMax(double(l.PH / 20), minRowH);
    t.top = l.TM + t.R;
    t.left = l.dx;
    t.width = l.LM - 1.5 * l.dx;
    t.pitch = t.width + l.dx;
    t.perColumn = qMax(n, 1);
    // Above the buttons of the bottom row, with a gap of 2.
    const double limit = H - 5 - int(l.lineH) - 2;
    // The gauge counts as the rows it takes when the columns are balanced.
    const int gaugeRows = int(std::ceil((15 + t.R) / t.step));
    for (int cols = 1; cols <= 4; cols++) {
        // Counting the gauge as rows leaves the last column shorter, with room for it: 18 rows and
        // a gauge of 2 in two columns give per = 21 / 2 = 10, and 8 rows in the last.
        const int per = cols == 1 ? n : (n + gaugeRows + cols - 1) / cols;
        const int lastRows = n - (cols - 1) * per;
        // Too few rows for this many columns. If no count is accepted the defaults stay, one
        // column of max(n, 1) rows, which also covers n = 0.
        if (lastRows <= 0)
            continue;
        // The last row ends at top + (per - 1) * step + R, hence the allowance of step - R. Four
        // columns are taken even when they do not fit.
        const bool rowsFit = t.top + per * t.step <= limit + (t.step - t.R);
        const bool gaugeFits = t.top + lastRows * t.step + 15 + t.R <= limit;
        if ((rowsFit && gaugeFits) || cols == 4) {
            t.columns = cols;
            t.perColumn = per;
            break;
        }
    }
    if (t.columns > 1) {
        if (columnW > 0 && columnW < t.width) {
            t.width = columnW;
            t.pitch = t.width + l.dx;
        }
        // One dx on the left, the gaps between columns and half a dx on the right add up to
        // columns * pitch + 0.5 dx. l.dx keeps its value, as the table was computed from it.
        l.LM = qMax(l.LM, int(std::ceil(t.columns * t.pitch + 0.5 * l.dx)));
        l.PW = W - l.LM - l.RM;
    }
    return t;
}

void wheelZoom(double &eMin, double &eMax, double Em, double frac, double steps, double maxE)
{
    double r = eMax - eMin;
    // Only the sign of steps counts. Em keeps its place at frac: 2 .. 12 with Em 7 and frac 0.5
    // becomes 2.5 .. 11.5 on zooming in.
    r = steps > 0 ? r * 0.9 : r / 0.9;
    eMin = Em - frac * r;
    eMax = eMin + r;
    if (steps < 0) {
        if (eMin < 0)
            eMin = 0;
        if (eMax > maxE)
            eMax = maxE;
    }
}

double wheelYScale(double yScale, double steps)
{
    yScale = steps > 0 ? yScale * 0.9 : yScale / 0.9;
    return qMin(yScale, 1.0);
}

void pan(double &eMin, double &eMax, double dxPix, double pw)
{
    if (pw == 0)
        return;
    const double d = (eMax - eMin) * dxPix / pw;
    eMin -= d;
    eMax -= d;
}

int roiAnchor(int m, int px, int rx)
{
    const int toP = std::abs(m - px), toR = std::abs(m - rx);
    // On a tie px is held and rx moves, which agrees with hoverEdge returning rx on a tie.
    if (toP < 10 || toR < 10)
        return toP < toR ? rx : px;
    return m;
}

int hoverEdge(int m, int px, int rx)
{
    const int toP = std::abs(m - px), toR = std::abs(m - rx);
    if (toP < 10 || toR < 10)
        return toP < toR ? px : rx;
    return -1;
}

int fitPointToRemove(const QList<double> &points, double E, int mouseX,
                     const std::function<double(double)> &xOf)
{
    if (points.isEmpty())
        return -1;
    int best = 0;
    for (int i = 1; i < points.size(); i++) {
        if (std::abs(points[i] - E) < std::abs(points[best] - E))
            best = i;
    }
    return std::abs(xOf(points[best]) - mouseX) < 10 ? best : -1;
}

QList<double> oddTicks()
{
    QList<double> t;
    for (int k = 1; k <= 19; k += 2)
        t << k;
    return t;
}

QList<double> countGrid(double T, bool logScale)
{
    QList<double> g;
    if (!logScale) {
        for (int k = 1; k * T / 10 < T && k < 100; k++)
            g << k * T / 10;
        return g;
    }
    // T is already a log10 here. The values rise, so the first one above T ends the search: T =
    // 2.5 keeps 300 (2.48) and stops at 400 (2.60).
    for (int n = 0; n < 400; n++) {
        for (int k = 1; k <= 9; k++) {
            const double v = std::log10(k * std::pow(10.0, n));
            if (v > T)
                return g;
            g << v;
        }
    }
    return g;
}

int screenPixel(double y, int fallback)
{
    if (!std::isfinite(y))
        return fallback;
    // Converting a double outside the range of int is undefined, so y is bounded first.
    return int(qBound(-1e6, y, 1e6));
}

void spreadDerivativeLabels(int &y1, int &y2, int &y3, double lineH)
{
    // y1 never moves; y2 yields to it and y3 to both. With lineH 10, heights 100, 104, 107 become
    // 100, 110, 110 and then 100, 110, 120.
    if (std::abs(y2 - y1) < lineH)
        y2 = int(y2 > y1 ? y1 + lineH : y1 - lineH);
    if (std::abs(y3 - y1) < lineH)
        y3 = int(y3 > y1 ? y1 + lineH : y1 - lineH);
    if (std::abs(y3 - y2) < lineH) {
        const bool farFrom2 = std::abs(y3 - y2) > std::abs(y3 - y1);
        if (y2 > y1)
            y3 = int(farFrom2 ? y1 - lineH : y2 + lineH);
        else
            y3 = int(farFrom2 ? y1 + lineH : y2 - lineH);
    }
}

QRectF placeLabel(const QRectF &r, double dx, double lineH, int W, int H,
                  const std::function<bool(const QRectF &)> &overlaps)
{
    // Steps of at least 1 let both loops end even for a tiny dx or lineH. The heights at one sx
    // are tried before the next step to the right.
    const double stepX = qMax(1.0, dx);
    const int stepY = qMax(1, int(0.7 * lineH));
    for (double sx = 0; sx < W; sx += stepX) {
        for (int sy = 0; sy < H; sy += stepY) {
            const QRectF moved = r.translated(sx, -sy);
            if (!overlaps(moved))
                return moved;
        }
    }
    return r;
}

QString peakLabel(int i, const MCAPeak &p, int pix)
{
    // The area is that of a Gaussian height * exp(-aPix * x * x), namely height * sqrt(pi / aPix),
    // so its width is measured in pixels.
    return QString("%1 : %2[keV](%3)\nW %4[keV], A %5")
        .arg(i)
        .arg(TruncDecimals(p.centerKeV, 3))
        .arg(TruncDecimals(pix, 1))
        .arg(TruncDecimals(p.widthKeV, 3))
        .arg(TruncDecimals(p.height * std::sqrt(3.1415926535 / p.aPix), 1));
}

int peakAnchorValue(double height, bool logScale)
{
    return int(logScale ? std::log10(height) : height);
}

int takeLabelRow(QVector<double> &rowEnds, double L, double lw)
{
    // The end must lie strictly left of L. Ends 50 and 20 with L 30 and lw 25 give row 1, whose
    // end becomes 55.
    for (int i = 0; i < rowEnds.size(); i++) {
        if (rowEnds[i] < L) {
            rowEnds[i] = L + lw;
            return i;
        }
    }
    return -1;
}

static MCAPeak peakOf(double height, int P, int lo, int hi,
                      const std::function<double(int)> &keVOf)
{
    MCAPeak p;
    p.height = height;
    p.centerKeV = keVOf(P);
    p.centerPix = P;
    p.widthKeV = keVOf(hi) - keVOf(lo);
    p.widthPix = hi - lo;
    p.aKeV = FWHMCoefficient / (p.widthKeV * p.widthKeV);
    p.aPix = FWHMCoefficient / (p.widthPix * p.widthPix);
    return p;
}

QList<MCAPeak> searchPeaks(const double *s, const double *d2, const double *d3,
                           const double *d4, int length, int o, int t, double sensitivity,
                           const std::function<double(int)> &keVOf)
{
    QList<MCAPeak> peaks;
    if (length <= 0)
        return peaks;
    // Both loops read element i - 1, so the window starts at 1 at the earliest.
    const int from = qMax(1, o);
    const int to = qMin(t, length - 1);

    // Runs of third-derivative crossings of one sign; the run still open at
    // the end of the window is not taken.
    QVector<int> centres, signs;
    int runSign = 0, first = 0, last = 0;
    for (int i = from; i <= to; i++) {
        if (!(d3[i] == 0 || d3[i] * d3[i - 1] < 0))
            continue;
        // A zero of the third derivative marks an extreme of the second; where that is negative
        // the spectrum bends down, as at a peak.
        const int sg = d2[i] < 0 ? -1 : 1;
        if (runSign != 0 && sg == runSign) {
            last = i;
            continue;
        }
        if (runSign != 0) {
            // A change of sign closes the run: crossings at 40 and 42 over negative d2, then one
            // at 60 over positive d2, give a peak centre at 41.
            centres << (first + last) / 2;
            signs << runSign;
        }
        runSign = sg;
        first = last = i;
    }
    for (int j = 0; j < centres.size(); j++) {
        if (signs[j] != -1)
            continue;
        const int P = centres[j];
        const int c = j > 0 ? P - centres[j - 1] : 0;
        const int d = j + 1 < centres.size() ? centres[j + 1] - P : 0;
        double sum = 0;
        for (int k = P - c; k <= P + d; k++)
            sum += s[k];
        const double noise = std::sqrt(sum / (c + d + 1));
        // h and l are the rises over the left and right neighbour centres. On a slope only the
        // positive one counts, between two lower neighbours their mean; an exact 0 matches no case
        // and leaves 0.
        const double h = s[P] - s[P - c];
        const double l = s[P] - s[P + d];
        double prominence = 0;
        if (h > 0 && l < 0)
            prominence = h;
        else if (h > 0 && l > 0)
            prominence = (h + l) / 2;
        else if (h < 0 && l > 0)
            prominence = l;
        else if (h < 0 && l < 0)
            prominence = s[P];
        // Written as a negation so that a NaN noise, from a negative sum, also rejects the centre.
        if (!(prominence > noise * sensitivity))
            continue;
        // Gaps of 20 and 10 give Z = 7, so the width runs from P - 7 to P + 7 and is 14 pixels.
        const double Z = 0.7 * (c == 0 ? d : d == 0 ? c : qMin(c, d));
        const int lo = qMax(0, P - int(Z));
        const int hi = qMin(length - 1, P + int(Z));
        peaks << peakOf(s[P], P, lo, hi, keVOf);
    }

    // Shoulders: the middle of three accepted fourth-derivative crossings
    // of one sign that stands above the line between its neighbours.
    if (length > 1) {
        int L = -1, Np = -1, M = 0, w = 0;
        for (int j = from; j <= to; j++) {
            // Crossings less than 8 pixels after the last accepted one are skipped and do not
            // break a run.
            if (!(d4[j] == 0 || d4[j] * d4[j - 1] < 0) || j - L < 8)
                continue;
            const int Q = d3[j] >= 0 ? 1 : -1;
            // M and w are the signs of the last two accepted crossings, L and Np their pixels.
            // With s[L] 100, neighbours 80 and 60 and sensitivity 2, the rise of 30 beats 10 * 2
            // and L is taken.
            if (Q == M && M == w) {
                if (L >= 0 && Np >= 0
                    && s[L] - (s[Np] + s[j]) / 2 > std::sqrt(s[L]) * sensitivity)
                    peaks << peakOf(s[L], L, Np, j, keVOf);
                w = M;
                Np = L;
                L = j;
            } else {
                w = M;
                M = Q;
                Np = L;
                L = j;
            }
        }
    }
    return peaks;
}

void tallestPerColumn(QVector<Bar> &bars)
{
    // Compacts in place: out never passes i, so no unread bar is overwritten. Two bars of one
    // colour at x 10.2 and 10.7 with tops 50 and 30 leave one at 10.2 with top 30.
    int out = 0;
    double col = 0;
    for (int i = 0; i < bars.size(); i++) {
        const Bar &b = bars[i];
        const double c = std::floor(b.x);
        if (out > 0 && c == col && bars[out - 1].color == b.color) {
            // A bar reaches from its top down: the highest top covers all.
            if (b.top < bars[out - 1].top)
                bars[out - 1].top = b.top;
            continue;
        }
        col = c;
        bars[out++] = b;
    }
    bars.resize(out);
}

} // namespace MCAViewMath
