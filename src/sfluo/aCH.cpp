#include "sfluo/aCH.h"

void aCH::setup(int len, bool paged, QFile *f, qint64 off)
{
    file = f;
    offset = off;
    onFile = paged;
    length = std::max(0, len);
    energy.reset();
    counts.reset();
}

void aCH::ensure()
{
    if (!energy)
        energy = std::make_unique<double[]>(length);
    if (!counts)
        counts = std::make_unique<quint32[]>(length);
}

void aCH::clear()
{
    energy.reset();
    counts.reset();
    length = 0;
}
