#ifndef XAFS9809_H
#define XAFS9809_H

#include "xafs/XafsBlockSet.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// The 9809 XAFS data file: its header, its rows and the patch at its end,
// made from plain records; the main window fills them from the run.
namespace Xafs9809 {

// One fluorescence detector (SSD) of a run: its channels' last readings
// and dark rates.
struct SSDColumns
{
    int chs = 0;
    double dwell = 0;                  // the unit's set time (s)
    QVector<quint64> countsInROI;      // per channel, last reading
    QVector<double> icrs;              // count rate per second
    QVector<double> darkCountsInROI;   // dark rate of the ROI counts
    QVector<double> darkICRs;          // dark value of the count rate
};

struct Header
{
    QString headLine;
    QString beamline;
    QString fileName;     // file-name part of the base name
    QString comment;
    QDateTime start;
    double ringCurrent = 0;
    QString crystalName;
    double crystalD = 0;
    double initialAngle = -1;
    int measType = 2;
    QString modeName;
    int repetition = 0;
    int points = 0;
    XafsBlockSet blocks;
    int columns = 0;
    QVector<int> modes;        // per column
    QVector<double> darks;     // per column, for 1 s
    bool ssdSection = false;   // fluorescence with SSD units
    QVector<SSDColumns> ssds;  // the used SSD units, in order
    double i0Dark = 0;
};

struct Row
{
    double calcAngle = 0;
    double obsAngle = 0;
    double dwell = 0;
    double i0 = 0;
    QVector<double> further;   // corrected values of the further columns
    QVector<SSDColumns> ssds;  // empty: a run without SSD units
    bool addInfo = false;
    int thPulse = 0;
    double keV = 0;
    double encDeg = 0;
    double encKeV = 0;
    double pmDeg = 0;
    double pmKeV = 0;
    double thTargetPulse = 0;
};

QString fixWidth(const QString &text, int n);
// The Bragg angle in degrees of an energy for a lattice spacing d, -1
// when the crystal cannot reflect it.
double braggDeg(double keV, double d);
double keVOfDeg(double deg, double d);
// " %9d" when the value is a 32-bit integer, else " %9.6g".
QString wholeNumber(double v);

QStringList headerLines(const Header &h);
QString rowText(const Row &r);
// The end time, the ring current at the end and (points >= 0) the points,
// patched into header lines 2, 4 and 6 only.
QStringList patchedLines(QStringList lines, const QDateTime &end, double ringCurrent, int points);

} // namespace Xafs9809

#endif
