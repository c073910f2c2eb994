#include "SimGasFlowChannel.h"

#include "SimReply.h"

SimGasFlowChannel::SimGasFlowChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
}

void SimGasFlowChannel::setup(const QStringList &items)
{
    for (const QString &item : items) {
        if (item.startsWith("value="))
            setValue(item.mid(6).trimmed());
        else if (item.startsWith("gas="))
            gas_ = item.mid(4).trimmed();
    }
}

bool SimGasFlowChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "GetNowGas") {
        answer = value();
        return true;
    }
    if (word == "SetNewGas") {
        bool ok = false;
        const double flow = args.value(1).toDouble(&ok);
        if (args.size() != 2 || !ok)
            return false;
        answerBeforeEvents(this, word, "Ok:");
        gas_ = args.at(0);
        setValue(QString::number(flow, 'g', 6));
        return true;
    }
    return SimChannel::command(word, args, answer);
}
