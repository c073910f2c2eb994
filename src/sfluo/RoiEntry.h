#ifndef ROIENTRY_H
#define ROIENTRY_H

// One ROI rule: for an element and series, the start and end offsets (keV)
// from the series' lowest line.
struct RoiEntry
{
    int atom = 0;
    double start = 0;
    double end = 0;
    int edge = 0; // 0 K, 1 L, 2 any other letter (never applies)
};

#endif
