#ifndef SIMPMCHANNEL_H
#define SIMPMCHANNEL_H

#include "SimChannel.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>

// One axis of a simulated pulse-motor controller. It moves in simulated
// time at the selected speed, reports its position about every 100 ms of
// simulated time while it moves, and, while its timing output is armed and
// it sweeps from the output's start towards its end, emits one timing pulse
// for every interval of pulses: at start, start + interval, ... short of end.
//
// Words: "IsBusy", "GetValue", "SetValue n", "Stop", "SpeedHigh",
// "SpeedMiddle", "SpeedLow", "Set{High,Middle,Low}Speed n" and
// "Get{High,Middle,Low}Speed" (answered with the number), "GetAccRate",
// "SetTimingOut{Mode,Start,End,Interval,Ready} n"; "Select L n" when the
// axis is the node's own address. Items: "pos=n", "high=n", "middle=n",
// "low=n" (others are ignored).
class SimPMChannel : public SimChannel
{
    Q_OBJECT

public:
    enum Speed { Low = 0, Middle = 1, High = 2 };

    SimPMChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void setup(const QStringList &items) override;

    // The current position in pulses, interpolated while moving.
    double position() const;
    bool isMoving() const { return moving; }
    // Sets the position of an axis at rest ("_ChangedValue" when logged in).
    void setPosition(double pulses);
    // Starts a motion as "SetValue" does, or stops one, without an answer.
    void moveTo(double target);
    void stopMotion();

    // Speeds in pulses per simulated second; Speed numbers the three.
    int speed(int which) const { return speeds[qBound(0, which, 2)]; }
    void setSpeed(int which, int pps);
    int selectedSpeed() const { return sel; }
    // The speed of the motion in progress (or of the next one).
    double moveSpeed() const { return moving ? speed_ : speeds[sel]; }

    // The timing output as last set.
    int timingMode() const { return tMode; }
    bool timingReady() const { return tReady; }
    qint64 timingStart() const { return tStart; }
    qint64 timingEnd() const { return tEnd; }
    qint64 timingInterval() const { return tInterval; }
    bool timingArmed() const { return tReady && tMode != 0; }
    bool isSweeping() const { return sweeping; }
    // Timing pulses of a sweep from start towards end.
    int pulsesPerSweep() const;
    // The last "Select" the axis took at the node's own address.
    QString selected() const { return selected_; }

signals:
    void positionChanged(double pulses);
    // One for every timing pulse while an armed timing output sweeps; n
    // counts the pulses of the sweep from 0.
    void timingPulse(int n, double pulses);
    void sweepStarted();
    void sweepEnded();

protected:
    // Answers the command being handled now, so that events sent next
    // follow the answer on the wire.
    void answerFirst(const QString &word, const QString &value);
    // Reads a whole number of pulses; false for any other text.
    static bool readPulses(const QString &text, qint64 &n);

    // Whether the axis gives its node an own address for "Select".
    bool makesDriverChannel = true;

private:
    void startMove(double target);
    void tick();
    void finishMove(double at);
    void emitPulsesUpTo(double pos);
    void endSweep();
    void ensureDriverChannel();

    // The motion in progress.
    bool moving = false;
    double from_ = 0;
    double target_ = 0;
    double speed_ = 0;
    double scale_ = 1;
    QElapsedTimer clock;
    QTimer ticker;
    QTimer arrival;

    int speeds[3] = {500, 1000, 3000};
    int sel = High;
    double accRate = 100;

    int tMode = 0;
    bool tReady = false;
    qint64 tStart = 0;
    qint64 tEnd = 0;
    qint64 tInterval = 1;
    bool sweeping = false;
    int nextPoint = 0; // index of the next pulse point of the sweep
    int emitted = 0; // pulses emitted in the sweep
    QString selected_;
};

#endif
