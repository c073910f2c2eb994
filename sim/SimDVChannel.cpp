/*
 * Answers a voltmeter's commands with noisy readings drawn from the beam rate. A direct read makes
 * a fresh draw, while in the quick mode qInitialize arms the series, reading() makes its entries
 * and qFinalize ends and clears it. For "DV3", CountStart marks the counter busy and starts a
 * timer, whose timeout in endCount draws the count and reports the counter idle. Aperture, dwell
 * and preset are separate integration times, so setting one leaves the others alone.
 */
#include "SimDVChannel.h"

#include "SimNode.h"
#include "SimRelayChannel.h"
#include "SimReply.h"

#include <cmath>

namespace {

bool positive(const QString &text, double &x)
{
    bool ok = false;
    x = text.toDouble(&ok);
    return ok && x > 0 && std::isfinite(x);
}

} // namespace

SimDVChannel::SimDVChannel(const QString &type, const QString &name, QObject *parent)
    : SimBeamChannel(type, name, parent)
{
    // One timeout per CountStart; a repeating timer would draw a new count over the finished one.
    countTimer.setSingleShot(true);
    connect(&countTimer, &QTimer::timeout, this, &SimDVChannel::endCount);
    // The counter commands of "DV3" go to the node's own address.
    if (counts())
        SimRelayChannel::ensureFor(this);
}

void SimDVChannel::setup(const QStringList &items)
{
    for (const QString &item : items) {
        double x = 0;
        if (item.startsWith("vpc=") && positive(item.mid(4), x))
            voltsPerCps = x;
    }
}

QString SimDVChannel::volts(double keV, double dt)
{
    // The noise belongs to whole counts, so counts are drawn first and then scaled: 5000 counts in
    // 0.1 s are 50000 per second, or 0.5 V at the default 1e-5.
    const double v = double(draw(rate(keV) * dt)) / dt * voltsPerCps;
    return QString::number(v, 'g', 8);
}

QString SimDVChannel::reading(double pulses)
{
    const double keV = keVAt(pulses);
    if (counts())
        return QString::number(draw(rate(keV) * dwell));
    return volts(keV, dwell);
}

// The counter's busy state is reported from the node's own address.
void SimDVChannel::counterBusy(bool busy)
{
    counting = busy;
    if (node())
        node()->sendEvent(node()->name(), "_ChangedIsBusy", busy ? "1" : "0");
}

void SimDVChannel::endCount()
{
    // The preset is in microseconds, hence 1e6. The rate is that of the energy noted at
    // CountStart, so an energy change during the count has no effect on it.
    count = draw(rate(countKeV) * double(preset) / 1e6);
    counterBusy(false);
}

bool SimDVChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    const QString arg = args.value(0);
    double x = 0;
    if (word == "Reset") {
        answer = "Ok:";
        return true;
    }
    if (word == "SetAutoZero") {
        if (arg != "ON" && arg != "OFF")
            return false;
        autoZero_ = arg == "ON";
        answer = "Ok:";
        return true;
    }
    if (word == "SetAperture") {
        if (!positive(arg, x))
            return false;
        aperture_ = x;
        answer = "Ok:";
        return true;
    }
    if (word == "GetValue") {
        // While a "DV3" counts, this still gives the previous count, as the new one is drawn at
        // the end.
        answer = counts() ? QString::number(count) : volts(keVNow(), aperture_);
        return true;
    }
    if (word == "IsBusy") {
        answer = counting ? "1" : "0";
        return true;
    }
    if (word == "qInitialize") {
        if (!positive(arg, x))
            return false;
        // The dwell is set before arming, so the first reading of the series already uses it.
        dwell = x;
        arm();
        answer = "Ok:";
        return true;
    }
    if (word == "qGetData") {
        answer = seriesText();
        return true;
    }
    if (word == "qFinalize") {
        disarm();
        clearSeries();
        answer = "Ok:";
        return true;
    }
    if (word == "GetDataPoints") {
        answer = QString::number(series().size());
        return true;
    }
    if (word == "ReadDataPoints") {
        bool ok = false;
        const int n = arg.toInt(&ok);
        if (!ok || n < 0)
            return false;
        // Asking for more points than were recorded gives those there are.
        answer = QStringList(series().mid(0, n)).join(' ');
        return true;
    }
    static const QStringList trigger {"SetTriggerDelay", "SetSamplingSource", "SetTriggerSource",
                                      "SetTriggerCounts", "SetTriggerSlope", "Abort"};
    if (trigger.contains(word)) {
        answer = "Ok:";
        return true;
    }
    if (counts()) {
        if (word == "SetTimerPreset") {
            bool ok = false;
            const qint64 us = arg.toLongLong(&ok);
            if (!ok || us < 1)
                return false;
            preset = us;
            answer = "Ok:";
            return true;
        }
        if (word == "CounterReset") {
            if (counting)
                return false;
            count = 0;
            answer = "Ok:";
            return true;
        }
        if (word == "CountStart") {
            if (counting)
                return false;
            answerBeforeEvents(this, word, "Ok:");
            countKeV = keVNow();
            counterBusy(true);
            // Whole milliseconds for the timer, capped to fit an int: a preset of 1500 us waits
            // for 1 simulated ms, but endCount still counts over the full 1500 us.
            countTimer.start(realMs(int(qMin<qint64>(preset / 1000, 2000000000))));
            return true;
        }
    }
    return false;
}
