#ifndef FLUOLINE_H
#define FLUOLINE_H

#include <QString>

// One X-ray fluorescence emission line of an element.
struct FluoLine
{
    bool selected = false; // shown
    QString fullName; // "Fe Ka1"
    QString atomName; // "Fe"
    QString lineName; // "Ka2", "Ka1", "Kb", "La2", "La1", "Lb1", "Lb2"
    int z = -1;
    double energy = 0; // keV
};

#endif
