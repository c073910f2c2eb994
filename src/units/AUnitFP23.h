#ifndef AUNITFP23_H
#define AUNITFP23_H

#include "units/ASensor.h"

// A temperature controller whose node reports its value in "_ReportValue"
// events.
class AUnitFP23 : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitFP23(QObject *parent = nullptr);

public slots:
    void OnReportValue(const SMsg &msg);

    void InitDriver() override;
};

#endif
