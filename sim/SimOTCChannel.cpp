/*
 * Simulates a counter/timer whose commands divide by role: counterCommand() handles the preset,
 * the mode and the run, channelCommand() the reading of counts. A channel that has both roles
 * tries the counter's words first. The counting itself is done by SimCounterChannel; a word
 * neither role takes is refused.
 */
#include "SimOTCChannel.h"

#include <cmath>

SimOTCChannel::SimOTCChannel(const QString &type, const QString &name, QObject *parent)
    : SimCounterChannel(type, name, parent)
{
}

bool SimOTCChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (isCounter() && counterCommand(word, args, answer))
        return true;
    if (counts() && channelCommand(word, args, answer))
        return true;
    return false;
}

bool SimOTCChannel::counterCommand(const QString &word, const QStringList &args, QString &answer)
{
    // Preset for the words that only acknowledge; it means nothing when false is returned.
    answer = "Ok:";
    if (word == "IsBusy" && args.isEmpty()) {
        answer = isBusy() ? "1" : "0";
        return true;
    }
    if (word == "Reset" && args.isEmpty()) {
        stop();
        resetCounts();
        setPresetSeconds(1.0);
        mode_ = 0;
        return true;
    }
    if (word == "SetMode" && args.size() == 1) {
        bool ok = false;
        const int m = args[0].toInt(&ok);
        if (!ok)
            return false;
        mode_ = m;
        return true;
    }
    if (word == "SetCountPreset" && args.size() == 1) {
        // "M,N": M from 1 to 99, N from 0 to 10.
        const QStringList mn = args[0].split(',');
        // value() gives an empty string for a missing part, which fails the conversion, so the
        // size can be checked afterwards.
        bool okM = false;
        bool okN = false;
        const int m = mn.value(0).toInt(&okM);
        const int n = mn.value(1).toInt(&okN);
        if (mn.size() != 2 || !okM || !okN || m < 1 || m > 99 || n < 0 || n > 10)
            return false;
        // "5,1" gives 5 x 10 x 0.1 = 5 s; the shortest preset, "1,0", is 0.1 s.
        setPresetSeconds(m * std::pow(10.0, n) * 0.1);
        return true;
    }
    if (word == "CounterReset" && args.isEmpty()) {
        resetCounts();
        return true;
    }
    if (word == "Run" && args.isEmpty()) {
        start();
        return true;
    }
    if (word == "Stop" && args.isEmpty()) {
        stop();
        return true;
    }
    return false;
}

bool SimOTCChannel::channelCommand(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "GetValue" && args.isEmpty()) {
        // Before the first count the base class answers with its own value.
        if (!everCounted())
            return SimChannel::command(word, args, answer);
        answer = QString::number(count());
        return true;
    }
    if (word == "IsBusy" && args.isEmpty()) {
        const SimCounterChannel *c = counter();
        // A channel is busy while its counter runs, even if not busy itself.
        answer = isBusy() || (c && c->isBusy()) ? "1" : "0";
        return true;
    }
    return false;
}
