/*
 * Simulates a detector that takes frames on command: Snap starts a single-shot timer and leaves
 * its answer open, and endExposure sends it when the timer runs out. The channel is busy in
 * between and refuses another Snap. Settings are answered at once, and other words go to
 * SimChannel.
 */
#include "Sim2DDChannel.h"

#include "SimNode.h"
#include "SimRelayChannel.h"

Sim2DDChannel::Sim2DDChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
    exposure.setSingleShot(true);
    connect(&exposure, &QTimer::timeout, this, &Sim2DDChannel::endExposure);
    SimRelayChannel::ensureFor(this);
}

bool Sim2DDChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    bool ok = false;
    if (word == "SetExpTime") {
        const int ms = args.value(0).toInt(&ok);
        if (args.size() != 1 || !ok || ms < 0)
            return false;
        expMs = ms;
        answer = "Ok:";
        return true;
    }
    if (word == "Snap") {
        const double ms = args.value(0).toDouble(&ok);
        bool ok2 = false;
        const int n = args.value(1).toInt(&ok2);
        if (args.size() != 2 || !ok || !ok2 || !(ms >= 0) || ms > 2e9 || n < 1 || isBusy()
            || !node())
            return false;
        // The answer comes when the frames are taken.
        node()->deferAnswer();
        // Kept for endExposure, which runs later from the timer, outside this command.
        replyTo = node()->requester();
        frames = n;
        setBusy(true);
        // The product is capped because it must fit an int: 1e9 ms times 3 frames would not.
        exposure.start(realMs(int(qMin(ms * n, 2e9))));
        return true;
    }
    if (word == "SetBaseName" || word == "SetExt") {
        // A name may hold blanks.
        const QString name = args.join(' ');
        if (name.isEmpty())
            return false;
        (word == "SetExt" ? ext : base) = name;
        answer = "Ok:";
        return true;
    }
    return SimChannel::command(word, args, answer);
}

void Sim2DDChannel::endExposure()
{
    // A running total over all exposures, which the signal passes on.
    taken += frames;
    if (node())
        node()->answer(node()->name(), replyTo, "Snap", "Ok:");
    setBusy(false);
    emit exposed(taken);
}
