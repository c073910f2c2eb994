#ifndef MCAHEAD_H
#define MCAHEAD_H

#include <QtGlobal>

// The 48-byte header of one channel's spectrum as the detector's data link
// sends it.
struct MCAHead
{
    qint64 ch = -1;
    qint64 status = 0;
    qint64 length = 0;
    double realTime = 0;
    double liveTime = 0;
    double ICR = 0;
};

static_assert(sizeof(MCAHead) == 48, "the data link's channel header is 48 bytes");

#endif
