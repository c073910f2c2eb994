// Helpers of the benchmarks: resident memory, CPU time, a paint counter
// and a wait that sleeps in the event loop.
#ifndef BENCHTOOLS_H
#define BENCHTOOLS_H

#include <QByteArray>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QPainter>
#include <QPointF>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <vector>

// Resident memory of this process in KiB, -1 when unknown.
inline long rssKiB()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// User and system CPU seconds of this process, all its threads.
struct CpuTimes
{
    double user = 0, sys = 0;
    double total() const { return user + sys; }
    CpuTimes operator-(const CpuTimes &o) const { return {user - o.user, sys - o.sys}; }
};

inline CpuTimes cpuTimes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6, u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6};
}

// Runs the event loop, asleep between events, until `done` holds (looked
// at every `checkMs`) or `timeoutMs` has passed; whether it holds.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs, int checkMs = 20)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check, limit;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start(std::max(1, checkMs));
    limit.start(timeoutMs);
    loop.exec();
    return done();
}

// The plain anchor of the line views: a polyline through points in rising
// x, cut to the first, lowest, highest and last point of every pixel
// column in one pass and drawn with the painter's pen as its segments (a
// wide pen's single stroke of a zigzag of thousands of points takes
// seconds in the raster engine).
inline void drawReducedPolyline(QPainter &p, const std::vector<QPointF> &l, std::vector<QPointF> &scratch)
{
    scratch.clear();
    size_t k = 0;
    while (k < l.size()) {
        const int col = int(l[k].x());
        const QPointF first = l[k];
        QPointF lo = first, hi = first, last = first;
        for (k++; k < l.size() && int(l[k].x()) == col; k++) {
            last = l[k];
            if (last.y() < lo.y())
                lo = last;
            if (last.y() > hi.y())
                hi = last;
        }
        scratch.push_back(first);
        scratch.push_back(lo.x() < hi.x() ? lo : hi);
        scratch.push_back(lo.x() < hi.x() ? hi : lo);
        scratch.push_back(last);
    }
    // Each segment from its point to the next: pairs of points.
    std::vector<QPointF> pairs;
    pairs.reserve(2 * scratch.size());
    for (size_t i = 1; i < scratch.size(); i++) {
        pairs.push_back(scratch[i - 1]);
        pairs.push_back(scratch[i]);
    }
    p.drawLines(pairs.data(), int(pairs.size() / 2));
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Counts the paints of the widgets it filters.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            paints++;
        return false;
    }
};

#endif
