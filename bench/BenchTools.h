// Helpers of the benchmarks: resident memory and a paint counter.
#ifndef BENCHTOOLS_H
#define BENCHTOOLS_H

#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QObject>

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
