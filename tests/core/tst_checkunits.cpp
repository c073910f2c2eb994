// The busy-wait list of the sequences.
#include "core/CheckUnits.h"
#include "units/AUnit0.h"

#include <QtTest>

class TestCheckUnits : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before each test function and each data row and cleanup() after it, so
    // the rows share no files.
    void init();
    void cleanup();
    void busy_data();
    void busy();
    void addedTwiceKeepsFirstFlags();
    void clear();

private:
    QTemporaryDir *tmp = nullptr;
    QString oldCwd;
};

void TestCheckUnits::init()
{
    oldCwd = QDir::currentPath();
    tmp = new QTemporaryDir;
    QVERIFY(tmp->isValid());
    QDir::setCurrent(tmp->path());
}

void TestCheckUnits::cleanup()
{
    // Step out of the temporary directory before deleting it: the QTemporaryDir destructor removes
    // the directory, and some platforms refuse that while it is the current one.
    QDir::setCurrent(oldCwd);
    delete tmp;
}

void TestCheckUnits::busy_data()
{
    QTest::addColumn<bool>("check1");
    QTest::addColumn<bool>("check2");
    QTest::addColumn<bool>("busy1");
    QTest::addColumn<bool>("busy2");
    QTest::addColumn<bool>("busy");
    QTest::newRow("idle") << true << true << false << false << false;
    QTest::newRow("device busy") << true << true << true << false << true;
    QTest::newRow("waiting for answer") << true << true << false << true << true;
    // The device raises its second flag, but check2 is false for it, so the list stays idle. The
    // next row does the same for the first flag.
    QTest::newRow("busy-2 not watched") << true << false << false << true << false;
    QTest::newRow("busy not watched") << false << true << true << false << false;
    QTest::newRow("nothing watched") << false << false << true << true << false;
}

// The second unit of the list decides, behind an idle first one.
void TestCheckUnits::busy()
{
    QFETCH(bool, check1);
    QFETCH(bool, check2);
    QFETCH(bool, busy1);
    QFETCH(bool, busy2);
    QFETCH(bool, busy);
    AUnit0 idle, unit;
    CheckUnits list;
    QVERIFY(!list.isBusy());
    // Watched on both flags but idle, so a true result can only come from the search going on to
    // the second unit.
    list.addUnit(&idle, true, true);
    list.addUnit(&unit, check1, check2);
    unit.SetIsBusy(busy1);
    unit.SetIsBusy2(busy2);
    QCOMPARE(list.isBusy(), busy);
}

void TestCheckUnits::addedTwiceKeepsFirstFlags()
{
    AUnit0 unit;
    CheckUnits list;
    list.addUnit(&unit, false, false);
    list.addUnit(&unit, true, true);
    // The second call adds no entry and leaves false, false in place, so the list ignores both
    // flags raised below.
    QCOMPARE(list.count(), 1);
    unit.IsBusy = true;
    unit.IsBusy2 = true;
    QVERIFY(!list.isBusy());
}

void TestCheckUnits::clear()
{
    AUnit0 unit;
    unit.IsBusy = true;
    CheckUnits list;
    list.addUnit(&unit, false, false);
    list.clear();
    QCOMPARE(list.count(), 0);
    QVERIFY(!list.isBusy());
    // The same unit can come back with other flags. Had clear() left the old entry behind, the
    // first flags would still hold and the list would stay idle.
    list.addUnit(&unit, true, false);
    QCOMPARE(list.count(), 1);
    QVERIFY(list.isBusy());
}

QTEST_MAIN(TestCheckUnits)
#include "tst_checkunits.moc"
