// Sensor units: darks, ranges, overflow correction and dark record files.
#include "units/ASensor.h"

#include <QtTest>

namespace {

// Turns a line as a node would send it into a message, which lets a test hand an answer straight
// to a unit's slot with no server running.
SMsg parse(QString line)
{
    SMsg m;
    m.ParseMsg(line);
    return m;
}

} // namespace

// The sensors here are given no connection: tests set the public fields, call the method or slot,
// and read back fields, signals or written files.
class TestSensor : public QObject
{
    Q_OBJECT

private slots:
    void darkScalesWithTime_data();
    void darkScalesWithTime();
    void darksPerRange();
    void rangeAnswers_data();
    void rangeAnswers();
    void correctedValues();
    void darkRecordFile();
    void darkRecordFileNames_data();
    void darkRecordFileNames();
};

void TestSensor::darkScalesWithTime_data()
{
    QTest::addColumn<bool>("miFlag");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("forFour");
    QTest::addColumn<double>("perTime");
    // An integrated dark is stored per second: 50 counts in 2 s give 25, and 4 s of counting then
    // need 100 subtracted. The reading of 60 in 2 s is 30 per second.
    QTest::newRow("integrated reading") << true << 25.0 << 100.0 << 30.0;
    // A momentary reading does not grow with time, so the dark stays 50 for 4 s and the reading
    // stays 60.
    QTest::newRow("momentary reading") << false << 50.0 << 50.0 << 60.0;
}

void TestSensor::darkScalesWithTime()
{
    QFETCH(bool, miFlag);
    QFETCH(double, stored);
    QFETCH(double, forFour);
    QFETCH(double, perTime);
    ASensor s;
    s.Name = "I0";
    s.MIFlag = miFlag;
    QVERIFY(!s.isDarkMeasured());
    QSignalSpy dark(&s, &ASensor::NewDark);
    QSignalSpy log(&s, &AUnit0::LogMsg);
    s.setDark(50, 2);
    QCOMPARE(s.DarkValue, stored);
    QVERIFY(s.isDarkMeasured());
    QCOMPARE(s.GetDark(4), forFour);
    QCOMPARE(dark.count(), 1);
    QCOMPARE(dark.at(0).at(0).toDouble(), stored);
    QCOMPARE(log.count(), 1);
    // The line gives the dark and time as passed in, but dark/s is the stored value: 25 or 50,
    // depending on MIFlag.
    QCOMPARE(log.at(0).at(0).toString(),
             QString("Setting dark of I0 : dark = 50 dtime = 2 dark/s = %1 MIFlag = %2")
                 .arg(stored)
                 .arg(miFlag ? 1 : 0));
    s.Value = "60";
    s.DwellTime = 2;
    QCOMPARE(s.valuePerTime(), perTime);
}

void TestSensor::darksPerRange()
{
    ASensor s;
    s.Name = "I0";
    s.HasRangeDev = true;
    s.SetRange(-7);
    QSignalSpy log(&s, &AUnit0::LogMsg);
    s.setDark(50, 2);
    QCOMPARE(s.Darks.pairs().size(), 1);
    // With a range device the dark is kept as text under its range: 50 / 2 = 25 at "-7".
    QCOMPARE(s.Darks.value("-7"), QString("25"));
    QCOMPARE(log.at(0).at(0).toString(), QString("Setting to Darks of I0 : Range -7 : Value 25"));

    s.SetRange(-8);
    // A new range starts without a dark. GetDark answers 0 then, which makes subtracting it
    // harmless.
    QVERIFY(!s.isDarkMeasured());
    QCOMPARE(s.GetDark(1), 0.0);
    s.setDark(1.0 / 3, 1);
    // The text holds six significant digits, so a dark read back may differ slightly from the one
    // set.
    QCOMPARE(s.Darks.value("-8"), QString("0.333333"));
    s.setDark(12, 1); // replaces the pair of its range
    QCOMPARE(s.Darks.pairs().size(), 2);
    QCOMPARE(s.GetDark(2), 24.0);

    s.SetRange(-7);
    QVERIFY(s.isDarkMeasured());
    // The dark of -7 survived the work at -8: 25 per second for 2 s.
    QCOMPARE(s.GetDark(2), 50.0);
    s.Darks.clear();
    // Being measured follows from the stored pairs, so emptying them is enough to undo it.
    QVERIFY(!s.isDarkMeasured());
}

void TestSensor::rangeAnswers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("taken");
    // The range is one above the exponent of the full scale: 2.0E-5 gives -4. The result is then
    // held between RangeL -9 and RangeU -2.
    QTest::newRow("20 uA") << "amp.r0>Velmar.S001 @GetRange 2.0E-5" << -4 << true;
    QTest::newRow("2 nA") << "amp.r0>Velmar.S001 @GetRange 2E-9" << -8 << true;
    QTest::newRow("below the lower limit") << "amp.r0>Velmar.S001 @GetRange 2.0E-12" << -9 << true;
    QTest::newRow("above the upper limit") << "amp.r0>Velmar.S001 @GetRange 2.0E+1" << -2 << true;
    QTest::newRow("event") << "amp.r0>Velmar.S001 _RangeChanged 2.0E-6" << -5 << true;
    // Zero, text and negative numbers have no usable logarithm; they end at the lower limit.
    QTest::newRow("zero") << "amp.r0>Velmar.S001 @GetRange 0" << -9 << true;
    QTest::newRow("no number") << "amp.r0>Velmar.S001 @GetRange auto" << -9 << true;
    QTest::newRow("negative") << "amp.r0>Velmar.S001 @GetRange -2E-5" << -9 << true;
    // An answer of another device changes nothing: the range stays at its initial 0 and the wait
    // goes on.
    QTest::newRow("other device") << "amp.r1>Velmar.S001 @GetRange 2.0E-5" << 0 << false;
}

void TestSensor::rangeAnswers()
{
    QFETCH(QString, line);
    QFETCH(int, range);
    QFETCH(bool, taken);
    ASensor s;
    s.Uid = "S001";
    s.HasRangeDev = true;
    s.RangeDev = "amp.r0";
    s.RangeU = -2;
    s.RangeL = -9;
    s.GetRange(); // no client: only the mark
    QVERIFY(s.IsBusy2);
    QSignalSpy asked(&s, &ASensor::AskedNowRange);
    s.ReactGetRange(parse(line));
    QCOMPARE(s.Range, range);
    QCOMPARE(asked.count(), taken ? 1 : 0);
    if (taken)
        QCOMPARE(asked.at(0).at(0).toInt(), range);
    QCOMPARE(s.IsBusy2, !taken);
}

void TestSensor::correctedValues()
{
    ASensor s;
    s.MaxValue = 4294967295.0;
    s.Values = QStringList {"-5", "17", "x", "-0.5"};
    // Negative readings come back near MaxValue. Six digits make -5 and -0.5 the same text, while
    // positive numbers and non-numbers pass unchanged.
    QCOMPARE(s.correctedValues(), QStringList({"4.29497e+09", "17", "x", "4.29497e+09"}));
}

void TestSensor::darkRecordFile()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    ASensor s;
    s.Uid = "S001";
    s.Name = "I0";
    s.SetRange(2);
    // The given path is a pattern: unit id and range are put before the suffix, so range 2 writes
    // dark-S001-p2.dat.
    const QString given = tmp.filePath("darks/dark.dat"); // the directory is made
    for (double d : {1.0, 2.0, 6.0}) {
        s.DarkValue = d;
        s.recordDark(given);
    }
    QFile f(tmp.filePath("darks/dark-S001-p2.dat"));
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // One head line, written once, and a line per record.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0),
             QString("# Record of measured dark value of unit-id [S001] named [I0] at range 2"));
    const QStringList third = lines.at(3).split('\t');
    QCOMPARE(third.size(), 5);
    // Columns are the dark, the mean so far, the unit id, the range and the time. The third mean
    // is (1 + 2 + 6) / 3 = 3, the second (1 + 2) / 2 = 1.5.
    QCOMPARE(third.mid(0, 4), QStringList({"6", "3", "S001", "2"}));
    QVERIFY(QDateTime::fromString(third.at(4), "yy/MM/dd hh:mm:ss").isValid());
    QCOMPARE(lines.at(1).split('\t').mid(0, 2), QStringList({"1", "1"}));
    QCOMPARE(lines.at(2).split('\t').mid(0, 2), QStringList({"2", "1.5"}));
}

void TestSensor::darkRecordFileNames_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("name");
    // The sign becomes a letter, n below zero and p from zero up, followed by the plain digits.
    QTest::newRow("negative") << -2 << "dark-S001-n2.dat";
    QTest::newRow("zero") << 0 << "dark-S001-p0.dat";
    QTest::newRow("two digits") << -11 << "dark-S001-n11.dat";
}

void TestSensor::darkRecordFileNames()
{
    QFETCH(int, range);
    QFETCH(QString, name);
    QTemporaryDir tmp;
    ASensor s;
    s.Uid = "S001";
    s.SetRange(range);
    s.recordDark(tmp.filePath("dark.dat"));
    QVERIFY(QFile::exists(tmp.filePath(name)));
    // The exact listing also proves that no file is left under the given name dark.dat.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), QStringList {name});
}

QTEST_GUILESS_MAIN(TestSensor)
#include "tst_sensor.moc"
