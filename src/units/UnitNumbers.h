#ifndef UNITNUMBERS_H
#define UNITNUMBERS_H

#include "stars/MsgCodes.h"

#include <QLatin1String>

#include <cmath>
#include <limits>

// The code of a message word in the message table.
inline int codeOf(const char *word)
{
    return MsgCodes::find(QLatin1String(word));
}

// x truncated toward zero, held within the int range (0 for no number).
inline int truncToInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(std::trunc(x));
}

#endif
