/*
 * Records the moves of the stage axes as straight segments in simulated time and integrates a
 * detector's response over the places that passed under the beam. Moves arrive in pulses and are
 * stored in millimetres; positionAt reads them back for any time, and integrate samples the two
 * sample maps between the moments at which a motion changes. An axis without moves stands at its
 * rest position. It also writes the ground-truth file.
 */
#include "SampleStage.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {
constexpr double SpotSigma = 0.4; // mm
constexpr double Square = 0.5; // mm
constexpr int MaxSegments = 20000;
} // namespace

SampleStage::SampleStage()
{
    clock.start();
}

double SampleStage::now() const
{
    // The scale applies to all the time elapsed, so changing it after moves are recorded shifts
    // now() against their stored times.
    return clock.nsecsElapsed() * 1e-9 * scale_;
}

void SampleStage::moveStarted(const QString &address, double upp, double from, double to, double speed)
{
    const int a = axisOf(address);
    if (a < 0)
        return;
    const double u = upp != 0 ? upp : 0.001;
    upps[a] = u;
    const double t = now();
    // From 0 to 2000 pulses at 1000 per second with a unit of 0.001 gives a segment of 2 s and 2
    // mm. A speed of 0 makes the move a jump.
    const double dur = speed > 0 ? std::fabs(to - from) / speed : 0;
    QList<Segment> &p = paths[a];
    p << Segment{t, from * u, t + dur, to * u};
    if (p.size() > MaxSegments)
        p.remove(0, p.size() - MaxSegments);
    rest[a] = to * u;
}

void SampleStage::moveEnded(const QString &address, double at)
{
    const int a = axisOf(address);
    if (a < 0 || !paths.contains(a) || paths[a].isEmpty())
        return;
    Segment &s = paths[a].last();
    const double t = now();
    // Once the planned end has passed, the planned target stands and the reported position is not
    // used.
    if (t < s.t1) {
        // Stopped on the way: the motion ends where the axis stands now.
        s.p1 = at * upps.value(a, 0.001);
        s.t1 = std::max(t, s.t0);
    }
    rest[a] = s.p1;
}

void SampleStage::setRest(const QString &address, double upp, double pulses)
{
    const int a = axisOf(address);
    if (a < 0)
        return;
    upps[a] = upp != 0 ? upp : 0.001;
    // After a first move the segments hold the position, so only the unit is updated.
    if (!paths.contains(a))
        rest[a] = pulses * upps[a];
}

double SampleStage::positionAt(int axis, double t) const
{
    const auto it = paths.constFind(axis);
    if (it == paths.constEnd() || it->isEmpty())
        return rest.value(axis, 0);
    const QList<Segment> &p = *it;
    // The last segment begun by t.
    auto s = std::upper_bound(p.cbegin(), p.cend(), t, [](double v, const Segment &g) { return v < g.t0; });
    if (s == p.cbegin())
        return p.first().p0;
    --s;
    // Holds the target between moves, and keeps a jump of no duration out of the division below.
    if (t >= s->t1 || s->t1 <= s->t0)
        return s->p1;
    return s->p0 + (s->p1 - s->p0) * (t - s->t0) / (s->t1 - s->t0);
}

double SampleStage::spotAt(double x, double y, double z)
{
    // At z = 1 the layer is halved. The spot keeps a floor of a tenth, so it does not vanish far
    // from the origin.
    const double layer = 1.0 / (1.0 + z * z);
    return layer * (0.1 + 0.9 * std::exp(-(x * x + y * y) / (2 * SpotSigma * SpotSigma)));
}

double SampleStage::secondAt(double x, double y, double z)
{
    const double layer = 1.0 / (1.0 + z * z);
    // Floor rather than truncation keeps the squares regular across 0. The sum may be negative,
    // and its remainder then -1, hence the test against 0: x = -0.1, y = 0.1 gives -1, a filled
    // square.
    const long long n = (long long)std::floor(x / Square) + (long long)std::floor(y / Square);
    return (n % 2 != 0) ? layer : 0.0;
}

double SampleStage::integrate(double t0, double t1, const std::function<double(double, double)> &f) const
{
    if (!(t1 > t0))
        return 0;
    if (axes_.isEmpty())
        return (t1 - t0) * f(1, 0);
    // The times at which an axis starts or ends a move split the interval
    // into pieces of straight motion.
    QList<double> cuts{t0, t1};
    for (auto it = paths.constBegin(); it != paths.constEnd(); ++it)
        for (const Segment &s : *it) {
            if (s.t0 > t0 && s.t0 < t1)
                cuts << s.t0;
            if (s.t1 > t0 && s.t1 < t1)
                cuts << s.t1;
        }
    std::sort(cuts.begin(), cuts.end());
    // Absent axes count as 0, and axes after the third are ignored.
    const int n = int(std::min<qsizetype>(axes_.size(), 3));
    const auto place = [&](double t, double *xyz) {
        for (int i = 0; i < 3; i++)
            xyz[i] = i < n ? positionAt(i, t) : 0;
    };
    double sum = 0;
    for (int k = 0; k + 1 < cuts.size(); k++) {
        const double a = cuts[k], b = cuts[k + 1];
        if (!(b > a))
            continue;
        double pa[3], pb[3];
        place(a, pa);
        place(b, pb);
        const double len = std::hypot(pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]);
        // Midpoints every 2 micrometres of path (at least one).
        const int m = int(std::clamp(std::ceil(len / 0.002), 1.0, 4000.0));
        // Motion within a piece is uniform, so equal steps of path are equal steps of time. A path
        // of 0.011 mm takes 6 steps; beyond 8 mm the cap makes steps longer, not more.
        const double h = (b - a) / m;
        for (int i = 0; i < m; i++) {
            const double w = (i + 0.5) / m;
            const double x = pa[0] + (pb[0] - pa[0]) * w, y = pa[1] + (pb[1] - pa[1]) * w,
                         z = pa[2] + (pb[2] - pa[2]) * w;
            sum += h * f(spotAt(x, y, z), secondAt(x, y, z));
        }
    }
    return sum;
}

bool SampleStage::setTruthFile(const QString &name)
{
    truthFile.setFileName(name);
    if (!truthFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    truth("# address start end count expected: a finished count; a detector's over its ROIs, "
          "as it records them (its input times live / real)");
    truth("# input address start end expected: a detector's input expected over its ROIs");
    truth("# reading address time count expected x y: a reading while counting");
    return true;
}

void SampleStage::truth(const QString &line)
{
    if (!truthFile.isOpen())
        return;
    truthFile.write(line.toUtf8() + "\n");
    // Flushed per line so that a reader of the file sees each record at once.
    truthFile.flush();
}

void SampleStage::reading(const QString &address, double t, double count, double mean)
{
    truth(QString("reading %1 %2 %3 %4 %5 %6")
              .arg(address)
              .arg(t, 0, 'f', 4)
              .arg(count, 0, 'f', 0)
              .arg(mean, 0, 'f', 3)
              .arg(positionAt(0, t), 0, 'f', 5)
              .arg(positionAt(1, t), 0, 'f', 5));
}
