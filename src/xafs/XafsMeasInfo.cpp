#include "xafs/XafsMeasInfo.h"

XafsMeasInfo::~XafsMeasInfo()
{
    clearI0History();
}

bool XafsMeasInfo::isAnySSDUsed() const
{
    return usedSSDs.contains(true);
}

void XafsMeasInfo::clearI0History()
{
    for (double *a : std::as_const(I0History))
        delete[] a;
    I0History.clear();
}
