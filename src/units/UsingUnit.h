#ifndef USINGUNIT_H
#define USINGUNIT_H

#include <QObject>
#include <QString>

class AUnit0;

// One entry of the unit lock table: a unit held under an owner name.
class UsingUnit : public QObject
{
    Q_OBJECT

public:
    UsingUnit(const QString &owner, AUnit0 *unit);

    QString owner;
    AUnit0 *unit;
};

#endif
