#ifndef BEAMLINEMODEL_H
#define BEAMLINEMODEL_H

#include <QObject>

class SimBeamline;

// The physics of the simulated beamline: the photon energy that the
// monochromator angle selects, and what the detectors see of the beam and
// the sample.
class BeamlineModel : public QObject
{
    Q_OBJECT

public:
    explicit BeamlineModel(SimBeamline *beamline);

    void setLatticeSpacing(double d) { d_ = d; }
    double latticeSpacing() const { return d_; }

    // The photon energy (keV) at the monochromator angle (degrees); 0 where
    // no Bragg reflection exists.
    double energyAt(double deg) const;

private:
    SimBeamline *beamline_;
    double d_ = 3.13553;
};

#endif
