/*
 * Turns stroked polylines into lists of covered pixel rows per column. reset() sets the clip area,
 * addPolyline() breaks each line into convex pieces, addConvex() appends the rows of each piece to
 * raw, and spans() sorts and merges them. Pieces may overlap freely, since the merge removes
 * duplicates.
 */
#include "views/StrokeSpans.h"

#include <algorithm>
#include <cmath>

void StrokeSpans::reset(int col0, int col1, int row0, int row1)
{
    c0 = col0;
    // An inverted range becomes an empty one, so spans() never sees a negative column count.
    c1 = std::max(col0, col1);
    r0 = row0;
    r1 = std::max(row0, row1);
    raw.clear();
    merged.clear();
}

namespace {

// The raster engine keeps outline points in 1/64 of a pixel.
inline double fixed(double v)
{
    // For example 10.01 * 64 = 640.64 rounds to 641, giving 10.015625.
    return std::round(v * 64) / 64;
}

inline QPointF fixed(const QPointF &p)
{
    return QPointF(fixed(p.x()), fixed(p.y()));
}

} // namespace

void StrokeSpans::addConvex(const QPointF *v, int n)
{
    double lo = v[0].x(), hi = lo;
    for (int k = 1; k < n; k++) {
        lo = std::min(lo, v[k].x());
        hi = std::max(hi, v[k].x());
    }
    // Columns whose centre lies in (lo, hi].
    const double cFirst = std::max(double(c0), std::floor(lo - 0.5) + 1);
    // With lo = 2.5 and hi = 5.5 this gives cFirst = 3 and cEnd = 6: column 2, centred exactly on
    // lo, is left out and column 5, centred on hi, is kept.
    const double cEnd = std::min(double(c1), std::floor(hi - 0.5) + 1);
    for (double c = cFirst; c < cEnd; c += 1) {
        const double xc = c + 0.5;
        double yTop = 1e300, yBottom = -1e300;
        for (int k = 0; k < n; k++) {
            const QPointF &a = v[k], &b = v[k + 1 < n ? k + 1 : 0];
            // Both ends count, so a corner on the centre line is met by two edges, which does no
            // harm to a minimum and maximum. As the shape is convex, one top and one bottom
            // describe the whole column.
            if ((a.x() <= xc && b.x() >= xc) || (b.x() <= xc && a.x() >= xc)) {
                double y;
                // A vertical edge on the centre line gives both its ends; the interpolation below
                // would divide by zero.
                if (a.x() == b.x()) {
                    yTop = std::min(yTop, std::min(a.y(), b.y()));
                    yBottom = std::max(yBottom, std::max(a.y(), b.y()));
                    continue;
                }
                y = a.y() + (xc - a.x()) * (b.y() - a.y()) / (b.x() - a.x());
                yTop = std::min(yTop, y);
                yBottom = std::max(yBottom, y);
            }
        }
        if (!(yTop <= yBottom))
            continue;
        // Rows whose centre lies in (yTop, yBottom].
        const double top = std::max(double(r0), std::floor(yTop - 0.5) + 1);
        const double bottom = std::min(double(r1), std::floor(yBottom - 0.5) + 1);
        if (top < bottom)
            raw.push_back({int(c), int(top), int(bottom)});
    }
}

void StrokeSpans::addPolyline(const QPointF *pts, int n, double width)
{
    const double h = width / 2;
    if (n < 2)
        return;
    // A point on the one before it adds no segment; the last segment that
    // is one gets the end's cap.
    int last = -1;
    for (int k = 1; k < n; k++)
        if (pts[k].x() != pts[k - 1].x() || pts[k].y() != pts[k - 1].y())
            last = k;
    QPointF prevNormal;
    bool havePrev = false;
    QPointF a = pts[0];
    for (int k = 1; k < n; k++) {
        const QPointF b = pts[k];
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double len = std::hypot(dx, dy);
        if (len == 0)
            continue;
        const QPointF d(dx / len, dy / len);
        const QPointF nrm(-d.y() * h, d.x() * h);
        QPointF p0 = a, p1 = b;
        if (!havePrev)
            p0 -= d * h;
        if (k == last)
            p1 += d * h;
        // A lone segment from (0,0) to (10,0) with width 2 has h = 1 and normal (0,1); with both
        // caps its corners are (-1,1), (11,1), (11,-1) and (-1,-1).
        const QPointF band[4] = {fixed(p0 + nrm), fixed(p1 + nrm), fixed(p1 - nrm), fixed(p0 - nrm)};
        addConvex(band, 4);
        if (havePrev) {
            // The bevel on the outer side of the bend at a.
            const double s = QPointF::dotProduct(prevNormal, d) < 0 ? 1 : -1;
            // Going right and then up the screen, the old normal (0,h) times the new direction
            // (0,-1) is negative, so s = 1 and the wedge lies below and to the right, outside the
            // bend.
            const QPointF tri[3] = {fixed(a), fixed(a + s * prevNormal), fixed(a + s * nrm)};
            addConvex(tri, 3);
        }
        prevNormal = nrm;
        havePrev = true;
        a = b;
    }
}

const std::vector<StrokeSpans::Span> &StrokeSpans::spans()
{
    // By column, then by row within a column, then merged.
    const int cols = c1 - c0;
    // A counting sort: columns holding 2, 0 and 1 spans give start = 0, 2, 2, 3, so column c owns
    // the entries from start[c] up to start[c + 1].
    start.assign(size_t(cols) + 1, 0);
    for (const Span &s : raw)
        start[size_t(s.col - c0) + 1]++;
    for (int c = 0; c < cols; c++)
        start[size_t(c) + 1] += start[size_t(c)];
    // A copy serves as the moving write positions, because start is still needed as the column
    // bounds.
    std::vector<int> at(start.begin(), start.end() - 1);
    std::vector<Span> byCol(raw.size());
    for (const Span &s : raw)
        byCol[size_t(at[size_t(s.col - c0)]++)] = s;
    merged.clear();
    for (int c = 0; c < cols; c++) {
        Span *b = byCol.data() + start[size_t(c)], *e = byCol.data() + start[size_t(c) + 1];
        if (b == e)
            continue;
        std::sort(b, e, [](const Span &x, const Span &y) { return x.top < y.top; });
        Span cur = *b;
        for (Span *s = b + 1; s < e; s++) {
            // Touching spans join too: [2,5) and [5,8) become [2,8).
            if (s->top <= cur.bottom) {
                cur.bottom = std::max(cur.bottom, s->bottom);
            } else {
                merged.push_back(cur);
                cur = *s;
            }
        }
        merged.push_back(cur);
    }
    // A second call without new polylines therefore returns an empty list. The reference returned
    // is to a member that the next reset() or spans() overwrites, so a caller that needs the spans
    // longer must copy them.
    raw.clear();
    return merged;
}
