#ifndef FLUODBASE_H
#define FLUODBASE_H

#include "sfluo/FluoLine.h"

#include <QList>
#include <QObject>

// The K and L emission lines of Li to U from the built-in line table,
// sorted by energy (keV).
class FluoDBase : public QObject
{
    Q_OBJECT

public:
    FluoDBase();

    const QList<FluoLine> &lines() const { return Lines; }

    // The energies of an element's L (or K) lines, ascending.
    QList<double> lineEnergiesOfAtom(int z, bool lSeries) const;
    // Lines strictly between the bounds, thinned by dropCloseLines.
    QList<FluoLine> linesInWindow(double lo, double hi, double minDistance) const;
    // Lines within 2 % of the energy plus 50 eV.
    QList<FluoLine> linesNear(double keV, double minDistance) const;
    QList<FluoLine> linesWithin(double keV, double halfWidth, double minDistance) const;
    // Index of the line nearest to the energy among first..last; of two
    // equally near the lower one; 0 for an empty table.
    int nearestLine(double keV, int first, int last) const;
    // Without the lines lying less than minDistance above a kept line of
    // the same element.
    static QList<FluoLine> dropCloseLines(QList<FluoLine> lines, double minDistance);

public slots:
    // i is the periodic table's 0-based element index.
    void ElementSelected(bool f, int i);

private:
    QList<FluoLine> Lines;
};

#endif
