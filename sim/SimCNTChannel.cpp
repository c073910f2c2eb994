/*
 * Translates the command words of the counter into calls of SimCounterChannel, which does the
 * timing and counting. Words for the counter as a whole are tried first, then those of a single
 * counting channel. Words that neither takes are refused, without a fallback to the generic
 * channel.
 */
#include "SimCNTChannel.h"

SimCNTChannel::SimCNTChannel(const QString &type, const QString &name, QObject *parent)
    : SimCounterChannel(type, name, parent)
{
}

bool SimCNTChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (isCounter() && counterCommand(word, args, answer))
        return true;
    if (counts() && channelCommand(word, args, answer))
        return true;
    return false;
}

bool SimCNTChannel::counterCommand(const QString &word, const QStringList &args, QString &answer)
{
    // Set in advance for the plain commands; when no word matches, false is returned and
    // channelCommand() may overwrite the text.
    answer = "Ok:";
    if (word == "Stop" && args.isEmpty()) {
        stop();
        return true;
    }
    if (word == "SetStopMode" && args.size() == 1 && (args[0] == "T" || args[0] == "N")) {
        setTimerStops(args[0] == "T");
        return true;
    }
    if (word == "SetTimerPreset" && args.size() == 1) {
        bool ok = false;
        const qint64 us = args[0].toLongLong(&ok);
        // The preset is in microseconds and limited to 2147483647, about 2147 s; "1500000" becomes
        // 1.5 s.
        if (!ok || us < 0 || us > 2147483647)
            return false;
        setPresetSeconds(us / 1e6);
        return true;
    }
    if (word == "CounterReset" && args.isEmpty()) {
        resetCounts();
        return true;
    }
    if (word == "CountStart" && args.isEmpty()) {
        start();
        return true;
    }
    if (word == "IsBusy" && args.isEmpty()) {
        answer = isBusy() ? "1" : "0";
        return true;
    }
    return false;
}

bool SimCNTChannel::channelCommand(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "GetValue" && args.isEmpty()) {
        // Until something has been counted, the read gives the generic channel's plain value.
        if (!everCounted())
            return SimChannel::command(word, args, answer);
        // The count last, as the record of the reading tells it.
        const double secs = countedSeconds();
        answer = QString("%1 %2").arg(count()).arg(QString::number(secs, 'g', 6));
        // tellReading() does not update the counter again, so the record holds the same count as
        // the answer, before any wrap at maxValue.
        tellReading();
        return true;
    }
    if (word == "IsBusy" && args.isEmpty()) {
        const SimCounterChannel *c = counter();
        // A channel also reports busy while the counter that drives it is running, although its
        // own busy flag is not set by that.
        answer = isBusy() || (c && c->isBusy()) ? "1" : "0";
        return true;
    }
    if (word == "GateEnable" && args.size() == 1 && (args[0] == "0" || args[0] == "1")) {
        gate = args[0] == "1";
        answer = "Ok:";
        return true;
    }
    return false;
}
