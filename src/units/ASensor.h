#ifndef ASENSOR_H
#define ASENSOR_H

#include "units/AUnit0.h"
#include "units/DarkList.h"

// A unit that the program reads: counters, ammeters, voltmeters, encoders,
// gauges, ring-current monitors and detectors. Adds the dwell time, dark
// values (one, or one per range of a range device), the range and the
// range-out check.
class ASensor : public AUnit0
{
    Q_OBJECT

public:
    explicit ASensor(QObject *parent = nullptr);

    // Values with negative counter readings wrapped by MaxValue.
    QStringList correctedValues() const;
    void setupCheckRangeOut(bool enable, int action, double min, double max);
    // Sets the dark of a reading of time seconds, and that of every sensor
    // joined with it, converted where one integrates and the other not.
    void setDarkWithUnions(double value, double time);
    // Appends the current dark value to its record file beside fileName.
    void recordDark(QString fileName);
    // A per-range dark value of a restore, kept as the texts read.
    void restoreDark(const QString &range, const QString &value);

    bool MIFlag = true;
    double DwellTime = 1.0;
    double DarkValue = 0.0;
    bool DarkSet = false;
    DarkList Darks;
    bool AutoRange = false;
    bool RangeSelectable = false;
    int RangeU = 0;
    int RangeL = 0;
    int Range = 0;
    bool HasRangeDev = false;
    QString RangeDev;
    bool HasMaxIntTime = false;
    double MaxIntTime = 100000.0;
    double MaxValue = 0.0;
    bool CheckRangeOut = false;
    int ActionOnRangeOut = 0;
    double RangeMin = -1e300;
    double RangeMax = 1e300;
    bool RangeOver = false;
    bool RangeUnder = false;
    bool AutoRangeEnable = true;

signals:
    void NewDark(double dark);
    void AskedNowRange(int r);

public slots:
    void setAutoRangeEnable(bool f);
    void ReactGetRange(const SMsg &msg);

    void InitKind() override;

    virtual void InitDriver();
    virtual void GateEnable(bool f);
    virtual bool InitSensor();
    virtual double SetTime(double dtime);
    virtual bool hasMCA();
    virtual bool isTwoD();
    virtual bool hasMeasuredTime();
    virtual double measuredTime();
    virtual double valuePerTime();
    virtual void setDark(double dark, double time);
    virtual bool isDarkMeasured();
    virtual double GetDark(double time);
    virtual double perTime(double value, double time);
    virtual double displayScale();
    virtual void GetRange();
    virtual void SetRange(int range);
    virtual bool canSetRange();
    virtual void ReactGetRange2(const SMsg &msg);
    virtual bool QStart();
    virtual bool QRead();
    virtual bool QEnd();
    virtual bool Close();
    virtual void setDataWaitTime(double sec);
    virtual double dataWaitTime();
};

#endif
