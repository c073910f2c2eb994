#ifndef MCAHEADS_H
#define MCAHEADS_H

#include "sfluo/MCAHead.h"
#include "sfluo/SharedArray.h"

// The channel headers of a set in two parts, each shared with the sets
// that hold the same one (copy on write): what names a channel's spectrum
// (channel, status, length), which the points of a map mostly hold alike,
// and the times and rate of the frame, which a measured point holds as its
// own. Each value is kept as it came.
class MCAHeads
{
public:
    struct Ids
    {
        qint64 ch = -1;
        qint64 status = 0;
        qint64 length = 0;
    };
    struct Times
    {
        double realTime = 0;
        double liveTime = 0;
        double ICR = 0;
    };

    MCAHeads() = default;
    explicit MCAHeads(int n)
        : ids(n)
        , times(n)
    {
    }

    int size() const { return ids.size(); }
    MCAHead at(int c) const;
    // Channel c's header; a part that holds it already is left shared.
    void set(int c, const MCAHead &h);
    // Both parts are the very same arrays.
    bool sharesWith(const MCAHeads &o) const { return ids.sharesWith(o.ids) && times.sharesWith(o.times); }

    // The very same bits (a -0 is no 0).
    static bool same(const Ids &a, const Ids &b);
    static bool same(const Times &a, const Times &b);
    static Ids idsOf(const MCAHead &h) { return Ids{h.ch, h.status, h.length}; }
    static Times timesOf(const MCAHead &h) { return Times{h.realTime, h.liveTime, h.ICR}; }

    SharedArray<Ids> ids;
    SharedArray<Times> times;
};

#endif
