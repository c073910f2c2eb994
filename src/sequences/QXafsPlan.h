#ifndef QXAFSPLAN_H
#define QXAFSPLAN_H

#include <QString>

// The sweep of a QXAFS run from the first block's boundaries (as angles),
// its sweep time and point count: the motor speed, the timing-pulse
// interval and the points; and the time estimates of a run. Plain values
// in and out.
struct QXafsPlan
{
    int speed = 1;        // pulses/s
    int interval = 1;     // pulses per point
    int points = 0;
    double pulses = 0;    // of the sweep
    double timePerPoint = 0;
    double sweepTime = 0; // reached at `speed`

    // u: degrees per pulse; a sweep time of 0 or less counts as 1 ms; a
    // point count below 1 as 1; a sweep of no width gives no points.
    static QXafsPlan make(double thetaS, double thetaE, double sweepTime, double u,
                          int pointsAsked, bool minTime, int maxSpeed, double runUpRate);

    // One forward sweep with its run-up and run-down, and the return leg
    // (measured too, or driven back at the highest speed).
    static double cycleTime(int speed, int lowSpeed, double runUpRate, double sweepTime);
    static double returnTime(int speed, int lowSpeed, int maxSpeed, double runUpRate,
                             double pulses);
    // The run-up time (s) and distance (pulses) from the low speed to the
    // sweep speed; none at or below the low speed. runUpRate: ms per pulse/s.
    static double runUpTime(int speed, int lowSpeed, double runUpRate);
    static int runUpPulses(int speed, int lowSpeed, double runUpRate);
    static QString hms(double sec);
};

#endif
