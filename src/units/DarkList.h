#ifndef DARKLIST_H
#define DARKLIST_H

#include <QList>
#include <QPair>
#include <QString>

// Dark values by range, in insertion order: key the range number as
// decimal text, value the dark value as text.
class DarkList
{
public:
    // Replaces the value of the pair with this key, or appends a pair.
    void set(const QString &key, const QString &value);
    bool contains(const QString &key) const;
    // The value of the first pair with the key, "" when there is none.
    QString value(const QString &key) const;
    void clear();

    const QList<QPair<QString, QString>> &pairs() const { return list; }

private:
    QList<QPair<QString, QString>> list;
};

#endif
