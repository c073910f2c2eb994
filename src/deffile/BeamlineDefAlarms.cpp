// Simple and level alarms and the alarm levels of a measurement start.
#include "beamline/Alarm2.h"
#include "beamline/Alarm2s.h"
#include "beamline/Alarms.h"
#include "deffile/BeamlineDef.h"
#include "deffile/DefFileText.h"

#include <QDebug>

// Fills the alarm lists and the tables that refuse or question a measurement start. Each handler
// gets the text after its keyword and reads the items strictly by position, storing each one in a
// local before it is passed on: C++ leaves the order of calls within an argument list unspecified,
// so reading there could swap items. Simple alarms go to alarms, level alarms and their signals to
// alarm2s, and the deny and warn lines share readMeasLevel.
void BeamlineDef::kAlarm(const QString &rest)
{
    DefFields f(rest);
    const QString uid = f.next();
    const QString on = f.next();
    const QString off = f.next();
    const QString msg = f.next();
    const QString level = f.next();
    if (off.isEmpty())
        qDebug().noquote()
            << QString("ReadDef:: Key 'ALARM' : the alarm [%1] of [%2] has no off pattern: once on, it stays on.")
                   .arg(msg, uid);
    alarms->addAlarm(uid, on, off, msg, level);
}

void BeamlineDef::kAlarm2(const QString &rest)
{
    DefFields f(rest);
    const QString id = f.next();
    const int flag = f.nextFlag() ? 1 : 0;
    const QString name = f.next();
    const QString device = f.next();
    const QString channel = f.next();
    const int maxLevel = f.nextInt();
    alarm2s->addAlarm2(new Alarm2(id, flag, name, device, channel, maxLevel, nullptr));
}

void BeamlineDef::kAlarm2Signal(const QString &rest)
{
    DefFields f(rest);
    const QString id = f.next();
    const QString pattern = f.next();
    const QString level = f.next();
    alarm2s->addSignal(id, pattern, level);
}

void BeamlineDef::kXafsMeasDeny(const QString &rest)
{
    readMeasLevel(rest, true);
}

void BeamlineDef::kXafsMeasWarn(const QString &rest)
{
    readMeasLevel(rest, false);
}

// The flag deny picks the map, so one id can hold a deny level and a different warn level. A later
// line for the same id and map replaces the earlier level.
void BeamlineDef::readMeasLevel(const QString &rest, bool deny)
{
    DefFields f(rest);
    const QString id = f.next();
    const QString level = f.next();
    (deny ? MeasDenyLevels : MeasWarnLevels)[id] = DefInt(level);
    qDebug().noquote() << (deny ? "ReadDef:: Key 'XAFS_MEAS_WARN' : Deny"
                                : "ReadDef:: Key 'XAFS_MEAS_WARN' : Warn")
                       << id << level;
}
