// The measurement-time correction table and its file.
#include "sequences/MeasTimeC.h"

#include <QTemporaryDir>
#include <QtTest>

// Checks the extra time that mtc() gives for a step and a list of ids, after loadSetup() has read
// table.mtc. The lookup rows get a new MeasTimeC each, while the other two tests load repeatedly
// into one object. Expected values and row counts mirror table.mtc, so change them together.
class TestMeasTimeC : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void loadingTwiceAddsRows();
    void missingFileKeepsTheTables();
};

void TestMeasTimeC::lookup_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<double>("extra");
    QTest::newRow("overlap: the first row wins") << 0.0007 << QStringList{} << 0.5;
    QTest::newRow("lower bound belongs to the row") << 0.0 << QStringList{} << 0.5;
    // Ranges are half-open: 0.001 ends the 0.5 row and already gets 1.0.
    QTest::newRow("upper bound to the next") << 0.001 << QStringList{} << 1.0;
    QTest::newRow("outside every row") << 0.5 << QStringList{} << 0.0;
    QTest::newRow("a row with missing fields") << 0.01 << QStringList{} << 0.0;
    // Specials don't add up: 0.2 and 0.7 give 0.5 + 0.7, not 1.4.
    QTest::newRow("largest special") << 0.0007 << QStringList{"S006", "S007"} << 0.5 + 0.7;
    QTest::newRow("one special") << 0.0007 << QStringList{"S006"} << 0.5 + 0.2;
    QTest::newRow("name differs in case") << 0.002 << QStringList{"s006"} << 1.0 + 9.0;
    QTest::newRow("negative special has no effect") << 0.002 << QStringList{"S008"} << 1.0;
    QTest::newRow("no special table") << 0.002 << QStringList{"S999"} << 1.0;
}

void TestMeasTimeC::lookup()
{
    QFETCH(double, step);
    QFETCH(QStringList, ids);
    QFETCH(double, extra);
    MeasTimeC m;
    m.loadSetup(VELMAR_TEST_DIR "/mtc/table.mtc");
    // QCOMPARE compares doubles with a relative tolerance, so rounding in the sums doesn't matter.
    QCOMPARE(m.mtc(step, ids), extra);
}

void TestMeasTimeC::loadingTwiceAddsRows()
{
    MeasTimeC m;
    m.loadSetup(VELMAR_TEST_DIR "/mtc/table.mtc");
    QCOMPARE(m.basic.ranges.size(), 3);
    QCOMPARE(m.specials.size(), 4);
    m.loadSetup(VELMAR_TEST_DIR "/mtc/table.mtc");
    QCOMPARE(m.basic.ranges.size(), 6);
    QCOMPARE(m.specials[0].ranges.size(), 2);
    // Doubled rows don't double the time: still 0.5 + 0.7.
    QCOMPARE(m.mtc(0.0007, {"S007"}), 1.2);
}

void TestMeasTimeC::missingFileKeepsTheTables()
{
    QTemporaryDir dir;
    MeasTimeC m;
    m.loadSetup(VELMAR_TEST_DIR "/mtc/table.mtc");
    // The directory is new and empty, so this path can't exist.
    m.loadSetup(dir.filePath("none.mtc"));
    m.loadSetup(QString());
    QCOMPARE(m.basic.ranges.size(), 3);
    QCOMPARE(m.mtc(0.0007, {}), 0.5);
}

QTEST_GUILESS_MAIN(TestMeasTimeC)
#include "tst_meastimec.moc"
