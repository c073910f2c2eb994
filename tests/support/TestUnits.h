// Units made by hand for tests that need only their names.
#ifndef TESTUNITS_H
#define TESTUNITS_H

#include "units/ASensor.h"

#include <memory>

inline std::unique_ptr<ASensor> namedSensor(const QString &uid, const QString &name,
                                            const QString &unit)
{
    auto s = std::make_unique<ASensor>();
    s->Uid = uid;
    s->Name = name;
    s->Unit = unit;
    return s;
}

#endif
