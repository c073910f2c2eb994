// The monitor record's header block: written and read back up to the data
// row, and the odd lines a stored file may hold.
#include "datafiles/MonInfo.h"
#include "support/TestUnits.h"
#include "units/ASensor.h"

#include <QTextStream>
#include <QtTest>

#include <memory>

class TestMonInfo : public QObject
{
    Q_OBJECT

private slots:
    void roundTripEndsAtTheDataRow();
    void lines_data();
    void lines();
    void loadingTwiceDoesNotAccumulate();
    void entryWithoutSensorIsSavedWithItsOwnTexts();
};

void TestMonInfo::roundTripEndsAtTheDataRow()
{
    // The test owns both sensors and MonInfo gets plain pointers to them, so they have to outlive
    // m and r.
    auto i0 = namedSensor("S000", "I0", "cnt"), ring = namedSensor("S015", "R. Cur.", "mA");
    MonInfo m;
    m.Sensors = {i0.get(), ring.get()};
    m.Names = {"ignored", "ignored"}; // the sensors' own texts are written
    m.MetricUnits = {"x", "y"};
    m.MeasTime = 0.123456789;
    QString text;
    QTextStream out(&text);
    m.save(out);
    // A data row directly behind the header gives load something it must not consume.
    out << "0.5\t100\t200\n";
    out.flush();
    // The fields after the tag are id, unit, name, separated by tabs, and an empty line closes the
    // block.
    QCOMPARE(text, QString("# MeasTime\t0.123456789\n# Sensor\tS000\tcnt\tI0\n"
                           "# Sensor\tS015\tmA\tR. Cur.\n\n0.5\t100\t200\n"));

    QTextStream in(&text);
    MonInfo r;
    // Set before loading and checked afterwards, so a load that cleared the flag would fail here.
    r.valid = true;
    // The sensors are offered in the reverse of the written order. The result must follow the
    // block, which shows that they are matched by id and not by position.
    QVERIFY(r.load(in, {ring.get(), i0.get()}));
    QVERIFY(r.valid);
    QCOMPARE(r.Sensors, QList<ASensor *>({i0.get(), ring.get()}));
    QCOMPARE(r.Names, QStringList({"I0", "R. Cur."}));
    QCOMPARE(r.MetricUnits, QStringList({"cnt", "mA"}));
    QCOMPARE(r.MeasTime, 0.123456789);
    // The empty line has been consumed with the block, so the next read gives the data row itself.
    QCOMPARE(in.readLine(), QString("0.5\t100\t200"));
}

void TestMonInfo::lines_data()
{
    QTest::addColumn<QString>("block");
    // What load returns: true once a sensor entry was read, even if no known unit matches it. A
    // time or column titles alone give false.
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<double>("measTime");
    QTest::addColumn<QString>("next"); // the line read after the block
    QTest::newRow("time only") << "# MeasTime\t0.5\n\nrow\n" << false << QStringList() << QStringList()
                               << 0.5 << "row";
    // The first title is the time column and gives no entry. MeasTime keeps its default of 1, as
    // in the other rows without a time line.
    QTest::newRow("column titles") << "# sec\tI0[nA]\tI1\n\nrow\n" << false << QStringList({"I0", "I1"})
                                   << QStringList({"nA", ""}) << 1.0 << "row";
    // The name ends at the first opening bracket and the unit runs to the last closing one: A[b]c]
    // gives A and b]c. In x]y[z nothing closes the bracket, so the unit is empty.
    QTest::newRow("odd brackets") << "# sec\tA[b]c]\tx]y[z\n\nrow\n" << false
                                  << QStringList({"A", "x]y"}) << QStringList({"b]c", ""}) << 1.0
                                  << "row";
    // Missing unit and name become empty texts; the entry still counts.
    QTest::newRow("unit id alone") << "# Sensor\tS9\n\nrow\n" << true << QStringList({""})
                                   << QStringList({""}) << 1.0 << "row";
    QTest::newRow("unknown unit kept") << "# Sensor\tS9\tV\tProbe\n\nrow\n" << true
                                       << QStringList({"Probe"}) << QStringList({"V"}) << 1.0 << "row";
    // The lone # is consumed as the end of the block, so the sensor line behind it is left for the
    // next reader.
    QTest::newRow("a lone # ends it") << "# MeasTime\t2\n#\n# Sensor\tS9\tV\tP\n" << false
                                      << QStringList() << QStringList() << 2.0 << "# Sensor\tS9\tV\tP";
    QTest::newRow("#word is skipped") << "#note\n# Sensor\tS9\tV\tP\n\nrow\n" << true
                                      << QStringList({"P"}) << QStringList({"V"}) << 1.0 << "row";
    // A time that cannot be converted gives 0, not the default 1.
    QTest::newRow("not a number") << "# MeasTime\tfast\n\n" << false << QStringList() << QStringList()
                                  << 0.0 << "";
    // Without an id field a sensor line adds no entry, unlike the row above with the id alone.
    QTest::newRow("one field, unknown key") << "# Sensor\n# Other\tx\n\nrow\n" << false
                                            << QStringList() << QStringList() << 1.0 << "row";
    // The end of the text closes the block too, and a last line without a newline is still read.
    QTest::newRow("ends inside the block") << "# Sensor\tS9\tV\tP" << true << QStringList({"P"})
                                           << QStringList({"V"}) << 1.0 << "";
}

void TestMonInfo::lines()
{
    QFETCH(QString, block);
    QFETCH(bool, found);
    QFETCH(QStringList, names);
    QFETCH(QStringList, units);
    QFETCH(double, measTime);
    QFETCH(QString, next);
    QTextStream in(&block);
    MonInfo m;
    // No units are offered, so every sensor line here is one that finds no match.
    QCOMPARE(m.load(in, {}), found);
    QCOMPARE(m.Names, names);
    QCOMPARE(m.MetricUnits, units);
    // Sensors, Names and MetricUnits are parallel lists: an unmatched entry still needs its place
    // in Sensors, or the indexes would shift.
    QCOMPARE(m.Sensors.size(), names.size());
    QCOMPARE(m.MeasTime, measTime);
    QCOMPARE(in.readLine(), next);
}

void TestMonInfo::loadingTwiceDoesNotAccumulate()
{
    QString block = "# Sensor\tS1\ta\tA\n# Sensor\tS2\tb\tB\n\n";
    MonInfo m;
    // Each pass reads the same text through a new stream into the same object. Lists that were not
    // emptied first would hold four names after the second pass.
    for (int k = 0; k < 2; k++) {
        QTextStream in(&block);
        QVERIFY(m.load(in, {}));
    }
    QCOMPARE(m.Names, QStringList({"A", "B"}));
}

void TestMonInfo::entryWithoutSensorIsSavedWithItsOwnTexts()
{
    MonInfo m;
    m.Sensors = {nullptr};
    m.Names = {"Probe"};
    m.MetricUnits = {"V"};
    QString text;
    QTextStream out(&text);
    m.save(out);
    out.flush();
    // The id field stays as an empty text between two tabs, so unit and name keep their places.
    // The time is the default, as m never sets it.
    QCOMPARE(text, QString("# MeasTime\t1\n# Sensor\t\tV\tProbe\n\n"));
}

QTEST_GUILESS_MAIN(TestMonInfo)
#include "tst_moninfo.moc"
