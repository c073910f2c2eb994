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
    // empty first when it is a map file. False, with lastError, after a
    // memory error or when the backing file cannot be opened: the map then
    // has no points, so nothing is stored into a file that drops it.
    bool New(int nx, int ny, int length, int chs, bool onFile = false, bool asMapFile = false,
             const QString &fname = QString(), aMCASet *headerSrc = nullptr);
    aMCASet *aPoint(int ix, int iy);
    // A point holds spectra stored into it or read from a file.
    bool isValidPoint(int ix, int iy);
    aMCASet *lastValidSet();
    // The set's text form into the map file's header area (a map file
    // only). When it would pass the area, the set is written without its
    // spectrum rows, with lastError; when even that would not fit, nothing
    // is written and the result is false.
    bool writeMapHeader(aMCASet *set);

    QString lastError;
    bool onFile = false;
    int nx = 0;
    int ny = 0;
    int points = 0;
    // By value: a map of many points holds little beside its spectra.
    std::vector<aMCASet> sets;
    bool asMapFile = true;
    QString fileName;
    QFile *file = nullptr;
    int length = 0;
    int chs = 0;
};

#endif
