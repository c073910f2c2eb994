#ifndef POSITIONRECORD_H
#define POSITIONRECORD_H

#include <QString>

// One motor's recorded position: its pulse text as the unit held it and
// the same in its metric unit.
struct PositionRecord
{
    QString uid;
    QString pulse;
    double metric = 0;
};

#endif
