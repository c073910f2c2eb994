#ifndef SIMENCCHANNEL_H
#define SIMENCCHANNEL_H

#include "SimBeamChannel.h"

// A simulated angle encoder on the monochromator: its read-out is the angle
// of the THETA axis in degrees plus the offset that "SetValue" presets.
// "ENC" reports every change of the angle as "_ChangedValue"; "ENC2" is an
// interface with a data memory that, armed by "StandBy", records the angle
// at every timing pulse of the sweep and gives the series to "GetData";
// with a unit per count on its definition line it counts in that unit.
class SimENCChannel : public SimBeamChannel
{
    Q_OBJECT

public:
    SimENCChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;

    bool hasMemory() const { return type() == "ENC2"; }
    double offset() const { return offset_; }
    // The read-out now, in degrees.
    double angle() const;
    static QString format(double deg);
    // Degrees per count of an interface that counts, else 0.
    double countUnit() const;
    QString readOut(double deg) const;

protected:
    QString reading(double pulses) override;

private:
    void follow();

    double offset_ = 0;
};

#endif
