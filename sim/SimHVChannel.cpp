#include "SimHVChannel.h"

#include "SimReply.h"

SimHVChannel::SimHVChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
}

void SimHVChannel::setup(const QStringList &items)
{
    for (const QString &item : items) {
        if (item.startsWith("value="))
            setValue(item.mid(6).trimmed());
    }
}

bool SimHVChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "GetV") {
        answer = value();
        return true;
    }
    if (word == "SetV") {
        bool ok = false;
        const qlonglong v = args.value(0).toLongLong(&ok, 10);
        if (args.size() != 1 || !ok)
            return false;
        answerBeforeEvents(this, word, "Ok:");
        setValue(QString::number(v));
        return true;
    }
    return SimChannel::command(word, args, answer);
}
