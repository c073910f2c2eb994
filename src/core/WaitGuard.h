#ifndef WAITGUARD_H
#define WAITGUARD_H

#include <QElapsedTimer>

// How long a stage of a sequence may wait on its units: the stage's own
// time (a dwell, a move at its speed) plus a margin. The stage arms it when
// it sends what it will wait on; the sequence asks overdue() on the ticks
// at which it waits.
class WaitGuard
{
public:
    // The margin added to every wait; tests shorten it.
    static int MarginMs;

    void arm(double expectedSec);
    // Armed with no time of its own unless a stage armed it already.
    void armIfIdle()
    {
        if (!t.isValid())
            arm(0);
    }
    void disarm() { t.invalidate(); }
    // The clock starts again: waits for the user do not count.
    void restart()
    {
        if (t.isValid())
            t.restart();
    }
    bool armed() const { return t.isValid(); }
    bool overdue() const { return t.isValid() && t.elapsed() > limitMs(); }
    qint64 limitMs() const;
    double waitedSec() const { return t.isValid() ? t.elapsed() / 1000.0 : 0; }

private:
    QElapsedTimer t;
    double expected = 0;
};

#endif
