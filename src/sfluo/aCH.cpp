/*
 * Holds one channel's spectrum, a double energy and a quint32 count per point, either in memory or
 * paged from a file. setup fixes length, mode and place, which the other methods rely on; load
 * then brings a paged channel's arrays in, save writes them back and release gives them up. In the
 * file, the energies start at DataArea + offset and the counts follow directly, both
 * little-endian. Released arrays go to one pool shared by all channels; it has no lock, so load
 * and release must not run in two threads at once.
 */
#include "sfluo/aCH.h"

#include <QFile>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Arrays of released file-backed channels, kept for the next load of the
// same length: paging a map's channels in and out allocates nothing.
struct ArrayPool
{
    // Matches no channel, since setup keeps lengths at 0 or above; the first load therefore
    // allocates.
    int length = -1;
    std::vector<std::unique_ptr<double[]>> energies;
    std::vector<std::unique_ptr<quint32[]>> counts;
    static constexpr size_t Most = 128;
};

ArrayPool &pool()
{
    static ArrayPool p;
    return p;
}

// A pooled array still holds another channel's numbers, whereas a new one is zeroed, so the caller
// must overwrite all of it.
template <typename T>
std::unique_ptr<T[]> take(std::vector<std::unique_ptr<T[]>> &from, int length)
{
    ArrayPool &p = pool();
    if (p.length == length && !from.empty()) {
        std::unique_ptr<T[]> a = std::move(from.back());
        from.pop_back();
        return a;
    }
    return std::make_unique<T[]>(size_t(length));
}

template <typename T>
void giveBack(std::vector<std::unique_ptr<T[]>> &to, std::unique_ptr<T[]> &a, int length)
{
    ArrayPool &p = pool();
    if (!a)
        return;
    // The pool serves one length at a time: giving back an array of 1024 points drops all those of
    // 2048 in both lists.
    if (p.length != length) {
        p.energies.clear();
        p.counts.clear();
        p.length = length;
    }
    if (to.size() < ArrayPool::Most)
        to.push_back(std::move(a));
    // Frees the array when the list was full; after the move it is already empty.
    a.reset();
}

} // namespace

void aCH::setup(int len, bool paged, QFile *f, qint64 off)
{
    file = f;
    offset = off;
    onFile = paged;
    length = std::max(0, len);
    energy.reset();
    counts.reset();
}

// Adds only what is missing, filled with zeros, and never reads the file.
void aCH::ensure()
{
    if (!energy)
        energy = std::make_unique<double[]>(size_t(length));
    if (!counts)
        counts = std::make_unique<quint32[]>(size_t(length));
}

// The end of the file is no error: if 100 bytes are asked for and 60 exist, the last 40 become
// zero and the result is true.
bool aCH::readAt(QFile *f, qint64 pos, char *dst, qint64 n)
{
    if (n <= 0)
        return true;
    // Written as a subtraction because pos + n itself could overflow.
    if (!f || !f->isOpen() || pos < 0 || n > std::numeric_limits<qint64>::max() - pos)
        return false;
    // A buffered file's pending writes first: the read goes past its buffer.
    if (!(f->openMode() & QIODevice::Unbuffered) && f->bytesToWrite() > 0)
        f->flush();
#ifdef Q_OS_UNIX
    const int fd = f->handle();
    if (fd >= 0) {
        qint64 got = 0;
        while (got < n) {
            // pread takes its own position, so the QFile's is not moved.
            const ssize_t r = ::pread(fd, dst + got, size_t(n - got), off_t(pos + got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0)
                return false;
            if (r == 0)
                break; // the end of the file
            got += r;
        }
        if (got < n)
            std::memset(dst + got, 0, size_t(n - got));
        return true;
    }
#endif
    std::memset(dst, 0, size_t(n));
    if (!f->seek(pos))
        return true; // past the end: zeros
    return f->read(dst, n) >= 0;
}

// Calling it again reads the file over the arrays held, so unsaved changes are lost. A channel in
// memory is left alone.
bool aCH::load()
{
    if (!onFile)
        return true;
    if (!energy)
        energy = take(pool().energies, length);
    if (!counts)
        counts = take(pool().counts, length);
    const qint64 n = qint64(length);
    if (length == 0)
        return true;
    if (!file || !file->isOpen()) {
        // Pooled arrays must not show another channel's data, so they are zeroed even on failure.
        std::memset(energy.get(), 0, size_t(n) * 8);
        std::memset(counts.get(), 0, size_t(n) * 4);
        return false;
    }
    const bool ok = readAt(file, DataArea + offset, reinterpret_cast<char *>(energy.get()), n * 8)
        && readAt(file, DataArea + offset + 8 * n, reinterpret_cast<char *>(counts.get()), n * 4);
#if Q_BYTE_ORDER != Q_LITTLE_ENDIAN
    for (qint64 i = 0; i < n; i++)
        energy[i] = qFromLittleEndian(energy[i]);
    for (qint64 i = 0; i < n; i++)
        counts[i] = qFromLittleEndian(counts[i]);
#endif
    return ok;
}

// Either target may be null to skip it. A paged channel is read from the file even while its
// arrays are loaded, so unsaved changes do not show.
bool aCH::readRange(int from, int n, double *e, quint32 *c)
{
    if (from < 0 || n <= 0 || from + qint64(n) > length)
        return false;
    if (!onFile) {
        for (int i = 0; i < n; i++) {
            if (e)
                e[i] = energy ? energy[from + i] : 0;
            if (c)
                c[i] = counts ? counts[from + i] : 0;
        }
        return true;
    }
    if (!file || !file->isOpen())
        return false;
    if (e && !readAt(file, DataArea + offset + 8 * qint64(from), reinterpret_cast<char *>(e), 8 * qint64(n)))
        return false;
    // With 2048 points, the count at index 10 lies 8 * 2048 + 4 * 10 = 16424 bytes into the
    // channel's data.
    if (c && !readAt(file, DataArea + offset + 8 * qint64(length) + 4 * qint64(from), reinterpret_cast<char *>(c), 4 * qint64(n)))
        return false;
#if Q_BYTE_ORDER != Q_LITTLE_ENDIAN
    for (int i = 0; i < n; i++) {
        if (e)
            e[i] = qFromLittleEndian(e[i]);
        if (c)
            c[i] = qFromLittleEndian(c[i]);
    }
#endif
    return true;
}

bool aCH::save()
{
    if (!onFile || length == 0)
        return true;
    if (!file || !file->isOpen())
        return false;
    const qint64 n = qint64(length);
    bool ok = true;
#if Q_BYTE_ORDER != Q_LITTLE_ENDIAN
    std::vector<double> e(energy ? size_t(n) : 0);
    std::vector<quint32> c(counts ? size_t(n) : 0);
    for (qint64 i = 0; i < qint64(e.size()); i++)
        e[size_t(i)] = qToLittleEndian(energy[i]);
    for (qint64 i = 0; i < qint64(c.size()); i++)
        c[size_t(i)] = qToLittleEndian(counts[i]);
    const char *ep = reinterpret_cast<const char *>(e.data());
    const char *cp = reinterpret_cast<const char *>(c.data());
#else
    const char *ep = reinterpret_cast<const char *>(energy.get());
    const char *cp = reinterpret_cast<const char *>(counts.get());
#endif
    // An array that is not loaded is skipped, and its part of the file stays as it was.
    if (energy)
        ok = file->seek(DataArea + offset) && file->write(ep, n * 8) == n * 8;
    if (ok && counts)
        ok = file->seek(DataArea + offset + 8 * n) && file->write(cp, n * 4) == n * 4;
    // flush stands first so that it runs even after a failed write.
    return file->flush() && ok;
}

// Does not save, so changes must be saved beforehand. A channel in memory keeps its arrays, having
// no file to reload them from.
void aCH::release()
{
    if (!onFile)
        return;
    giveBack(pool().energies, energy, length);
    giveBack(pool().counts, counts, length);
}

// Frees the arrays of either kind without using the pool; with length 0, load and save then have
// nothing to transfer.
void aCH::clear()
{
    energy.reset();
    counts.reset();
    length = 0;
}
