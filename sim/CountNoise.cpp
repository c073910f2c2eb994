#include "CountNoise.h"

#include <QtAlgorithms>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr quint64 Golden = 0x9e3779b97f4a7c15ULL;

quint64 mix(quint64 z)
{
    z += Golden;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The draws' generator: splitmix64 from a key.
struct Stream
{
    using result_type = quint64;
    quint64 s;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()()
    {
        const quint64 z = s;
        s += Golden;
        return mix(z);
    }
    double uniform() { return double((*this)() >> 11) * 0x1.0p-53; }
};

enum Tag { Whole = 1, Split = 2, Leaf = 3 };

// A cell with this many arrivals or fewer places them one by one.
constexpr qint64 LeafArrivals = 8;
constexpr int LowestLevel = -60;
// Expected counts above which the noise (below 1e-7 of them) is left out.
constexpr double Huge = 1e15;

// A binomial draw of n with p = 1/2: the ones among n fair bits when
// they fit in a word; for many, the normal law (off by about 1 / n).
qint64 halfOf(Stream &s, qint64 n)
{
    if (n <= 64) {
        const quint64 bits = n < 64 ? s() & ((quint64(1) << n) - 1) : s();
        return qint64(qPopulationCount(bits));
    }
    if (n > 4096) {
        const double u1 = 1 - s.uniform(), u2 = s.uniform();
        const double z = std::sqrt(-2 * std::log(u1)) * std::cos(2 * 3.14159265358979 * u2);
        return std::clamp<qint64>(std::llround(0.5 * double(n) + 0.5 * std::sqrt(double(n)) * z), 0, n);
    }
    std::binomial_distribution<qint64> d(n, 0.5);
    return d(s);
}

qint64 rounded(double m)
{
    return m > 9e18 ? std::numeric_limits<qint64>::max() : qint64(std::llround(m));
}

} // namespace

CountNoise::CountNoise(quint64 key)
    : key_(key)
{
}

quint64 CountNoise::key(quint64 seed, const QString &stream, quint64 ordinal, quint64 part)
{
    // FNV-1a of the name: the same in every run.
    quint64 h = 0xcbf29ce484222325ULL;
    for (const QChar c : stream) {
        h ^= c.unicode();
        h *= 0x100000001b3ULL;
    }
    return mix(mix(mix(mix(seed) ^ h) ^ ordinal) ^ part);
}

qint64 CountNoise::poisson(quint64 key, double mean)
{
    if (!(mean > 0))
        return 0;
    if (!std::isfinite(mean) || mean > Huge)
        return rounded(mean);
    Stream s{mix(key)};
    std::poisson_distribution<qint64> d(mean);
    return d(s);
}

quint64 CountNoise::cellKey(int tag, const Cell &c) const
{
    const quint64 index = quint64(std::ldexp(c.lo, -c.level));
    return mix(mix(mix(key_ + quint64(tag)) ^ quint64(c.level + 1024)) ^ index);
}

CountNoise::Cell CountNoise::span(int k, qint64 before) const
{
    Cell c;
    c.level = k == 0 ? 0 : k - 1;
    c.lo = k == 0 ? 0.0 : std::ldexp(1.0, k - 1);
    c.before = before;
    Stream s{cellKey(Whole, c)};
    std::poisson_distribution<qint64> d(std::ldexp(1.0, c.level));
    c.n = d(s);
    return c;
}

qint64 CountNoise::countAt(double m)
{
    if (!(m > 0))
        return 0;
    if (!std::isfinite(m) || m > Huge)
        return rounded(m);
    if (span_ < 0 || m < last) {
        span_ = 0;
        path.assign(1, span(0, 0));
    }
    last = m;
    // Up from the cells that m has left; past the span, on to the one
    // that holds m.
    qint64 below = -1;
    while (!path.empty() && m >= path.back().lo + std::ldexp(1.0, path.back().level)) {
        if (path.size() == 1)
            below = path.back().before + path.back().n;
        path.pop_back();
    }
    if (path.empty()) {
        int k = span_ + 1;
        while (m >= std::ldexp(1.0, k))
            below += span(k++, 0).n;
        span_ = k;
        path.push_back(span(k, below));
    }
    for (;;) {
        const Cell c = path.back();
        if (c.n == 0)
            return c.before;
        const double width = std::ldexp(1.0, c.level);
        if (c.n <= LeafArrivals || c.level <= LowestLevel) {
            Stream s{cellKey(Leaf, c)};
            const double f = (m - c.lo) / width;
            qint64 k = 0;
            for (qint64 i = 0; i < c.n; i++)
                k += s.uniform() < f ? 1 : 0;
            return c.before + k;
        }
        Stream s{cellKey(Split, c)};
        const qint64 lower = halfOf(s, c.n);
        const double mid = c.lo + width / 2;
        if (m < mid)
            path.push_back({c.lo, c.level - 1, lower, c.before});
        else
            path.push_back({mid, c.level - 1, c.n - lower, c.before + lower});
    }
}
