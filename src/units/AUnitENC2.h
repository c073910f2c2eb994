#ifndef AUNITENC2_H
#define AUNITENC2_H

#include "units/AUnitENC.h"

// An encoder interface with a data memory: during a quick sweep it records
// the encoder positions on its own; the unit arms it before the sweep and
// fetches the recorded series after it.
class AUnitENC2 : public AUnitENC
{
    Q_OBJECT

public:
    explicit AUnitENC2(QObject *parent = nullptr);

public slots:
    void RcvQGetData(const SMsg &msg);
    void RcvStat(const SMsg &msg);

    void AskIsBusy() override;
    double SetTime(double dtime) override;
    bool isDarkMeasured() override;
    bool QStart() override;
    bool QRead() override;
    void InitDriver2() override;
    bool InitSensorBody() override;
};

#endif
