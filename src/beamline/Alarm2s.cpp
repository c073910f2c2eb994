/*
 * Passes each event to every level alarm and reports hits by list index, so a listener must number
 * the alarms in the order they were added.
 */
#include "beamline/Alarm2s.h"

#include "beamline/Alarm2.h"
#include "stars/Stars.h"

Alarm2s::Alarm2s(QObject *parent) : QObject(parent) {}

void Alarm2s::addAlarm2(Alarm2 *a)
{
    if (!a->parent())
        a->setParent(this);
    list << a;
}

void Alarm2s::addSignal(const QString &id, const QString &pattern, const QString &level)
{
    bool ok = false;
    int l = level.toInt(&ok);
    if (!ok)
        l = 0;
    // The alarm must already be in the list; an unknown id drops the signal, and alarms sharing an
    // id all get it.
    for (Alarm2 *a : std::as_const(list))
        if (a->id() == id)
            a->addSignal(pattern, l);
}

void Alarm2s::RcvEv(const SMsg &msg)
{
    bool any = false;
    for (int i = 0; i < list.size(); i++) {
        // match() overwrites the level, so the old one is kept first to tell a change from a
        // repeat.
        const int from = list[i]->level();
        if (list[i]->match(msg)) {
            any = true;
            emit alarm2(i);
            if (list[i]->level() != from)
                emit levelChanged(i, from);
        }
    }
    if (any)
        emit alarm();
}

void Alarm2s::SendFlgOns(Stars *stars)
{
    if (!stars)
        return;
    for (Alarm2 *a : std::as_const(list))
        stars->SendCMD("Alarm2", "System", "flgon", a->senderKey());
}

void Alarm2s::AskStatuses(Stars *stars)
{
    if (!stars)
        return;
    for (Alarm2 *a : std::as_const(list))
        stars->SendCMD("Alarm2", a->senderKey(), "EmitStatus");
}
