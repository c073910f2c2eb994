/*
 * Trims commands to the form the pulse-motor axis takes and lets that class do the moving.
 */
#include "SimSCChannel.h"

SimSCChannel::SimSCChannel(const QString &type, const QString &name, QObject *parent)
    : SimPMChannel(type, name, parent)
{
    // Cleared in time: the queued call that reads it runs after the constructors.
    makesDriverChannel = false;
}

bool SimSCChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "SetValue") {
        // The target, then the controller's mode words.
        qint64 n = 0;
        if (args.isEmpty() || !readPulses(args.at(0), n))
            return false;
        return SimPMChannel::command(word, {args.at(0)}, answer);
    }
    if (word == "GetValue") {
        // The controller answers the position, then its mode word.
        const bool ok = SimPMChannel::command(word, {}, answer);
        answer += " 0";
        return ok;
    }
    if (word == "IsBusy" || word == "Stop")
        return SimPMChannel::command(word, {}, answer);
    // Goes straight to the generic channel, so speed, timing and "Select" words don't reach
    // SimPMChannel.
    return SimChannel::command(word, args, answer);
}
