#ifndef MONINFO_H
#define MONINFO_H

#include <QList>
#include <QStringList>

class ASensor;
class QTextStream;

// Which sensors a monitor or scan data set holds and how long each point
// was measured; written as the "#" header block of monitor and scan data
// files. The three lists stay of one length; the sensors are not owned.
class MonInfo
{
public:
    MonInfo() = default;

    QTextStream &save(QTextStream &out) const;
    // Reads the header block up to and including the line that ends it;
    // true when it named at least one sensor.
    bool load(QTextStream &in, const QList<ASensor *> &units);
    // One header line ("# " and tab-separated fields).
    void readALine(const QString &line, const QList<ASensor *> &units, bool &found);
    void Show() const;

    bool valid = false;
    QList<ASensor *> Sensors;
    QStringList Names;
    QStringList MetricUnits;
    double MeasTime = 1.0;
};

#endif
