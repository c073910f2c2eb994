/*
 * Computes display colours channel by channel with clamping, maps a percentage to a colour scale,
 * and formats a colour as rgb() text.
 */
#include "core/ColorUtils.h"

// Truncated toward zero and clamped to 0..255.
static int clamp255(double v)
{
    // Written as a negation so that NaN also ends up as 0.
    if (!(v > 0))
        return 0;
    if (v >= 255)
        return 255;
    return static_cast<int>(v);
}

QColor ScaleColor(const QColor &c, double f)
{
    return QColor(clamp255(c.red() * f), clamp255(c.green() * f), clamp255(c.blue() * f));
}

QColor LightenColor(const QColor &c, double f)
{
    // Scales the distance to white: with f = 0.5 a channel of 155 becomes 255 - 100 * 0.5 = 205.
    return QColor(clamp255(255 - (255 - c.red()) * f), clamp255(255 - (255 - c.green()) * f),
                  clamp255(255 - (255 - c.blue()) * f));
}

QColor PercentColor(double x)
{
    if (!(x > 0))
        x = 0;
    if (x > 100)
        x = 100;
    int r, g, b;
    // For x = 5, g is 127 and b 128; for x = 60, r is 255 and g is 255 - 127 = 128.
    if (x < 10) {
        r = 0;
        g = static_cast<int>(x / 10 * 255);
        b = 255 - g;
    } else if (x < 20) {
        r = static_cast<int>((x - 10) / 10 * 255);
        g = 255;
        b = 0;
    } else {
        r = 255;
        g = 255 - static_cast<int>((x - 20) / 80 * 255);
        b = 0;
    }
    return QColor(r, g, b);
}

QString RgbString(const QColor &c)
{
    return QString("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}
