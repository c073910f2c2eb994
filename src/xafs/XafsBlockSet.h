#ifndef XAFSBLOCKSET_H
#define XAFSBLOCKSET_H

// The block definition of an XAFS run, read from the block table when the
// run starts. Block i runs from start[i] to start[i + 1].
struct XafsBlockSet
{
    static constexpr int Slots = 21;

    bool stepInDeg = false;
    int unit = 0; // 0 eV, 1 keV, 2 Angstrom, 3 deg
    int blocks = 0;
    double start[Slots] = {};
    double step[Slots] = {};
    double startDeg[Slots] = {};
    double stepDeg[Slots] = {};
    double dwell[Slots] = {};
    int points[Slots] = {};
};

#endif
