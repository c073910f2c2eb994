#ifndef MONINFO_H
#define MONINFO_H

#include <QList>
#include <QStringList>

class ASensor;

// Which sensors a monitor or scan data set holds and how long each point
// was measured. The three lists stay of one length; the sensors are not
// owned.
class MonInfo
{
public:
    bool valid = false;
    QList<ASensor *> Sensors;
    QStringList Names;
    QStringList MetricUnits;
    double MeasTime = 1.0;
};

#endif
