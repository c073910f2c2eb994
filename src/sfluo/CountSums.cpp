/*
 * Adds up 32-bit counts in 64-bit sums, by a plain loop or by vector instructions. The entry point
 * asks once what the processor can do and picks the widest way; the vector loops take whole blocks
 * and leave the remainder to the plain loop, so the ways agree on the result.
 */
#include "sfluo/CountSums.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define COUNTSUMS_AVX2 1
#endif

namespace CountSums {

quint64 plain(const char *counts, qint64 from, qint64 to)
{
    quint64 sum = 0;
    for (qint64 j = from; j < to; j++) {
        // Copying the bytes avoids reading through a misaligned quint32 pointer, which a frame's
        // layout could otherwise cause.
        quint32 v;
        std::memcpy(&v, counts + j * 4, sizeof v);
        sum += v;
    }
    return sum;
}

// Eight counts a step in four 64-bit lanes.
quint64 sse2(const char *counts, qint64 from, qint64 to)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero, b = zero;
    qint64 j = from;
    // Only whole blocks of eight are read, so nothing past the end is touched: for pixels 0 to 19
    // (exclusive) two steps cover 0-15 and plain adds 16-18.
    for (; j + 8 <= to; j += 8) {
        const __m128i *p = reinterpret_cast<const __m128i *>(counts + j * 4);
        const __m128i v0 = _mm_loadu_si128(p);
        const __m128i v1 = _mm_loadu_si128(p + 1);
        // Interleaving with zero puts a zero upper half on each count, which makes it an unsigned
        // 64-bit number.
        a = _mm_add_epi64(a, _mm_unpacklo_epi32(v0, zero));
        b = _mm_add_epi64(b, _mm_unpackhi_epi32(v0, zero));
        a = _mm_add_epi64(a, _mm_unpacklo_epi32(v1, zero));
        b = _mm_add_epi64(b, _mm_unpackhi_epi32(v1, zero));
    }
    quint64 lanes[2];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(lanes), _mm_add_epi64(a, b));
    return lanes[0] + lanes[1] + plain(counts, j, to);
#else
    return plain(counts, from, to);
#endif
}

#if defined(COUNTSUMS_AVX2)
namespace {
// Sixteen counts a step in eight 64-bit lanes.
__attribute__((target("avx2"))) quint64 avx2Lanes(const char *counts, qint64 from, qint64 to)
{
    __m256i a = _mm256_setzero_si256(), b = a;
    qint64 j = from;
    for (; j + 16 <= to; j += 16) {
        const __m128i *p = reinterpret_cast<const __m128i *>(counts + j * 4);
        // The conversion must be the unsigned one (epu32): a signed one would make counts from
        // 2^31 up negative.
        a = _mm256_add_epi64(a, _mm256_cvtepu32_epi64(_mm_loadu_si128(p)));
        b = _mm256_add_epi64(b, _mm256_cvtepu32_epi64(_mm_loadu_si128(p + 1)));
        a = _mm256_add_epi64(a, _mm256_cvtepu32_epi64(_mm_loadu_si128(p + 2)));
        b = _mm256_add_epi64(b, _mm256_cvtepu32_epi64(_mm_loadu_si128(p + 3)));
    }
    quint64 lanes[4];
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(lanes), _mm256_add_epi64(a, b));
    return lanes[0] + lanes[1] + lanes[2] + lanes[3] + plain(counts, j, to);
}
} // namespace
#endif

quint64 avx2(const char *counts, qint64 from, qint64 to)
{
#if defined(COUNTSUMS_AVX2)
    // The target attribute lets avx2Lanes use instructions the processor may lack, so it must not
    // be reached without this test.
    if (hasAvx2())
        return avx2Lanes(counts, from, to);
#endif
    return plain(counts, from, to);
}

bool hasAvx2()
{
#if defined(COUNTSUMS_AVX2)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

quint64 sum(const char *counts, qint64 from, qint64 to)
{
    return hasAvx2() ? avx2(counts, from, to) : sse2(counts, from, to);
}

} // namespace CountSums
