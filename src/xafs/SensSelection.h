#ifndef SENSSELECTION_H
#define SENSSELECTION_H

// The detector choice of one mode (step scan or QXAFS) of the Measurement
// page, kept while the other mode is shown.
struct SensSelection
{
    int blocks = 4;
    int i0 = 0;
    int i1 = 0;
    int a1 = 0;
    int a2 = 0;
    int modeA1 = 3;
    int modeA2 = 1;
    bool useI1 = true;
    bool useAux1 = true;
    bool useAux2 = false;
};

#endif
