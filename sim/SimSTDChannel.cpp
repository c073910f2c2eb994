/*
 * Draws counts from a rate in two modes. "CountStart" notes the energy and goes busy for the
 * preset, and the count is drawn only at busyEnded, so "GetValue" gives the old number until then.
 * In the quick mode "qInitialize" sets the dwell time and arms, reading() supplies each value and
 * "qFinalize" clears the series.
 */
#include "SimSTDChannel.h"

#include "SimReply.h"

#include <cmath>

SimSTDChannel::SimSTDChannel(const QString &type, const QString &name, QObject *parent)
    : SimBeamChannel(type, name, parent)
{
    // The preset is in ms: 2500 gives 2.5 times the rate.
    connect(this, &SimChannel::busyEnded, this,
            [this] { count = draw(rate(countKeV) * preset / 1000.0); });
}

QString SimSTDChannel::reading(double pulses)
{
    return QString::number(draw(rate(keVAt(pulses)) * dwell));
}

bool SimSTDChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    const QString arg = args.value(0);
    bool ok = false;
    if (word == "SetTimerPreset") {
        const double ms = arg.toDouble(&ok);
        // Written as !(ms >= 1) so that NaN fails too. The running count reads the preset at its
        // end, hence no change while busy.
        if (!ok || !(ms >= 1) || !std::isfinite(ms) || isBusy())
            return false;
        preset = ms;
        answer = "Ok:";
        return true;
    }
    if (word == "CounterReset") {
        if (isBusy())
            return false;
        count = 0;
        answer = "Ok:";
        return true;
    }
    if (word == "CountStart") {
        if (isBusy())
            return false;
        answerBeforeEvents(this, word, "Ok:");
        countKeV = keVNow();
        // The bound keeps the conversion within int.
        busyFor(int(qMin(preset, 2e9)));
        return true;
    }
    if (word == "GetValue") {
        answer = QString::number(count);
        return true;
    }
    if (word == "qInitialize") {
        const double dt = arg.toDouble(&ok);
        if (!ok || !(dt > 0) || !std::isfinite(dt))
            return false;
        dwell = dt;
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
    return SimChannel::command(word, args, answer);
}
