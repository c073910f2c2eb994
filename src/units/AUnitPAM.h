#ifndef AUNITPAM_H
#define AUNITPAM_H

#include "units/ASensor.h"

// A single-channel picoammeter. Its reading is a current, used as it is;
// the dwell time becomes an integration time in power-line cycles, and its
// range number r selects the full scale 2 x 10^r.
class AUnitPAM : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitPAM(QObject *parent = nullptr);

public slots:
    bool GetValue() override;
    void InitDriver() override;
    bool InitSensor() override;
    double SetTime(double dtime) override;
    void SetRange(int r) override;
    bool canSetRange() override;

    virtual void InitDriver2();
    virtual void SetRangeBody(int r);
    virtual void GetValueBody();
    virtual void SetNPLCycles(double n);

protected:
    // The command word in the channel form of a multi-channel unit.
    virtual QString chCmd(const QString &cmd) const { return cmd; }
    // Where commands other than the set-up go.
    virtual QString target() const { return DevCh; }
    // One channel of a multi-channel instrument.
    virtual bool isMultiChannel() const { return false; }
};

#endif
