/*
 * Draws a count from the rate at an energy: reading() takes the energy that belongs to the given
 * pulses, "GetValue" the energy of the moment.
 */
#include "SimVTXChannel.h"

SimVTXChannel::SimVTXChannel(const QString &type, const QString &name, QObject *parent)
    : SimBeamChannel(type, name, parent)
{
}

QString SimVTXChannel::reading(double pulses)
{
    return QString::number(draw(rate(keVAt(pulses))));
}

bool SimVTXChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "GetValue") {
        answer = QString::number(draw(rate(keVNow())));
        return true;
    }
    return SimChannel::command(word, args, answer);
}
