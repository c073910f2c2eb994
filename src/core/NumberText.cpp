/*
 * Converts numbers to text and back, mostly for fields of a set width. FitNumber picks a notation
 * for the room available, and FitToWidth then pads or cuts to the exact width.
 */
#include "core/NumberText.h"

#include <cmath>
#include <limits>

// Only adds zeros: with n = 3, 1.5 becomes 1.500 and 2 becomes 2.000, while a longer fraction is
// kept.
QString NumberWithZeros(double x, int n)
{
    QString t = QString::number(x, 'g', 6);
    int dot = t.indexOf('.');
    if (dot < 0) {
        t += '.';
        dot = t.size() - 1;
    }
    while (t.size() - dot - 1 < n)
        t += '0';
    return t;
}

QString Blanks(int n)
{
    return (n > 0) ? QString(n, ' ') : QString();
}

// Cuts towards zero: with n = 2, 1.239 gives 1.23 and -1.239 gives -1.23.
double TruncDecimals(double x, int n)
{
    const double p = std::pow(10.0, n);
    const double v = x * p;
    if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
        return static_cast<qint32>(v) / p;
    return std::trunc(v) / p; // beyond 32 bits: truncated as a double
}

// 350 gives 2 and 0.05 gives -2; zero and non-finite values have no usable logarithm and give 0.
int Decade(double x)
{
    if (x == 0 || !std::isfinite(x))
        return 0;
    return static_cast<int>(std::floor(std::log10(std::fabs(x))));
}

int ExponentWidth(double x)
{
    const int e = Decade(x);
    // Decade 0 is handled apart because its logarithm is minus infinity.
    if (e == 0)
        return 2;
    return static_cast<int>(std::floor(std::log10(std::abs(e)))) + 2;
}

static int digitCount(int v)
{
    return QString::number(std::abs(v)).size();
}

QString FitNumber(double x, int w)
{
    const int s = (x < 0) ? 1 : 0;
    const int e = Decade(x);
    if (std::fabs(x) < 1e-20)
        return "0";
    // For 123.456 and w = 8 the decade is 2, which leaves 4 decimals: 123.4560.
    if (e >= 0 && w - s - e >= 3)
        return QString::number(x, 'f', w - s - e - 2);
    const int k = w - s - digitCount(e) - 4;
    if (k > 0)
        return QString("%1").arg(x, w, 'e', k);
    if (w - s - 2 > 0)
        return QString("%1").arg(x, w, 'f', w - s - 2);
    return QString::number(x, 'g', 6).left(w);
}

QString FitToWidth(const QString &text, int w, bool right)
{
    if (text.size() < w)
        return right ? text.rightJustified(w, ' ') : text.leftJustified(w, ' ');
    // When too long, the aligned side survives: 12345 in width 3 gives 345 if right, else 123.
    if (text.size() > w)
        return right ? text.right(w) : text.left(w);
    return text;
}

QString FixedWidthInt(double x, int w, bool right)
{
    return FitToWidth(QString::number(static_cast<qlonglong>(std::trunc(x))), w, right);
}

QString FixedWidthNumber(double x, int w, bool right)
{
    return FitToWidth(FitNumber(x, w), w, right);
}

double Interpolate(double x1, double y1, double x2, double y2, double x)
{
    // Equal abscissas would divide by zero, so the mean is used; x outside the two points
    // extrapolates.
    if (x1 == x2)
        return (y1 + y2) / 2;
    return (x - x1) * (y2 - y1) / (x2 - x1) + y1;
}

QString PulseText(double pulses)
{
    if (!std::isfinite(pulses))
        return QString::number(pulses);
    return QString::number(std::llround(pulses));
}

QString ExactNumberText(double x)
{
    if (!std::isfinite(x))
        return QString::number(x);
    const double tol = 1e-12 * std::abs(x);
    // Takes the first precision that reads back within the tolerance: 1234567 fails with 6 digits,
    // as 1.23457e+06, and passes with 7.
    for (int p = 6; p < 17; p++) {
        const QString t = QString::number(x, 'g', p);
        if (std::abs(t.toDouble() - x) <= tol)
            return t;
    }
    return QString::number(x, 'g', 17);
}

qint32 Int32OrZero(QStringView w)
{
    bool ok = false;
    // The whole text must be a decimal number in range, so 12a gives 0; the three functions below
    // work alike.
    const qint32 v = w.toInt(&ok, 10);
    return ok ? v : 0;
}

qint64 Int64OrZero(QStringView w)
{
    bool ok = false;
    const qint64 v = w.toLongLong(&ok, 10);
    return ok ? v : 0;
}

quint32 UInt32OrZero(QStringView w)
{
    bool ok = false;
    const quint32 v = w.toUInt(&ok, 10);
    return ok ? v : 0;
}

quint64 UInt64OrZero(QStringView w)
{
    bool ok = false;
    const quint64 v = w.toULongLong(&ok, 10);
    return ok ? v : 0;
}
