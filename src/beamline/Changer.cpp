#include "beamline/Changer.h"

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
