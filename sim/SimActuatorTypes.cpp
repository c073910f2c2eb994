/*
 * Turns a type word into a new channel object of the matching class. SimBeamline asks this family
 * first and goes on to the next one when it gets null.
 */
#include "SimAIOChannel.h"
#include "SimChannelTypes.h"
#include "SimGasFlowChannel.h"
#include "SimHVChannel.h"
#include "SimLevelAlarmChannel.h"
#include "SimOnOffChannel.h"
#include "SimPMChannel.h"
#include "SimPZChannel.h"
#include "SimRecordChannel.h"
#include "SimSCChannel.h"

// The words are compared exactly, including case. The channel is made without a parent, so the
// caller must hand it to a node or delete it.
SimChannel *makeActuatorChannel(const QString &type, const QString &name)
{
    if (type == "PM")
        return new SimPMChannel(type, name);
    if (type == "SC")
        return new SimSCChannel(type, name);
    if (type == "PZ")
        return new SimPZChannel(type, name);
    if (type == "ONOFF")
        return new SimOnOffChannel(type, name);
    if (type == "HV")
        return new SimHVChannel(type, name);
    if (type == "GASFLOW")
        return new SimGasFlowChannel(type, name);
    if (type == "AIOo" || type == "AIOi")
        return new SimAIOChannel(type, name);
    if (type == "RECORD")
        return new SimRecordChannel(type, name);
    if (type == "ALARM2")
        return new SimLevelAlarmChannel(type, name);
    return nullptr;
}
