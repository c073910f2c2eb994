#ifndef AUNITPZ_H
#define AUNITPZ_H

#include "units/AMotor.h"

// A piezo actuator. It is read, not set: SetValue sends nothing.
class AUnitPZ : public AMotor
{
    Q_OBJECT

public:
    explicit AUnitPZ(QObject *parent = nullptr);

    double MaxV = 0.0;
    double MinV = 0.0;

public slots:
    void InitDriver() override;
};

#endif
