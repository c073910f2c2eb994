#ifndef AUNITSC_H
#define AUNITSC_H

#include "units/AMotor.h"

// One axis of the second kind of motor controller.
class AUnitSC : public AMotor
{
    Q_OBJECT

public:
    explicit AUnitSC(QObject *parent = nullptr);

public slots:
    void AskIsBusy() override;
    void SetValue(double x) override;
    bool GetValue() override;
    void SetCurPos(const SMsg &msg) override;
    void InitDriver() override;
    void Stop() override;
};

#endif
