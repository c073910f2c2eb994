/*
 * Splits a definition line into a mode's fields strictly from left to right, each step handing the
 * rest to the next. A number that doesn't parse becomes 0. The unit pointers are set separately.
 */
#include "beamline/CEYMode.h"

#include "core/TextItems.h"
#include "units/AUnit0.h"

#include <QDebug>

CEYMode::CEYMode(const QString &defLine)
{
    QString rest = defLine, item;
    rest = TakeItem(rest, name);
    rest = TakeItem(rest, hvUid);
    rest = TakeItem(rest, heUid);
    rest = TakeItem(rest, item);
    hvTarget = item.toDouble();
    rest = TakeItem(rest, item);
    heTarget = item.toDouble();
    rest = TakeItem(rest, item);
    heWaitMin = item.toDouble();
}

void CEYMode::setHvDev(AUnit0 *u)
{
    hvDev = u;
    qDebug() << "setHvDev" << u;
}

void CEYMode::setHeDev(AUnit0 *u)
{
    heDev = u;
    qDebug() << "setHeDev" << u;
}
