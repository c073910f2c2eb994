/*
 * Extends dwell lists to a wanted length and sums counts between two typed pixel bounds.
 */
#include "xafs/FluoRecalc.h"

namespace FluoRecalc {

QVector<double> fillDwells(QVector<double> dwells, int n, bool *matched)
{
    // Tested before filling: 1, 2 with n = 4 becomes 1, 2, 2, 2 and is not matched.
    if (matched)
        *matched = dwells.size() >= n;
    const double last = dwells.isEmpty() ? 0.0 : dwells.last();
    while (dwells.size() < n)
        dwells << last;
    return dwells;
}

int roiPixel(const QString &text, int length)
{
    bool ok = false;
    int v = text.trimmed().toInt(&ok);
    if (!ok || v < 1)
        v = 0;
    if (v >= length)
        v = length - 1;
    return v < 0 ? 0 : v;
}

double roiCounts(const quint32 *counts, int length, const QString &start, const QString &end)
{
    if (!counts || length <= 0)
        return 0;
    const int a = roiPixel(start, length);
    const int b = roiPixel(end, length);
    double m = 0;
    // The end pixel is left out: 10 to 12 adds pixels 10 and 11.
    for (int i = a; i < b; i++)
        m += counts[i];
    return m;
}

} // namespace FluoRecalc
