/*
 * Keeps the last valid "Select" as text and signals its letter and axis number; an invalid one is
 * refused and leaves the earlier selection standing.
 */
#include "SimPMDriverChannel.h"

SimPMDriverChannel::SimPMDriverChannel(const QString &type, const QString &name, QObject *parent)
    : SimChannel(type, name, parent)
{
}

bool SimPMDriverChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "Select") {
        bool ok = false;
        const int axis = args.value(1).toInt(&ok, 10);
        if (args.size() != 2 || args.at(0).size() != 1 || args.at(0).at(0) < QChar('A')
            || args.at(0).at(0) > QChar('Z') || !ok)
            return false;
        // The text keeps the axis as written, whereas the signal carries the number.
        selected_ = args.join(' ');
        emit selectedChanged(args.at(0), axis);
        answer = "Ok:";
        return true;
    }
    return SimChannel::command(word, args, answer);
}
