#include "sfluo/aMCAMap.h"

void aMCAMap::New(int x, int y, int len, int channels, bool paged, bool mapFile,
                  const QString &fname, aMCASet *)
{
    nx = std::max(0, x);
    ny = std::max(0, y);
    points = nx * ny;
    length = len;
    chs = channels;
    onFile = paged;
    asMapFile = mapFile;
    fileName = fname;
    sets.clear();
    sets.reserve(points);
    for (int i = 0; i < points; i++) {
        sets.push_back(std::make_unique<aMCASet>());
        sets.back()->setSize(length, chs, false, nullptr, i);
    }
}

aMCASet *aMCAMap::aPoint(int ix, int iy)
{
    if (ix < 0 || iy < 0 || ix >= nx || iy >= ny)
        return nullptr;
    return sets[ix + iy * nx].get();
}
