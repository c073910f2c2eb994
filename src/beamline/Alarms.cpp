#include "beamline/Alarms.h"

Alarms::Alarms() = default;

void Alarms::addAlarm(const QString &uid, const QString &on, const QString &off,
                      const QString &msg, const QString &level)
{
    Alarm a;
    a.uid = uid;
    a.onPattern = on;
    a.offPattern = off;
    a.message = msg;
    bool ok = false;
    const int l = level.toInt(&ok);
    a.level = ok ? l : 0;
    a.active = false;
    list << a;
}

void Alarms::chkAlarm(const QString &uid, const QString &aMsg)
{
    for (Alarm &a : list) {
        if (a.uid != uid)
            continue;
        if (!a.onPattern.isEmpty() && aMsg == a.onPattern)
            a.active = true;
        else if (!a.offPattern.isEmpty() && aMsg == a.offPattern)
            a.active = false;
    }
}
