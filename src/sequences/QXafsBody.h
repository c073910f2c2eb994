#ifndef QXAFSBODY_H
#define QXAFSBODY_H

#include <QList>
#include <QString>
#include <QStringList>

// The rows of one QXAFS sweep's data file from the readings taken at its
// timing pulses, apart from the window. A reading list holds the count n
// and then the n readings; the counting encoder's list one count per pulse.
struct QXafsSweepData
{
    // The sweep actually run: from `fromPls` towards `toPls`, a point every
    // `interval` pulses; the motor's pulse origin and degrees per pulse.
    int fromPls = 0;
    int toPls = 0;
    int interval = 1;
    int origin = 0;
    double upp = 1;
    double measTime = 0;
    bool oldStyle = false;
    // The counting encoder, when there is one: its list, the angle and
    // count read before the sweep, its degrees per count.
    bool hasEncoder = false;
    QStringList encoder;
    double angleAtStart = 0;
    double countAtStart = 0;
    double encoderUpp = 1;
    struct Sensor
    {
        QStringList readings;
        double dark = 0;
        double scale = 1;
        bool checkRange = false;
        double min = 0;
        double max = 0;
        bool rangeUnder = false;
        bool rangeOver = false;
    };
    QList<Sensor> sensors;
};

class QXafsBody
{
public:
    // The pulse angle of point j, in the sweep's own direction.
    static double pulseAngle(const QXafsSweepData &d, int j);
    // The rows; `rows` their count, `problem` the reason when none could be
    // made. The sensors' range flags are raised by the readings.
    static QString rows(QXafsSweepData &d, int &rows, QString &problem);
};

#endif
