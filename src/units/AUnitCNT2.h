#ifndef AUNITCNT2_H
#define AUNITCNT2_H

#include "units/AUnitCNT.h"
#include "units/SecondDev.h"

// A counter channel whose signal comes through a picoammeter ("PAM" or
// "PAM2"), its second device: the channel sets the amplifier up, and sets
// and reads its range.
class AUnitCNT2 : public AUnitCNT
{
    Q_OBJECT

public:
    explicit AUnitCNT2(QObject *parent = nullptr);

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
