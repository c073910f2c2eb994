// The names of the files of an XAFS run: repetitions, the count-up, the
// info files and the text of names in events.
#include "datafiles/DataFileNames.h"
#include "datafiles/DataTypeTables.h"

#include <QDir>
#include <QtTest>

// The naming functions are static and work on text alone, so apart from tables() the slots need no
// set-up and no data files on disk.
class TestDataFileNames : public QObject
{
    Q_OBJECT

private slots:
    void repetitions_data();
    void repetitions();
    void countUp_data();
    void countUp();
    void baseAndInfoNames();
    void tables();
};

void TestDataFileNames::repetitions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rpt");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("name");
    // With a count of 1 the mode is not applied and the name stays plain.
    QTest::newRow("single run, any mode") << 2 << 0 << 1 << "" << "/d/Cu.dat";
    QTest::newRow(".dat/num first") << 0 << 0 << 3 << "" << "/d/Cu.dat";
    // In mode 0 the first run keeps .dat and later ones get their number as extension. Three
    // digits are the least width, not a limit: run 1000 gives .1000.
    QTest::newRow(".dat/num second") << 0 << 1 << 3 << "" << "/d/Cu.001";
    QTest::newRow(".dat/num 1000th") << 0 << 1000 << 1001 << "" << "/d/Cu.1000";
    QTest::newRow("-num.dat") << 1 << 0 << 3 << "" << "/d/Cu-000.dat";
    QTest::newRow("-num.dat third") << 1 << 2 << 3 << "" << "/d/Cu-002.dat";
    // The time text is passed in and used as given; the repetition number does not appear in the
    // name.
    QTest::newRow("-time.dat") << 2 << 1 << 3 << "" << "/d/Cu-261231-140500_000.dat";
    // The sample part comes before the repetition number, and here even run 1 of mode 1 keeps
    // .dat.
    QTest::newRow("sample of a series") << 1 << 1 << 2 << "_004" << "/d/Cu_004-001.dat";
    // A mode outside the known ones is treated like mode 0.
    QTest::newRow("unknown mode") << 7 << 1 << 2 << "" << "/d/Cu.001";
}

void TestDataFileNames::repetitions()
{
    QFETCH(int, mode);
    QFETCH(int, rpt);
    QFETCH(int, count);
    QFETCH(QString, sample);
    QFETCH(QString, name);
    QCOMPARE(DataFileNames::repetitionName("/d/Cu", sample, mode, rpt, count,
                                           "261231-140500_000", ""),
             name);
}

void TestDataFileNames::countUp_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("next");
    QTest::newRow("keeps the width") << "No" << "Cu_No0012.dat" << "Cu_No0013.dat";
    QTest::newRow("grows") << "No" << "Cu_No99.dat" << "Cu_No100.dat";
    // Missing digits count as 0 with no width to keep, so the next name gets a plain 1.
    QTest::newRow("no digits") << "No" << "Cu_No.dat" << "Cu_No1.dat";
    QTest::newRow("no marker") << "No" << "Cu_12.dat" << "Cu_12.dat";
    QTest::newRow("longer marker") << "Run_" << "Fe/Run_0041.dat" << "Fe/Run_0042.dat";
    // The marker is searched for in the file name only; otherwise a directory such as No5 would be
    // renumbered and the file would land elsewhere.
    QTest::newRow("marker only in a directory") << "No" << "/data/No5/Cu_1.dat" << "/data/No5/Cu_1.dat";
    QTest::newRow("directory and file") << "No" << "/data/No5/Cu_No7.dat" << "/data/No5/Cu_No8.dat";
    // A number too large for 32 bits is taken as 0, so the count starts again at 1, padded to the
    // old width.
    QTest::newRow("beyond 32 bits") << "No" << "x_No99999999999.dat" << "x_No00000000001.dat";
}

void TestDataFileNames::countUp()
{
    QFETCH(QString, marker);
    QFETCH(QString, name);
    QFETCH(QString, next);
    QCOMPARE(DataFileNames::incrementSerial(name, marker), next);
}

void TestDataFileNames::baseAndInfoNames()
{
    QCOMPARE(DataFileNames::baseName("/d/x.txt"), QString("/d/x"));
    QCOMPARE(DataFileNames::baseName(""), QString());
    // A relative name is resolved against the working directory at the time of the call.
    QCOMPARE(DataFileNames::baseName("rel/Cu.dat"), QDir::current().absoluteFilePath("rel/Cu"));
    // Every file of a series its own info file.
    QCOMPARE(DataFileNames::xafsInfoName("/d/Cu.dat"), QString("/d/Cu.info"));
    // Only .dat gives way to .info. Another extension is kept, or Cu.dat and Cu.001 would share
    // Cu.info.
    QCOMPARE(DataFileNames::xafsInfoName("/d/Cu.001"), QString("/d/Cu.001.info"));
    QCOMPARE(DataFileNames::xafsInfoName("/d/Cu_003-001.dat"), QString("/d/Cu_003-001.info"));
    // Line breaks are removed without putting a blank in their place, so the neighbouring words
    // join.
    QCOMPARE(DataFileNames::oneLine("a\r\nb\nc"), QString("abc"));
}

void TestDataFileNames::tables()
{
    // Fills the global tables, so it must run before they are read below.
    SetupDataTypeTables();
    QCOMPARE(DataFileHeads.size(), 13);
    QCOMPARE(DataFileHeads[0].size(), 18);
    QCOMPARE(DataFileHeads[5].size(), 33);
    QCOMPARE(DataFileHeads[9], QString("# Velmar MCA "));
    QCOMPARE(DataKindLabels[1], QString("Scaned"));
    QCOMPARE(ViewTypeCounts.size(), 13);
    // The header's line 1 begins with a blank before the head line.
    QVERIFY(IsXafs9809Head(" " + DataFileHeads[0] + "  BL9Q4"));
    // The leading blank is optional, and text after the head does not prevent a match.
    QVERIFY(IsXafs9809Head(DataFileHeads[0]));
    QVERIFY(!IsXafs9809Head("# Velmar Scan Data"));
}

QTEST_GUILESS_MAIN(TestDataFileNames)
#include "tst_datafilenames.moc"
