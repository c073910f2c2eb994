#ifndef AUNITHV_H
#define AUNITHV_H

#include "units/AMotor.h"

// A high-voltage supply, set with "SetV" and read with "GetV".
class AUnitHV : public AMotor
{
    Q_OBJECT

public:
    explicit AUnitHV(QObject *parent = nullptr);

public slots:
    void SetCurPos(const SMsg &msg) override;
    void SetValue(double val) override;
    void InitDriver() override;
};

#endif
