#ifndef SIMBEAMCHANNEL_H
#define SIMBEAMCHANNEL_H

#include "SimChannel.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class SimPMChannel;

// A simulated sensor channel that sees the beam: what it measures follows
// the beamline model at the monochromator angle of the THETA axis. While
// armed it records one reading per timing pulse of that axis, so that
// every armed channel of a sweep records the same number of readings.
class SimBeamChannel : public SimChannel
{
    Q_OBJECT

public:
    SimBeamChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    // Starts a new series: from now on every timing pulse adds a reading.
    void arm();
    // Stops recording; the series stays until clearSeries() or arm().
    void disarm();
    void clearSeries() { data.clear(); }
    bool isArmed() const { return armed; }
    QStringList series() const { return data; }
    // The number of readings followed by the readings, on one line.
    QString seriesText() const;
    // Test hook: the series is told this many readings short.
    int shortBy = 0;

    // The THETA axis, when it is a simulated pulse motor.
    SimPMChannel *theta() const;
    // The monochromator angle (degrees) at a pulse position of THETA, and now.
    double degAt(double pulses) const;
    double degNow() const;
    double keVAt(double pulses) const;
    double keVNow() const;
    // Expected counts per second of this channel's role at this energy.
    double rate(double keV) const;
    // A Poisson draw of this mean, the next of this channel's noise.
    qint64 draw(double mean) const;

signals:
    void pulseRecorded(int n);

protected:
    // The reading recorded at a timing pulse at this pulse position.
    virtual QString reading(double pulses) = 0;

private:
    void onPulse(int n, double pulses);

    bool armed = false;
    QStringList data;
    QPointer<SimPMChannel> axis;
    QMetaObject::Connection pulseConn;
};

#endif
