#ifndef AUNITONOFF_H
#define AUNITONOFF_H

#include "units/AMotor.h"

// A two-position device such as the beamline shutter. Its value is "1"
// when the device stands nearer to the on value (for the shutter: closed)
// and "0" otherwise (open). SetValue with x > 0 sends the on value, else
// the off value; ShutterOpen() therefore sends the off value.
class AUnitOnOff : public AMotor
{
    Q_OBJECT

public:
    explicit AUnitOnOff(QObject *parent = nullptr);

    double OnValue = 1.0;
    double OffValue = 0.0;

public slots:
    void setOnValue(QString onVal);
    void setOffValue(QString offVal);
    void SetCurPos(const SMsg &msg) override;
    void SetValue(double val) override;
    void ShutterClose();
    void ShutterOpen();
};

#endif
