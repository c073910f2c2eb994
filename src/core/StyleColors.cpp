/*
 * Writes and reads back one form of style sheet text that carries an RGB background, so that a
 * colour can be stored, recognised and scaled as text. Reading searches for the same prefix that
 * writing puts down, and scaling goes from text to values and back to text.
 */
#include "core/StyleColors.h"

#include <QStringList>

static const QString BGHead = "background-color: rgb(";

QString BGColorSheet(const QColor &c)
{
    return BGHead + QString("%1, %2, %3);").arg(c.red()).arg(c.green()).arg(c.blue());
}

bool IsBGColorSheet(const QString &text)
{
    return text.contains(BGHead);
}

QList<int> BGColorValues(const QString &text)
{
    QList<int> v;
    const int h = text.indexOf(BGHead);
    if (h >= 0) {
        const int s = h + BGHead.size();
        const int e = text.indexOf(')', s);
        QString inner = (e < 0) ? text.mid(s) : text.mid(s, e - s);
        const QStringList parts
            = inner.replace(',', ' ').simplified().split(' ', Qt::SkipEmptyParts);
        for (int i = 0; i < parts.size() && i < 3; i++)
            v << parts[i].toInt(); // 0 when not a number
    }
    while (v.size() < 3)
        v << 0;
    return v;
}

// Text without the prefix yields three zeros and so a valid black; test with IsBGColorSheet first
// to tell the two apart.
QColor BGColorOf(const QString &text)
{
    const QList<int> v = BGColorValues(text);
    for (int c : v) {
        if (c < 0 || c > 255)
            return QColor();
    }
    return QColor(v[0], v[1], v[2]);
}

QString BGColorSheetFromValues(const QList<int> &v)
{
    const int r = v.size() > 0 ? v[0] : 0;
    const int g = v.size() > 1 ? v[1] : 0;
    const int b = v.size() > 2 ? v[2] : 0;
    return BGHead + QString("%1, %2, %3);").arg(r).arg(g).arg(b);
}

int Clamp255(int v)
{
    return (v < 0) ? 0 : (v > 255 ? 255 : v);
}

QString ScaleBGColorSheet(const QString &text, double f)
{
    if (!IsBGColorSheet(text))
        return text;
    QList<int> v = BGColorValues(text);
    for (int &c : v) {
        const double s = c * f;
        // truncate toward zero, clamping first so the cast stays in range
        c = Clamp255(s >= 256 ? 256 : (s <= -1 ? -1 : static_cast<int>(s)));
    }
    return BGColorSheetFromValues(v);
}
