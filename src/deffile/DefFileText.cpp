/*
 * Turns the text of definition lines into items and numbers. DefFields holds the part of a line
 * not yet taken and shortens it with each call, so callers must ask for the fields in their
 * written order. A bad number becomes 0 without an error.
 */
#include "deffile/DefFileText.h"

#include "core/TextItems.h"

QString TrimLineEnd(const QString &line)
{
    int n = line.size();
    while (n > 0 && (line.at(n - 1).unicode() < 32 || line.at(n - 1).unicode() > 127))
        --n;
    return line.left(n);
}

QString QuotedItemsToLines(const QString &text)
{
    QString out;
    int pos = 0;
    while (true) {
        const int open = text.indexOf('"', pos);
        if (open < 0)
            break;
        const int close = text.indexOf('"', open + 1);
        // The text a "x" b "y gives the lines x and y.
        if (close < 0) {
            out += text.mid(open + 1) + "\n";
            break;
        }
        out += text.mid(open + 1, close - open - 1) + "\n";
        pos = close + 1;
    }
    return out;
}

int DefInt(const QString &item)
{
    bool ok = false;
    const int v = item.toInt(&ok);
    return ok ? v : 0;
}

double DefReal(const QString &item)
{
    bool ok = false;
    const double v = item.toDouble(&ok);
    return ok ? v : 0.0;
}

bool DefFlag(const QString &item)
{
    return item == "1";
}

QString DefG6(double v)
{
    return QString::number(v, 'g', 6);
}

QString DefFields::next()
{
    QString item;
    rest = TakeItem(rest, item);
    return item;
}
