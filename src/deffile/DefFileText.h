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

#endif
