#ifndef AUNITLSR_H
#define AUNITLSR_H

#include "units/ASensor.h"

// The storage ring's reports relayed to the beamline: the ring current
// ("_ReportCurrent") and the state of beam injection ("_IsBusy" of the
// injection node). It never asks for a value.
class AUnitLSR : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitLSR(QObject *parent = nullptr);

    // Takes a report of the unit's own address into Values, LastValue and
    // Value (its last word); false for a report of another node.
    static bool takeReport(AUnit0 *u, const SMsg &msg);

signals:
    void NewRingCurrent(QString val, QStringList vals);
    void NewInjectionReport(QString val, QStringList vals);

public slots:
    void OnReportCurrent(const SMsg &msg);
    void OnReportInjection(const SMsg &msg);

    bool GetValue() override;
    void InitDriver() override;
};

#endif
