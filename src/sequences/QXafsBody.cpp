#include "sequences/QXafsBody.h"

#include <algorithm>

double QXafsBody::pulseAngle(const QXafsSweepData &d, int j)
{
    const int dir = d.toPls >= d.fromPls ? 1 : -1;
    return (double(d.fromPls) + dir * double(d.interval) * j - d.origin) * d.upp;
}

QString QXafsBody::rows(QXafsSweepData &d, int &rows, QString &problem)
{
    rows = 0;
    int n = -1;
    for (const QXafsSweepData::Sensor &s : std::as_const(d.sensors)) {
        const int c = s.readings.isEmpty() ? 0 : s.readings.first().toInt();
        n = n < 0 ? c : std::min(n, c);
    }
    if (n < 0)
        n = 0;
    long long ne = 100000000;
    if (d.hasEncoder) {
        bool ok = false;
        const long long c = d.encoder.value(0).toLongLong(&ok);
        if (ok && c <= 99999999)
            ne = c;
    }
    if (n < 1 || ne < 1) {
        problem = "not enough data";
        return QString();
    }
    for (const QXafsSweepData::Sensor &s : std::as_const(d.sensors))
        if (s.readings.size() < n + 1) {
            problem = "data numbers are less than expected";
            return QString();
        }
    if (d.hasEncoder && d.encoder.size() < ne + 1) {
        problem = "encorder data numbers are less than expected";
        return QString();
    }
    int m = int(std::min<long long>(n, ne - 1));
    if (d.oldStyle)
        m--;
    QString text;
    for (int j = 1; j <= m - 1; j++) {
        const double p = pulseAngle(d, j);
        double e = p;
        if (d.hasEncoder) {
            const double count = d.oldStyle ? d.encoder.value(j + 1).toDouble()
                                            : (d.encoder.value(j).toDouble()
                                               + d.encoder.value(j + 1).toDouble())
                                                  / 2;
            e = d.angleAtStart + (count - d.countAtStart) * d.encoderUpp;
        }
        text += QString::asprintf("%10.5f%10.5f%10.4f", p, e, d.measTime);
        for (QXafsSweepData::Sensor &s : d.sensors) {
            const double v = s.readings.value(d.oldStyle ? j + 1 : j).toDouble();
            if (s.checkRange) {
                if (v < s.min)
                    s.rangeUnder = true;
                if (v > s.max)
                    s.rangeOver = true;
            }
            text += QString::asprintf(" %9.0f", (v - s.dark) * s.scale);
        }
        text += "\n";
    }
    rows = std::max(0, m - 1);
    return text;
}
