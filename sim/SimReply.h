#ifndef SIMREPLY_H
#define SIMREPLY_H

#include "SimChannel.h"
#include "SimNode.h"

// Answers the command that the channel handles now at once, so that the
// events it sends next follow the answer on the wire.
inline void answerBeforeEvents(SimChannel *ch, const QString &word, const QString &value)
{
    SimNode *n = ch->node();
    if (!n)
        return;
    n->deferAnswer();
    n->answer(ch->address(), n->requester(), word, value);
}

#endif
