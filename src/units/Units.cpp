/*
 * Converts positions between energy, wavelength and Bragg angle by Bragg's law, wavelength = 2 d
 * sin(angle). The spacing d is shared state, so a result holds only for the crystal set when it
 * was computed.
 */
#include "units/Units.h"

#include <cmath>

namespace {

const double HC = 12398.424360387684; // eV x angstrom
const double HCk = 12.398424360387684; // keV x angstrom
const double Pi = 3.1415926535;

} // namespace

Units::Units(QObject *parent)
    : QObject(parent)
{
}

void Units::setD(double d)
{
    this->d = d;
}

// Every unit but degrees goes through the wavelength: 8 keV gives 1.5498 angstrom, and with d =
// 3.13553 a sine of 0.2471, so about 14.31 degrees.
double Units::toDeg(int unit, double v) const
{
    double lambda;
    switch (unit) {
    case 0:
        lambda = HC / v;
        break;
    case 1:
        lambda = HCk / v;
        break;
    case 2:
        lambda = HC / (HC / v);
        break;
    case 3:
        return v;
    default:
        return 0;
    }
    const double x = lambda / (2 * d);
    // No angle has a sine beyond 1: the wavelength is longer than 2 d.
    if (std::fabs(x) > 1)
        return -1;
    return std::asin(x) / Pi * 180;
}

double Units::toKeV(double deg) const
{
    const double s = std::sin(deg / 180 * Pi);
    if (d <= 0 || s <= 0)
        return 0;
    return HCk / (2 * d * s);
}

double Units::toKeV(int unit, double v) const
{
    switch (unit) {
    case 0:
        return v / 1000;
    case 1:
        return v;
    case 2:
        return HCk / v;
    case 3:
        return toKeV(v);
    default:
        return 0;
    }
}
