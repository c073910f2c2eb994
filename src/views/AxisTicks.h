#ifndef AXISTICKS_H
#define AXISTICKS_H

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

// A text the layout of a plot's axes has placed, in the box it takes:
// a tick's number or the caption of an axis.
struct AxisLabel
{
    enum Kind { Tick, Caption };
    QRectF box;
    QString text;
    Kind kind = Tick;
};

// The ticks of one axis from lo to hi: the finest step of 1, 2 or 5 times
// a power of ten, at most `most` ticks, at which the labels of neighbouring
// ticks keep `gap` pixels between them. `pixelsPerUnit` takes the axis's
// values to pixels; `extent` is a label's length along the axis (its
// width on an x axis, its height on a y axis).
class AxisTicks
{
public:
    static AxisTicks choose(double lo, double hi, double pixelsPerUnit,
                            const std::function<double(double value, double step)> &extent,
                            double gap, int most = 10);
    // A tick's number with the decimals its step needs.
    static QString text(double value, double step);

    double step = 1;
    QList<double> values;
};

#endif
