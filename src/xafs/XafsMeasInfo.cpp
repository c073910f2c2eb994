/*
 * Tells from the per-detector flags whether one is set.
 */
#include "xafs/XafsMeasInfo.h"

bool XafsMeasInfo::isAnySSDUsed() const
{
    return usedSSDs.contains(true);
}
