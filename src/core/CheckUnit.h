#ifndef CHECKUNIT_H
#define CHECKUNIT_H

class AUnit0;

// One unit of a busy-wait list and which of its busy states count.
class CheckUnit
{
public:
    CheckUnit(AUnit0 *unit, bool checkBusy1, bool checkBusy2);

    bool isBusy() const;

    AUnit0 *unit;
    bool checkBusy1;
    bool checkBusy2;
};

#endif
