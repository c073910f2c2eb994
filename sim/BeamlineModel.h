#ifndef BEAMLINEMODEL_H
#define BEAMLINEMODEL_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include "SampleStage.h"

class SimBeamline;

// The physics of the simulated beamline: the photon energy that the
// monochromator angle selects, and what the detectors see of the beam and
// the sample. The sample is a foil of one element whose absorption follows
// the Victoreen coefficients of the element, with a broadened step at the
// chosen edge and EXAFS-like oscillations above it.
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

    // The monochromator angle now: the position of the channel of role
    // "THETA" in pulses, less the centre, times its unit per pulse.
    double thetaDeg() const;
    // The angle (degrees) of the THETA axis at a pulse position.
    double degAtPulses(double pulses) const;
    // The photon energy now (keV).
    double energyKeV() const;
    // The pulse position of 0 degrees of the THETA axis: the centre item
    // of its definition (0 when it has none) unless one is set here.
    void setThetaCenter(double pulses)
    {
        center_ = pulses;
        centerSet = true;
    }
    double thetaCenter() const;

    // Expected counts per second that a detector of this role sees at
    // this energy: "I0" the beam, "I1" the beam behind the sample, "I2"
    // the beam behind the sample and a reference foil of it, "A1",
    // "A2" and "SSD..." the sample's fluorescence; any other role a small
    // dark rate. With the shutter closed every role sees the dark rate.
    double rateFor(const QString &role, double keV) const;
    // The two parts of a fluorescence detector's rate: the sample's
    // fluorescence lines and the beam scattered at its own energy.
    double fluorescenceRate(double keV) const;
    double scatterRate(double keV) const;
    // The channel of role "SHUTTER" stands at a position above 0: no beam
    // reaches the detectors, which see only their dark rate.
    bool shutterClosed() const;
    // The share of the beam the second crystal passes at the position of
    // the channel of role "DTH1": its rocking curve, 1 at pulse 0.
    double rocking() const;
    static constexpr double RockingWidth = 400.0; // pulses (sigma)
    // A Poisson draw of this mean (0 for a mean of 0 or less): the next
    // draw of a stream (a channel's address), fixed by the seed, the stream
    // and the number of draws it has had, so that the same requests draw
    // the same noise.
    qint64 poisson(double mean, const QString &stream);
    // The key of a count's noise (CountNoise): the seed, the stream, the
    // count's ordinal and a part of the count.
    quint64 noiseKey(const QString &stream, quint64 ordinal, quint64 part = 0) const;
    void setSeed(quint64 seed)
    {
        seed_ = seed;
        draws.clear();
    }
    quint64 seed() const { return seed_; }

    // Element (atomic number) and edge (0 K, 1 LI, 2 LII, 3 LIII) of the
    // sample. An element or edge the absorption table does not hold keeps
    // the previous sample. The default is the K edge of copper.
    void setSample(int z, int edge);
    int sampleZ() const { return z_; }
    int sampleEdge() const { return edge_; }
    // The energy (keV) of the sample's edge.
    double edgeKeV() const;
    // The sample's absorption mu t at this energy (I1 = I0 exp(-mu t)).
    double muT(double keV) const;
    // The part of mu t that the sample's edge adds (its fluorescence).
    double edgeMuT(double keV) const;

    // Reads an absorption table in the form of the program's Victoreen
    // table (one element per line: symbol, Z, then edge energy, edge
    // wavelength, C, D for K, LI, LII, LIII, and M1 wavelength, C, D; "="
    // for none). Without one the model knows only iron and copper. False
    // when the file cannot be read or holds no element.
    bool loadAbsorptionTable(const QString &path);

    // The beam at the sample (photons per second at its peak), for tests
    // that want more or fewer counts.
    void setFlux(double perSecond) { flux_ = perSecond; }
    double flux() const { return flux_; }
    // The smooth spectrum of the beam, counts per second at this energy.
    double beamAt(double keV) const;

    // Counts per second of a detector that sees no beam.
    static constexpr double DarkRate = 10.0;

    // The sample's place under the beam and its map.
    SampleStage &stage() { return stage_; }
    const SampleStage &stage() const { return stage_; }
    // Expected counts of a detector of this role from t0 to t1 (simulated
    // seconds) at this energy, over the stage's trajectory.
    double countsFor(const QString &role, double keV, double t0, double t1) const;
    // The second element's fluorescence rate at its full amount, its
    // atomic number and its K edge (keV).
    double secondRate(double keV) const;
    int secondZ() const { return z_ == 26 ? 29 : 26; }
    double secondEdgeKeV() const;
    // A draw of this mean from the stream, or the mean itself rounded when
    // noise is off.
    qint64 draw(double mean, const QString &stream);

private:
    struct Element
    {
        int z = 0;
        double edge[4] = {0, 0, 0, 0}; // keV
        double c[5] = {0, 0, 0, 0, 0};
        double d[5] = {0, 0, 0, 0, 0};
    };
    static bool parseLine(const QString &line, Element &e);
    const Element *element(int z) const;
    // Mass absorption (cm^2/g) of region r of the element at this energy.
    static double regionMu(const Element &e, int r, double keV);
    // Mass absorption with the hard steps of the table.
    static double tableMu(const Element &e, double keV);
    void fitThickness();
    double chi(double keV) const;

    SimBeamline *beamline_;
    double d_ = 3.13553;
    double center_ = 0;
    bool centerSet = false;
    double flux_ = 1e6;
    QList<Element> table;
    int z_ = 29;
    int edge_ = 0;
    double rhoT = 0; // g/cm^2 of the foil
    quint64 seed_ = 20240501;
    QHash<QString, quint64> draws; // draws so far, by stream
    SampleStage stage_;
};

#endif
