#ifndef DEFRECORDS_H
#define DEFRECORDS_H

#include <QString>

// A monochromator crystal of a CRYSTAL line.
struct MonoCrystal
{
    QString name;
    double d = 0; // lattice spacing, angstrom
};

// A group of elements of an AGROUP line, with a colour and a default edge.
struct AtomGroup
{
    int group = 0;
    QString first;
    QString last;
    QString color;
    int edge = 5; // 0 K, 1 LI, 2 LII, 3 LIII; 5 none
};

// A preset gain of one channel of a fluorescence detector.
struct MCAGain
{
    int detector = 0; // index among the SSD lines
    int ch = 0;
    double gain = 0;
};

#endif
