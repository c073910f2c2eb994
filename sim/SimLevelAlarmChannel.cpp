#include "SimLevelAlarmChannel.h"

SimLevelAlarmChannel::SimLevelAlarmChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
}

void SimLevelAlarmChannel::setup(const QStringList &items)
{
    for (const QString &item : items) {
        if (!item.startsWith("state=_"))
            continue;
        const QString text = item.mid(6);
        const qsizetype cut = text.indexOf('_', 1);
        word_ = cut < 0 ? text : text.left(cut);
        value_ = cut < 0 ? QString() : text.mid(cut + 1).replace('_', ' ');
    }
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
