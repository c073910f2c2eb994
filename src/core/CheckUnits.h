#ifndef CHECKUNITS_H
#define CHECKUNITS_H

#include <QList>
#include <QObject>

class AUnit0;
class CheckUnit;

// Units whose busy state a timer-driven sequence waits for, in the order
// they were added. The list owns its entries, not the units.
class CheckUnits : public QObject
{
    Q_OBJECT

public:
    CheckUnits();
    ~CheckUnits() override;

    void addUnit(AUnit0 *unit, bool checkBusy1, bool checkBusy2);
    void clear();
    bool isBusy() const;
    int count() const { return units.size(); }

private:
    QList<CheckUnit *> units;
};

#endif
