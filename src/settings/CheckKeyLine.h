#ifndef CHECKKEYLINE_H
#define CHECKKEYLINE_H

#include <QString>
#include <QStringList>

// The reader of one line of a full-condition file: true when the line is a
// line of `key` (padding and ": " included). `rest` gets what follows the
// key. When `fields` is given it gets `rest` split at runs of white space,
// and the line must hold at least two fields and, for an index of 0 or
// more, field 1 must be that index.
bool CheckKeyLine(const QString &line, const QString &key, QString &rest,
                  QStringList *fields = nullptr, int index = -1);

#endif
