/*
 * Simulates a counter whose channels all count over the same time. One object per node, the
 * counter, owns the clock, the preset and the run state, while each channel keeps its own count
 * and mean. update() turns the real time since the last call into counts through addCounts(); the
 * ticker, the reads, and the start and stop calls all go through it. Two times describe the
 * progress: counted is the latest run, base the sum of the runs before it since the last reset.
 */
#include "SimCounterChannel.h"

#include "BeamlineModel.h"
#include "SimBeamline.h"
#include "SimNode.h"

#include <cmath>

SimCounterChannel::SimCounterChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
    presetTimer.setSingleShot(true);
    // Qt's default coarse timer may be off by about 5 percent, too much for a preset.
    presetTimer.setTimerType(Qt::PreciseTimer);
    connect(&presetTimer, &QTimer::timeout, this, &SimCounterChannel::presetPassed);
    // Regular small steps let the counts follow an energy that changes during the run.
    ticker.setInterval(20);
    connect(&ticker, &QTimer::timeout, this, &SimCounterChannel::update);
}

void SimCounterChannel::setup(const QStringList &)
{
    if (name().isEmpty() || !beamline())
        return;
    // setup() runs before the channel joins its node, so the node is looked up by driver name
    // instead of through node().
    SimNode *n = beamline()->node(def().driver);
    if (!n || n->ownAddressChannel())
        return;
    // An empty name and the same type word give a counter of the same class as its channels.
    auto *c = qobject_cast<SimCounterChannel *>(SimBeamline::makeChannel(type(), QString()));
    if (!c)
        return;
    SimUnitDef d;
    d.type = type();
    d.driver = def().driver;
    c->setBeamline(beamline(), d);
    c->made = true;
    // The node keeps the counter when it accepts it; otherwise it has to be deleted here.
    if (!n->setOwnAddressChannel(c))
        delete c;
}

SimCounterChannel *SimCounterChannel::counter() const
{
    if (isCounter())
        return const_cast<SimCounterChannel *>(this);
    if (!node())
        return nullptr;
    // A channel defined at the node's own address is the counter; else the
    // one made for it.
    if (auto *c = qobject_cast<SimCounterChannel *>(node()->channel(QString())))
        return c;
    return qobject_cast<SimCounterChannel *>(node()->ownAddressChannel());
}

QList<SimCounterChannel *> SimCounterChannel::channels() const
{
    QList<SimCounterChannel *> out;
    if (!node())
        return out;
    for (SimChannel *c : node()->channels()) {
        auto *cc = qobject_cast<SimCounterChannel *>(c);
        if (cc && cc->counts())
            out << cc;
    }
    return out;
}

double SimCounterChannel::countedSeconds() const
{
    const SimCounterChannel *c = counter();
    if (!c)
        return 0;
    // Bringing the time up to date changes the counter, hence the cast in a const read.
    const_cast<SimCounterChannel *>(c)->update();
    // After a run of 1.5 s and 0.5 s into the next, base is 1.5 and counted 0.5, which gives 2.0.
    return c->base + c->counted;
}

qint64 SimCounterChannel::count() const
{
    if (SimCounterChannel *c = counter())
        c->update();
    // The counter runs over at the definition's MAX_VALUE.
    const qint64 wrap = qint64(def().maxValue);
    // With maxValue 1000 a count of 1234 reads as 234; count_ itself keeps the full number.
    return wrap > 0 ? count_ % wrap : count_;
}

void SimCounterChannel::resetCounts()
{
    update();
    base = 0;
    counted = 0;
    // Without the restart the next update() would count the time before the reset again.
    if (counting)
        clock.start();
    for (SimCounterChannel *c : channels()) {
        c->count_ = 0;
        c->mean_ = 0;
        // The reset number goes into the noise key, so the noise is keyed anew for the counts
        // after this reset.
        c->resets++;
        c->noiseKeyed = false;
        c->hasCounted = true;
    }
    if (counting)
        runStart = stageNow();
}

void SimCounterChannel::start()
{
    if (counting) {
        // A new start while counting begins a new run without a pause.
        update();
    }
    // Starting does not clear anything: the time of the previous run moves to base and the counts
    // go on. Only resetCounts() sets them to zero.
    base += counted;
    counted = 0;
    counting = true;
    for (SimCounterChannel *c : channels())
        c->hasCounted = true;
    clock.start();
    runStart = stageNow();
    ticker.start();
    if (timed) {
        const double scale = node() && node()->timeScale() > 0 ? node()->timeScale() : 1.0;
        // A preset of 1 s at scale 10 takes 100 real ms. Rounding up keeps the timer from firing
        // before the preset is reached.
        const double ms = preset * 1000 / scale;
        presetTimer.start(ms > 2e9 ? 2000000000 : int(std::ceil(ms)));
    } else {
        // A timer left over from an earlier timed run would otherwise end this free run.
        presetTimer.stop();
    }
    setBusy(true);
}

void SimCounterChannel::stop()
{
    // Has to come before counting is cleared, because update() does nothing on a stopped counter
    // and the last stretch would be lost.
    update();
    if (counting)
        tellTruth();
    counting = false;
    presetTimer.stop();
    ticker.stop();
    setBusy(false);
}

void SimCounterChannel::presetPassed()
{
    if (!counting)
        return;
    // The preset time is counted in full, not the real time that passed.
    update();
    if (preset > counted) {
        // If the last update stood at 0.98 s of a 1 s preset, the missing 0.02 s is counted here,
        // so a timed run always has its exact length.
        addCounts(preset - counted);
        counted = preset;
    }
    tellTruth();
    counting = false;
    ticker.stop();
    setBusy(false);
}

void SimCounterChannel::addCounts(double dt)
{
    BeamlineModel *m = beamline() ? beamline()->model() : nullptr;
    const double e = m ? m->energyKeV() : 0;
    // The step begins where counted stands, so callers raise counted only after this call.
    const double t0 = runStart + counted;
    for (SimCounterChannel *c : channels()) {
        // The present energy is applied to the whole step.
        const double mean = m ? m->countsFor(c->def().id, e, t0, t0 + dt) : BeamlineModel::DarkRate * dt;
        c->mean_ += mean;
        if (!m) {
            c->count_ = qint64(c->mean_);
        } else if (m->stage().noiseFree) {
            // The total is rounded, not each step: five steps of 0.4 give 2, while rounding them
            // one by one would give 0.
            c->count_ = qint64(std::llround(c->mean_));
        } else {
            if (!c->noiseKeyed) {
                // The key is made at the first counts after a reset.
                c->noise = CountNoise(m->noiseKey(c->address(), c->resets));
                c->noiseKeyed = true;
            }
            // The count is derived from the whole mean since the reset and replaces the old one;
            // nothing is added up here.
            c->count_ = c->noise.countAt(c->mean_);
        }
    }
}

double SimCounterChannel::stageNow() const
{
    BeamlineModel *m = beamline() ? beamline()->model() : nullptr;
    return m ? m->stage().now() : 0;
}

// The ground truth of the run that ends: each channel's count and the
// counts expected since its reset.
void SimCounterChannel::tellTruth()
{
    BeamlineModel *m = beamline() ? beamline()->model() : nullptr;
    if (!m)
        return;
    // Uses runStart and counted as they stand, so stop() and presetPassed() bring them up to date
    // first.
    for (SimCounterChannel *c : channels())
        m->stage().truth(QString("%1 %2 %3 %4 %5")
                             .arg(c->address())
                             .arg(runStart, 0, 'f', 4)
                             .arg(runStart + counted, 0, 'f', 4)
                             .arg(c->count_)
                             .arg(c->mean_, 0, 'f', 3));
}

void SimCounterChannel::tellReading() const
{
    const SimCounterChannel *c = counter();
    BeamlineModel *m = beamline() ? beamline()->model() : nullptr;
    // Readings are recorded only while the counter runs.
    if (!m || !c || !c->counting)
        return;
    m->stage().reading(address(), stageNow(), double(count_), mean_);
}

void SimCounterChannel::update()
{
    if (!counting || !clock.isValid())
        return;
    const double scale = node() && node()->timeScale() > 0 ? node()->timeScale() : 1.0;
    // At scale 10, 50 real ms are 0.5 simulated seconds.
    double now = clock.nsecsElapsed() * 1e-9 * scale;
    // A late tick must not count beyond the preset.
    if (timed && now > preset)
        now = preset;
    // Only the time not yet counted is added, so calling this often, even twice in a row, counts
    // nothing double.
    if (now > counted) {
        addCounts(now - counted);
        counted = now;
    }
}
