/*
 * Turns a wanted sweep into whole motor settings and estimates its times. make fixes a whole speed
 * and interval first and then recomputes the points and the sweep time from them, so the results
 * agree with one another rather than with the request. The estimates assume a linear run-up.
 */
#include "sequences/QXafsPlan.h"

#include <algorithm>
#include <climits>
#include <cmath>

QXafsPlan QXafsPlan::make(double thetaS, double thetaE, double sweepTime, double u,
                          int pointsAsked, bool minTime, int maxSpeed, double runUpRate)
{
    QXafsPlan p;
    const double t = sweepTime > 0 ? sweepTime : 0.001;
    const double width = std::abs(thetaE - thetaS);
    p.pulses = u != 0 ? width / std::abs(u) : 0;
    if (!(p.pulses > 0) || !std::isfinite(p.pulses)) {
        // No sweep: nothing to measure.
        p.pulses = 0;
        p.points = 0;
        p.interval = 1;
        p.speed = 1;
        return p;
    }
    const double s = p.pulses / t;
    p.speed = s >= INT_MAX ? INT_MAX : std::max(1, int(s));
    // This speed makes run-up, sweep and run-down together shortest for a start from rest; 2000
    // pulses at a rate of 1 give about 1000 pulses/s.
    if (minTime && runUpRate > 0)
        p.speed = std::min(p.speed, int(std::sqrt(p.pulses / (2 * runUpRate / 1000))));
    if (p.speed < 0 || p.speed > maxSpeed)
        p.speed = maxSpeed;
    p.speed = std::max(1, p.speed);
    p.points = std::max(1, pointsAsked);
    if (p.pulses < p.points)
        p.points = std::max(1, int(p.pulses));
    // Rounding up may cost points: 1000 pulses for 300 points give an interval of 4 and then 250
    // points.
    p.interval = int(std::ceil(p.pulses / p.points));
    p.timePerPoint = double(p.interval) / p.speed;
    if (p.interval < 1)
        p.interval = 1;
    p.points = int(std::ceil(p.pulses / p.interval));
    p.sweepTime = p.pulses / p.speed;
    return p;
}

double QXafsPlan::cycleTime(int speed, int lowSpeed, double runUpRate, double sweepTime)
{
    if (!(sweepTime > 0))
        return 0;
    return runUpTime(speed, lowSpeed, runUpRate) * 2 + sweepTime + 1.5;
}

double QXafsPlan::returnTime(int speed, int lowSpeed, int maxSpeed, double runUpRate,
                             double pulses)
{
    const int runUp = runUpPulses(speed, lowSpeed, runUpRate);
    return maxSpeed > 0 ? (runUp + pulses) / maxSpeed + 1.5 : 1.5;
}

// A motor starts at its low speed: a sweep at or below it needs no run-up.
double QXafsPlan::runUpTime(int speed, int lowSpeed, double runUpRate)
{
    if (speed <= lowSpeed || !(runUpRate > 0))
        return 0;
    return (speed - lowSpeed) * runUpRate / 1000;
}

int QXafsPlan::runUpPulses(int speed, int lowSpeed, double runUpRate)
{
    if (speed <= lowSpeed || !(runUpRate > 0))
        return 0;
    // Mean speed times run-up time: from 100 to 1100 pulses/s at a rate of 1, 600 pulses in 1 s.
    const double d = double(speed - lowSpeed) * (speed + lowSpeed) * runUpRate / 2000;
    return d >= INT_MAX ? INT_MAX : int(d);
}

QString QXafsPlan::hms(double sec)
{
    // The negated test also turns NaN into 0.
    if (!(sec > 0))
        sec = 0;
    const long long cs = (long long)(sec * 100);
    return QString::asprintf("%02lld:%02lld:%02lld.%02lld", cs / 360000, cs / 6000 % 60,
                             cs / 100 % 60, cs % 100);
}
