/*
 * Pairs an owner name with a unit it does not own.
 */
#include "units/UsingUnit.h"

UsingUnit::UsingUnit(const QString &owner, AUnit0 *unit)
    : owner(owner)
    , unit(unit)
{
}
