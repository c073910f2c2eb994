#ifndef UNITS_H
#define UNITS_H

#include <QObject>

// The lattice spacing of the monochromator crystal in use, and the Bragg
// angle of a position given in one of the position units.
class Units : public QObject
{
    Q_OBJECT

public:
    explicit Units(QObject *parent = nullptr);

    // The Bragg angle in degrees of v in the unit numbered as the unit
    // formats are (0 eV, 1 keV, 2 A, 3 deg); -1 when the crystal has no
    // reflection for it, 0 for an unknown unit.
    double toDeg(int unit, double v) const;
    // The energy in keV reflected at the Bragg angle deg; 0 when there is
    // none (an angle of 0 or below, no lattice spacing).
    double toKeV(double deg) const;
    // The energy in keV of v in a position unit (0 eV, 1 keV, 2 A, 3 deg);
    // 0 for an unknown unit.
    double toKeV(int unit, double v) const;

    double d = 3.13553; // angstrom

public slots:
    void setD(double d);
};

#endif
