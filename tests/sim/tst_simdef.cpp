// What the simulator takes from a definition file.
#include "SimDefFile.h"

#include <QtTest>

// Checks how SimDefFile turns definition text into programNode, latticeSpacing, units and errors.
// One test reads a definition built in as a Qt resource, while the others write small files into a
// temporary directory and read those. Every read uses its own SimDefFile, so no result carries
// over. Two tests compare units by position, so the order of the lines in their files matters.
class TestSimDef : public QObject
{
    Q_OBJECT

private slots:
    void builtInFile();
    void linesAndIncludes();
    void alarmAndRecordDevices();
};

void TestSimDef::builtInFile()
{
    SimDefFile def;
    QVERIFY(def.read(":/sim/VELMAR0.def"));
    QVERIFY2(def.errors.isEmpty(), qPrintable(def.errors.join('\n')));
    QCOMPARE(def.programNode, QString("Velmar"));
    // QCOMPARE compares doubles with a small relative tolerance, so the text need not convert to
    // exactly the same bits.
    QCOMPARE(def.latticeSpacing, 3.1355316);
    QStringList types;
    // Points into def.units, so it holds only while that list is unchanged. It stays null when no
    // unit has the id THETA, which must be checked before the first use.
    const SimUnitDef *theta = nullptr;
    for (const SimUnitDef &u : def.units) {
        types << u.type;
        if (u.id == "THETA")
            theta = &u;
    }
    QVERIFY(theta);
    QCOMPARE(theta->driver, QString("pm16c"));
    QCOMPARE(theta->channel, QString("0"));
    QCOMPARE(theta->upp, 0.0001);
    QCOMPARE(theta->items, QStringList({"0"}));
    QVERIFY(types.contains("SSD"));
    QVERIFY(types.contains("2DD"));
    // The continued SSD line keeps its detector fields.
    for (const SimUnitDef &u : def.units)
        if (u.type == "SSD")
            QCOMPARE(u.items.mid(0, 3), QStringList({"19", "2048", "20.0"}));
}

void TestSimDef::linesAndIncludes()
{
    QTemporaryDir tmp;
    const QString main = tmp.filePath("main.def");
    const QString sub = tmp.filePath("sub.def");
    QFile m(main);
    QVERIFY(m.open(QIODevice::WriteOnly));
    // The Ge line comes before the Si line, and 3.26 is expected below: the first CRYSTAL wins.
    // The sensor between IGNORE_SENSOR 1 and 0 and the one after DEF_END must both vanish.
    m.write("# comment\r\n"
            "XAFSName Other\r\n"
            "CRYSTAL Ge 3.26\r\n"
            "CRYSTAL Si 3.13\r\n"
            "MOTOR PM M0 THETA \"Theta\" pm \"\" deg 0.001 INT 5\r\n"
            "IGNORE_SENSOR 1\r\n"
            "SENSOR CNT S9 I0 \"skipped\" cnt 0 cnt NO \"\"\r\n"
            "IGNORE_SENSOR 0\r\n"
            "INCLUDE " + sub.toUtf8() + "\r\n"
            "INCLUDE " + main.toUtf8() + "\r\n"
            "DEF_END\r\n"
            "SENSOR CNT S8 I1 \"after the end\" cnt 1 cnt NO \"\"\r\n");
    m.close();
    QFile s(sub);
    QVERIFY(s.open(QIODevice::WriteOnly));
    s.write("SENSOR CNT S0 I0 \"I0\" cnt 0 cnt YES S0\n");
    s.close();

    SimDefFile def;
    // The read succeeds although the self-include leaves an entry in errors, so a caller has to
    // look at both.
    QVERIFY(def.read(main));
    QCOMPARE(def.programNode, QString("Other"));
    QCOMPARE(def.latticeSpacing, 3.26);
    // THETA from the main file, then I0 from the included one.
    QCOMPARE(def.units.size(), 2);
    // A quoted empty field gives an empty channel, not a pair of quotes.
    QCOMPARE(def.units.at(0).channel, QString());
    QCOMPARE(def.units.at(0).items, QStringList({"5"}));
    QCOMPARE(def.units.at(1).id, QString("I0"));
    QCOMPARE(def.errors.size(), 1); // the file including itself

    SimDefFile none;
    QVERIFY(!none.read(tmp.filePath("missing.def")));
    QCOMPARE(none.errors.size(), 1);
}

// The devices that level alarms watch and record units ask are simulated
// too: with and without a channel, a record's word from its command.
void TestSimDef::alarmAndRecordDevices()
{
    QTemporaryDir tmp;
    const QString main = tmp.filePath("main.def");
    QFile m(main);
    QVERIFY(m.open(QIODevice::WriteOnly));
    // A003 names no device and ALARM2SIGNAL is no device line, so six lines give four units.
    m.write("ALARM2 \"A001\" 1 \"Vacuum\" ccg1 \"\" 2\n"
            "ALARM2 \"A002\" 0 \"Water\" plc ch2 4\n"
            "ALARM2 \"A003\" 0 \"No device\"\n"
            "ALARM2SIGNAL \"A001\" \"_LevelAlert 1\" 1\n"
            "RECORD R000 \"Ring Current\" recdev ring mA GetValue 0.8\n"
            "RECORD R001 \"Gap\" recdev \"\" mm\n");
    m.close();
    SimDefFile def;
    QVERIFY(def.read(main));
    QStringList got;
    for (const SimUnitDef &u : def.units)
        got << QString("%1 %2 %3 [%4]").arg(u.type, u.driver, u.channel, u.items.join(','));
    QCOMPARE(got, QStringList({"ALARM2 ccg1  []", "ALARM2 plc ch2 []", "RECORD recdev ring [word=GetValue]",
                               "RECORD recdev  []"}));
}

QTEST_GUILESS_MAIN(TestSimDef)
#include "tst_simdef.moc"
