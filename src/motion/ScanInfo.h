#ifndef SCANINFO_H
#define SCANINFO_H

#include "datafiles/MonInfo.h"
#include "motion/RelAbs.h"

#include <QList>
#include <QString>

class AMotor;
class ASensor;
class QTextStream;

// The description of a one-axis scan: the motor and sensors, the range as
// typed and in pulses, how positions are shown, and what follows the scan.
// Kept per motor by the set-up page and with the view that shows a scan;
// written as the header of scan data files.
class ScanInfo
{
public:
    ScanInfo();

    // sx, ex, dx and dt from the texts and the motor (which must be set).
    void calcValues();
    // The header block; motor, sensor and sensor0 must be set.
    QTextStream &save(QTextStream &out) const;
    // Reads a header block up to the line that ends it; true when it named
    // its units.
    bool load(QTextStream &in, const QList<AMotor *> &motors, const QList<ASensor *> &sensors);
    void Show() const;

    bool valid = false;
    AMotor *motor = nullptr;
    QString motorName;
    int speed = 1;
    int showUnit = 0;
    double upp = 1.0;
    QString unitName;
    RELABS relabs = REL;
    QString startText = "-100";
    QString endText = "100";
    QString stepText = "10";
    QString dwellText = "1.0";
    double sx = -100;
    double ex = 100;
    double dx = 10;
    double dt = 1.0;
    int points = 0;
    QString goPulsText;
    QString goUnitText;
    ASensor *sensor = nullptr;
    ASensor *sensor0 = nullptr;
    QString sensorName;
    QString sensor0Name;
    bool normalize = false;
    bool isContinuous = false;
    int goBackPos = 0;
    double origin = 0;
    double offset = 0;
    bool useMonitors = false;
    MonInfo monInfo;

private:
    // sx and ex from the texts (steps 1-3 of calcValues).
    void calcRange();
};

// A number in a data file: the shortest text that reads back to the same
// value, which is the six-digit form whenever that one is exact.
QString fileNumber(double v);

#endif
