/*
 * Thins a line to at most four points per pixel column: the first, lowest, highest and last, in
 * the order they came. A column is a run of consecutive points, and add closes it when the column
 * number changes. finish must follow the last point, or the open column is never written. The
 * results are appended to the output.
 */
#include "views/ColumnReducer.h"

#include <algorithm>
#include <cmath>

ColumnReducer::ColumnReducer(QVector<QPointF> &out)
    : out(out)
{
}

long ColumnReducer::column(double x)
{
    // Far off the view (or no number) all is one column.
    if (x > -1e15 && x < 1e15) {
        const long c = long(x); // the floor, but for a negative x with a fraction
        // The cast cuts toward zero: -2.5 gives -2, which is above x, so the column is -3.
        return double(c) > x ? c - 1 : c;
    }
    // A NaN fails each comparison and so lands in the negative column.
    return x > 0 ? 1000000000000000L : -1000000000000000L;
}

void ColumnReducer::add(const QPointF &q, long c)
{
    if (n > 0 && c != col)
        finish();
    if (n == 0) {
        col = c;
        first = lo = hi = last = q;
        loAt = hiAt = 0;
    } else {
        // Strict comparisons keep the earliest of equal extremes.
        if (q.y() < lo.y()) {
            lo = q;
            loAt = n;
        }
        if (q.y() > hi.y()) {
            hi = q;
            hiAt = n;
        }
        last = q;
    }
    lastAt = n;
    n++;
}

void ColumnReducer::finish()
{
    if (n == 0)
        return;
    // The positions are in ascending order, so comparing with the previous one is enough to drop
    // repeats: heights 1, 2, 3 give 0, 0, 2, 2 and two points are written.
    const int at[4] = {0, std::min(loAt, hiAt), std::max(loAt, hiAt), lastAt};
    const QPointF *pt[4] = {&first, loAt <= hiAt ? &lo : &hi, loAt <= hiAt ? &hi : &lo, &last};
    int prev = -1;
    for (int k = 0; k < 4; k++) {
        if (at[k] == prev)
            continue;
        out << *pt[k];
        prev = at[k];
    }
    // Lets the next add open a new column, and makes a second finish write nothing.
    n = 0;
}

void ColumnReducer::reduce(const QPointF *pts, int n, QVector<QPointF> &out)
{
    ColumnReducer r(out);
    for (int i = 0; i < n; i++)
        r.add(pts[i]);
    r.finish();
}

// Applies the same choice to arrays the caller has already cut to one column; x is not checked.
void ColumnReducer::reduceColumn(const double *x, const double *y, int n, QVector<QPointF> &out)
{
    if (n <= 0)
        return;
    double lo = y[0], hi = y[0];
    int loAt = 0, hiAt = 0;
    for (int k = 1; k < n; k++) {
        if (y[k] < lo) {
            lo = y[k];
            loAt = k;
        }
        if (y[k] > hi) {
            hi = y[k];
            hiAt = k;
        }
    }
    const int at[4] = {0, std::min(loAt, hiAt), std::max(loAt, hiAt), n - 1};
    int prev = -1;
    for (int m = 0; m < 4; m++) {
        if (at[m] == prev)
            continue;
        out << QPointF(x[at[m]], y[at[m]]);
        prev = at[m];
    }
}
