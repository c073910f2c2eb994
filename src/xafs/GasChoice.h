#ifndef GASCHOICE_H
#define GASCHOICE_H

#include "core/ICGas.h"
#include "core/ICLength.h"

#include <QList>
#include <QString>
#include <QStringList>

// The gases of a fixed-gas beamline for one ion chamber at the working
// energy: each gas with its transmission at E and at 3E (the third
// harmonic) and the ratio of their absorptions, and the gas whose
// transmission at E comes nearest to a target.
class GasChoice
{
public:
    struct Result
    {
        QStringList entries;
        int best = -1;
    };
    // `format` takes the name, T(E), T(3E) and (1 - T(3E)) / (1 - T(E)).
    static Result recommend(const QList<ICLength> &chambers, const QList<ICGas> &gases,
                            int chamber, double keV, double target, const QString &format);
    // The chamber last named with this role, 0 when none.
    static int defaultChamber(const QList<ICLength> &chambers, const QString &role);
};

#endif
