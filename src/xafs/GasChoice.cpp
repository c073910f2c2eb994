/*
 * Turns each gas's absorption exponent in the chosen chamber into transmissions by exp(-mu t), at
 * the working energy and at three times it, and keeps the gas closest to the target. A separate
 * lookup finds the chamber that carries a given role.
 */
#include "xafs/GasChoice.h"

#include "core/Absorption.h"

#include <cmath>

GasChoice::Result GasChoice::recommend(const QList<ICLength> &chambers,
                                       const QList<ICGas> &gases, int chamber, double keV,
                                       double target, const QString &format)
{
    Result r;
    if (chambers.isEmpty())
        return r;
    double nearest = 0;
    for (int g = 0; g < gases.size(); g++) {
        const double t1 = std::exp(-ChamberMuT(chambers, gases, chamber, g, keV));
        const double t3 = std::exp(-ChamberMuT(chambers, gases, chamber, g, 3 * keV));
        // With t1 = 0.800 and t3 = 0.990 the ratio is 0.01 / 0.2, shown as 5.00e-02.
        r.entries << format.arg(gases[g].name)
                         .arg(t1, 5, 'f', 3)
                         .arg(t3, 5, 'f', 3)
                         .arg((1 - t3) / (1 - t1), 4, 'e', 2);
        const double d = std::abs(t1 - target);
        // The strict comparison keeps the earlier gas on a tie.
        if (r.best < 0 || d < nearest) {
            r.best = g;
            nearest = d;
        }
    }
    return r;
}

int GasChoice::defaultChamber(const QList<ICLength> &chambers, const QString &role)
{
    int found = 0;
    for (int i = 0; i < chambers.size(); i++)
        if (chambers[i].id == role)
            found = i;
    return found;
}
