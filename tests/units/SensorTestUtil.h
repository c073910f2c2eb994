// Small helpers shared by the sensor driver tests.
#ifndef SENSORTESTUTIL_H
#define SENSORTESTUTIL_H

#include "SimPMChannel.h"
#include "stars/SMsg.h"
#include "units/AUnit0.h"
#include "units/UnitsBench.h"

#include "BeamlineModel.h"

#include <QStringList>

#include <cmath>

namespace sensortest {

inline SMsg parse(QString line)
{
    SMsg m;
    m.ParseMsg(line);
    return m;
}

inline void identify(AUnit0 &u, const QString &uid, const QString &type, const QString &drv,
                     const QString &ch)
{
    u.Uid = uid;
    u.Name = uid;
    u.Type = type;
    u.setDev(drv);
    u.setCh(ch);
}

// Initialises the unit and waits for the answers; the lines sent so far are
// forgotten.
inline bool ready(UnitsBench &bench, AUnit0 &u)
{
    u.Initialize(bench.stars.get());
    const bool settled = bench.settle();
    bench.sent.clear();
    return settled;
}

// The lines sent since the last call, which forgets them.
inline QStringList taken(UnitsBench &bench)
{
    const QStringList lines = bench.sent;
    bench.sent.clear();
    return lines;
}

// The monochromator axis of role THETA, for definitions that give it.
inline SimUnitDef thetaAxis()
{
    return {"PM", "mono", "th", {}, "THETA", 0.0001};
}

// Puts the THETA axis at the angle of this energy (keV) at once.
inline bool setEnergy(UnitsBench &bench, double keV)
{
    auto *t = qobject_cast<SimPMChannel *>(bench.beamline->channelById("THETA"));
    if (!t)
        return false;
    const double d = bench.beamline->model()->latticeSpacing();
    const double deg = std::asin(12.398424360387684 / (2 * d * keV)) * 180 / 3.1415926535;
    t->setPosition(deg / t->def().upp + bench.beamline->model()->thetaCenter());
    return true;
}

} // namespace sensortest

#endif
