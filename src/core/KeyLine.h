#ifndef KEYLINE_H
#define KEYLINE_H

#include <QDateTime>
#include <QString>
#include <QTextStream>

// Writing full-condition files. A key is its label left-aligned in a field
// of 44 characters, then ": " (46 characters); a line is the key and its
// values, one blank between values.

// The one key with a 43-character field, written and matched as it stands.
extern const QString CEYControlKey;

// Whether the text has the form of a key: a label that fits its field.
bool IsDumpKey(const QString &key);

// The first line: "# " and the local date and time of writing.
void WriteDumpHead(QTextStream &out, const QDateTime &when = QDateTime::currentDateTime());

// One key line; numbers go through the stream's own conversions.
template <typename... Values>
void WriteKeyLine(QTextStream &out, const QString &key, const Values &...values)
{
    Q_ASSERT_X(IsDumpKey(key), "WriteKeyLine", qPrintable(key));
    out << key;
    bool first = true;
    ((out << (first ? "" : " ") << values, first = false), ...);
    out << "\n";
}

#endif
