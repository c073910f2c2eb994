#ifndef CHANNELRUNS_H
#define CHANNELRUNS_H

#include <QString>
#include <QVector>

// The channels a detector sums, as runs of channel numbers: "0-5, 7-18";
// "none" when it sums none.
namespace ChannelRuns {
QString text(const QVector<bool> &selected);
}

#endif
