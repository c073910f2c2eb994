#ifndef INFOFILES_H
#define INFOFILES_H

#include "xafs/XafsBlockSet.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// The two information files beside the XAFS data files: the ".info"
// companion file and the XAFS measurement info file, made from plain
// records.
namespace InfoFiles {

struct Detector
{
    QString name;
    QString uid;
    QString unit;
    int mode = 0;
    bool rangeSelectable = false;
    int range = 0;
    int rangeMin = 0;
    int rangeMax = 0;
};

struct Button
{
    QString text;
    bool checked = false;
};

struct Motor
{
    QString uid;
    QString name;
    QString value; // pulses, as received
    QString unit;
    double center = 0;
    double upp = 1;
};

struct Record
{
    QString uid;
    QString name;
    QString answer;
    QString unit;
};

// What the units add of their own (the SSD's ROI block), already written.
struct Common
{
    QVector<Detector> detectors;
    QVector<Button> buttons;
    QVector<Motor> motors;
    QStringList additional;
    QVector<Record> records;
};

struct Companion : Common
{
    QVector<Motor> hiddenMotors;
    int atom = 0;
    QString atomName;
    int edge = 0;
    QString edgeName;
    double edgeKeV = 0;
    double d = 3.13553;
};

// The companion body (items 1 to 10).
QStringList companionBody(const Companion &c);
// One used SSD unit at the end of a repetition: its channel selection.
QString finalSSDChannels(const QVector<QVector<bool>> &selected);

struct QXafs
{
    bool both = false;
    double measTime = 0;
    double sweepTime = 0;
    int motionStart = 0;
    int pulseStart = 0;
    int pulseStop = 0;
    int motionEnd = 0;
    int pulseInterval = 0;
    int pulseNumber = 0;
    double dwellTime = 0;
    double runUpTime = 0;
};

struct Measurement : Common
{
    QDateTime start;
    bool hasRing = false;
    double ring = 0;
    double initialKeV = 0;
    double initialDeg = -1;
    QString crystalName;
    double crystalD = 0;
    bool qxafs = false;
    QString modeName; // empty: none chosen
    QString atomSymbol;
    QString edgeName;
    double edgeKeV = 0;
    XafsBlockSet blocks;
    QString unitName;
    int repeats = 0;
    bool eqInK = false;
    double eqInKFromKeV = 0;
    double eqInKE0keV = 0;
    double eqInKDeltaK = 0;
    double eqInKMaxK = 0;
    int eqInKPoints = 0;
    QXafs q;
};

QString InfoLabel(const QString &label, const QString &value);
QStringList WriteInfoBanner(const QString &title, const QString &columns = QString());
QStringList measurementInfo(const Measurement &m);
QStringList endRecord(const QDateTime &end, int points);

} // namespace InfoFiles

#endif
