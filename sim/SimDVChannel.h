#ifndef SIMDVCHANNEL_H
#define SIMDVCHANNEL_H

#include "SimBeamChannel.h"

#include <QTimer>

// A simulated digital voltmeter ("DV", "DV2") or counting voltmeter
// ("DV3"). The meter reads the output of the detector amplifier of its
// role: volts in proportion to the counts per second, with their noise.
// In the quick mode ("qInitialize", "qGetData", "qFinalize") it records one
// reading per timing pulse of the THETA sweep, integrated over the dwell
// time given at the start. The counting voltmeter counts over a preset of
// microseconds; its counter is the node's own address, which reports the
// counting as busy.
class SimDVChannel : public SimBeamChannel
{
    Q_OBJECT

public:
    SimDVChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    // "vpc=<volts per count per second>" (default 1e-5).
    void setup(const QStringList &items) override;

    bool counts() const { return type() == "DV3"; }
    double aperture() const { return aperture_; }
    bool autoZero() const { return autoZero_; }
    double quickDwell() const { return dwell; }
    qint64 presetUs() const { return preset; }
    bool isCounting() const { return counting; }
    qint64 lastCount() const { return count; }

protected:
    QString reading(double pulses) override;

private:
    QString volts(double keV, double dt);
    void endCount();
    void counterBusy(bool busy);

    double voltsPerCps = 1e-5;
    double aperture_ = 0.1;
    bool autoZero_ = true;
    double dwell = 0.1;
    qint64 preset = 1000000;
    qint64 count = 0;
    double countKeV = 0;
    bool counting = false;
    QTimer countTimer;
};

#endif
