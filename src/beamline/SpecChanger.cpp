/*
 * Deletes the positions given to addPosition(), which the changer therefore owns.
 */
#include "beamline/SpecChanger.h"

#include "beamline/SpecName.h"

SpecChanger::~SpecChanger()
{
    qDeleteAll(Positions);
}
