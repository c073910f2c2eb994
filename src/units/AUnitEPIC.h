#ifndef AUNITEPIC_H
#define AUNITEPIC_H

#include "units/ASensor.h"

// One value of another control system, read through a bridge node.
class AUnitEPIC : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitEPIC(QObject *parent = nullptr);

public slots:
    void InitDriver() override;
    double SetTime(double dtime) override;
};

#endif
