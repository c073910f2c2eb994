#ifndef AUNITRECORDS_H
#define AUNITRECORDS_H

#include "units/UnitFault.h"

#include <QList>
#include <QObject>

class AUnitRecord;

// The record units of the definition file, in the order of their lines.
// The list owns them.
class AUnitRecords : public QObject
{
    Q_OBJECT

public:
    explicit AUnitRecords(QObject *parent = nullptr);
    ~AUnitRecords() override;

    void addRecord(AUnitRecord *r);
    QList<AUnitRecord *> records() const { return list; }
    int count() const { return int(list.size()); }
    AUnitRecord *at(int i) const { return list.at(i); }

    // Asks every record; true when any of them waits for its answer.
    bool askAll();
    // True while a record asked by the last askAll still waits.
    bool isAsking();
    // The first fault of the last askAll's waits: an "Er:" answer or a lost
    // node or server.
    UnitFault fault() const;
    // Ends every wait and forgets the faults (a stopped measurement).
    void clearAll();

private:
    bool asking = false;
    QList<AUnitRecord *> list;
};

#endif
