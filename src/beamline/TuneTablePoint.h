#ifndef TUNETABLEPOINT_H
#define TUNETABLEPOINT_H

// One calibration point of the delta-theta-1 tuning table.
struct TuneTablePoint
{
    double energy = 0; // keV
    int dTh1 = 0;      // pulses
};

#endif
