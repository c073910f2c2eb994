#ifndef AUNITDV2_H
#define AUNITDV2_H

#include "units/AUnitDV.h"

// A digital voltmeter for step readings: the dwell time sets the meter's
// integration aperture, and its auto-zero is switched off at set-up.
class AUnitDV2 : public AUnitDV
{
    Q_OBJECT

public:
    explicit AUnitDV2(QObject *parent = nullptr);

public slots:
    void AskIsBusy() override;
    void InitDriver2() override;
    bool InitSensorBody() override;
    double SetTimeBody(double dtime) override;
};

#endif
