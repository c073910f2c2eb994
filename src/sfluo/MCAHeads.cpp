/*
 * Splits a 48-byte channel header into two 24-byte halves and joins them again; set writes a half
 * only when its bits differ, which keeps equal halves shared.
 */
#include "sfluo/MCAHeads.h"

#include <cstring>

static_assert(sizeof(MCAHeads::Ids) == 24 && sizeof(MCAHeads::Times) == 24, "no padding to compare");

MCAHead MCAHeads::at(int c) const
{
    const Ids &i = ids.at(c);
    const Times &t = times.at(c);
    return MCAHead{i.ch, i.status, i.length, t.realTime, t.liveTime, t.ICR};
}

void MCAHeads::set(int c, const MCAHead &h)
{
    const Ids i = idsOf(h);
    if (!same(ids.at(c), i))
        ids[c] = i;
    const Times t = timesOf(h);
    if (!same(times.at(c), t))
        times[c] = t;
}

bool MCAHeads::same(const Ids &a, const Ids &b)
{
    // Bitwise, so a NaN equals the same NaN and isn't written again.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool MCAHeads::same(const Times &a, const Times &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
