/*
 * Keeps an owned list of button labels and checked states that is read and changed by index.
 * Indexes out of range are tolerated: writes are ignored and reads give default values.
 */
#include "views/GSBStats.h"

GSBStats::~GSBStats()
{
    Clear();
}

// Any earlier entries are deleted first; the new ones have empty labels and are checked.
void GSBStats::Init(int n)
{
    Clear();
    for (int i = 0; i < n; i++)
        entries << new aGSB{QString(), true};
}

void GSBStats::Clear()
{
    qDeleteAll(entries);
    entries.clear();
}

void GSBStats::Add(QString label, bool checked)
{
    entries << new aGSB{label, checked};
}

void GSBStats::Set(int i, QString label, bool checked)
{
    if (i < 0 || i >= entries.size())
        return;
    entries[i]->label = label;
    entries[i]->checked = checked;
}

void GSBStats::SetStat(int i, bool checked)
{
    if (i >= 0 && i < entries.size())
        entries[i]->checked = checked;
}

QString GSBStats::Name(int i) const
{
    return (i >= 0 && i < entries.size()) ? entries[i]->label : QString();
}

// An unknown button counts as checked, like a fresh entry.
bool GSBStats::Stat(int i) const
{
    return (i >= 0 && i < entries.size()) ? entries[i]->checked : true;
}

QStringList GSBStats::Names() const
{
    QStringList l;
    for (const aGSB *e : entries)
        l << e->label;
    return l;
}

QList<bool> GSBStats::Stats() const
{
    QList<bool> l;
    for (const aGSB *e : entries)
        l << e->checked;
    return l;
}
