#ifndef XAFSMEASINFO_H
#define XAFSMEASINFO_H

#include "units/MUnits.h"

#include <QList>
#include <QString>
#include <QVector>

class ASensor;

// The description of the XAFS run being measured, read from the
// Measurement page at its start; the sequences and the file writers read
// it instead of the page.
class XafsMeasInfo
{
public:
    XafsMeasInfo() = default;
    XafsMeasInfo(const XafsMeasInfo &) = delete;
    XafsMeasInfo &operator=(const XafsMeasInfo &) = delete;

    bool isAnySSDUsed() const;
    void clearI0History() { I0History.clear(); }

    bool valid = false;
    bool finished = false;
    bool isQXafs = false;
    bool tuneAtEachStep = false;
    bool tuneAtEachScan = false;
    MUnits mUnits;
    QString fileName;
    bool useI1 = false;
    bool useAux1 = false;
    bool useAux2 = false;
    QList<bool> usedSSDs;
    bool noSSD = true;
    int totalPoints = 0;
    // The points one repetition measures, as the blocks and the equal
    // steps in k give them; the per-point stores are sized by it.
    int runPoints = 0;
    int repeats = 0;
    int lastRepeats = 0;
    int lastPoints = 0;
    // Per finished repetition the I0 of every recorded point.
    QList<QVector<double>> I0History;
    bool tuneESAbs = false;
    double tuneESStart = 0.0;
    double tuneESEnd = 0.0;
    int tuneESSteps = 1;
    bool quickScanToGoMax = false;
    double quickScanTimeToGoMax = 0.0;
    bool eqInK = false;
    bool inKSteps = false;
    int kCount = 0;
    int kTotalPoints = 0;
    double kStep = 0.1;
    double kStartKeV = 9.03436;
    double kE0KeV = 8.98436;
    double kMax = 16.0;
    bool checkI0 = false;
    ASensor *i0CheckSensor = nullptr;
    bool checkingI0 = false;
    int checkI0Stage = 0;
};

#endif
