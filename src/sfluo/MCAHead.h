#ifndef MCAHEAD_H
#define MCAHEAD_H

#include <QtGlobal>

// The header of one channel's spectrum as the detector sends it.
struct MCAHead
{
    qint64 ch = -1;
    qint64 stat = 0;
    qint64 len = 0;
    double realTime = 0;
    double liveTime = 0;
    double icr = 0;
};

#endif
