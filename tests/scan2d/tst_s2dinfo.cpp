// The 2D-scan description and its map file: head and key lines, the body
// and the running scan's lines, the parser's round trips and edge cases
// (huge lines, a stream without an end), and a bidirectional map file read
// back in place.
#include "core/SmallTextFile.h"
#include "datafiles/DataTypeTables.h"
#include "scan2d/S2DInfo.h"
#include "scan2d/S2DView.h"
#include "sfluo/AUnitSFluo.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

#include <memory>

namespace {

// Units of the definition lists the parser resolves ids in.
struct Units
{
    // The tests pick these by index: motors[0] to motors[2] are M001 to M003, sensors[0] is the
    // plain I0 and sensors[1] the SSD, the one AUnitSFluo in the list.
    Units()
    {
        const char *ids[] = {"M001", "M002", "M003"};
        const char *names[] = {"Stage X", "Stage Z", "Stage Y"};
        for (int i = 0; i < 3; i++) {
            auto *m = new AMotor;
            m->Uid = ids[i];
            m->Name = names[i];
            motors << m;
        }
        auto *i0 = new ASensor;
        i0->Uid = "S000";
        i0->Name = "I0";
        auto *ssd = new AUnitSFluo;
        ssd->Uid = "S021";
        ssd->Name = "SSD";
        sensors << i0 << ssd;
    }
    // The lists own their units, while an S2DInfo only points at them, so each test declares Units
    // before the descriptions that use it.
    ~Units()
    {
        qDeleteAll(motors);
        qDeleteAll(sensors);
    }
    QVector<AMotor *> motors;
    QVector<ASensor *> sensors;
};

// Gives only what writeHead writes. A QTextStream on a QString appends at once, so t is complete
// without a flush.
QString written(const S2DInfo &d)
{
    QString t;
    QTextStream out(&t);
    d.writeHead(out);
    return t;
}

} // namespace

// Each test builds its own Units and S2DInfo, so the slots share nothing but the tables set up in
// initTestCase.
class TestS2DInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetupDataTypeTables(); }
    void keyLinesOfAStepScan();
    void roundTrips_data();
    void roundTrips();
    void parserEdges_data();
    void parserEdges();
    void endlessStream();
    void bodyAndRunningLines();
    void bidirectionalMapReadInPlace();
};

void TestS2DInfo::keyLinesOfAStepScan()
{
    Units u;
    S2DInfo d;
    d.sensor = u.sensors[0];
    // The empty third slot comes out as "None" in the Units line and still counts in "Motors : 3".
    d.motors = {u.motors[0], u.motors[1], nullptr};
    d.start = {-1.5, 0, 0};
    d.end = {1.5, 2, 0};
    d.step = {1, 0.5, 0};
    d.points = {3, 4, 0};
    d.dwell = 0.25;
    // The whole text is compared, so the padding counts too: each axis number is right-aligned in
    // eleven columns.
    QCOMPARE(written(d), QString("# Used Sensor : S000 \"I0\"\n"
                                 "# Scan Mode : Step Scan\n"
                                 "# Scan dir : Single\n"
                                 "# Axis 0    :        -1.5        1.5          1          3 : Stage X\n"
                                 "# Axis 1    :           0          2        0.5          4 : Stage Z\n"
                                 "# Dwell Time : 0.25\n"
                                 "# Motors : 3\n"
                                 "# Use 3rd Ax : No\n"
                                 "# Meas. Fluo. : No\n"
                                 "# Units : M001 M002 None\n"
                                 "# Using Flags : T T F\n"
                                 "#\n"
                                 "\n"));
    QString head;
    QTextStream out(&head);
    d.energy = 9000;
    // The sensor passed here was never given a value; the ring current line then shows 0.
    d.writeHead0(out, u.sensors[0]);
    const QStringList lines = head.split('\n');
    QCOMPARE(lines[0], QString("# 1306 Kivra SR 2D Scan"));
    // The time is the moment of writing, so only its shape can be checked: two-digit fields and
    // three digits of milliseconds.
    QVERIFY(QRegularExpression("^# Date      : \\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$")
                .match(lines[1])
                .hasMatch());
    QCOMPARE(lines[2], QString("# Ring Cur. : 0[mA]"));
    QCOMPARE(lines[3], QString("# Energy    : 9000 [eV]"));
}

void TestS2DInfo::roundTrips_data()
{
    // Modes are 0 for step, 1 for quasi-continuous and 2 for real continuous, the numbers load
    // gives for the three Scan Mode texts.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("bothDir");
    QTest::addColumn<bool>("third");
    QTest::addColumn<bool>("i0");
    QTest::addColumn<bool>("fluo");
    QTest::newRow("step, two axes") << 0 << false << false << false << false;
    QTest::newRow("step, third axis, I0") << 0 << false << true << true << false;
    QTest::newRow("quasi-continuous, both directions, SSD") << 1 << true << false << false << true;
    QTest::newRow("real continuous, third axis, SSD and I0") << 2 << true << true << true << true;
}

// What is written is read back: mode, direction, axes, flags, units by
// id, dwell, sensors.
void TestS2DInfo::roundTrips()
{
    QFETCH(int, mode);
    QFETCH(bool, bothDir);
    QFETCH(bool, third);
    QFETCH(bool, i0);
    QFETCH(bool, fluo);
    Units u;
    S2DInfo d;
    d.scanMode = mode;
    d.bothDir = bothDir;
    d.use3rdAx = third;
    d.used = {true, true, third};
    d.useI0 = i0;
    // Without I0 the pointer stays null, which is also what the description read back must hold.
    d.i0Sensor = i0 ? u.sensors[0] : nullptr;
    d.measFluo = fluo;
    d.sensor = fluo ? u.sensors[1] : u.sensors[0];
    d.motors = {u.motors[0], u.motors[1], third ? u.motors[2] : nullptr};
    d.start = {-1.5, 2, 0.25};
    d.end = {1.5, 4, 1.25};
    d.step = {1, 0.5, 0.5};
    // The third axis gets numbers in every row, even where it is off; the check for 0 points
    // further down shows that they do not come through the file then.
    d.points = {3, 4, 2};
    d.dwell = 1.5e-3;
    QString text;
    QTextStream out(&text);
    // load has to pass over these general lines, the date with its several colons among them,
    // before it meets the block.
    d.writeHead0(out, nullptr);
    d.writeHead(out);
    // One point line after the block, to see where load leaves the stream.
    out << S2DInfo::w10(0.0) << S2DInfo::w10(2.0) << S2DInfo::w10(5.0) << "\n";

    S2DInfo r;
    QTextStream in(&text);
    r.load(in, u.motors, u.sensors);
    QVERIFY(r.valid);
    QCOMPARE(r.scanMode, mode);
    QCOMPARE(r.bothDir, bothDir);
    QCOMPARE(r.use3rdAx, third);
    QCOMPARE(r.measFluo, fluo);
    QCOMPARE(r.useI0, i0);
    QCOMPARE(r.i0Sensor, d.i0Sensor);
    // Sensors and motors are compared as pointers: load must find the very objects of the lists by
    // their ids.
    QCOMPARE(r.sensor, d.sensor);
    QCOMPARE(r.used, d.used);
    QCOMPARE(r.motors, d.motors);
    QCOMPARE(r.dwell, d.dwell);
    for (int i = 0; i < (third ? 3 : 2); i++) {
        QCOMPARE(r.start[i], d.start[i]);
        QCOMPARE(r.end[i], d.end[i]);
        QCOMPARE(r.step[i], d.step[i]);
        QCOMPARE(r.points[i], d.points[i]);
    }
    if (!third)
        QCOMPARE(r.points[2], 0);
    // The empty line after "#" ended the block; the point line is next.
    QCOMPARE(in.readLine().simplified(), QString("0 2 5"));
}

void TestS2DInfo::parserEdges_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected"); // a summary of the description read
    // What the summary shows when load took nothing in: no sensor is "-", and each of the three
    // empty motor slots adds one "-" to units.
    const QString fresh = "valid:0 mode:0 sensor:- axis0:0/0 motors:3 used:TTF units:---";
    QTest::newRow("no block") << QStringList{"0 1 2"} << fresh;
    // The sensor is filled in from the list, yet these two lines alone do not make the description
    // valid.
    QTest::newRow("unknown sensor, fluorescence: the first MCA sensor")
        << QStringList{"# Used Sensor : S999 \"x\"", "# Meas. Fluo. : Yes"}
        << "valid:0 mode:0 sensor:S021 axis0:0/0 motors:3 used:TTF units:---";
    // A Scan Mode line is enough for valid, even when its text leaves the mode at the 0 it started
    // with.
    QTest::newRow("mode in other letters: valid, mode kept")
        << QStringList{"# Scan Mode : step scan"} << "valid:1 mode:0 sensor:- axis0:0/0 motors:3 used:TTF units:---";
    // Index 7 has no slot to go to. In the summary "1/4" is the start and the number of points of
    // axis 0.
    QTest::newRow("axis index past three is ignored")
        << QStringList{"# Axis 7    : 1 2 3 4 : far", "# Axis 0    : 1 2 0.25 4 : x"}
        << "valid:1 mode:0 sensor:- axis0:1/4 motors:3 used:TTF units:---";
    // The line is dropped whole: the start stays 0 though a 1 was there to read, and valid stays
    // 0.
    QTest::newRow("axis line with too few numbers")
        << QStringList{"# Axis 0    : 1 2"} << fresh;
    // axisCount keeps the 5 of the file while motors and flags stop at three, so axisCount is no
    // bound for indexing those arrays.
    QTest::newRow("more units and flags than three axes")
        << QStringList{"# Motors : 5", "# Units : M001 M002 M003 M001 M002", "# Using Flags : F T T T T"}
        << "valid:1 mode:0 sensor:- axis0:0/0 motors:5 used:FTT units:M001M002M003";
    // An id that is not found still uses up its place, so M003 lands in the third slot and not in
    // the first.
    QTest::newRow("unknown ids and None leave the units")
        << QStringList{"# Units : None M777 M003"} << "valid:0 mode:0 sensor:- axis0:0/0 motors:3 used:TTF units:--M003";
    // Mode 2 shows that the line without a colon does not end the block: the lines after it are
    // still read.
    QTest::newRow("a line without a colon, and a key in other letters")
        << QStringList{"# Scan dir Both", "# scan mode : Real Continuous Scan", "# Scan Mode : Real Continuous Scan"}
        << "valid:1 mode:2 sensor:- axis0:0/0 motors:3 used:TTF units:---";
    // load must take a line to see that the block is over and does not give it back. The empty
    // line writeHead puts after "#" is there to be that line.
    QTest::newRow("a point line straight after the block is lost")
        << QStringList{"# Scan Mode : Quasi Continuous Scan", "1 2 3"}
        << "valid:1 mode:1 sensor:- axis0:0/0 motors:3 used:TTF units:---";
    // The mode is the last text on its line, so a "\r" left on it could spoil the match and leave
    // the mode at 0.
    QTest::newRow("CRLF lines") << QStringList{"# Scan Mode : Quasi Continuous Scan\r", "# Scan dir : Both\r"}
                                << "valid:1 mode:1 sensor:- axis0:0/0 motors:3 used:TTF units:---";
    // 4 << 20 is 4194304 characters. The axis numbers stand before the cut, and the rest of the
    // line must not be taken for further lines.
    QTest::newRow("a huge line is cut, the lines after it read")
        << QStringList{"# Axis 0    : 1 2 0.25 4 : " + QString(4 << 20, 'x'),
                       "# Scan Mode : Quasi Continuous Scan"}
        << "valid:1 mode:1 sensor:- axis0:1/4 motors:3 used:TTF units:---";
}

void TestS2DInfo::parserEdges()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    Units u;
    QString text = lines.join('\n') + "\n";
    QTextStream in(&text);
    S2DInfo r;
    r.load(in, u.motors, u.sensors);
    QString units;
    for (AMotor *m : r.motors)
        units += m ? m->Uid : "-";
    QString used;
    for (bool b : r.used)
        used += b ? "T" : "F";
    const QString got = QString("valid:%1 mode:%2 sensor:%3 axis0:%4/%5 motors:%6 used:%7 units:%8")
                            .arg(r.valid ? 1 : 0)
                            .arg(r.scanMode)
                            .arg(r.sensor ? r.sensor->Uid : "-")
                            .arg(r.start[0])
                            .arg(r.points[0])
                            .arg(r.axisCount)
                            .arg(used, units);
    QCOMPARE(got, expected);
}

namespace {
// "#" for ever, without a line end: what a pipe or a device may give;
// `given` counts what was taken from it.
class Endless : public QIODevice
{
public:
    bool isSequential() const override { return true; }
    // Never 0, so the open device is never at its end. The base class adds the bytes already in
    // its own buffer.
    qint64 bytesAvailable() const override { return (1 << 16) + QIODevice::bytesAvailable(); }
    qint64 given = 0;

protected:
    // Fills every request in full, so a reader sees neither an end nor an error and has to stop by
    // its own limit.
    qint64 readData(char *data, qint64 n) override
    {
        std::fill(data, data + n, '#');
        given += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }
};
} // namespace

// A stream without line ends or an end is not read for ever.
void TestS2DInfo::endlessStream()
{
    Units u;
    Endless dev;
    QVERIFY(dev.open(QIODevice::ReadOnly));
    QTextStream in(&dev);
    QElapsedTimer t;
    t.start();
    S2DInfo r;
    // Reading one line without a length limit would never return here, so reaching the checks
    // below is part of the test.
    r.load(in, u.motors, u.sensors);
    QVERIFY(!r.valid);
    QVERIFY(t.elapsed() < 10000);
    // given counts what the buffers took, which may be more than load used; twice the limit leaves
    // room for that.
    QVERIFY(dev.given < 2 * SmallTextFile::MaxBytes);
}

// The body: points[1] + 1 rows of points[0] cell centres, each row closed
// by an empty line; the running scan's point and end lines.
void TestS2DInfo::bodyAndRunningLines()
{
    S2DInfo d;
    d.start = {0, 10, 0};
    d.step = {2, 1, 0};
    d.end = {6, 12, 0};
    d.points = {3, 2, 0};
    d.useI0 = true;
    S2DView v;
    // The x range begins at the first cell's edge, but y begins half a step below the start, 10 -
    // 0.5, so that each row's line runs through the middle of its cells.
    v.setRange(0, 9.5, 2, 1, 3, 3);
    v.setData2(1, 2, 7.5, 100);
    QString body;
    QTextStream out(&body);
    d.writeData(out, &v);
    const QStringList lines = body.split('\n');
    // Three rows of three cells and an empty line make 12; the last one is the empty piece split
    // leaves after the final line end.
    QCOMPARE(lines.size(), 3 * 4 + 1);
    // The first centre is 0 + 0.5 * 2 = 1. A cell that was never set is written as 0, and so is
    // its I0.
    QCOMPARE(lines[0], QString("          1         10          0          0"));
    QCOMPARE(lines[3], QString());
    QCOMPARE(lines[9], QString("          3         12        7.5        100"));
    QCOMPARE(lines[11], QString());

    d.curIdx = {2, 1, 0};
    d.withEnergy = true;
    // x = 2.5 * 2 = 5 and y = 10 + 1 = 11. Values keep six significant digits, and the energy text
    // is added as it is given.
    QCOMPARE(d.pointLine(12345.678, 0.5, "9.00000"),
             QString("          5         11    12345.7        0.5 9.00000\n"));
    d.used = {true, true, true};
    d.curIdx = {0, 0, 3};
    d.start[2] = 1;
    d.step[2] = 0.25;
    d.useI0 = d.withEnergy = false;
    // Only the first axis is given at the cell's centre; the third is 1 + 3 * 0.25 = 1.75. Without
    // I0 and energy their columns are left out.
    QCOMPARE(d.pointLine(1e-9, 0, ""), QString("          1         10       1.75      1e-09\n"));
    QVERIFY(QRegularExpression("^# Date      : [^\\n]+\\n$").match(S2DInfo::endLines(nullptr)).hasMatch());
}

// A map scanned in both directions is written with each value beside the
// cell it belongs to, odd rows from their end: read back, every value is
// in its cell, not mirrored. Lines off the grid fall back to line order.
void TestS2DInfo::bidirectionalMapReadInPlace()
{
    // points {3, 1} means two rows of three cells. The view below has a third row, which takes the
    // line off the grid.
    S2DInfo d;
    d.start = {0, 0, 0};
    d.step = {1, 1, 0};
    d.points = {3, 1, 0};
    QString text;
    QTextStream out(&text);
    // Writes a point line as a scan does: x at the cell's centre, y on the row's line.
    const auto line = [&](int ix, int iy, double v) {
        out << S2DInfo::w10(ix + 0.5) << S2DInfo::w10(double(iy)) << S2DInfo::w10(v) << "\n";
    };
    for (int ix = 0; ix < 3; ix++)
        line(ix, 0, 10 + ix);
    out << "\n";
    // The first line of this row is x = 2.5 with 22. By line order it would go to column 0; its x
    // puts it in column 2.
    for (int ix = 2; ix >= 0; ix--)
        line(ix, 1, 20 + ix);
    out << "\n# Date      : 27.01.01 00:00:00.000\n";
    out << S2DInfo::w10(99.5) << S2DInfo::w10(99.0) << S2DInfo::w10(7.0) << "\n";
    S2DView v;
    v.setRange(0, -0.5, 1, 1, 3, 3);
    QTextStream in(&text);
    // Counts point lines only, 3 + 3 + 1; the empty lines and the date are passed over. The last
    // has index 6, so line order gives row 6 / 3 = 2 and column 6 % 3 = 0.
    QCOMPARE(d.readData(in, &v), 7);
    for (int ix = 0; ix < 3; ix++) {
        QCOMPARE(v.getData(ix, 0), 10.0 + ix);
        QCOMPARE(v.getData(ix, 1), 20.0 + ix);
    }
    // Off the grid: the next cell by line order (row 2, column 0).
    QCOMPARE(v.getData(0, 2), 7.0);
}

// The Q_OBJECT class is defined in this .cpp, so its moc file is included here, after the class.
QTEST_MAIN(TestS2DInfo)
#include "tst_s2dinfo.moc"
