/*
 * Keeps text pairs in a list searched from the front; set overwrites a match in place, so a key
 * occurs once and keeps its first position.
 */
#include "units/DarkList.h"

void DarkList::set(const QString &key, const QString &value)
{
    for (auto &p : list) {
        if (p.first == key) {
            p.second = value;
            return;
        }
    }
    list.append(qMakePair(key, value));
}

bool DarkList::contains(const QString &key) const
{
    for (const auto &p : list) {
        if (p.first == key)
            return true;
    }
    return false;
}

QString DarkList::value(const QString &key) const
{
    for (const auto &p : list) {
        if (p.first == key)
            return p.second;
    }
    // A stored empty value looks the same; contains tells them apart.
    return QString();
}

void DarkList::clear()
{
    list.clear();
}
