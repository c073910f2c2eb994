#ifndef AMCAMAP_H
#define AMCAMAP_H

#include "sfluo/aMCASet.h"

#include <QString>

#include <memory>
#include <vector>

// A grid of spectrum sets, one per point: of a 2D scan, or of the points
// (x) and repetitions (y) of an XAFS run. Kept in memory; the backing file
// comes with the 2D maps.
class aMCAMap
{
public:
    aMCAMap() = default;

    void New(int nx, int ny, int length, int chs, bool onFile = false, bool asMapFile = false,
             const QString &fname = QString(), aMCASet *headerSrc = nullptr);
    aMCASet *aPoint(int ix, int iy);

    bool onFile = false;
    int nx = 0;
    int ny = 0;
    int points = 0;
    std::vector<std::unique_ptr<aMCASet>> sets;
    bool asMapFile = true;
    QString fileName;
    int length = 0;
    int chs = 0;
};

#endif
