#ifndef SIMSTDCHANNEL_H
#define SIMSTDCHANNEL_H

#include "SimBeamChannel.h"

// A simulated standard counting sensor: it counts the detector of its role
// for a timer preset in milliseconds and is busy while it counts; in the
// quick mode it records the counts of the dwell time at every timing pulse
// of the THETA sweep.
class SimSTDChannel : public SimBeamChannel
{
    Q_OBJECT

public:
    SimSTDChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;

    double presetMs() const { return preset; }
    double quickDwell() const { return dwell; }
    qint64 counts() const { return count; }

protected:
    QString reading(double pulses) override;

private:
    double preset = 1000;
    double dwell = 0.1;
    qint64 count = 0;
    double countKeV = 0;
};

#endif
