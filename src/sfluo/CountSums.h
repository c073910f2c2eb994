#ifndef COUNTSUMS_H
#define COUNTSUMS_H

#include <QtGlobal>

// Sums of the counts of pixels [from, to) of a spectrum as a frame holds
// it (32-bit counts, no alignment promised), each count widened to 64 bits
// before it is added: the sums are exact.
namespace CountSums {

// The fastest way the processor has.
quint64 sum(const char *counts, qint64 from, qint64 to);

// Each way on its own; those the build or the processor lacks give the
// plain loop's sum.
quint64 plain(const char *counts, qint64 from, qint64 to);
quint64 sse2(const char *counts, qint64 from, qint64 to);
quint64 avx2(const char *counts, qint64 from, qint64 to);
bool hasAvx2();

} // namespace CountSums

#endif
