#ifndef COUNTNOISE_H
#define COUNTNOISE_H

#include <QString>
#include <QtGlobal>

#include <vector>

// Counting noise that a key fixes: the arrivals of a Poisson process of
// rate 1 along a count's expected counts. countAt(m) is the number of
// arrivals up to m, so a count comes out the same whatever steps its
// expected counts rose by, and each step is a Poisson draw of its own
// mean. The arrivals are found by halving: a dyadic cell of the axis holds
// a Poisson number of them and passes a binomial half to its lower half,
// each draw from a stream of the key and the cell alone.
class CountNoise
{
public:
    explicit CountNoise(quint64 key = 0);

    // Arrivals up to the expected counts m (which should not fall between
    // calls; a lower m is looked up afresh).
    qint64 countAt(double m);

    // The key of a count: the seed, the channel (or another name of a
    // stream) and the count's ordinal, and a part of it (a pixel).
    static quint64 key(quint64 seed, const QString &stream, quint64 ordinal, quint64 part = 0);
    // One Poisson draw of this mean from the stream of this key.
    static qint64 poisson(quint64 key, double mean);

private:
    // The cell [lo, lo + 2^level) with n arrivals and `before` below it.
    struct Cell
    {
        double lo = 0;
        int level = 0;
        qint64 n = 0;
        qint64 before = 0;
    };
    // The whole cell of span k: [0, 1) for k = 0, else [2^(k-1), 2^k).
    Cell span(int k, qint64 before) const;
    quint64 cellKey(int tag, const Cell &c) const;

    quint64 key_;
    int span_ = -1; // the span of `path`; -1 before the first count
    // The cells the last count went down through, the span's whole first.
    std::vector<Cell> path;
    double last = 0; // the last m
};

#endif
