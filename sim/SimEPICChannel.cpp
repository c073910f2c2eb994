/*
 * Answers GetValue with a stored text and leaves other commands to SimChannel.
 */
#include "SimEPICChannel.h"

SimEPICChannel::SimEPICChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
}

void SimEPICChannel::setup(const QStringList &items)
{
    for (const QString &item : items) {
        // A bare "value=" is passed over, so the value held before stays.
        if (item.startsWith("value=") && item.size() > 6)
            bridged = item.mid(6);
    }
}

bool SimEPICChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "GetValue") {
        answer = bridged;
        return true;
    }
    return SimChannel::command(word, args, answer);
}
