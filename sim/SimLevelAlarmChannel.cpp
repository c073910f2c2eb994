/*
 * Holds one event word and value: inject() replaces the pair and sends it at once, EmitStatus
 * counts the request and sends the held pair again, and other words go to SimChannel.
 */
#include "SimLevelAlarmChannel.h"

SimLevelAlarmChannel::SimLevelAlarmChannel(const QString &type, const QString &name,
                                           QObject *parent)
    : SimChannel(type, name, parent)
{
}

bool SimLevelAlarmChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word != "EmitStatus")
        return SimChannel::command(word, args, answer);
    asked_++;
    answer = "Ok:";
    sendEvent(word_, value_);
    return true;
}

void SimLevelAlarmChannel::inject(const QString &word, const QString &value)
{
    word_ = word;
    value_ = value;
    sendEvent(word_, value_);
}
