#ifndef SIMSSDPCHANNEL_H
#define SIMSSDPCHANNEL_H

#include "SimChannel.h"

// One channel of a simulated fluorescence detector (type "SSDP"): it takes
// its channel's preset and real-time settings and reads its channel's ROI
// counts of the detector at the node's own address.
class SimSSDPChannel : public SimChannel
{
    Q_OBJECT

public:
    using SimChannel::SimChannel;
    bool command(const QString &word, const QStringList &args, QString &answer) override;
};

#endif
