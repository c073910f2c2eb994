#ifndef AUNITDV3_H
#define AUNITDV3_H

#include "units/AUnitDV.h"

// A voltmeter of the family that counts: its driver converts the input into
// counts over a preset time, so it is started like a counter and its reading
// is divided by the dwell time to give a value per second.
class AUnitDV3 : public AUnitDV
{
    Q_OBJECT

public:
    explicit AUnitDV3(QObject *parent = nullptr);

public slots:
    void SetIsBusyByMsg(const SMsg &msg) override;
    void SetCurPos(const SMsg &msg) override;

    double displayScale() override;
    void InitDriver3() override;
    double SetTimeBody(double dtime) override;
    bool GetValue0Body(int measId) override;
};

#endif
