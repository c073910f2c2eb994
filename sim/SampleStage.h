#ifndef SAMPLESTAGE_H
#define SAMPLESTAGE_H

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class SimPMChannel;

// The sample as it lies on the stage: the amount of the sample's own
// element (a Gaussian spot at the origin) and of a second element (a
// checkerboard) at each place of two or three stage axes, and the
// trajectory of those axes in simulated time, so that a detector counts
// what passed under the beam while it counted, moving or not.
class SampleStage
{
public:
    SampleStage();

    // The pulse-motor channels ("drv.ch") of the x, y and (optional) z
    // axes; their pulses times their unit per pulse are millimetres.
    void setAxes(const QStringList &addresses) { axes_ = addresses; }
    QStringList axes() const { return axes_; }
    int axisOf(const QString &address) const { return int(axes_.indexOf(address)); }
    void setTimeScale(double scale) { scale_ = scale > 0 ? scale : 1.0; }
    // Simulated seconds since the stage was made.
    double now() const;

    // A move of an axis from one position to another at a speed (pulses,
    // pulses per simulated second) starting now, and its end (early when
    // stopped).
    void moveStarted(const QString &address, double upp, double from, double to, double speed);
    void moveEnded(const QString &address, double at);
    // Where an axis rests before it first moves.
    void setRest(const QString &address, double upp, double pulses);
    // The position of an axis (millimetres) at a simulated time; at the
    // given resting place when the axis has never moved.
    double positionAt(int axis, double t) const;

    // Amounts at a place (millimetres): the spot is 1 at the origin, the
    // second element 1 in every other square of 0.5 mm (none in the one
    // at the origin); both fall off with z.
    static double spotAt(double x, double y, double z);
    static double secondAt(double x, double y, double z);

    // The integral over [t0, t1] of f(spot, second) along the stage's
    // trajectory; (t1 - t0) f(1, 0) when no axis is known.
    double integrate(double t0, double t1, const std::function<double(double, double)> &f) const;

    // Ground truth for tests: a line per finished count, when a file is set
    // (which begins with lines "#" that name the fields).
    bool setTruthFile(const QString &name);
    void truth(const QString &line);
    // A reading of a detector that goes on counting: "reading", the
    // address, the simulated time, the count so far, the counts expected
    // so far, and the x and y of the stage then.
    void reading(const QString &address, double t, double count, double mean);

    // No noise: counts are the expected counts, rounded.
    bool noiseFree = false;

private:
    struct Segment
    {
        double t0, p0, t1, p1; // simulated s, mm
    };
    QStringList axes_;
    QHash<int, QList<Segment>> paths;
    QHash<int, double> rest;
    QHash<int, double> upps;
    double scale_ = 1.0;
    QElapsedTimer clock;
    QFile truthFile;
};

#endif
