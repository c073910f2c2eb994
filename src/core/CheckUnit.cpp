/*
 * Pairs a unit with two flags that choose which of its busy states isBusy considers.
 */
#include "core/CheckUnit.h"

#include "units/AUnit0.h"

CheckUnit::CheckUnit(AUnit0 *unit, bool checkBusy1, bool checkBusy2)
    : unit(unit)
    , checkBusy1(checkBusy1)
    , checkBusy2(checkBusy2)
{
}

bool CheckUnit::isBusy() const
{
    return (checkBusy1 && unit->IsBusy) || (checkBusy2 && unit->IsBusy2);
}
