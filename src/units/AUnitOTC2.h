#ifndef AUNITOTC2_H
#define AUNITOTC2_H

#include "units/AUnitOTC.h"
#include "units/SecondDev.h"

// An OTC counter channel whose signal comes through a picoammeter ("PAM"
// or "PAM2"), set up, ranged and read as the CNT2 channel does.
class AUnitOTC2 : public AUnitOTC
{
    Q_OBJECT

public:
    explicit AUnitOTC2(QObject *parent = nullptr);

public slots:
    void GetRange() override;
    void SetRange(int r) override;
    bool canSetRange() override;
    void ReactGetRange2(const SMsg &msg) override;

    void Init2ndDev() override;
    bool InitSensorBody() override;
    void AskIsBusyBody() override;

private:
    SecondDev dev2;
};

#endif
