/*
 * Takes whole-number positions by SetValue and leaves other words to SimChannel, which holds the
 * value.
 */
#include "SimOnOffChannel.h"

#include "SimReply.h"

SimOnOffChannel::SimOnOffChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
}

void SimOnOffChannel::setup(const QStringList &items)
{
    for (const QString &item : items) {
        if (item.startsWith("value="))
            setValue(item.mid(6).trimmed());
    }
}

bool SimOnOffChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "SetValue") {
        bool ok = false;
        const qlonglong n = args.value(0).toLongLong(&ok, 10);
        if (args.size() != 1 || !ok)
            return false;
        // Sent before setValue(), so that the sender sees "Ok:" ahead of the change event.
        answerBeforeEvents(this, word, "Ok:");
        // Printed from the number: "007" is stored as "7".
        setValue(QString::number(n));
        return true;
    }
    return SimChannel::command(word, args, answer);
}
