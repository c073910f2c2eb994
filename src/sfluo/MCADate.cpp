/*
 * Keeps a date text as packed digits when it has the fixed form, and as a heap string when it
 * doesn't. Assignment from text picks the store and empties the other, so no more than one is set,
 * and toString reads back from whichever that is.
 */
#include "sfluo/MCADate.h"

namespace {
// "yy/MM/dd hh:mm:ss": the places of its separators.
constexpr int Length = 17;
constexpr char Form[] = "00/00/00 00:00:00";
// Bit 48 lies just above the twelve digits in bits 0 to 47, so "00/00/00 00:00:00" is stored as
// nonzero and differs from no text.
constexpr quint64 Marker = quint64(1) << 48;
} // namespace

MCADate::MCADate(const MCADate &o)
    : digits(o.digits)
    , other(o.other ? std::make_unique<QString>(*o.other) : nullptr)
{
}

MCADate &MCADate::operator=(const MCADate &o)
{
    if (this != &o) {
        digits = o.digits;
        other = o.other ? std::make_unique<QString>(*o.other) : nullptr;
    }
    return *this;
}

MCADate::~MCADate() = default;

MCADate &MCADate::operator=(const QString &text)
{
    digits = 0;
    other.reset();
    bool fits = text.size() == Length;
    quint64 packed = 0;
    for (int i = 0; fits && i < Length; i++) {
        const QChar ch = text[i];
        if (Form[i] == '0') {
            fits = ch >= u'0' && ch <= u'9';
            // A character that is no digit leaves garbage here, which is dropped because fits is
            // then false.
            packed = (packed << 4) | quint64(ch.unicode() - u'0');
        } else {
            fits = ch == QLatin1Char(Form[i]);
        }
    }
    if (fits)
        digits = Marker | packed;
    else if (!text.isEmpty())
        other = std::make_unique<QString>(text);
    return *this;
}

QString MCADate::toString() const
{
    if (other)
        return *other;
    if (digits == 0)
        return QString();
    QString text(Length, Qt::Uninitialized);
    // The first digit packed sits highest, in bits 44 to 47.
    int shift = 44;
    for (int i = 0; i < Length; i++) {
        if (Form[i] == '0') {
            text[i] = QChar(u'0' + int((digits >> shift) & 0xF));
            shift -= 4;
        } else {
            text[i] = QLatin1Char(Form[i]);
        }
    }
    return text;
}
