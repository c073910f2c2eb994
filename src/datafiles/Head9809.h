#ifndef HEAD9809_H
#define HEAD9809_H

#include <QObject>
#include <QString>
#include <QStringList>

class QTextStream;

// The fixed-column header of a 9809 XAFS data file, field by field, up to
// and including its Offset row.
class Head9809 : public QObject
{
    Q_OBJECT

public:
    Head9809() = default;

    // Reads header lines from the stream's position; true when the Offset
    // row was reached. Fields read before a stop keep their values; the
    // lists are appended to.
    bool readHead(QTextStream &in);

    QString Id;
    QStringList HeadWords;
    QString FileName, StartTime, EndTime;
    QString Comment;
    QString RingEnergy, StartRingCurrent, EndRingCurrent;
    QString Crystal, DSpacing, InitialAngle;
    QString BLName, ModeName, ModeCode, Repetition, Points;
    QString ParamFile, Axis;
    bool isAngleAxis = false;
    QString Blocks;
    QStringList BlockNo, BlockInit, BlockFinal, BlockStep, BlockTime, BlockNum;
    QString Device, DeviceCode, NDCH;
    QStringList Modes, Offsets;
};

#endif
