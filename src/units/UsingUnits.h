#ifndef USINGUNITS_H
#define USINGUNITS_H

#include <QList>
#include <QObject>
#include <QString>

class AUnit0;
class UsingUnit;

// The one lock table of units: each process enters the units it uses under
// its owner name and releases them when it ends or is stopped.
class UsingUnits : public QObject
{
    Q_OBJECT

public:
    explicit UsingUnits(QObject *parent = nullptr);
    ~UsingUnits() override;

    // False, changing nothing, when the unit is already held by anyone.
    bool addAnUnit(QString owner, AUnit0 *unit);
    void removeUnits(QString owner);
    bool removeAnUnit(QString owner, AUnit0 *unit);
    // The holder of the unit, else the holder of a companion of its
    // counter group, else "".
    QString ownerOf(AUnit0 *unit) const;
    bool isOwner(QString owner) const;

private:
    QList<UsingUnit *> units;
};

#endif
