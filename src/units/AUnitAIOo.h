#ifndef AUNITAIOO_H
#define AUNITAIOO_H

#include "units/AMotor.h"

// An analog output channel of an analog input/output driver; the
// monochromator stabiliser's tuning runs through the driver node's "GoMax"
// commands. The busy state is the driver node's, not the channel's.
class AUnitAIOo : public AMotor
{
    Q_OBJECT

public:
    explicit AUnitAIOo(QObject *parent = nullptr);

    double MaxV = 0.0;
    double MinV = 0.0;

public slots:
    void SetIsBusyByMsg(const SMsg &msg) override;
    void InitDriver() override;
    bool isAIOo() override;
    void ShutterOff(bool on) override;
    void GoMaxAbs(double start, double end, int steps) override;
    void GoMaxAbsQ(double start, double end, int steps, double time) override;
    void GoMaxRel(double width, int steps) override;
    void GoMaxRelQ(double width, int steps, double time) override;
};

#endif
