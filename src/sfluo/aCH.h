#ifndef ACH_H
#define ACH_H

#include <QtGlobal>

#include <memory>

class QFile;

// One detector channel's spectrum: the energy (keV) and the counts of each
// pixel. In memory, or paged from a backing file, where its block lies at
// DataArea + offset and holds the arrays only between load() and release().
// A plain record: a map holds one per channel of every point.
class aCH
{
public:
    aCH() = default;
    aCH(const aCH &) = delete;
    aCH &operator=(const aCH &) = delete;

    // Where the backing file's data area starts; before it, its text header.
    static constexpr qint64 DataArea = 2000000;

    // Binds the channel and drops its arrays. An in-memory channel makes
    // its arrays when first filled (ensure()), so that sets never filled
    // cost no memory.
    void setup(int length, bool onFile = false, QFile *file = nullptr, qint64 offset = 0);
    // File-backed only: reads the block (zeros where it was never written)
    // into the arrays, writes the arrays back, lets them go; false when the
    // backing file is not open or cannot be read or written.
    bool load();
    bool save();
    void release();
    // Pixels from .. from + n - 1 of either array, without loading the
    // whole channel (null destinations are skipped); zeros where nothing
    // was written. False when the backing file cannot be read.
    bool readRange(int from, int n, double *e, quint32 *c);
    // Reads n bytes at pos of the backing file into dst by positioned reads
    // (the file's position untouched): a file that grows or is cut short
    // is read as it is now, bytes past its end as zeros. False when the
    // file is not open, cannot be read or pos is no position in a file.
    static bool readAt(QFile *file, qint64 pos, char *dst, qint64 n);
    void clear();
    // Makes the arrays (zeros) when there are none yet.
    void ensure();

    QFile *file = nullptr;
    qint64 offset = 0;
    bool onFile = false;
    int length = 0;
    std::unique_ptr<double[]> energy;
    std::unique_ptr<quint32[]> counts;
};

#endif
