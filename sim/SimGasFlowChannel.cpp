/*
 * Keeps the gas, flow and purge factor a controller was last given, with a log of the accepted set
 * commands. Both set commands check their arguments before anything is stored, so a refused one
 * leaves no trace in the state or the log.
 */
#include "SimGasFlowChannel.h"

#include "SimReply.h"

#include <cmath>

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

void SimGasFlowChannel::keep(const QString &line)
{
    got_ << line;
    while (got_.size() > 32)
        got_.removeFirst();
}

bool SimGasFlowChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "GetNowGas") {
        answer = value();
        return true;
    }
    if (word == "SimGot") {
        // Cleared before the answer is built, so "SimGot clear" answers an empty text.
        if (args.value(0) == "clear")
            got_.clear();
        answer = got_.join("; ");
        return true;
    }
    if (word == "SetNewGas") {
        bool ok = false;
        const double flow = args.value(1).toDouble(&ok);
        // A flow of 0 is accepted, while SetPurge needs a factor above 0.
        if (args.size() != 2 || !ok || !std::isfinite(flow) || flow < 0)
            return false;
        keep(word + " " + args.join(' '));
        // Called before setValue, so that the reply comes ahead of the change it causes.
        answerBeforeEvents(this, word, "Ok:");
        gas_ = args.at(0);
        flows_[gas_] = flow;
        setValue(QString::number(flow, 'g', 6));
        return true;
    }
    if (word == "SetPurge") {
        bool ok = false;
        const double f = args.value(0).toDouble(&ok);
        if (args.size() != 1 || !ok || !std::isfinite(f) || f <= 0)
            return false;
        keep(word + " " + args.join(' '));
        purge_ = f;
        answer = "Ok:";
        return true;
    }
    return SimChannel::command(word, args, answer);
}
