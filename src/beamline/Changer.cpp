/*
 * Converts between holder numbers, per-axis indices and motor pulses. A holder number splits into
 * zero-based indices, one per axis, and folds back from them; two static functions map an index on
 * one axis to a pulse and back. Both directions depend on the axis list and its holder counts.
 */
#include "beamline/Changer.h"

#include <QtGlobal>

#include <cmath>

Changer::Changer()
{
    setAxisCount(2);
}

Changer::~Changer()
{
    qDeleteAll(Axes);
}

void Changer::setAxisCount(int n)
{
    // Pointers got earlier from axis() dangle after this, and the new axes start from default
    // settings.
    qDeleteAll(Axes);
    Axes.clear();
    for (int i = 0; i < n; i++)
        Axes << new ChangerAxis;
}

void Changer::setUnitId(int i, const QString &uid)
{
    if (ChangerAxis *a = axis(i))
        a->motorUid = uid;
}

void Changer::setHolders(int i, int n)
{
    if (ChangerAxis *a = axis(i))
        a->holders = n;
}

void Changer::setCenterHolder(int i, double c)
{
    if (ChangerAxis *a = axis(i))
        a->center = c;
}

void Changer::setSpacing(int i, double s)
{
    if (ChangerAxis *a = axis(i))
        a->spacing = s;
}

void Changer::setDirection(int i, double d)
{
    if (ChangerAxis *a = axis(i))
        a->direction = int(d);
}

void Changer::setMaxWidth(int i, int w)
{
    if (ChangerAxis *a = axis(i))
        a->maxWidth = w;
}

static int holdersOf(const ChangerAxis *a)
{
    // At least 1, so holderIndices never divides by zero.
    return qMax(1, a->holders);
}

int Changer::holderCount() const
{
    qint64 n = 1;
    for (const ChangerAxis *a : Axes)
        n = qMin<qint64>(n * holdersOf(a), 1 << 30);
    return int(n);
}

QList<int> Changer::holderIndices(int holderNo) const
{
    QList<int> indices;
    // With axes of 3 and 4 holders, number 5 gives k = 4, hence indices 1 and 1.
    int k = holderNo - 1;
    for (const ChangerAxis *a : Axes) {
        indices << k % holdersOf(a);
        k /= holdersOf(a);
    }
    return indices;
}

int Changer::holderNo(const QList<int> &indices) const
{
    qint64 c = 0;
    // Bounded at each step so the product cannot overflow; indices 1 and 1 on 3 and 4 holders give
    // 1 + 1 * 3, number 5.
    for (int i = int(Axes.size()) - 1; i >= 0; i--)
        c = qBound(qint64(-(1 << 30)), indices.value(i) + c * holdersOf(Axes[i]), qint64(1 << 30));
    return int(c + 1);
}

double Changer::holderPulse(const ChangerAxis &a, int index, double dx, double upp,
                            double centerPulse)
{
    return (index - a.center) * a.spacing * a.direction / upp + centerPulse
           + dx / upp * a.direction;
}

Changer::Place Changer::placeOf(const ChangerAxis &a, double pulse, double upp,
                                double centerPulse)
{
    Place p;
    const double d = a.direction * (pulse - centerPulse) * upp;
    // Zero spacing would divide by zero, so the centre is taken.
    const double g = a.spacing != 0 ? d / a.spacing + a.center : a.center;
    const double h = g > 0 ? std::trunc(g + 0.5) : -std::trunc(0.5 - g);
    // Bounded first, as converting an out-of-range double to int is undefined.
    p.index = int(qBound(-1e9, h, 1e9));
    p.residual = d - a.spacing * (p.index - a.center);
    return p;
}
