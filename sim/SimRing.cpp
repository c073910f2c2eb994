/*
 * A timer steps the current down exponentially until it reaches the floor, then up in equal
 * amounts until it is full, and signals both turns.
 */
#include "SimRing.h"

#include <cmath>

SimRing::SimRing(QObject *parent)
    : QObject(parent)
{
    connect(&timer, &QTimer::timeout, this, &SimRing::step);
}

void SimRing::start(double stepS, int realMs)
{
    stepS_ = stepS > 0 ? stepS : 1;
    timer.start(qMax(1, realMs));
}

void SimRing::step()
{
    if (injecting_) {
        // With the defaults and steps of 1 s, (450 - 445) x 1 / 10 = 0.5 mA a step.
        const double rise = injectS > 0 ? (full - floor) * stepS_ / injectS : full;
        current_ = std::min(full, current_ + std::max(rise, 0.0));
        if (current_ >= full) {
            injecting_ = false;
            emit injection(false);
        }
    } else {
        current_ *= life > 0 ? std::exp(-stepS_ / life) : 0.0;
        if (current_ <= floor) {
            injecting_ = true;
            emit injection(true);
        }
    }
    emit stepped(current_);
}
