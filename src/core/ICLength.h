#ifndef ICLENGTH_H
#define ICLENGTH_H

#include <QString>

// One ICLENGTH line of the definition file: an ion chamber and its length.
struct ICLength
{
    QString name;
    QString id; // "I0", "I1" or empty
    double length = 0; // cm
    QString unit; // for display only
};

#endif
