#ifndef COLORUTILS_H
#define COLORUTILS_H

#include <QColor>
#include <QString>

QColor ScaleColor(const QColor &c, double f);
QColor LightenColor(const QColor &c, double f);
// Blue at 0, green at 10, yellow at 20, red at 100.
QColor PercentColor(double x);
QString RgbString(const QColor &c);

#endif
