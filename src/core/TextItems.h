#ifndef TEXTITEMS_H
#define TEXTITEMS_H

#include <QString>
#include <QStringList>

// Takes the first item of `line` (a "quoted" text or a word ended by white
// space) into `item`; returns the rest of the line.
QString TakeItem(const QString &line, QString &item);
// TakeItem again and again, up to the first empty item.
QStringList SplitItems(const QString &line);

QString CutComment(const QString &line);
bool HeadIs(const QString &s, const QString &head, bool ignoreCase);
bool IsDigits(const QString &s);
bool IsNumber(const QString &s);
bool IsInteger(const QString &s);
// Cuts a trailing backslash (and what follows it) and says whether there was one.
bool IsContinuedLine(QString &line);
QString TrimLeft(const QString &s);
bool IsBlankLine(const QString &line);

#endif
