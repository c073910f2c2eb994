#ifndef SIMRELAYCHANNEL_H
#define SIMRELAYCHANNEL_H

#include "SimChannel.h"

#include <QPointer>

// The own address of a simulated driver node whose devices sit on named
// channels: it takes the subscriptions "flgon ch" and "flgoff ch", and
// hands every other command to one of the node's channels.
class SimRelayChannel : public SimChannel
{
    Q_OBJECT

public:
    SimRelayChannel(const QString &type, SimChannel *target, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;

    // Channels named in "flgon", in order.
    QStringList subscribed() const { return subs; }

    // Makes the relay of ch's node once ch has joined it, unless the node
    // already has an own address.
    static void ensureFor(SimChannel *ch);

private:
    QPointer<SimChannel> target;
    QStringList subs;
};

#endif
