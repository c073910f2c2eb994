#ifndef MONITORDATAFILE_H
#define MONITORDATAFILE_H

#include <QDateTime>
#include <QString>
#include <QVector>

class MonInfo;
class QTextStream;
class TYView;

// The monitor data file: the head line, a date line and the sensors'
// description, then one row per sample. The record file of a running
// monitor and a file saved from a view share this layout.
class MonitorDataFile
{
public:
    static void writeHead(QTextStream &out, const MonInfo &info, const QDateTime &when);
    // A record row: the time in seconds, each value with 7 decimals in 11
    // characters, the ring current's text when there is one, the moment.
    static QString recordRow(int timeMs, const double *values, int count,
                             const QString *ringCurrent, const QDateTime &when);
    // Every sample the view holds, oldest first.
    static void writeSamples(QTextStream &out, const TYView &view);
    // A detector's line in its "ssd" file: the time, its three count lists
    // and its rate list.
    static QString detectorLine(qint64 ms, const QVector<quint64> &a, const QVector<quint64> &b,
                                const QVector<quint64> &c, const QVector<double> &rates);
};

#endif
