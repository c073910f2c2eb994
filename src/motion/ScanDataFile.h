#ifndef SCANDATAFILE_H
#define SCANDATAFILE_H

#include <QDateTime>
#include <QString>

class QTextStream;
class ScanInfo;
class XYView;

// The scan data file: the head line, the moment of saving, the scan's
// description and one row per point of the view's line 0 (the position
// in pulses, then each value column).
class ScanDataFile
{
public:
    // Value columns of a scan: the measured sensor, the normalising one
    // when normalised, then the monitor sensors.
    static int valueColumns(const ScanInfo &si);
    static void write(QTextStream &out, const ScanInfo &si, const XYView &view,
                      const QDateTime &when);
    // The whole file; false with the reason when it could not be written.
    static bool save(const QString &fileName, const ScanInfo &si, const XYView &view,
                     const QDateTime &when, QString &error);
};

#endif
