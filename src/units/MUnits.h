#ifndef MUNITS_H
#define MUNITS_H

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include "units/UnitFault.h"

class AUnit0;
class ASensor;

// The sensors one measurement reads together. Counting is started once on
// each group leader; every member is read by itself. Multi-step operations
// return true while another call (on a later tick, once no unit is busy)
// is needed.
class MUnits : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        ASensor *unit = nullptr;
        double dt = 0;
        bool done = false;
    };
    struct PEntry
    {
        ASensor *unit = nullptr;
        double dt = 0;
    };

    explicit MUnits(QObject *parent = nullptr);
    ~MUnits() override;

    void clearUnits();
    void addUnit(ASensor *unit);
    int count() const { return int(Members.size()); }
    ASensor *at(int i) const { return Members.at(i)->unit; }
    int parentCount() const { return int(Parents.size()); }
    ASensor *parentAt(int i) const { return Parents.at(i)->unit; }

    void setDwellTimes(double dt);
    void setDwellTime(QString &leaderMsg, QString &memberMsg);
    bool init();
    void clearStage();
    bool isBusy() const;
    bool isBusy2() const;
    bool getValue0(int measId);
    bool checkMeasId(int measId) const;
    bool getValue01();
    void getValue02();
    bool getValue();
    bool close();
    // Element i of both vectors belongs to the i-th member; the vectors are
    // grown to the number of members when shorter.
    void readValues(QVector<double> &values, QVector<double> &cps, bool correctDark);
    void clearRangeOutFlags();
    bool isRangeOut() const;
    int maxActionOnRangeOut() const;
    QString rangeOutMsg() const;
    void clearDoneF();
    bool QStart();
    bool QRead();
    bool QEnd();
    void setDataFileName(QString name);
    void sendFileNames();

    // The first failure noted by a member or leader; none when all is well.
    UnitFault fault() const;
    void clearFaults();
    // The first member or leader still waiting, as a failure of no
    // answer after `seconds`; none when nothing waits. With answersOnly
    // only a unit waiting for an answer counts, not one that counts.
    UnitFault waiting(double seconds, bool answersOnly = false) const;
    // Every member and leader that waits, named ("I1 [S001]").
    QStringList busyNames() const;
    // Ends every wait of the set by hand: busy marks off, steps back to 0.
    void releaseBusy();
    // The same for the set and the other units (null ones skipped), their
    // failures cleared too; the names of those that were waiting, the
    // other units first.
    QStringList releaseAll(const QList<AUnit0 *> &others);

    // True when the device's time is the asked one but for rounding.
    static bool sameTime(double a, double b);

    bool OneByOne = false;

private:
    static bool isPAM2(const ASensor *u);
    static bool setUpByLeader(const ASensor *u);

    QList<Entry *> Members;
    QList<PEntry *> Parents;
};

#endif
