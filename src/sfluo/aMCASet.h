#ifndef AMCASET_H
#define AMCASET_H

#include "sfluo/MCAHead.h"
#include "sfluo/aCH.h"

#include <QString>
#include <QStringList>

#include <memory>

class QFile;
class QTextStream;

// The spectra of all channels of a detector at one moment, with each
// channel's header and ROI and the measurement context; written as a
// "Velmar MCA Ver. 1" file.
class aMCASet
{
public:
    aMCASet() = default;
    aMCASet(const aMCASet &) = delete;
    aMCASet &operator=(const aMCASet &) = delete;

    // Gives the set its shape: chs channels of `length` pixels, headers of
    // channel -1, empty ROI texts; a file-backed set's channels are bound
    // to their blocks of point `pointIndex` in the backing file.
    void setSize(int length, int chs, bool onFile = false, QFile *file = nullptr,
                 qint64 pointIndex = 0);
    // Takes the other set's headers, ROI texts, elements and ring current,
    // and becomes valid.
    void copyHeader(const aMCASet *other);
    // False when the file cannot be written.
    bool save(const QString &fname, const QString &comment, const QString &sensorId, bool newFile);
    void writeHeader(QTextStream &out, const QString &sensorId);
    void writeBody(QTextStream &out);

    bool valid = false;
    bool onFile = false;
    int pointNo = 0;
    QFile *file = nullptr;
    int length = 0;
    int chs = 0;
    QString date;
    std::unique_ptr<aCH[]> chData;
    std::unique_ptr<MCAHead[]> heads;
    std::unique_ptr<QString[]> roiStart;
    std::unique_ptr<QString[]> roiEnd;
    QStringList elements;
    double ringCurrent = 0;
    double I0 = 0;
    double I0Energy = 0;
    double monoDeg = 0;
};

#endif
