// The unit lock table.
#include "units/AUnit0.h"
#include "units/UsingUnits.h"

#include <QtTest>

// The lock marks are kept in the units as InUse and User as well as in the table. A new UsingUnits
// per test is therefore not enough, and init() must clear the units too.
class TestUsingUnits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void heldUnitRefusesAnyOwner_data();
    void heldUnitRefusesAnyOwner();
    void groupCompanionsAreReported();
    void release();
    void releaseOneUnit();

private:
    // Shared by the tests, and Qt Test calls init() before each test function and each data row,
    // so no lock carries over.
    AUnit0 s0, s1, s2, lost, m0;
};

// S000 leads S001 and S002; "lost" names a leader that was never found.
void TestUsingUnits::init()
{
    for (AUnit0 *u : {&s0, &s1, &s2, &lost, &m0}) {
        u->InUse = false;
        u->User = "";
        u->HasParent = false;
        u->ParentUnit = nullptr;
    }
    // S000 is its own leader, so leader and members are found through the same ParentUnit.
    for (AUnit0 *u : {&s0, &s1, &s2}) {
        u->HasParent = true;
        u->ParentUnit = &s0;
    }
    lost.HasParent = true;
}

void TestUsingUnits::heldUnitRefusesAnyOwner_data()
{
    QTest::addColumn<QString>("second");
    QTest::newRow("same owner") << "Scan";
    QTest::newRow("another owner") << "Monitor";
    QTest::newRow("owner differing in case") << "scan";
}

void TestUsingUnits::heldUnitRefusesAnyOwner()
{
    QFETCH(QString, second);
    UsingUnits t;
    QVERIFY(t.addAnUnit("Scan", &m0));
    QVERIFY(m0.InUse);
    QCOMPARE(m0.User, QString("Scan"));
    QVERIFY(!t.addAnUnit(second, &m0));
    QCOMPARE(m0.User, QString("Scan"));
    QCOMPARE(t.ownerOf(&m0), QString("Scan"));
    QVERIFY(t.isOwner("Scan"));
    // Only the row "Scan" expects true here; "scan" is a different owner.
    QCOMPARE(t.isOwner(second), second == "Scan");
    QVERIFY(!t.addAnUnit("Scan", nullptr));
}

void TestUsingUnits::groupCompanionsAreReported()
{
    UsingUnits t;
    QCOMPARE(t.ownerOf(&s2), QString());
    QVERIFY(t.addAnUnit("Scan", &s1));
    QCOMPARE(t.ownerOf(&s2), QString("Scan"));
    QCOMPARE(t.ownerOf(&s0), QString("Scan"));
    QCOMPARE(t.ownerOf(&m0), QString());
    // Entering checks only the unit itself.
    QVERIFY(t.addAnUnit("Monitor", &s2));
    // A unit's own holder goes before a companion's: S001 is still held by "Scan", yet S002 now
    // reports "Monitor".
    QCOMPARE(t.ownerOf(&s2), QString("Monitor"));
    QVERIFY(!s0.InUse);

    // Units without a found leader have no companions.
    AUnit0 lost2;
    // Both units have HasParent set and a null ParentUnit. Two null leaders must not count as the
    // same group, or lost would report "2D Scan".
    lost2.HasParent = true;
    QVERIFY(t.addAnUnit("2D Scan", &lost2));
    QCOMPARE(t.ownerOf(&lost), QString());
}

void TestUsingUnits::release()
{
    UsingUnits t;
    QVERIFY(t.addAnUnit("XAFS Measurement", &s0));
    QVERIFY(t.addAnUnit("Motor Motion", &m0));
    // Entered after m0, so the release below has to pick out two entries with another owner's
    // between them.
    QVERIFY(t.addAnUnit("XAFS Measurement", &s1));
    t.removeUnits("Scan"); // holds nothing
    QVERIFY(s0.InUse && s1.InUse && m0.InUse);

    t.removeUnits("XAFS Measurement");
    QVERIFY(!t.isOwner("XAFS Measurement"));
    // If either entry stayed in the table, ownerOf() would still report it for the other unit as a
    // companion.
    for (AUnit0 *u : {&s0, &s1}) {
        QVERIFY(!u->InUse);
        QCOMPARE(u->User, QString());
        QCOMPARE(t.ownerOf(u), QString());
    }
    QCOMPARE(t.ownerOf(&m0), QString("Motor Motion"));
    QVERIFY(t.addAnUnit("Scan", &s0));
}

void TestUsingUnits::releaseOneUnit()
{
    UsingUnits t;
    QVERIFY(t.addAnUnit("Record I0", &s0));
    QVERIFY(t.addAnUnit("Record I0", &m0));
    // Owner and unit must both match; a wrong owner leaves the lock as it was.
    QVERIFY(!t.removeAnUnit("Motor Motion", &s0));
    QVERIFY(s0.InUse);
    QVERIFY(t.removeAnUnit("Record I0", &s0));
    QVERIFY(!s0.InUse);
    QCOMPARE(s0.User, QString());
    // A second release finds no entry and returns false, while the owner keeps m0.
    QVERIFY(!t.removeAnUnit("Record I0", &s0));
    QVERIFY(t.isOwner("Record I0"));
    QVERIFY(m0.InUse);
}

QTEST_GUILESS_MAIN(TestUsingUnits)
#include "tst_usingunits.moc"
