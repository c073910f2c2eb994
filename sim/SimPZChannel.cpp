/*
 * Counts the "Init" commands it answers and takes its starting value from the setup items, leaving
 * other commands to the generic channel.
 */
#include "SimPZChannel.h"

SimPZChannel::SimPZChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
}

void SimPZChannel::setup(const QStringList &items)
{
    for (const QString &item : items) {
        if (item.startsWith("value="))
            setValue(item.mid(6).trimmed());
    }
}

bool SimPZChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "Init") {
        inits++;
        answer = "Ok:";
        return true;
    }
    return SimChannel::command(word, args, answer);
}
