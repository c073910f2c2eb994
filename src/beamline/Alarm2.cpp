/*
 * Holds one level alarm: match() compares an event's sender and text with the stored signals and
 * keeps the level and text of the last hit for later reading.
 */
#include "beamline/Alarm2.h"

Alarm2::Alarm2(const QString &id, int flag, const QString &name, const QString &device,
               const QString &channel, int maxLevel, QObject *parent)
    : QObject(parent), Id(id), Flag(flag), Name(name), Device(device), Channel(channel),
      MaxLevel(maxLevel)
{
}

void Alarm2::addSignal(const QString &pattern, int level)
{
    Signals << Alarm2Signal{pattern, level};
}

QString Alarm2::senderKey() const
{
    return Channel.isEmpty() ? Device : Device + "." + Channel;
}

bool Alarm2::match(const SMsg &msg)
{
    if (msg.FromNode != Device || msg.FromSub != Channel)
        return false;
    // simplified() trims the ends and collapses inner whitespace, so a pattern with a double space
    // can't hit.
    const QString text = msg.CmdVal.simplified();
    bool hit = false;
    for (const Alarm2Signal &s : std::as_const(Signals)) {
        if (s.match(text)) {
            Level = s.level;
            LastText = text;
            hit = true;
        }
    }
    return hit;
}
