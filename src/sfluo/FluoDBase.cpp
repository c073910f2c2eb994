/*
 * Loads a table of emission lines once, sorts it by energy and answers searches by element, energy
 * window or nearness. The searches rely on that order: the nearest line is found by bisection and
 * close lines are thinned in ascending order. The selection flag is only carried along; no search
 * here filters by it.
 */
#include "sfluo/FluoDBase.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>

FluoDBase::FluoDBase()
{
    QFile f(":xray-KLIII.txt");
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Cannot open [xray-KLIII.txt]";
        return;
    }
    static const char *names[] = {"Ka2", "Ka1", "Kb", "La2", "La1", "Lb1", "Lb2"};
    static const QRegularExpression blanks("\\s+");
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList v = in.readLine().simplified().split(blanks);
        if (v.value(0).isEmpty() || v.size() < 3)
            continue;
        // Fields 2 to 8 match names[0] to names[6], and short rows just give fewer lines. A zero
        // or non-numeric field means no line; 6400 in field 3 becomes "Ka1" at 6.4 keV.
        for (int i = 2; i <= 8 && i < v.size(); i++) {
            const double e = v[i].toDouble();
            if (e == 0)
                continue;
            FluoLine l;
            l.selected = true;
            l.atomName = v[0];
            l.lineName = names[i - 2];
            l.z = v[1].toInt();
            l.energy = e / 1000;
            l.fullName = l.atomName + " " + l.lineName;
            Lines << l;
        }
    }
    std::stable_sort(Lines.begin(), Lines.end(),
                     [](const FluoLine &a, const FluoLine &b) { return a.energy < b.energy; });
}

QList<double> FluoDBase::lineEnergiesOfAtom(int z, bool lSeries) const
{
    const QChar series = lSeries ? 'L' : 'K';
    QList<double> e;
    for (const FluoLine &l : Lines) {
        if (l.z == z && l.lineName.startsWith(series))
            e << l.energy;
    }
    return e;
}

QList<FluoLine> FluoDBase::linesInWindow(double lo, double hi, double minDistance) const
{
    QList<FluoLine> in;
    for (const FluoLine &l : Lines) {
        if (lo < l.energy && l.energy < hi)
            in << l;
    }
    return dropCloseLines(in, minDistance);
}

QList<FluoLine> FluoDBase::linesNear(double keV, double minDistance) const
{
    if (keV < 0)
        return {};
    // At 10 keV the half width is 0.25, so lines strictly between 9.75 and 10.25 are found.
    return linesWithin(keV, keV / 50 + 0.05, minDistance);
}

QList<FluoLine> FluoDBase::linesWithin(double keV, double halfWidth, double minDistance) const
{
    if (keV < 0 || Lines.isEmpty())
        return {};
    const int n = int(Lines.size());
    // Walking outwards from the nearest line can stop at the first one too far away, since the
    // table is sorted. If the nearest itself is too far, both walks end at once.
    const int k = nearestLine(keV, 0, n - 1);
    QList<FluoLine> found;
    for (int i = k; i < n && std::abs(Lines[i].energy - keV) < halfWidth; i++)
        found << Lines[i];
    for (int i = k - 1; i >= 0 && std::abs(Lines[i].energy - keV) < halfWidth; i--)
        found << Lines[i];
    // The downward walk appended its lines in descending order, and dropCloseLines needs them
    // ascending.
    std::stable_sort(found.begin(), found.end(),
                     [](const FluoLine &a, const FluoLine &b) { return a.energy < b.energy; });
    return dropCloseLines(found, minDistance);
}

int FluoDBase::nearestLine(double keV, int a, int b) const
{
    const int n = int(Lines.size());
    while (b - a > 1) {
        const int m = int((a + b) * 0.5);
        if (keV > Lines[m].energy)
            a = m;
        else
            b = m;
    }
    // Bisection leaves two neighbours at most; one more index on each side is compared, clamped to
    // the table. An empty table gives hi = -1 and returns 0.
    const int lo = std::max(a - 1, 0);
    const int hi = std::min(b + 1, n - 1);
    if (hi < lo)
        return lo;
    int best = lo;
    for (int i = lo + 1; i <= hi; i++) {
        if (std::abs(Lines[i].energy - keV) < std::abs(Lines[best].energy - keV))
            best = i;
    }
    return best;
}

QList<FluoLine> FluoDBase::dropCloseLines(QList<FluoLine> lines, double minDistance)
{
    for (int i = 0; i < lines.size(); i++) {
        const double base = lines[i].energy;
        const int z = lines[i].z;
        int j = i + 1;
        // Distances count from the kept line, not from the one last dropped. With 0.05, one
        // element's lines at 6.39, 6.40 and 7.06 lose only 6.40. After a removal j stays, because
        // the next line has moved into its place.
        while (j < lines.size() && lines[j].energy - base < minDistance) {
            if (lines[j].z == z)
                lines.removeAt(j);
            else
                j++;
        }
    }
    return lines;
}

void FluoDBase::ElementSelected(bool f, int i)
{
    for (FluoLine &l : Lines) {
        if (l.z == i + 1)
            l.selected = f;
    }
}
