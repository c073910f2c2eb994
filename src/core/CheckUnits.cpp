/*
 * Collects units to wait for and reports busy while at least one entry is; an empty list is not
 * busy.
 */
#include "core/CheckUnits.h"

#include "core/CheckUnit.h"
#include "units/AUnit0.h"

CheckUnits::CheckUnits() = default;

CheckUnits::~CheckUnits()
{
    clear();
}

void CheckUnits::addUnit(AUnit0 *unit, bool checkBusy1, bool checkBusy2)
{
    if (!unit)
        return;
    // A unit already listed keeps its first flags; adding it again changes nothing.
    for (const CheckUnit *e : units) {
        if (e->unit == unit)
            return;
    }
    units << new CheckUnit(unit, checkBusy1, checkBusy2);
}

void CheckUnits::clear()
{
    qDeleteAll(units);
    units.clear();
}

bool CheckUnits::isBusy() const
{
    for (const CheckUnit *e : units) {
        if (e->isBusy())
            return true;
    }
    return false;
}
