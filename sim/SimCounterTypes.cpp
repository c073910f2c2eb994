/*
 * Turns a counter type name into a new channel of the matching class, the "2" types sharing a
 * class with the plain ones; unlisted names give null.
 */
#include "SimChannelTypes.h"

#include "SimCCGChannel.h"
#include "SimCNTChannel.h"
#include "SimOTCChannel.h"
#include "SimPAMChannel.h"

SimChannel *makeCounterChannel(const QString &type, const QString &name)
{
    if (type == "CNT" || type == "CNT2")
        return new SimCNTChannel(type, name);
    if (type == "OTC" || type == "OTC2")
        return new SimOTCChannel(type, name);
    if (type == "PAM" || type == "PAM2")
        return new SimPAMChannel(type, name);
    if (type == "CCG")
        return new SimCCGChannel(type, name);
    return nullptr;
}
