/*
 * Turns motor commands into motion over time. A move stores its start, target, speed and time
 * scale once, and position() works out from the elapsed clock where the axis is, so late timers
 * cost no accuracy. Two timers call tick(): a repeating one for reports and a single-shot one for
 * the arrival. A tick emits the timing pulses passed so far, then either reports the position or
 * hands over to finishMove(), which also ends stopped moves and moves of no length. A new target
 * given in flight skips finishMove(), and the axis stays busy throughout.
 */
#include "SimPMChannel.h"

#include "BeamlineModel.h"
#include "SimBeamline.h"

#include "SimNode.h"
#include "SimPMDriverChannel.h"
#include "SimReply.h"

#include <QMetaObject>

#include <cmath>
#include <limits>

namespace {

// Position reports while moving, in simulated milliseconds.
constexpr int ReportMs = 100;

bool readInt(const QString &text, int &n)
{
    bool ok = false;
    n = text.toInt(&ok, 10);
    return ok;
}

double sign(double x)
{
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

} // namespace

SimPMChannel::SimPMChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
    connect(&ticker, &QTimer::timeout, this, &SimPMChannel::tick);
    arrival.setSingleShot(true);
    arrival.setTimerType(Qt::PreciseTimer);
    connect(&arrival, &QTimer::timeout, this, &SimPMChannel::tick);
    // The controller's own address answers "Select"; it is made once the
    // axis has joined its node.
    QMetaObject::invokeMethod(this, &SimPMChannel::ensureDriverChannel, Qt::QueuedConnection);
}

void SimPMChannel::ensureDriverChannel()
{
    // The first axis of a node to get here makes the channel and the later ones find it. The flag
    // is read this late so that a derived constructor can still clear it.
    if (makesDriverChannel && node() && !name().isEmpty() && !node()->channel(QString()))
        node()->addChannel(new SimPMDriverChannel(type(), QString()));
}

void SimPMChannel::setup(const QStringList &items)
{
    for (const QString &item : items) {
        const qsizetype eq = item.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = item.left(eq).trimmed();
        const QString val = item.mid(eq + 1).trimmed();
        qint64 n = 0;
        if (!readPulses(val, n))
            continue;
        // A speed is held to 1 or more, since startMove() and tick() divide by it: "low=0" gives
        // 1. The position takes n as it was read.
        const int pps = int(qBound(qint64(1), n, qint64(std::numeric_limits<int>::max())));
        if (key == "pos")
            setPosition(double(n));
        else if (key == "high")
            setSpeed(High, pps);
        else if (key == "middle")
            setSpeed(Middle, pps);
        else if (key == "low")
            setSpeed(Low, pps);
    }
}

bool SimPMChannel::readPulses(const QString &text, qint64 &n)
{
    bool ok = false;
    n = text.toLongLong(&ok, 10);
    return ok;
}

void SimPMChannel::answerFirst(const QString &word, const QString &value)
{
    answerBeforeEvents(this, word, value);
}

bool SimPMChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    const QString arg = args.value(0);
    if (word == "IsBusy") {
        answer = moving ? "1" : "0";
        return true;
    }
    if (word == "GetValue") {
        answer = moving ? QString::number(qint64(std::trunc(position()))) : value();
        return true;
    }
    if (word == "SetValue") {
        qint64 n = 0;
        if (args.size() != 1 || !readPulses(arg, n))
            return false;
        // A move to where the axis already stands finishes inside startMove(), so the answer has
        // to leave before the call, not after it.
        answerFirst(word, "Ok:");
        startMove(double(n));
        return true;
    }
    if (word == "Stop") {
        answerFirst(word, "Ok:");
        stopMotion();
        return true;
    }
    if (word == "SpeedHigh" || word == "SpeedMiddle" || word == "SpeedLow") {
        sel = word == "SpeedHigh" ? High : (word == "SpeedMiddle" ? Middle : Low);
        answer = "Ok:";
        return true;
    }
    static const QStringList speedNames {"Low", "Middle", "High"};
    for (int i = 0; i < 3; i++) {
        if (word == "Get" + speedNames.at(i) + "Speed") {
            answer = QString::number(speeds[i]);
            return true;
        }
        if (word == "Set" + speedNames.at(i) + "Speed") {
            int n = 0;
            if (args.size() != 1 || !readInt(arg, n) || n < 1)
                return false;
            speeds[i] = n;
            answer = QString::number(n);
            return true;
        }
    }
    if (word == "GetAccRate") {
        answer = QString::number(accRate, 'g', 6);
        return true;
    }
    if (word.startsWith("SetTimingOut")) {
        qint64 n = 0;
        if (args.size() != 1 || !readPulses(arg, n))
            return false;
        const QString what = word.mid(12);
        if (what == "Mode") {
            tMode = int(n);
        } else if (what == "Start") {
            tStart = n;
        } else if (what == "End") {
            tEnd = n;
        } else if (what == "Interval") {
            if (n < 1)
                return false;
            tInterval = n;
        } else if (what == "Ready") {
            if (n != 0 && n != 1)
                return false;
            tReady = n == 1;
        } else {
            return false;
        }
        // Disarming in mid-sweep ends the sweep at once, while the axis travels on.
        if (!timingArmed())
            endSweep();
        answer = "Ok:";
        return true;
    }
    if (word == "Select" && name().isEmpty()) {
        int ch = 0;
        if (args.size() != 2 || args.at(0).size() != 1 || args.at(0).at(0) < QChar('A')
            || args.at(0).at(0) > QChar('Z') || !readInt(args.at(1), ch))
            return false;
        selected_ = args.join(' ');
        answer = "Ok:";
        return true;
    }
    return SimChannel::command(word, args, answer);
}

void SimPMChannel::setSpeed(int which, int pps)
{
    speeds[qBound(0, which, 2)] = qMax(1, pps);
}

double SimPMChannel::position() const
{
    if (!moving)
        return value().toDouble();
    const double dist = std::fabs(target_ - from_);
    // Pulses covered: at 500 pulses a second and time scale 2, half a real second gives 0.5 x 2 x
    // 500 = 500. Past the distance the target itself is returned, so tick() can compare with ==.
    const double run = clock.nsecsElapsed() * 1e-9 * scale_ * speed_;
    return run >= dist ? target_ : from_ + sign(target_ - from_) * run;
}

void SimPMChannel::setPosition(double pulses)
{
    if (moving)
        return;
    setValue(QString::number(qint64(std::trunc(pulses))));
    if (BeamlineModel *m = beamline() ? beamline()->model() : nullptr)
        m->stage().setRest(address(), def().upp, std::trunc(pulses));
    emit positionChanged(position());
}

int SimPMChannel::pulsesPerSweep() const
{
    const double span = std::fabs(double(tEnd - tStart));
    if (span <= 0 || tInterval < 1)
        return 0;
    // Rounding up keeps the last point short of the end: 0 to 100 by 30 gives 4 pulses (0, 30, 60,
    // 90), and by 25 also 4 (0, 25, 50, 75).
    return int(std::ceil(span / double(tInterval)));
}

void SimPMChannel::moveTo(double target)
{
    startMove(std::trunc(target));
}

void SimPMChannel::startMove(double target)
{
    const double here = position();
    const bool wasMoving = moving;
    if (wasMoving) {
        ticker.stop();
        // The points passed so far belong to the old sweep, so they go out before nextPoint and
        // emitted start again.
        emitPulsesUpTo(here);
        endSweep();
    } else {
        setBusy(true);
    }
    from_ = std::trunc(here);
    target_ = target;
    speed_ = speeds[sel];
    scale_ = node() && node()->timeScale() > 0 ? node()->timeScale() : 1.0;
    moving = true;
    clock.start();
    if (BeamlineModel *m = beamline() ? beamline()->model() : nullptr)
        m->stage().moveStarted(address(), def().upp, from_, target_, speed_);

    const double dir = sign(target_ - from_);
    if (dir == 0) {
        finishMove(target_);
        return;
    }
    // Pulses come only on the stroke that runs from the output's start towards its end; the way
    // back is silent.
    if (timingArmed() && pulsesPerSweep() > 0 && dir == sign(double(tEnd - tStart))) {
        // The pulse points behind the start of the motion are not crossed.
        const double behind = dir * (from_ - double(tStart));
        // From 25 with start 0 and interval 10, ceil(2.5) = 3 makes 30 the first pulse; from 20 it
        // is point 2, which goes out at once below.
        nextPoint = behind > 0 ? int(std::ceil(behind / double(tInterval))) : 0;
        emitted = 0;
        if (nextPoint < pulsesPerSweep()) {
            sweeping = true;
            emit sweepStarted();
            emitPulsesUpTo(from_);
        }
    }
    ticker.start(qMax(1, realMs(ReportMs)));
    // The move ends when the axis arrives, not at the next report.
    const double ms = std::fabs(target_ - from_) / speed_ * 1000.0 / scale_;
    // The cap of 2e9 ms fits an int; tick() starts the timer again if way is left.
    arrival.start(int(std::min(2e9, std::ceil(ms))));
}

void SimPMChannel::emitPulsesUpTo(double pos)
{
    if (!sweeping)
        return;
    const double dir = sign(double(tEnd - tStart));
    const int count = pulsesPerSweep();
    // Catches up on the points passed since the last call, so a late tick delays pulses but drops
    // none.
    while (nextPoint < count) {
        const double q = double(tStart) + dir * double(nextPoint) * double(tInterval);
        if (dir * (pos - q) < 0)
            break;
        // Counted before the signal, so a slot that leads back here can't send the same point
        // twice; the slot may also end the sweep, hence the test after it.
        nextPoint++;
        emit timingPulse(emitted++, q);
        if (!sweeping)
            return;
    }
}

void SimPMChannel::endSweep()
{
    if (!sweeping)
        return;
    sweeping = false;
    emit sweepEnded();
}

void SimPMChannel::tick()
{
    if (!moving) {
        ticker.stop();
        return;
    }
    const double p = position();
    emitPulsesUpTo(p);
    if (p == target_) {
        finishMove(target_);
        return;
    }
    setValue(QString::number(qint64(std::trunc(p))));
    emit positionChanged(p);
    // A timer that came a little early waits for the rest of the way.
    const double left = std::fabs(target_ - p) / speed_ * 1000.0 / scale_;
    // One extra millisecond keeps the single-shot timer from falling short again.
    if (!arrival.isActive())
        arrival.start(int(std::min(2e9, std::ceil(left) + 1)));
}

void SimPMChannel::finishMove(double at)
{
    ticker.stop();
    arrival.stop();
    // The last pulses need the sweep still open, and position() reads the stored value once moving
    // is false, so setValue() must come before the signal. Busy clears last, when position and
    // sweep are settled.
    emitPulsesUpTo(at);
    moving = false;
    if (BeamlineModel *m = beamline() ? beamline()->model() : nullptr)
        m->stage().moveEnded(address(), at);
    endSweep();
    setValue(QString::number(qint64(std::trunc(at))));
    emit positionChanged(position());
    setBusy(false);
}

void SimPMChannel::stopMotion()
{
    if (!moving)
        return;
    // The axis rests on a whole pulse, cut towards zero: 120.7 becomes 120 and -120.7 becomes
    // -120.
    finishMove(std::trunc(position()));
}
