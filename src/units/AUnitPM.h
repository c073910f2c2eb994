#ifndef AUNITPM_H
#define AUNITPM_H

#include "units/AMotor.h"

// One axis of a pulse-motor controller: moves and stops, its three drive
// speeds and which of them the next motion uses, the controller's
// acceleration rate, and the timing output that the quick XAFS sweep uses
// (a trigger pulse every given number of pulses between two positions).
class AUnitPM : public AMotor
{
    Q_OBJECT

public:
    explicit AUnitPM(QObject *parent = nullptr);

    void AssignDispCh(int n);
    void SetTimingOutMode(int n);
    void SetTimingOutStart(int n);
    void SetTimingOutEnd(int n);
    void SetTimingOutInterval(int n);
    void SetTimingOutReady(int n);

    double DrvAccRate = 100.0;
    double AccRate = 100.0;
    int AccRateNo = 24;

signals:
    void newHighS(int s);
    void newMiddleS(int s);
    void newLowS(int s);
    void newAccRate(double rate);

public slots:
    void AskIsBusy() override;
    void SetValue(double x) override;
    void InitDriver() override;
    void Stop() override;
    void SetSpeed(int sel) override;
    void SetHighSpeed(int pps) override;
    void SetMiddleSpeed(int pps) override;
    void SetLowSpeed(int pps) override;
    void GetHighSpeed() override;
    void GetMiddleSpeed() override;
    void GetLowSpeed() override;
    void SetTimingOut(int start, int end, int interval) override;
    void ClearTimingOut() override;
    double accRate() override;
    void setAccRate(double r) override;
    int accRateNo() override;
    void setAccRateNo(int n) override;

    void RcvSpeed(const SMsg &msg);
    void RcvAccRate(const SMsg &msg);

private slots:
    // The answer to this unit's own "Select" (one sent to the driver node
    // reaches every axis of that node).
    void RcvSelect(const SMsg &msg);
};

#endif
