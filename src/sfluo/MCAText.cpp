/*
 * Writes and reads numbers as plain bytes by way of the charconv functions. Each conversion first
 * checks that the input lies where the quick way and Qt agree, and otherwise hands the number to
 * the Qt-based function. The writers need MaxNumber bytes free at the target and add no
 * terminating zero.
 */
#include "sfluo/MCAText.h"

#include "core/NumberText.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

char *putQt(char *at, const QString &text)
{
    // Cut at MaxNumber, the room a caller has to leave.
    const QByteArray b = text.toLatin1();
    const qsizetype n = std::min<qsizetype>(b.size(), MCAText::MaxNumber);
    std::memcpy(at, b.constData(), size_t(n));
    return at + n;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// Six significant digits as printf's %.6g (std::to_chars), but for what
// QString::number does otherwise: a zero of either sign is "0", infinities
// and NaN are Qt's, and a value whose seventh digit starts an exact half
// (Qt rounds it up, printf to even) is Qt's own.
char *MCAText::putG6(char *at, double v)
{
    if (v == 0) {
        *at = '0';
        return at + 1;
    }
    if (!std::isfinite(v))
        return putQt(at, QString::number(v, 'g', 6));
    char probe[MaxNumber];
    // Eight decimals give nine significant digits, so d[7] to d[9] are the seventh to ninth. For
    // 1.000005 they read "500", and Qt decides the rounding; a value merely close to a half goes
    // the same way.
    const auto nine = std::to_chars(probe, probe + sizeof probe, v, std::chars_format::scientific, 8);
    const char *d = probe + (v < 0 ? 1 : 0); // d.dddddddde...
    if (nine.ec != std::errc() || (d[7] == '5' && d[8] == '0' && d[9] == '0'))
        return putQt(at, QString::number(v, 'g', 6));
    const auto r = std::to_chars(at, at + MaxNumber, v, std::chars_format::general, 6);
    return r.ptr;
}

char *MCAText::putInt(char *at, qint64 v)
{
    return std::to_chars(at, at + MaxNumber, v).ptr;
}

char *MCAText::putUInt(char *at, quint64 v)
{
    return std::to_chars(at, at + MaxNumber, v).ptr;
}

// The plain form: [-]digits[.digits][(e|E)[+|-]digits], a normal value or
// zero. Both readers round correctly, so they agree on it.
double MCAText::toDouble(QByteArrayView f)
{
    const char *p = f.data(), *e = p + f.size();
    const char *q = p;
    if (q < e && *q == '-')
        q++;
    const char *digits = q;
    while (q < e && isDigit(*q))
        q++;
    // At least one digit must come before the point, so ".5" is left to Qt.
    bool plain = q > digits && f.size() <= 40;
    if (plain && q < e && *q == '.') {
        const char *frac = ++q;
        while (q < e && isDigit(*q))
            q++;
        plain = q > frac;
    }
    if (plain && q < e && (*q == 'e' || *q == 'E')) {
        q++;
        if (q < e && (*q == '+' || *q == '-'))
            q++;
        const char *exp = q;
        while (q < e && isDigit(*q))
            q++;
        plain = q > exp;
    }
    if (plain && q == e) {
        double v = 0;
        const auto r = std::from_chars(p, e, v);
        // Overflow, underflow and subnormal results fall through to Qt's reading.
        if (r.ec == std::errc() && r.ptr == e && (v == 0 || std::isnormal(v)))
            return v;
    }
    return QString::fromLatin1(p, f.size()).toDouble();
}

qint32 MCAText::int32OrZero(QByteArrayView f)
{
    const char *p = f.data(), *e = p + f.size();
    const bool minus = p < e && *p == '-';
    const char *q = p + (minus ? 1 : 0);
    // Ten digits at most, so the sum can't overflow 64 bits. "-2147483648" is kept, while
    // "2147483648" is out of range and gives 0.
    if (q < e && e - q <= 10) {
        qint64 v = 0;
        const char *r = q;
        while (r < e && isDigit(*r))
            v = v * 10 + (*r++ - '0');
        if (r == e) {
            v = minus ? -v : v;
            return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max() ? qint32(v) : 0;
        }
    }
    return Int32OrZero(QString::fromLatin1(p, f.size()));
}

quint32 MCAText::uint32OrZero(QByteArrayView f)
{
    const char *p = f.data(), *e = p + f.size();
    // "4294967295" is the largest value kept; "4294967296" gives 0. An empty or signed field takes
    // the QString way below.
    if (p < e && e - p <= 10) {
        quint64 v = 0;
        const char *r = p;
        while (r < e && isDigit(*r))
            v = v * 10 + quint64(*r++ - '0');
        if (r == e)
            return v <= std::numeric_limits<quint32>::max() ? quint32(v) : 0;
    }
    return UInt32OrZero(QString::fromLatin1(p, f.size()));
}
