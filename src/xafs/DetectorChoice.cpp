/*
 * Counts the chosen detectors, derives the measurement types and returns the first refusal found.
 */
#include "xafs/DetectorChoice.h"

DetectorChoice::Result DetectorChoice::check() const
{
    Result r;
    // An SSD counts with its channels, so a four-channel one alone gives 4 and singleMode stays 5.
    int c = useI1 ? 1 : 0;
    for (int n : ssdChannels)
        c += n;
    c += (useAux1 ? 1 : 0) + (useAux2 ? 1 : 0);
    const bool anySSD = !ssdChannels.isEmpty();
    const bool fluo = anySSD || (useAux1 && modeA1 == 0) || (useAux2 && modeA2 == 0);
    const bool trans = useI1 || (useAux1 && modeA1 != 0) || (useAux2 && modeA2 != 0);
    r.singleMode = 5;
    if (c == 1) {
        if (useI1)
            r.singleMode = 2;
        else if (anySSD)
            r.singleMode = 3;
    }
    if (c == 0) {
        r.refusal = NoDetector;
        return r;
    }
    r.fileModeSet = true;
    // Fluorescence wins in a mixed choice: I1 with Aux1 in mode 0 gives 3.
    r.fileMode = fluo ? 3 : (trans ? 2 : r.singleMode);
    if (useAux1 && (modeA1 == 3 || modeA1 == 4) && !useI1) {
        r.refusal = NeedI1ForA1;
        return r;
    }
    if (!useAux2)
        return r;
    if ((modeA2 == 3 || modeA2 == 4) && !useI1)
        r.refusal = NeedI1ForA2;
    else if ((modeA2 == 5 || modeA2 == 6) && !useAux1)
        r.refusal = NeedA1ForA2;
    return r;
}
