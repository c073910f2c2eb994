#ifndef AMOTOR_H
#define AMOTOR_H

#include "units/AUnit0.h"

// A unit that the program sets: pulse motors, piezo drives, changers,
// analogue outputs, on/off devices, gas flows and high-voltage supplies.
// Motors have no parent object.
class AMotor : public AUnit0
{
    Q_OBJECT

public:
    explicit AMotor(QObject *parent = nullptr);

    // The speed taken as the motor's fastest: the maximum of its SPEEDS
    // line when there is one, else its normal high speed.
    int fastestSpeed() const;
    // The time a move from the present position to target may take at
    // the slowest of the motor's speeds; 0 when either is not known.
    double moveSeconds(double target) const;

    double Center = 0;
    bool IsInt = false;
    bool SpeedsGiven = false;
    bool HSpeedOrigSet = false;
    int HSpeedOrig = 3000;
    int HSpeedMax = 3000;
    int HSpeed = 3000;
    int MSpeed = 1000;
    int LSpeed = 500;

public slots:
    void InitKind() override;

    virtual void InitDriver();
    virtual void Stop();
    virtual void SetSpeed(int speed);
    virtual void SetHighSpeed(int pps);
    virtual void SetMiddleSpeed(int pps);
    virtual void SetLowSpeed(int pps);
    virtual void GetHighSpeed();
    virtual void GetMiddleSpeed();
    virtual void GetLowSpeed();
    virtual void AskAccRate();
    virtual bool isAIOo();
    virtual void ShutterOff(bool off);
    virtual void GoMaxAbs(double start, double end, int steps);
    virtual void GoMaxAbsQ(double start, double end, int steps, double time);
    virtual void GoMaxRel(double width, int steps);
    virtual void GoMaxRelQ(double width, int steps, double time);
    virtual void SetTimingOut(int start, int end, int interval);
    virtual void ClearTimingOut();
    virtual double accRate();
    virtual void setAccRate(double rate);
    virtual int accRateNo();
    virtual void setAccRateNo(int no);
};

#endif
