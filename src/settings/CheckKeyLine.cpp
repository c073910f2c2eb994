/*
 * Matches a line by its exact leading key, then hands back the remainder and, on request, its
 * fields.
 */
#include "settings/CheckKeyLine.h"

#include <QRegularExpression>

bool CheckKeyLine(const QString &line, const QString &key, QString &rest, QStringList *fields,
                  int index)
{
    rest.clear();
    if (!line.startsWith(key))
        return false;
    rest = line.mid(key.size());
    if (!fields)
        return true;
    static const QRegularExpression blanks("\\s+");
    *fields = rest.split(blanks);
    if (fields->size() < 2)
        return false;
    if (index < 0)
        return true;
    bool ok = false;
    int i = fields->at(0).toInt(&ok, 10);
    // A first field that is no number counts as index 0.
    if (!ok)
        i = 0;
    return i == index;
}
