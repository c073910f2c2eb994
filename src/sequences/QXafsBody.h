#ifndef QXAFSBODY_H
#define QXAFSBODY_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

struct XafsBlockSet;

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

// What the graph of a sweep shows: I0, then for each of I1, Aux1, Aux2 in
// use its value and its ratio line.
struct QXafsPlotRun
{
    bool useI1 = false;
    bool useAux1 = false;
    bool useAux2 = false;
    int modeA1 = 0;
    int modeA2 = 0;
    double latticeD = 3.1355316;
};

class QXafsBody
{
public:
    // The pulse angle of point j, in the sweep's own direction.
    static double pulseAngle(const QXafsSweepData &d, int j);
    // The rows; `rows` their count, `problem` the reason when none could be
    // made. The sensors' range flags are raised by the readings.
    static QString rows(QXafsSweepData &d, int &rows, QString &problem);
    // The counting encoder's count as the rows take it: 100000000 without
    // one or when its count is no number up to 99999999.
    static long long encoderCount(const QXafsSweepData &d);
    // The encoder angle of reading j (1-based), the pulse angle without one.
    static double encoderAngle(const QXafsSweepData &d, int j);
    // The readings common to every sensor (and the encoder), 0 when a list
    // is empty.
    static int commonCount(const QXafsSweepData &d);
    // The sweep summed into the points of a step-scan block set: one row per
    // point up to the last one reached. d is the crystal's lattice spacing.
    static QString stepFormRows(const QXafsSweepData &d, const XafsBlockSet &bins, double latticeD,
                                int &rows);
    // Lines per sweep of this run.
    static int plotLines(const QXafsPlotRun &r);
    // The energies (keV) and, per line, the values of the sweep's points;
    // false (nothing to plot) when the encoder's count is no whole number.
    static bool plotPoints(const QXafsSweepData &d, const QXafsPlotRun &r, QVector<double> &x,
                           QVector<QVector<double>> &y);
    // The point of the block set a position (in its unit, or degrees) falls in.
    static int stepFormBin(const XafsBlockSet &bins, double x);
};

#endif
