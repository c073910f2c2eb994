#ifndef CHCOORD_H
#define CHCOORD_H

#include <QObject>

// Maps real data values to the pixels of a plot area and back. The real
// range may be reversed; the conversions follow its sign.
class ChCoord : public QObject
{
    Q_OBJECT

public:
    ChCoord() = default;

    void SetScreenCoord(double x0, double y0, double x1, double y1);
    void SetRealCoord(double x0, double y0, double x1, double y1);
    void SetRealX(double x0, double x1);
    void SetRealY(double y0, double y1);
    void SetDefaultRealCoord(double x0, double y0, double x1, double y1);
    void SetDefaultRealX(double x0, double x1);
    void SetDefaultRealY(double y0, double y1);
    void RestoreRealCoord();
    void RestoreRealX();
    void RestoreRealY();

    double RealToScreenX(double x) const;
    double RealToScreenY(double y) const;
    double ScaledToScreenY(double v, double lo, double hi) const;
    double RealToScreenDX(double dx) const;
    double RealToScreenDY(double dy) const;
    double ScreenToRealX(double x) const;
    double ScreenToRealY(double y) const;
    double ScreenToRealDX0(double x) const;
    double ScreenToRealDY0(double y) const;
    double ScreenToRealDX(double len) const;
    double ScreenToRealDY(double len) const;
    double ScreenToRealXLimited(double x) const;
    double ScreenToRealYLimited(double y) const;

    void RealYRangeStep(double &lo, double &hi, double &step, double n) const;
    // Tick spacing for about n parts of a..b and the first tick above the
    // lower end.
    double CalcScaleStep(double n, double a, double b, double &first, double &step) const;

    double sx0 = 0, sx1 = 0, sy0 = 0, sy1 = 0;
    double rx0 = 0, rx1 = 0, ry0 = 0, ry1 = 0;
    double dx0 = 0, dx1 = 0, dy0 = 0, dy1 = 0;
};

#endif
