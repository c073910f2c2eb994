/*
 * Records which owner holds which unit, and mirrors each entry in the unit's own InUse and User,
 * set on entry and cleared on release. The table owns its entries but not the units, which must
 * outlive their entries because a release writes to them.
 */
#include "units/UsingUnits.h"

#include "units/AUnit0.h"
#include "units/UsingUnit.h"

UsingUnits::UsingUnits(QObject *parent)
    : QObject(parent)
{
}

// Frees the entries only; units still held keep their InUse and User.
UsingUnits::~UsingUnits()
{
    qDeleteAll(units);
}

bool UsingUnits::addAnUnit(QString owner, AUnit0 *unit)
{
    // Refusing null here lets the other methods use an entry's unit unchecked.
    if (!unit)
        return false;
    for (const UsingUnit *e : std::as_const(units)) {
        if (e->unit == unit)
            return false;
    }
    units << new UsingUnit(owner, unit);
    unit->InUse = true;
    unit->User = owner;
    return true;
}

void UsingUnits::removeUnits(QString owner)
{
    // Runs from the end, because removeAt moves the later entries down and a forward walk would
    // skip one.
    for (qsizetype i = units.size() - 1; i >= 0; i--) {
        UsingUnit *e = units.at(i);
        if (e->owner != owner)
            continue;
        e->unit->InUse = false;
        e->unit->User = "";
        units.removeAt(i);
        delete e;
    }
}

bool UsingUnits::removeAnUnit(QString owner, AUnit0 *unit)
{
    for (qsizetype i = 0; i < units.size(); i++) {
        UsingUnit *e = units.at(i);
        // Owner and unit must both match, so no process can release another's unit. The first
        // match is the only one, as addAnUnit refuses a unit already entered.
        if (e->owner == owner && e->unit == unit) {
            unit->InUse = false;
            unit->User = "";
            units.removeAt(i);
            delete e;
            return true;
        }
    }
    return false;
}

QString UsingUnits::ownerOf(AUnit0 *unit) const
{
    if (!unit)
        return QString();
    for (const UsingUnit *e : units) {
        if (e->unit == unit)
            return e->owner;
    }
    // Companions count together through their leader; a unit whose
    // leader was never found has no companions.
    if (unit->HasParent && unit->ParentUnit) {
        for (const UsingUnit *e : units) {
            if (e->unit->HasParent && e->unit->ParentUnit == unit->ParentUnit)
                return e->owner;
        }
    }
    return QString();
}

bool UsingUnits::isOwner(QString owner) const
{
    for (const UsingUnit *e : units) {
        if (e->owner == owner)
            return true;
    }
    return false;
}
