#ifndef AMCAMAP_H
#define AMCAMAP_H

// The spectra of one fluorescence detector at every point of a run. Its
// sets and files come with the detector's spectrum records.
class aMCAMap
{
public:
    aMCAMap() = default;
};

#endif
