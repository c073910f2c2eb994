#ifndef AUNITENC_H
#define AUNITENC_H

#include "units/ASensor.h"

// An angle encoder read-out whose driver reports the current position; the
// read-out can be preset to a given value. Its reading is a position, not a
// quantity integrated over the dwell time.
class AUnitENC : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitENC(QObject *parent = nullptr);

public slots:
    void SetValue(double target) override;
    void InitDriver() override;
    bool InitSensor() override;

    virtual void InitDriver2();
    virtual bool InitSensorBody();
};

#endif
