#ifndef DETECTORCHOICE_H
#define DETECTORCHOICE_H

#include <QVector>

// The detectors chosen on the Measurement page, checked against the Aux
// modes that need another detector, and the measurement type they make.
struct DetectorChoice
{
    enum Refusal { None, NoDetector, NeedI1ForA1, NeedI1ForA2, NeedA1ForA2 };
    struct Result
    {
        Refusal refusal = None;
        bool fileModeSet = false; // not when no detector is chosen
        int fileMode = 2;         // 2 transmission, 3 fluorescence, else the single mode
        int singleMode = 5;       // 3 one SSD channel alone, 2 I1 alone, else 5
    };

    bool useI1 = false;
    bool useAux1 = false;
    bool useAux2 = false;
    int modeA1 = 0;
    int modeA2 = 0;
    QVector<int> ssdChannels; // the channel count of every chosen SSD

    Result check() const;
};

#endif
