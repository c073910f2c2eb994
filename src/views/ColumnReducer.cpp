#include "views/ColumnReducer.h"

#include <algorithm>
#include <cmath>

ColumnReducer::ColumnReducer(QVector<QPointF> &out)
    : out(out)
{
}

long ColumnReducer::columnOf(double x)
{
    const double f = std::floor(x);
    return f > -1e15 && f < 1e15 ? long(f) : (f > 0 ? 1000000000000000L : -1000000000000000L);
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
    const int at[4] = {0, std::min(loAt, hiAt), std::max(loAt, hiAt), lastAt};
    const QPointF *pt[4] = {&first, loAt <= hiAt ? &lo : &hi, loAt <= hiAt ? &hi : &lo, &last};
    int prev = -1;
    for (int k = 0; k < 4; k++) {
        if (at[k] == prev)
            continue;
        out << *pt[k];
        prev = at[k];
    }
    n = 0;
}

void ColumnReducer::reduce(const QPointF *pts, int n, QVector<QPointF> &out)
{
    ColumnReducer r(out);
    for (int i = 0; i < n; i++)
        r.add(pts[i]);
    r.finish();
}
