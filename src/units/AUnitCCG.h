#ifndef AUNITCCG_H
#define AUNITCCG_H

#include "units/ASensor.h"

// A vacuum-gauge controller, read like any other sensor; its reading (a
// pressure) is used as it is, never divided by a dwell time.
class AUnitCCG : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitCCG(QObject *parent = nullptr);

public slots:
    void InitDriver() override;
};

#endif
