#ifndef DEFFILETEXT_H
#define DEFFILETEXT_H

#include <QString>

// The text without its trailing characters whose code is below 32 or above 127.
QString TrimLineEnd(const QString &line);
// Every quoted part of the text, each followed by "\n"; an open quote takes
// the rest of the text.
QString QuotedItemsToLines(const QString &text);

// Numbers of definition-file items: 0 when the item is not one.
int DefInt(const QString &item);
double DefReal(const QString &item);

// A flag item: on only when it is exactly "1".
bool DefFlag(const QString &item);
// A number as the pages show it: 6 significant digits, shortest form.
QString DefG6(double v);

// The items of a line, taken one after the other.
class DefFields
{
public:
    explicit DefFields(const QString &line) : rest(line) {}
    QString next();
    int nextInt() { return DefInt(next()); }
    double nextReal() { return DefReal(next()); }
    bool nextFlag() { return DefFlag(next()); }
    bool atEnd() const { return rest.isEmpty(); }
    QString remaining() const { return rest; }

private:
    QString rest;
};

#endif
