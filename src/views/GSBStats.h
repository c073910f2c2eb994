#ifndef GSBSTATS_H
#define GSBSTATS_H

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Label and checked state of one graph-select button.
struct aGSB
{
    QString label;
    bool checked = true;
};

// The graph-select buttons as they were set for one view.
class GSBStats : public QObject
{
    Q_OBJECT

public:
    GSBStats() = default;
    ~GSBStats() override;

    void Init(int n);
    void Clear();
    void Add(QString label, bool checked);
    void Set(int i, QString label, bool checked);
    void SetStat(int i, bool checked);
    int Count() const { return entries.size(); }
    QString Name(int i) const;
    bool Stat(int i) const;
    QStringList Names() const;
    QList<bool> Stats() const;

    QList<aGSB *> entries;
};

#endif
