// The scan description: defaults, the pulse range computed from
// the typed texts, and the header block written and read back.
#include "motion/ScanInfo.h"
#include "units/AMotor.h"
#include "support/TestUnits.h"
#include "units/ASensor.h"

#include <QTextStream>
#include <QtTest>

#include <memory>

// Drives ScanInfo without a window: typed texts go in, calcValues turns them into pulses, save
// writes the header block and load reads it back into a fresh object. Qt Test calls init before
// each test function and each data row, so the motor and the three sensors are new every time and
// no change carries over. ScanInfo is given raw pointers to these units, and the unique_ptr
// members keep them alive while a test runs. Each _data slot fills the rows that the slot of the
// same name fetches.
class TestScanInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void defaults();
    void calcValues_data();
    void calcValues();
    void roundTripEndsAtTheDataRow();
    void headerLines_data();
    void headerLines();
    void numbersKeepEveryDigit_data();
    void numbersKeepEveryDigit();

private:
    std::unique_ptr<AMotor> motor;
    std::unique_ptr<ASensor> i0, i1, ring;
};

// Center (5000) and Value (1234) differ, so a computed range shows which of the two it was counted
// from.
void TestScanInfo::init()
{
    motor = std::make_unique<AMotor>();
    motor->Uid = "M002";
    motor->Name = "Sample X";
    motor->UPP = 0.001;
    motor->Center = 5000;
    motor->Unit = "mm";
    motor->Value = "1234";
    i0 = namedSensor("S000", "I0", "cnt");
    i1 = namedSensor("S001", "I1", "cnt");
    ring = namedSensor("S015", "R. Cur.", "mA");
}

void TestScanInfo::defaults()
{
    const ScanInfo s;
    QCOMPARE(s.sx, -100.0);
    QCOMPARE(s.ex, 100.0);
    QCOMPARE(s.dx, 10.0);
    QCOMPARE(s.dt, 1.0);
    QCOMPARE(s.speed, 1);
    QCOMPARE(s.upp, 1.0);
    QCOMPARE(s.relabs, REL);
    QVERIFY(s.unitName.isEmpty() && !s.valid && s.points == 0);
}

// With 0.001 mm a pulse and the centre at 5000, "-1" becomes -1 / 0.001 + 5000 = 4000. Relative
// texts are added to the motor's position instead: 0.5 / 0.001 + 1234 = 1734. The centre plays no
// part in the relative rows, nor in the absolute rows in pulses, where "100" stays 100.
void TestScanInfo::calcValues_data()
{
    QTest::addColumn<int>("showUnit");
    QTest::addColumn<int>("relabs");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("step");
    QTest::addColumn<double>("upp");
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("ex");
    QTest::addColumn<double>("dx");
    QTest::newRow("absolute pulses, backwards") << 0 << 1 << "100" << "0" << "10" << 1.0 << 100.0
                                                << 0.0 << -10.0;
    QTest::newRow("absolute metric: from the centre") << 1 << 1 << "-1" << "1" << "0.1" << 0.001
                                                      << 4000.0 << 6000.0 << 100.0;
    // The typed sign of the step does not count, the direction from start to end decides it: "-5"
    // becomes 5 on the way up from 1134 to 1334, and in the next row "0.25" becomes -250 on the
    // way down.
    QTest::newRow("relative pulses: from the position") << 0 << 0 << "-100" << "100" << "-5" << 1.0
                                                        << 1134.0 << 1334.0 << 5.0;
    QTest::newRow("relative metric") << 1 << 0 << "0.5" << "-0.5" << "0.25" << 0.001 << 1734.0
                                     << 734.0 << -250.0;
    QTest::newRow("no number counts 0") << 0 << 1 << "x" << "20" << "2" << 1.0 << 0.0 << 20.0 << 2.0;
}

void TestScanInfo::calcValues()
{
    QFETCH(int, showUnit);
    QFETCH(int, relabs);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, step);
    QFETCH(double, upp);
    QFETCH(double, sx);
    QFETCH(double, ex);
    QFETCH(double, dx);
    ScanInfo s;
    s.motor = motor.get();
    s.showUnit = showUnit;
    s.upp = upp;
    // The column holds an int, 0 for REL and 1 for ABS, so it is cast back to the enum.
    s.relabs = RELABS(relabs);
    s.startText = start;
    s.endText = end;
    s.stepText = step;
    s.dwellText = "0.5";
    // The motor, mode, unit choice and texts must all be set before this call, since the pulses
    // are worked out from them here. QCOMPARE allows for rounding in doubles, which covers the
    // division by 0.001.
    s.calcValues();
    QCOMPARE(s.sx, sx);
    QCOMPARE(s.ex, ex);
    QCOMPARE(s.dx, dx);
    QCOMPARE(s.dt, 0.5);
}

void TestScanInfo::roundTripEndsAtTheDataRow()
{
    ScanInfo s;
    s.motor = motor.get();
    s.sensor = i1.get();
    s.sensor0 = i0.get();
    s.normalize = true;
    s.unitName = "mm";
    s.upp = 0.001;
    s.showUnit = 1;
    s.origin = 1234;
    s.offset = 5000;
    s.relabs = ABS;
    s.startText = "-1";
    s.endText = "1";
    s.stepText = "0.1";
    s.dwellText = "0.5";
    s.speed = 2;
    s.useMonitors = true;
    s.isContinuous = true;
    s.goBackPos = 3;
    s.monInfo.Sensors = {ring.get()};
    s.monInfo.Names = {"R. Cur."};
    s.monInfo.MetricUnits = {"mA"};
    QString text;
    QTextStream out(&text);
    // save ends the block with an empty line, and the data row follows it directly. The stream
    // buffers what it is given, so it is flushed before the text is compared.
    s.save(out);
    out << "4000\t12\t0.5\n";
    out.flush();
    QCOMPARE(text, QString("# UnitNames\tSample X\tI1\tI0\n# UnitIDs\tM002\tS001\tS000\n"
                           "# Normalize\t1\n# MetricUnit\tmm\n# Unit/Pulse\t0.001\n"
                           "# Orig.Point\t1234\n# Offset\t5000\n# Start/End/Step\t-1\t1\t0.1\n"
                           "# RelAbs\t1\n# Speed\t2\n# DwellTime\t0.5\n# UseMonitors\t1\n"
                           "# Cont.Scan\t1\n# GoBackPos\t3\n# MeasTime\t1\n"
                           "# Sensor\tS015\tmA\tR. Cur.\n\n4000\t12\t0.5\n"));

    QTextStream in(&text);
    ScanInfo r;
    r.showUnit = 1; // not in the file: the reader's own
    QVERIFY(r.load(in, {motor.get()}, {i0.get(), i1.get(), ring.get()}));
    QCOMPARE(r.motor, motor.get());
    QCOMPARE(r.sensor, i1.get());
    QCOMPARE(r.sensor0, i0.get());
    QCOMPARE(r.motorName, QString("Sample X"));
    QVERIFY(r.normalize && r.useMonitors && r.isContinuous);
    QCOMPARE(r.relabs, ABS);
    QCOMPARE(r.speed, 2);
    QCOMPARE(r.goBackPos, 3);
    // The block holds the range only as the texts -1, 1 and 0.1, so load has to work out the
    // pulses as well. That needs the motor found by its id and the showUnit set above.
    QCOMPARE(r.sx, 4000.0);
    QCOMPARE(r.ex, 6000.0);
    QCOMPARE(r.dx, 100.0);
    QCOMPARE(r.dt, 0.5);
    QCOMPARE(r.monInfo.Sensors, QList<ASensor *>({ring.get()}));
    // load must stop right after the empty line; one line further and the first data row would be
    // lost to whoever reads on from the same stream.
    QCOMPARE(in.readLine(), QString("4000\t12\t0.5"));
}

// A start of "-100" is the default text, so it means the block left the range alone. "found" is
// what load returns, true here only where three ids name known units.
void TestScanInfo::headerLines_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("normalize");
    QTest::addColumn<bool>("motorSet");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("next");
    QTest::newRow("Normalize 2 is not on") << "# Normalize\t2\n\nrow\n" << false << false << false
                                           << "-100" << "row";
    QTest::newRow("Normalize 1") << "# Normalize\t1\n\nrow\n" << false << true << false << "-100"
                                 << "row";
    QTest::newRow("two unit ids set no unit") << "# UnitIDs\tM002\tS001\n\nrow\n" << false << false
                                              << false << "-100" << "row";
    QTest::newRow("three unit ids") << "# UnitNames\tX\n# UnitIDs\tM002\tS001\tS000\n\nrow\n" << true
                                    << false << true << "-100" << "row";
    QTest::newRow("two range values change nothing") << "# Start/End/Step\t1\t2\n\nrow\n" << false
                                                     << false << false << "-100" << "row";
    // "#x" has no space after the sign, so it is passed over and the range below it still arrives.
    // A "#" with nothing behind it ends the block just as an empty line does.
    QTest::newRow("#word skipped, lone # ends") << "#x\n# Start/End/Step\t1\t2\t3\n#\nrow\n"
                                                << false << false << false << "1" << "row";
}

void TestScanInfo::headerLines()
{
    QFETCH(QString, block);
    QFETCH(bool, found);
    QFETCH(bool, normalize);
    QFETCH(bool, motorSet);
    QFETCH(QString, start);
    QFETCH(QString, next);
    QTextStream in(&block);
    ScanInfo r;
    QCOMPARE(r.load(in, {motor.get()}, {i0.get(), i1.get()}), found);
    QCOMPARE(r.normalize, normalize);
    QCOMPARE(r.motor != nullptr, motorSet);
    QCOMPARE(r.startText, start);
    QCOMPARE(in.readLine(), next);
}

// Positions past a million pulses and odd values are stored whole.
void TestScanInfo::numbersKeepEveryDigit_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // At six significant digits, Qt's default, this would be written as 1.23457e+06 and read back
    // as 1234570, three pulses off.
    QTest::newRow("seven digits") << 1234567.0 << "1234567";
    QTest::newRow("six digits, as before") << 123456.0 << "123456";
    QTest::newRow("fraction") << 0.001 << "0.001";
    QTest::newRow("small, as before") << 1e-7 << "1e-07";
    QTest::newRow("many digits") << 0.1234567891 << "0.1234567891";
}

void TestScanInfo::numbersKeepEveryDigit()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(fileNumber(value), text);
    QCOMPARE(fileNumber(value).toDouble(), value);
    ScanInfo s;
    s.motor = motor.get();
    // save names a motor and two sensors in its first lines, so all three are set even though only
    // the origin is of interest.
    s.sensor = s.sensor0 = i0.get();
    s.origin = value;
    QString t;
    QTextStream out(&t);
    s.save(out);
    out.flush();
    QTextStream in(&t);
    ScanInfo r;
    // With empty unit lists no id can be matched, so the result is not looked at; the origin is
    // read all the same.
    r.load(in, {}, {});
    QCOMPARE(r.origin, value);
}

// No widget is used, so a QCoreApplication is enough and the test needs no display. The moc file
// is included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestScanInfo)
#include "tst_scaninfo.moc"
