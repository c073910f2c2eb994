/*
 * Small parsers for lines of text: they take a line apart into words and quoted items, cut
 * comments and continuation marks, and test whether a text looks like a number. TakeItem is the
 * base of the splitting, with SplitItems feeding each returned rest back into it.
 */
#include "core/TextItems.h"

static inline bool isItemSpace(QChar c)
{
    switch (c.unicode()) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return true;
    default:
        return false;
    }
}

// The rest keeps its leading white space, which the next call skips: for "a b" c, with the quotes
// in the line, the item is a b and the rest is a blank followed by c.
QString TakeItem(const QString &line, QString &item)
{
    const int len = line.size();
    int s = 0;
    while (s < len && isItemSpace(line[s]))
        s++;
    if (s >= len) {
        item.clear();
        return QString();
    }
    if (line[s] == '"') {
        const int e = line.indexOf('"', s + 1);
        // An unclosed quote takes everything up to the end of the line as the item.
        if (e < 0) {
            item = line.mid(s + 1);
            return QString();
        }
        item = line.mid(s + 1, e - s - 1);
        return line.mid(e + 1);
    }
    int e = s + 1;
    while (e < len && !isItemSpace(line[e]))
        e++;
    item = line.mid(s, e - s);
    return (e < len) ? line.mid(e) : QString();
}

QStringList SplitItems(const QString &line)
{
    QStringList items;
    QString item;
    QString rest = TakeItem(line, item);
    // An empty pair of quotes gives an empty item as well, so it ends the list just as the end of
    // the line does.
    while (!item.isEmpty()) {
        items << item;
        rest = TakeItem(rest, item);
    }
    return items;
}

QString CutComment(const QString &line)
{
    const int p = line.indexOf('#');
    return (p < 0) ? line : line.left(p);
}

// An empty head matches every text.
bool HeadIs(const QString &s, const QString &head, bool ignoreCase)
{
    if (s.size() < head.size())
        return false;
    const QString h = s.left(head.size());
    if (ignoreCase)
        return h.toUpper() == head.toUpper();
    return h == head;
}

static inline bool isDigitChar(QChar c)
{
    // Wider than 0 to 9: isNumber accepts Unicode number characters of other scripts too.
    return (c >= '0' && c <= '9') || c.isNumber();
}

bool IsDigits(const QString &s)
{
    const QString t = s.simplified();
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        if (!isDigitChar(c))
            return false;
    }
    return true;
}

// Takes an optional sign and at most one dot, but no exponent: -.5 passes, while 1e5 fails at the
// e and 1.2.3 at its second dot.
bool IsNumber(const QString &s)
{
    const QString t = s.simplified();
    if (t.isEmpty())
        return false;
    const QChar c0 = t[0];
    if (!(c0 == '-' || c0 == '+' || c0 == '.' || isDigitChar(c0)))
        return false;
    int dots = (c0 == '.') ? 1 : 0;
    for (int i = 1; i < t.size(); i++) {
        if (t[i] == '.') {
            if (++dots > 1)
                return false;
        } else if (!isDigitChar(t[i])) {
            return false;
        }
    }
    return true;
}

bool IsInteger(const QString &s)
{
    const QString t = s.simplified();
    if (t.isEmpty())
        return false;
    const QChar c0 = t[0];
    if (!(c0 == '-' || c0 == '+' || isDigitChar(c0)))
        return false;
    for (int i = 1; i < t.size(); i++) {
        if (!isDigitChar(t[i]))
            return false;
    }
    return true;
}

// White space after the backslash is tolerated and cut with it; white space before it stays in the
// line.
bool IsContinuedLine(QString &line)
{
    int i = line.size() - 1;
    while (i >= 0 && line[i].isSpace())
        i--;
    if (i >= 0 && line[i] == '\\') {
        line.truncate(i);
        return true;
    }
    return false;
}

QString TrimLeft(const QString &s)
{
    for (int i = 0; i < s.size(); i++) {
        if (!s[i].isSpace())
            return s.mid(i);
    }
    return s;
}

bool IsBlankLine(const QString &line)
{
    return CutComment(line).simplified().isEmpty();
}
