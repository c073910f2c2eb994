#ifndef SIMUNITDEF_H
#define SIMUNITDEF_H

#include <QString>
#include <QStringList>

// One simulated device channel: the type word of its unit, the driver node
// that serves it and its channel ("" for the node's own address). Items
// holds whatever else a definition names for the channel.
struct SimUnitDef
{
    QString type;
    QString driver;
    QString channel;
    QStringList items;
    QString id; // role of the unit on the beamline ("THETA", "I0", ...)
    double upp = 0; // unit per pulse of a motor
    QString uid;
    double maxValue = 0; // a counter reads modulo this when above 0 (MAX_VALUE)
};

#endif
