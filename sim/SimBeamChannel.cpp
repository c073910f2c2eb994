/*
 * Links a sensor channel to the beamline model and to the THETA axis. While armed, each timing
 * pulse of the axis passes through onPulse() to the subclass's reading(), and the text is appended
 * to the series. The conversions go from pulses to degrees to keV, with fixed fallbacks for a
 * channel without a beamline.
 */
#include "SimBeamChannel.h"

#include "BeamlineModel.h"
#include "SimBeamline.h"
#include "SimPMChannel.h"

#include <algorithm>

SimBeamChannel::SimBeamChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
}

void SimBeamChannel::arm()
{
    // Drops an earlier connection first; arming twice would otherwise record two readings per
    // pulse.
    disarm();
    data.clear();
    armed = true;
    axis = theta();
    if (axis)
        pulseConn = connect(axis, &SimPMChannel::timingPulse, this, &SimBeamChannel::onPulse);
}

void SimBeamChannel::disarm()
{
    armed = false;
    disconnect(pulseConn);
    pulseConn = {};
}

QString SimBeamChannel::seriesText() const
{
    // With 10 readings and shortBy 2 the text starts with 8 and holds the first 8; a larger
    // shortBy than readings gives "0".
    const qsizetype n = std::max<qsizetype>(0, data.size() - shortBy);
    QString out = QString::number(n);
    for (qsizetype i = 0; i < n; i++)
        out += ' ' + data.at(i);
    return out;
}

void SimBeamChannel::onPulse(int, double pulses)
{
    if (!armed)
        return;
    data << reading(pulses);
    emit pulseRecorded(int(data.size()) - 1);
}

SimPMChannel *SimBeamChannel::theta() const
{
    return beamline() ? qobject_cast<SimPMChannel *>(beamline()->channelById("THETA")) : nullptr;
}

double SimBeamChannel::degAt(double pulses) const
{
    const SimPMChannel *t = theta();
    if (!t)
        return 0;
    // With the center at 1000 and upp 0.001, pulse 1200 lies at 0.2 degrees.
    return (pulses - beamline()->model()->thetaCenter()) * t->def().upp;
}

double SimBeamChannel::degNow() const
{
    return beamline() ? beamline()->model()->thetaDeg() : 0;
}

double SimBeamChannel::keVAt(double pulses) const
{
    return beamline() ? beamline()->model()->energyAt(degAt(pulses)) : 0;
}

double SimBeamChannel::keVNow() const
{
    return beamline() ? beamline()->model()->energyKeV() : 0;
}

double SimBeamChannel::rate(double keV) const
{
    if (!beamline())
        return BeamlineModel::DarkRate;
    return beamline()->model()->rateFor(def().id, keV);
}

qint64 SimBeamChannel::draw(double mean) const
{
    // Without a model there is no noise: the mean is rounded, so 2.6 gives 3, and a mean of zero
    // or less gives 0.
    if (!beamline())
        return mean > 0 ? qint64(mean + 0.5) : 0;
    return beamline()->model()->poisson(mean, address());
}
