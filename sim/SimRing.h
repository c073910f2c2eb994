#ifndef SIMRING_H
#define SIMRING_H

#include <QObject>
#include <QTimer>

// The storage ring of the simulated beamline: its current decays slowly
// with the beam lifetime and, when it falls to the injection level, an
// injection brings it back to the full current.
class SimRing : public QObject
{
    Q_OBJECT

public:
    explicit SimRing(QObject *parent = nullptr);

    // Full current and injection level (mA), lifetime and length of an
    // injection (simulated seconds).
    void setFull(double mA) { full = current_ = mA; }
    void setFloor(double mA) { floor = mA; }
    void setLifetime(double s) { life = s; }
    void setInjectionTime(double s) { injectS = s; }

    // Steps of stepS simulated seconds, one every realMs of real time.
    void start(double stepS, int realMs);
    bool isRunning() const { return timer.isActive(); }

    double current() const { return current_; }
    bool injecting() const { return injecting_; }

signals:
    void stepped(double mA);
    void injection(bool on);

private:
    void step();

    double full = 450;
    double floor = 445;
    double life = 36000;
    double injectS = 10;
    double current_ = 450;
    bool injecting_ = false;
    double stepS_ = 1;
    QTimer timer;
};

#endif
