#ifndef AUNITDV_H
#define AUNITDV_H

#include "units/ASensor.h"

// A digital voltmeter of the quick mode: while the monochromator sweeps,
// its driver records readings on its own with the dwell time given at the
// start; the unit starts that acquisition, fetches the whole series in one
// answer and ends it. Readings are not integrated over the dwell time.
class AUnitDV : public ASensor
{
    Q_OBJECT

public:
    explicit AUnitDV(QObject *parent = nullptr);

    // A quick-mode data answer ("@GetDataPoints", "@qGetData", "@GetData")
    // from the unit's address or its driver.
    static bool isQData(const AUnit0 *u, const SMsg &msg);

    // The meter's trigger and memory functions.
    void SetTriggerDelay(double delay);
    void SetSamplingSource(QString src);
    void SetTriggerSource(QString src);
    void SetTriggerCounts(int n);
    void SetTriggerSlope(QString slope);
    void GetDataPoints();
    void ReadDataPoints(unsigned int n);
    void Abort();

public slots:
    void RcvQGetData(const SMsg &msg);

    bool GetValue0(int measId) override;
    void InitDriver() override;
    bool InitSensor() override;
    double SetTime(double dtime) override;
    double displayScale() override;
    bool QStart() override;
    bool QRead() override;
    bool QEnd() override;

    virtual void InitDriver2();
    virtual void InitDriver3();
    virtual bool InitSensorBody();
    virtual double SetTimeBody(double dtime);
    virtual bool GetValue0Body(int measId);

protected:
    // The dwell time within the meter's limits: at least 0.1 ms, at most
    // the maximum integration time when one is given, else 1 s.
    double clampedTime(double dtime) const;
    void sendMarked(const QString &cmd, const QString &params = QString());
};

#endif
