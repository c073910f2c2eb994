/*
 * Runs the record units as one group: askAll starts all the waits, isAsking is then polled until
 * none is left, and fault tells whether one went wrong.
 */
#include "units/AUnitRecords.h"

#include "units/AUnitRecord.h"

AUnitRecords::AUnitRecords(QObject *parent)
    : QObject(parent)
{
}

AUnitRecords::~AUnitRecords()
{
    qDeleteAll(list);
}

void AUnitRecords::addRecord(AUnitRecord *r)
{
    if (r && !list.contains(r))
        list << r;
}

bool AUnitRecords::askAll()
{
    asking = false;
    // askRecord stands left of the ||, so each unit is asked even after an earlier one returned
    // true.
    for (AUnitRecord *r : std::as_const(list))
        asking = r->askRecord() || asking;
    return asking;
}

bool AUnitRecords::isAsking()
{
    if (!asking)
        return false;
    for (const AUnitRecord *r : std::as_const(list)) {
        if (r->isAsking)
            return true;
    }
    asking = false;
    return false;
}

UnitFault AUnitRecords::fault() const
{
    for (const AUnitRecord *r : std::as_const(list))
        if (r->Fault.isSet())
            return r->Fault;
    return UnitFault();
}

void AUnitRecords::clearAll()
{
    asking = false;
    for (AUnitRecord *r : std::as_const(list)) {
        r->clearAsking();
        r->clearFault();
    }
}
