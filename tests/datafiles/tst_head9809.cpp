// The 9809 header reader on headers as the program's writer makes them:
// angle and energy axes, a transmission and an SSD detector section, an
// offset filling its whole column; headers cut short and read twice.
#include "datafiles/DataTypeTables.h"
#include "datafiles/Head9809.h"
#include "datafiles/Xafs9809.h"

#include <QtTest>

namespace {
// Two adjoining blocks share a limit: start[1] ends the first and begins the second, so two blocks
// need three start values. Energy rises (8900, 8950, 9000) and angle falls (13.5, 13.0, 12.5),
// which exercises both directions. writerHeaders() compares against these literals, so a value
// changed here must be changed there too.
Xafs9809::Header header(bool angle)
{
    Xafs9809::Header h;
    h.headLine = "  9809     KivraSR";
    h.beamline = "BL9Q4";
    h.fileName = "Cu001.dat";
    h.comment = "a comment line";
    h.start = QDateTime(QDate(2026, 12, 31), QTime(23, 58));
    h.ringCurrent = 301.5;
    h.crystalName = "Si(111)";
    h.crystalD = 3.13553;
    h.initialAngle = 12.83501;
    h.measType = 2;
    h.modeName = "Transmission";
    h.repetition = 3;
    h.points = 15;
    XafsBlockSet &b = h.blocks;
    b.unit = angle ? 3 : 0;
    b.blocks = 2;
    b.start[0] = angle ? 13.5 : 8900;
    b.start[1] = angle ? 13.0 : 8950;
    b.start[2] = angle ? 12.5 : 9000;
    b.step[0] = b.step[1] = angle ? 0.1 : 10;
    b.dwell[0] = 1;
    b.dwell[1] = 2;
    b.points[0] = 5;
    b.points[1] = 10;
    h.columns = 2;
    h.modes = {1, 2};
    // The second offset fills its column of 10.
    h.darks = {100.5, 123456.789};
    return h;
}

// The closing newline ends the last header line, so that two texts can be joined and the second
// header still begins on a line of its own, as twoHeadersAppend() needs.
QString text(const QStringList &lines)
{
    return lines.join("\n") + "\n";
}
} // namespace

class TestHead9809 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, so the tables are set up before a header is
    // written or read.
    void initTestCase() { SetupDataTypeTables(); }
    void writerHeaders_data();
    void writerHeaders();
    void ssdSection();
    void cutShort();
    void twoHeadersAppend();
};

void TestHead9809::writerHeaders_data()
{
    QTest::addColumn<bool>("angle");
    QTest::newRow("angle axis") << true;
    QTest::newRow("energy axis") << false;
}

// A round trip: the writer's lines go through a string into the reader, and the fields come back
// as text in the writer's number format, for example 13.5 as "13.50000".
void TestHead9809::writerHeaders()
{
    QFETCH(bool, angle);
    QString t = text(Xafs9809::headerLines(header(angle)));
    // The writer leaves marks for the end time and the end ring current, which are known when a
    // run is over. They are filled in here before the stream starts reading the string.
    t.replace("%001%", "26.12.31 23:59").replace("%002%", " 300.9");
    QTextStream in(&t);
    Head9809 h;
    QVERIFY(h.readHead(in));
    QCOMPARE(h.Id, QString("9809"));
    QCOMPARE(h.HeadWords, QStringList({"KivraSR", "BL9Q4"}));
    QCOMPARE(h.FileName, QString("Cu001.dat"));
    QCOMPARE(h.StartTime, QString("26.12.31 23:58"));
    QCOMPARE(h.EndTime, QString("26.12.31 23:59"));
    QCOMPARE(h.Comment, QString("a comment line"));
    QCOMPARE(h.RingEnergy, QString("1.2"));
    QCOMPARE(h.StartRingCurrent, QString("301.5"));
    QCOMPARE(h.EndRingCurrent, QString("300.9"));
    QCOMPARE(h.Crystal, QString("Si(111)"));
    QCOMPARE(h.DSpacing, QString("3.13553"));
    QCOMPARE(h.InitialAngle, QString("12.83501"));
    QCOMPARE(h.BLName, QString("BL9Q4"));
    QCOMPARE(h.ModeName, QString("Transmission"));
    QCOMPARE(h.ModeCode, QString("2"));
    QCOMPARE(h.Repetition, QString("3"));
    QCOMPARE(h.Points, QString("15"));
    QCOMPARE(h.ParamFile, QString("DUMMYNAME.prm"));
    QCOMPARE(h.Axis, QString(angle ? "1" : "2"));
    QCOMPARE(h.isAngleAxis, angle);
    QCOMPARE(h.Blocks, QString("2"));
    QCOMPARE(h.BlockNo, QStringList({"1", "2"}));
    if (angle) {
        QCOMPARE(h.BlockInit, QStringList({"13.50000", "13.00000"}));
        QCOMPARE(h.BlockFinal, QStringList({"13.00000", "12.50000"}));
        QCOMPARE(h.BlockStep, QStringList({"-0.100000", "-0.100000"}));
    } else {
        QCOMPARE(h.BlockInit, QStringList({"8900.00", "8950.00"}));
        QCOMPARE(h.BlockFinal, QStringList({"8950.00", "9000.00"}));
        // The second energy step is (9000 - 8950) / 10 points = 5, not the 10 set in header(). The
        // angle steps above keep the size set there, 0.1, with a minus sign for the falling axis.
        QCOMPARE(h.BlockStep, QStringList({"10.00", "5.00"}));
    }
    QCOMPARE(h.BlockTime, QStringList({"1.00", "2.00"}));
    QCOMPARE(h.BlockNum, QStringList({"5", "10"}));
    QCOMPARE(h.Device, QString("ORTEC"));
    QCOMPARE(h.DeviceCode, QString("0"));
    QCOMPARE(h.NDCH, QString("3"));
    QCOMPARE(h.Modes, QStringList({"1", "2"}));
    // 123456.789 is ten characters long, so no blank parts it from 100.500 before it; splitting at
    // blanks would give one word instead of two offsets.
    QCOMPARE(h.Offsets, QStringList({"100.500", "123456.789"}));
}

// The SSD section's columns: counts (3), I0, input counts (103), their end.
void TestHead9809::ssdSection()
{
    Xafs9809::Header hd = header(false);
    hd.ssdSection = true;
    hd.measType = 3;
    Xafs9809::SSDColumns u;
    u.chs = 2;
    u.darkCountsInROI = {0.5, 1.0};
    u.darkICRs = {2.0, 3.0};
    hd.ssds = {u};
    hd.i0Dark = 100;
    QString t = text(Xafs9809::headerLines(hd));
    QTextStream in(&t);
    Head9809 h;
    QVERIFY(h.readHead(in));
    QCOMPARE(h.Device, QString("CAMAC"));
    QCOMPARE(h.DeviceCode, QString("1"));
    QCOMPARE(h.NDCH, QString("3"));
    QCOMPARE(h.Modes, QStringList({"3", "3", "1", "103", "103", "101"}));
    // Offsets stand in the order of the modes: 0.5 and 1 for the counts, 100 for I0, 2 and 3 for
    // the input counts, 0 for the end. The darks set by header() do not appear.
    QCOMPARE(h.Offsets, QStringList({"0.500", "1.000", "100.000", "2.000", "3.000", "0.000"}));
}

// A refused header can still leave fields filled, so the return value must be checked before they
// are used.
void TestHead9809::cutShort()
{
    const QStringList lines = Xafs9809::headerLines(header(false));
    // Ends inside the block rows: the first row is kept.
    QString t = text(lines.mid(0, 10));
    QTextStream in(&t);
    Head9809 h;
    QVERIFY(!h.readHead(in));
    QCOMPARE(h.BlockNo, QStringList({"1"}));
    // Not a 9809 file.
    QString other = "# Velmar Scan Data\n" + text(lines.mid(1));
    QTextStream in2(&other);
    Head9809 h2;
    QVERIFY(!h2.readHead(in2));
    QCOMPARE(h2.Id, QString("#"));
    // The lines after the first are those of a good header, so an empty file name shows that the
    // reader stopped at the identifier.
    QVERIFY(h2.FileName.isEmpty());
}

// The second read goes on where the first stopped, so readHead() must take exactly the lines of
// one header. Lists grow with each read (two modes and two more make four), while the axis flag is
// overwritten: false after the energy header, true after the angle one. A reader meant for one
// header must therefore start fresh.
void TestHead9809::twoHeadersAppend()
{
    QString t = text(Xafs9809::headerLines(header(false))) + text(Xafs9809::headerLines(header(true)));
    QTextStream in(&t);
    Head9809 h;
    QVERIFY(h.readHead(in));
    QVERIFY(h.readHead(in));
    QCOMPARE(h.BlockNo, QStringList({"1", "2", "1", "2"}));
    QCOMPARE(h.Modes.size(), 4);
    QVERIFY(h.isAngleAxis);
}

QTEST_GUILESS_MAIN(TestHead9809)
#include "tst_head9809.moc"
