#ifndef MCAPEAK_H
#define MCAPEAK_H

#include <QList>
#include <QMetaType>

// One peak of a spectrum: height * exp(-aKeV (E - centerKeV)^2).
struct MCAPeak
{
    double height = 0;
    double centerKeV = 0;
    double centerPix = 0;
    double aKeV = 0;
    double aPix = 0;
    double widthKeV = 0; // full width at half maximum
    double widthPix = 0;
};

// 4 ln 2: the Gaussian coefficient of a peak of full width 1.
constexpr double FWHMCoefficient = 2.772588722239781;

Q_DECLARE_METATYPE(MCAPeak)

#endif
