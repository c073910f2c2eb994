/*
 * Turns motor positions into a photon energy and the energy into detector counts. The THETA
 * channel's pulses give an angle and Bragg's law an energy; beam spectrum, rocking curve and
 * shutter set the beam, and the sample's absorption sets what each role sees of it. countsFor
 * integrates those rates along the stage's trajectory, and draw turns the result into a count. The
 * foil's thickness rhoT depends on the table, the element and the edge, so fitThickness has to run
 * after a change to any of them.
 */
#include "BeamlineModel.h"

#include "CountNoise.h"
#include "SimBeamline.h"
#include "SimChannel.h"
#include "SimPMChannel.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cmath>

namespace {

constexpr double Pi = 3.1415926535;
constexpr double Hc = 12.398424360387684; // keV angstrom
// k (1/angstrom) = sqrt((E - E0) / KFactor), energies in keV.
constexpr double KFactor = 0.003809986606798852;
// Half width of the broadened edge, keV.
constexpr double EdgeWidth = 0.0015;
// mu t that the edge adds just above it.
constexpr double EdgeJump = 1.0;
// Fluorescence counted per unit of the edge's mu t, and scattered beam.
constexpr double FluoYield = 0.05;
constexpr double Scatter = 1e-4;
// mu t of the reference foil behind the sample, in parts of the sample's.
constexpr double ReferenceFoil = 0.5;
// The second element's fluorescence against the sample's edge jump.
constexpr double SecondJump = 0.6;

// Rows of the default sample elements, as in the program's table.
const char *const BuiltInRows[] = {
    "Fe  26  7.112        1.7433       120.3    25.05       0.8461   14.654   9.829   0.4451  "
    "  0.7211    17.194   =      =      0.7081     17.509   =      =       =       =       =",
    "Cu  29  8.98436029   1.38         176      48.3        1.1      11.271   15.6    0.779   "
    "  0.954     12.996   =      =      0.935      13.26    =      =       =       =       =",
};

// A missing field and one that is no number, such as "=", both read as 0, which the edge checks
// elsewhere take as "no such edge".
double number(const QStringList &f, int i)
{
    if (i >= f.size())
        return 0;
    bool ok = false;
    const double v = f.at(i).toDouble(&ok);
    return ok ? v : 0;
}

} // namespace

BeamlineModel::BeamlineModel(SimBeamline *beamline)
    : QObject(beamline)
    , beamline_(beamline)
{
    for (const char *row : BuiltInRows) {
        Element e;
        if (parseLine(QString::fromLatin1(row), e))
            table << e;
    }
    fitThickness();
}

// First-order Bragg reflection: with d = 3.13553, 30 degrees gives 12.3984 / (2 * 3.13553 * 0.5) =
// 3.954 keV.
double BeamlineModel::energyAt(double deg) const
{
    const double s = std::sin(deg * Pi / 180.0);
    if (s <= 0)
        return 0;
    return Hc / (2 * d_ * s);
}

double BeamlineModel::thetaDeg() const
{
    SimChannel *c = beamline_ ? beamline_->channelById("THETA") : nullptr;
    if (!c)
        return 0;
    double pulses = 0;
    if (auto *pm = qobject_cast<SimPMChannel *>(c))
        pulses = pm->position();
    else
        pulses = c->value().toDouble();
    return (pulses - thetaCenter()) * c->def().upp;
}

double BeamlineModel::degAtPulses(double pulses) const
{
    SimChannel *c = beamline_ ? beamline_->channelById("THETA") : nullptr;
    return c ? (pulses - thetaCenter()) * c->def().upp : 0;
}

double BeamlineModel::thetaCenter() const
{
    // The flag, not the value, decides, so that a centre set to 0 still overrides the channel's
    // definition.
    if (centerSet)
        return center_;
    SimChannel *c = beamline_ ? beamline_->channelById("THETA") : nullptr;
    return c ? c->def().items.value(0).toDouble() : 0;
}

double BeamlineModel::energyKeV() const
{
    return energyAt(thetaDeg());
}

double BeamlineModel::beamAt(double keV) const
{
    // Written as a negation so that NaN gives no beam either.
    if (!(keV > 0))
        return 0;
    // A Gaussian about 10 keV with a sigma of 8 keV: at 18 keV the beam is 0.607 of its peak.
    const double x = (keV - 10.0) / 8.0;
    return flux_ * std::exp(-0.5 * x * x);
}

// The quick-XAFS roles see what the step-scan roles see.
double BeamlineModel::rateFor(const QString &roleId, double keV) const
{
    const QString role = roleId.startsWith("QXAFS-") ? roleId.mid(6) : roleId;
    const double beam = shutterClosed() ? 0.0 : beamAt(keV) * rocking();
    if (role == "I0")
        return beam + DarkRate;
    if (role == "I1")
        return beam * std::exp(-muT(keV)) + DarkRate;
    if (role == "I2")
        return beam * std::exp(-(1 + ReferenceFoil) * muT(keV)) + DarkRate;
    if (role == "A1" || role == "A2" || role.startsWith("SSD"))
        return beam * (FluoYield * edgeMuT(keV) + Scatter) + DarkRate;
    return DarkRate;
}

// At full spot amount this, scatterRate and DarkRate add up to what rateFor gives a fluorescence
// role.
double BeamlineModel::fluorescenceRate(double keV) const
{
    return shutterClosed() ? 0.0 : beamAt(keV) * rocking() * FluoYield * edgeMuT(keV);
}

double BeamlineModel::scatterRate(double keV) const
{
    return shutterClosed() ? 0.0 : beamAt(keV) * rocking() * Scatter;
}

double BeamlineModel::rocking() const
{
    SimChannel *c = beamline_ ? beamline_->channelById("DTH1") : nullptr;
    if (!c)
        return 1.0;
    const auto *pm = qobject_cast<SimPMChannel *>(c);
    const double x = (pm ? pm->position() : c->value().toDouble()) / RockingWidth;
    return std::exp(-0.5 * x * x);
}

bool BeamlineModel::shutterClosed() const
{
    SimChannel *c = beamline_ ? beamline_->channelById("SHUTTER") : nullptr;
    return c && c->value().toDouble() > 0;
}

qint64 BeamlineModel::poisson(double mean, const QString &stream)
{
    // The ordinal advances even for a mean of 0, so a stream's later draws depend on how many
    // requests came before, not on their means.
    const quint64 n = draws.value(stream, 0);
    draws.insert(stream, n + 1);
    return CountNoise::poisson(noiseKey(stream, n), mean);
}

quint64 BeamlineModel::noiseKey(const QString &stream, quint64 ordinal, quint64 part) const
{
    return CountNoise::key(seed_, stream, ordinal, part);
}

void BeamlineModel::setSample(int z, int edge)
{
    // Checked before anything is assigned, so a refused request leaves element, edge and thickness
    // matching each other.
    const Element *e = element(z);
    if (!e || edge < 0 || edge > 3 || !(e->edge[edge] > 0))
        return;
    z_ = z;
    edge_ = edge;
    fitThickness();
}

double BeamlineModel::edgeKeV() const
{
    const Element *e = element(z_);
    return e ? e->edge[edge_] : 0;
}

bool BeamlineModel::parseLine(const QString &line, Element &e)
{
    const QStringList f = line.simplified().split(' ');
    if (f.size() < 2 || f.at(0).startsWith('#'))
        return false;
    bool ok = false;
    e.z = f.at(1).toInt(&ok);
    if (!ok || e.z <= 0)
        return false;
    // Each edge takes four fields from index 2, of which the wavelength is skipped: LIII (k = 3)
    // has its energy at 14, C at 16 and D at 17. The M1 group has no energy, so its C and D follow
    // at 19 and 20.
    for (int k = 0; k < 4; k++) {
        e.edge[k] = number(f, 2 + 4 * k);
        e.c[k] = number(f, 4 + 4 * k);
        e.d[k] = number(f, 5 + 4 * k);
    }
    e.c[4] = number(f, 19);
    e.d[4] = number(f, 20);
    return true;
}

bool BeamlineModel::loadAbsorptionTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Collected apart from the table in use, which stays as it was when the file holds no element.
    QList<Element> read;
    QTextStream in(&file);
    while (!in.atEnd()) {
        Element e;
        if (parseLine(in.readLine(), e))
            read << e;
    }
    if (read.isEmpty())
        return false;
    table = read;
    if (!element(z_) || !(element(z_)->edge[edge_] > 0)) {
        // The table lacks the sample: take its first element with a K edge.
        for (const Element &e : std::as_const(table)) {
            if (e.edge[0] > 0) {
                z_ = e.z;
                edge_ = 0;
                break;
            }
        }
    }
    fitThickness();
    return true;
}

// The pointer leads into the table and must not be kept across a reload. Of two rows with the same
// Z the first counts.
const BeamlineModel::Element *BeamlineModel::element(int z) const
{
    for (const Element &e : table) {
        if (e.z == z)
            return &e;
    }
    return nullptr;
}

// Victoreen's C l^3 - D l^4. Region 0 lies above the K edge, region r between edges r - 1 and r,
// and region 4 below LIII.
double BeamlineModel::regionMu(const Element &e, int r, double keV)
{
    if (!(keV > 0))
        return 0;
    const double l = Hc / keV;
    const double l3 = l * l * l;
    return e.c[r] * l3 - e.d[r] * l3 * l;
}

double BeamlineModel::tableMu(const Element &e, double keV)
{
    // Steps down past each edge that lies above the energy: copper at 5 keV passes K (8.98) and
    // stops at LI (1.1), which is region 1. An absent edge, held as 0, also stops the walk.
    int r = 0;
    while (r < 4 && keV < e.edge[r])
        r++;
    return regionMu(e, r, keV);
}

// The foil is made as thick as gives the edge its jump.
void BeamlineModel::fitThickness()
{
    const Element *e = element(z_);
    rhoT = 0;
    if (!e)
        return;
    const double e0 = e->edge[edge_];
    // The two regions that meet at the edge, both taken at its energy. For copper K they are about
    // 287.4 and 38.2, so rhoT becomes 1 / 249.2 = 0.0040 g/cm^2.
    const double jump = regionMu(*e, edge_, e0) - regionMu(*e, edge_ + 1, e0);
    if (jump > 0)
        rhoT = EdgeJump / jump;
}

double BeamlineModel::chi(double keV) const
{
    const double e0 = edgeKeV();
    // Leaving here at the edge and below keeps the root real and the division by k defined. Close
    // above it grow goes as k^2, so chi still starts from 0.
    if (!(keV > e0))
        return 0;
    const double k = std::sqrt((keV - e0) / KFactor);
    // One shell at 2.55 angstrom, damped, and grown in from the edge.
    const double grow = 1 - std::exp(-k * k);
    return 0.25 * grow * std::exp(-2 * 0.006 * k * k) * std::sin(2 * k * 2.55 + 1.0) / k;
}

double BeamlineModel::edgeMuT(double keV) const
{
    const Element *e = element(z_);
    if (!e || !(keV > 0))
        return 0;
    const double e0 = e->edge[edge_];
    // The step runs from 0 to 1: it is 0.5 at the edge and 0.75 one EdgeWidth above it.
    const double step = 0.5 + std::atan((keV - e0) / EdgeWidth) / Pi;
    // Both regions are extrapolated below the edge, where their difference can turn negative (for
    // copper K under about 3.7 keV); the clamp then keeps absorption from going below 0.
    const double jump = regionMu(*e, edge_, keV) - regionMu(*e, edge_ + 1, keV);
    return rhoT * std::max(0.0, jump) * step * (1 + chi(keV));
}

double BeamlineModel::muT(double keV) const
{
    const Element *e = element(z_);
    if (!e || !(keV > 0))
        return 0;
    // Between the neighbouring edges the broadened step replaces the hard
    // one of the table; elsewhere the table holds.
    const double above = edge_ > 0 ? e->edge[edge_ - 1] : 0;
    // A 0 here means no neighbour on that side, so the broadened form runs on without limit:
    // upwards for K, downwards for LIII.
    const double below = edge_ < 3 ? e->edge[edge_ + 1] : 0;
    if ((above > 0 && keV >= above) || keV < below)
        return rhoT * tableMu(*e, keV);
    return rhoT * regionMu(*e, edge_ + 1, keV) + edgeMuT(keV);
}

double BeamlineModel::secondEdgeKeV() const
{
    // Without a table row the edge is estimated from (Z - 1)^2, which gives 8.5 keV for Z = 26.
    const Element *e = element(secondZ());
    return e ? e->edge[0] : 0.0136 * (secondZ() - 1) * (secondZ() - 1);
}

double BeamlineModel::secondRate(double keV) const
{
    if (shutterClosed() || keV < secondEdgeKeV())
        return 0.0;
    return beamAt(keV) * rocking() * FluoYield * SecondJump;
}

double BeamlineModel::countsFor(const QString &roleId, double keV, double t0, double t1) const
{
    const QString role = roleId.startsWith("QXAFS-") ? roleId.mid(6) : roleId;
    const double dt = t1 - t0;
    if (!(dt > 0))
        return 0;
    const double beam = shutterClosed() ? 0.0 : beamAt(keV) * rocking();
    if (role == "I1" || role == "I2") {
        // The exponential itself is integrated, as transmission is not linear in the amount. With
        // mu t = 1 and half the time each at amounts 0 and 1, 0.684 of the beam passes; the mean
        // amount would give 0.607.
        const double mt = muT(keV) * (role == "I2" ? 1 + ReferenceFoil : 1);
        return beam * stage_.integrate(t0, t1, [mt](double a, double) { return std::exp(-mt * a); })
            + DarkRate * dt;
    }
    if (role == "A1" || role == "A2" || role.startsWith("SSD")) {
        // Fluorescence is linear in both amounts, so full-amount rates are scaled along the path.
        // Scatter and dark counts do not depend on the place and grow with time alone.
        const double f1 = beam * FluoYield * edgeMuT(keV), f2 = secondRate(keV);
        return stage_.integrate(t0, t1, [f1, f2](double a, double b) { return f1 * a + f2 * b; })
            + (beam * Scatter + DarkRate) * dt;
    }
    return rateFor(roleId, keV) * dt;
}

qint64 BeamlineModel::draw(double mean, const QString &stream)
{
    // Without noise the stream's ordinal does not advance. The bound keeps llround within 64 bits;
    // a mean outside it gives 0, as NaN does.
    if (stage_.noiseFree)
        return mean > 0 && std::isfinite(mean) && mean < 9e18 ? qint64(std::llround(mean)) : 0;
    return poisson(mean, stream);
}
