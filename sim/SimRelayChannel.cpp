/*
 * Keeps the subscription list of its node's own address and passes other commands on to one target
 * channel.
 */
#include "SimRelayChannel.h"

#include "SimNode.h"

#include <QMetaObject>

SimRelayChannel::SimRelayChannel(const QString &type, SimChannel *target, QObject *parent)
    : SimChannel(type, QString(), parent)
    , target(target)
{
}

bool SimRelayChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "flgon" || word == "flgoff") {
        const QString ch = args.value(0);
        if (word == "flgon" && !subs.contains(ch))
            subs << ch;
        if (word == "flgoff")
            subs.removeAll(ch);
        answer = "Ok:";
        return true;
    }
    // The pointer turns null when the target is destroyed, and the generic channel then answers.
    if (target && target != this)
        return target->command(word, args, answer);
    return SimChannel::command(word, args, answer);
}

void SimRelayChannel::ensureFor(SimChannel *ch)
{
    QMetaObject::invokeMethod(
        ch,
        [ch] {
            // When several channels ask for a relay, the first queued call makes it and the later
            // ones find it.
            SimNode *n = ch->node();
            if (n && !ch->name().isEmpty() && !n->channel(QString()))
                n->addChannel(new SimRelayChannel(ch->type(), ch));
        },
        Qt::QueuedConnection);
}
