/*
 * Acknowledges the two preset words without storing their values and answers "GetValue" from the
 * SSD detector of the same node; other words go to the base class.
 */
#include "SimSSDPChannel.h"

#include "SimNode.h"
#include "SimSSDChannel.h"

bool SimSSDPChannel::command(const QString &word, const QStringList &args, QString &answer)
{
    if (word == "SetPresetValue" || word == "SetRealTime") {
        answer = "Ok:";
        return true;
    }
    // The channel's ROI counts of the detector's present spectra.
    auto *detector = node() ? qobject_cast<SimSSDChannel *>(node()->channel(QString())) : nullptr;
    if (word == "GetValue" && detector) {
        bool ok = false;
        // A name that is no integer reads channel 0.
        const int ch = name().toInt(&ok);
        answer = QString::number(detector->roiCount(ok ? ch : 0));
        return true;
    }
    return SimChannel::command(word, args, answer);
}
