#ifndef QXAFSPARAMS_H
#define QXAFSPARAMS_H

// The parameters of a QXAFS run that its information file records; the
// QXAFS set-up and sequence fill them.
struct QXafsParams
{
    int MotionStart = 0;
    int PulseStart = 0;
    int PulseStop = 0;
    int MotionEnd = 0;
    int PulseInterval = 0;
    int PulseNumber = 0;
    double DwellTime = 0;
    double RunUpTime = 0;
    double MeasTime = 0;
    double SweepTime = 0;
};

#endif
