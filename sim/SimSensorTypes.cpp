/*
 * Picks the channel class for a sensor type name and creates it, giving null for a name it does
 * not know. The match is exact and case-sensitive, so "std" finds nothing. No parent is passed, so
 * the caller has to take over the object.
 */
#include "Sim2DDChannel.h"
#include "SimChannelTypes.h"
#include "SimDVChannel.h"
#include "SimENCChannel.h"
#include "SimEPICChannel.h"
#include "SimFP23Channel.h"
#include "SimLSRChannel.h"
#include "SimSSDChannel.h"
#include "SimSSDPChannel.h"
#include "SimSTDChannel.h"
#include "SimVTXChannel.h"

SimChannel *makeSensorChannel(const QString &type, const QString &name)
{
    // Variants share a class and hand it the type name they were asked for.
    if (type == "DV" || type == "DV2" || type == "DV3")
        return new SimDVChannel(type, name);
    if (type == "STD")
        return new SimSTDChannel(type, name);
    if (type == "VTX")
        return new SimVTXChannel(type, name);
    if (type == "ENC" || type == "ENC2")
        return new SimENCChannel(type, name);
    if (type == "LSR")
        return new SimLSRChannel(type, name);
    if (type == "EPIC")
        return new SimEPICChannel(type, name);
    if (type == "FP23")
        return new SimFP23Channel(type, name);
    if (type == "2DD")
        return new Sim2DDChannel(type, name);
    if (type == "SSD")
        return new SimSSDChannel(type, name);
    if (type == "SSDP")
        return new SimSSDPChannel(type, name);
    return nullptr;
}
