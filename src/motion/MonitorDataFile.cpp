/*
 * Turns monitor data into text: a file head, sample rows made one at a time or in bulk from a
 * view's ring, and detector lines. Times come in milliseconds; sample rows divide them by 1000,
 * detector lines write them unchanged. The caller supplies the stream or receives a string, so
 * opening and closing files is left to it.
 */
#include "motion/MonitorDataFile.h"

#include "datafiles/DataTypeTables.h"
#include "datafiles/MonInfo.h"
#include "views/TYView.h"
#include "views/ViewCTRL.h"

#include <QTextStream>

void MonitorDataFile::writeHead(QTextStream &out, const MonInfo &info, const QDateTime &when)
{
    out << DataFileHeads.value(D_MON) << "\n";
    out << "# " << when.toString("yy/MM/dd hh:mm:ss") << "\n";
    info.save(out);
}

QString MonitorDataFile::recordRow(int timeMs, const double *values, int count,
                                   const QString *ringCurrent, const QDateTime &when)
{
    QString row;
    QTextStream out(&row);
    out << timeMs / 1000.0;
    for (int i = 0; i < count; i++)
        out << "\t" << QString("%1").arg(values[i], 11, 'f', 7);
    if (ringCurrent)
        out << "\t # " << *ringCurrent;
    out << "\t # " << when.toString("yy/MM/dd hh:mm:ss") << "\n";
    out.flush();
    return row;
}

void MonitorDataFile::writeSamples(QTextStream &out, const TYView &view)
{
    const int n = view.sampleCount;
    const int lines = view.nLines;
    // The oldest sample lies n places before writeIndex: with writeIndex 3 and n 5, s is -2 and
    // becomes RingSize - 2, and the loop wraps it to 0 after RingSize - 1. One correction is
    // enough while n is at most RingSize.
    int s = view.writeIndex - n;
    if (s < 0)
        s += TYView::RingSize;
    for (int k = 0; k < n; k++) {
        out << view.times[size_t(s)] / 1000.0;
        for (int i = 0; i < lines; i++)
            out << "\t" << view.value(i, s);
        out << "\n";
        if (++s == TYView::RingSize)
            s = 0;
    }
}

QString MonitorDataFile::detectorLine(qint64 ms, const QVector<quint64> &a,
                                      const QVector<quint64> &b, const QVector<quint64> &c,
                                      const QVector<double> &rates)
{
    QString line = QString::number(ms);
    for (const QVector<quint64> *list : {&a, &b, &c})
        for (quint64 v : *list)
            line += QString(" %1").arg(v);
    for (double r : rates)
        line += QString(" %1").arg(r, 0, 'g', 6);
    return line + "\n";
}
