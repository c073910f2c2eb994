#include "SimSSDPChannel.h"

bool SimSSDPChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "SetPresetValue" || word == "SetRealTime") {
        answer = "Ok:";
        return true;
    }
    return SimChannel::command(word, args, answer);
}
