#ifndef AUNITVTX_H
#define AUNITVTX_H

#include "units/ASensor.h"

// A single-channel detector, read like any simple sensor.
class AUnitVTX : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitVTX(QObject *parent = nullptr);

public slots:
    void InitDriver() override;
};

#endif
