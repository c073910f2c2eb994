#ifndef DEFRECORDS_H
#define DEFRECORDS_H

#include <QString>
#include <QVector>

class ASensor;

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

// A preset one-axis scan of a SCAN_RANGE line.
struct ScanRange
{
    QString uid;
    bool pulse = false; // values in pulses
    int speed = 1; // 0 low, 1 middle, 2 high
    QString start, end, step, dwell;
};

// One CHECK_RANGE_OUT_SENSORS line: the sensors it watches and their window.
struct RangeOutCheck
{
    bool enable = true;
    int action = 0;
    double min = 0;
    double max = 0;
    QVector<ASensor *> sensors;
};

#endif
