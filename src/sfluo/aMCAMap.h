#ifndef AMCAMAP_H
#define AMCAMAP_H

#include "sfluo/aMCASet.h"

#include <QString>

#include <memory>
#include <vector>

class QFile;

// A grid of spectrum sets, one per point: of a 2D scan, or of the points
// (x) and repetitions (y) of an XAFS run. In memory, or paged to one
// backing file: a 2 000 000-byte text header, then the blocks of every
// point's channels in point order.
class aMCAMap
{
public:
    aMCAMap();
    ~aMCAMap();
    aMCAMap(const aMCAMap &) = delete;
    aMCAMap &operator=(const aMCAMap &) = delete;

    // Rebuilds the map; a file-backed one (re)opens its backing file, made
    // empty first when it is a map file. False after a memory error.
    bool New(int nx, int ny, int length, int chs, bool onFile = false, bool asMapFile = false,
             const QString &fname = QString(), aMCASet *headerSrc = nullptr);
    aMCASet *aPoint(int ix, int iy);
    bool isValidPoint(int ix, int iy);
    aMCASet *lastValidSet();

    bool onFile = false;
    int nx = 0;
    int ny = 0;
    int points = 0;
    std::vector<std::unique_ptr<aMCASet>> sets;
    bool asMapFile = true;
    QString fileName;
    QFile *file = nullptr;
    int length = 0;
    int chs = 0;
};

#endif
