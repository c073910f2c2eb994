// The definition-file reader: syntax, the unit factory, switches, links and
// unions, identity, crystals, groups, ranges and the name translation.
#include "deffile/BeamlineDef.h"
#include "deffile/DefFileText.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "units/AMotor.h"
#include "units/AUnitAIOo.h"
#include "units/AUnitGasFlow.h"
#include "units/AUnitOnOff.h"
#include "units/AUnitPZ.h"
#include "units/ASensor.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// A Qt message handler is a plain function with no object behind it, so this pointer tells it
// which list to fill. It is null outside a running test, and capture then keeps nothing.
QStringList *captured = nullptr;

void capture(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    // Only qDebug lines are kept. Warnings and other levels are dropped too, since nothing is
    // passed on to the handler that was there before.
    if (captured && type == QtDebugMsg)
        *captured << msg;
}

// A reader that keeps its log lines.
class Reader : public BeamlineDef
{
public:
    // What the reader sends through defLogMsg lands here, while its qDebug lines land in
    // TestReadDef::debug. Some messages go both ways, so a test has to look in the list that fits
    // the channel it is about.
    QStringList logged;
    QStringList pages; // "position title" of the detector pages inserted

protected:
    void defLogMsg(const QString &msg) override { logged << msg; }
    void defInsertDetectorPage(SetUpSFluo *, int at, const QString &title) override
    {
        pages << QString("%1 %2").arg(at).arg(title);
    }
};

} // namespace

// Qt Test runs init and cleanup around each test function and each data row. Every test builds its
// own Reader, so nothing read in one test can reach the next; only the message capture and the
// working directory are shared, and cleanup puts both back.
class TestReadDef : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void syntax();
    void crlf();
    void includes();
    void includeDepth();
    void missingAndUnreadableFiles();
    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // for each row.
    void unitTypes_data();
    void unitTypes();
    void unitFields();
    void otherFamilyAndUnknownTypes();
    void detectorLines();
    void switches();
    void shortUnitLinesAreRefused();
    void malformedKeywordLinesAreRefused();
    void fatalFilesEndTheProgram_data();
    void fatalFilesEndTheProgram();
    void fatalTextComesBeforeTheBox();
    void links();
    void identityAndRanges();
    void defaultsForMissingKeywords();
    void translation_data();
    void translation();
    void builtInFile();
    void textHelpers();

private:
    QStringList debug;
    QtMessageHandler old = nullptr;
    QString oldCwd;
};

void TestReadDef::init()
{
    debug.clear();
    // The list is emptied and set as the target before the handler goes in, so the first captured
    // message already has its place.
    captured = &debug;
    old = qInstallMessageHandler(capture);
    oldCwd = QDir::currentPath();
    // The tests name their files as defs/..., and the reader repeats that path in its messages.
    // The expected texts therefore hold only while the working directory is the test folder.
    QDir::setCurrent(VELMAR_TEST_DIR);
}

void TestReadDef::cleanup()
{
    // This gives Qt Test its own handler back, so that its output between tests is not swallowed.
    // Qt Test calls cleanup after a failed test as well.
    qInstallMessageHandler(old);
    captured = nullptr;
    QDir::setCurrent(oldCwd);
}

void TestReadDef::syntax()
{
    Reader r;
    r.ReadDef("defs/syntax.def");
    // A comment ending in a backslash does not swallow the next line; a
    // continued line joins without a blank; DEF_END ends the reading.
    QCOMPARE(r.NodeName, QString("Concatenated"));
    QCOMPARE(r.KeyFileBase, QString("QuotedKeyword"));
    QCOMPARE(r.WindowTitle, QString("two  blanks ~tilde"));
    QCOMPARE(r.Crystals.size(), 1);
    QCOMPARE(r.Crystals.at(0).name, QString("Si(111)"));
    // QCOMPARE compares doubles with a small relative tolerance, so the decimal text of the file
    // need not match to the last bit. Against 0.0 the tolerance shrinks to nothing and the value
    // must be exactly zero.
    QCOMPARE(r.Crystals.at(0).d, 3.1355316);
    QVERIFY(debug.contains("ReadDef:: Key 'INCLUDE' Undefined Key word [#not]"));
    // Keywords are matched by case: "crystal" is an unknown word although "CRYSTAL" is a keyword.
    // An unknown word is reported and reading goes on.
    QVERIFY(debug.contains("ReadDef:: Key 'INCLUDE' Undefined Key word [crystal]"));
    QCOMPARE(debug.filter("Undefined Key word").size(), 2);
}

void TestReadDef::crlf()
{
    Reader r;
    r.ReadDef("defs/crlf.def");
    QCOMPARE(r.NodeName, QString("CrLf"));
    QCOMPARE(r.Crystals.size(), 1);
    QCOMPARE(r.Crystals.at(0).d, 3.26);
}

void TestReadDef::includes()
{
    Reader r;
    r.ReadDef("defs/include_main.def");
    // DEF_END of the included file ends that file only.
    QCOMPARE(r.WindowTitle, QString("AfterIncludes"));
    QCOMPARE(r.ASensors.size(), 2);
    QCOMPARE(r.ASensors.at(0)->Uid, QString("S000"));
    // Line numbers run on through the included file.
    QCOMPARE(r.AMotors.at(0)->DefLine, 1);
    QCOMPARE(r.ASensors.at(0)->DefLine, 4);
    // DefLine is a running count over all lines read, not a position in one file. A unit that
    // follows an INCLUDE is thus numbered past the lines of the included file.
    QCOMPARE(r.ASensors.at(1)->DefLine, 6);
    QVERIFY(debug.contains("ReadDef:: Key 'INCLUDE' : The Include file [defs/no_such_file.def] is not."));
    // A file that is being read is not included again.
    QCOMPARE(debug.filter("is being read already").size(), 1);
    // Reading the file a second time would show up here as a second motor.
    QCOMPARE(r.AMotors.size(), 1);
}

void TestReadDef::includeDepth()
{
    // A chain of 20 files, each including the next: reading stops at 16.
    QTemporaryDir tmp;
    // The files are d0 to d19. Each puts its CRYSTAL line before its INCLUDE, so every file that
    // is opened adds one crystal: d0 to d15 give the 16 expected below, and the INCLUDE in d15 is
    // the one refused. The missing d20 is not reached.
    for (int i = 0; i < 20; ++i) {
        QFile f(tmp.filePath(QString("d%1.def").arg(i)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QString("CRYSTAL c%1 1.0\nINCLUDE %2\n")
                    .arg(i)
                    .arg(tmp.filePath(QString("d%1.def").arg(i + 1)))
                    .toUtf8());
    }
    Reader r;
    r.ReadDef(tmp.filePath("d0.def"));
    QCOMPARE(r.Crystals.size(), 16);
    QCOMPARE(debug.filter("nested deeper than 16 files").size(), 1);
}

void TestReadDef::missingAndUnreadableFiles()
{
    {
        Reader r;
        r.ReadDef("defs/no_such.def");
        // A missing file is no failure: the built-in definition takes its place. A file that
        // exists but cannot be opened, as in the second block, leaves the beamline empty instead.
        QVERIFY(debug.contains("ReadDef:: The file [defs/no_such.def] is not. Use default parameters."));
        QVERIFY(!r.AMotors.isEmpty()); // the built-in beamline
    }
    // The second block must see only its own messages.
    debug.clear();
    {
        QTemporaryDir tmp;
        // A directory passes the test for existence but cannot be opened for reading. Unlike a
        // file with its permissions removed, this also holds when the tests run as root.
        const QString dir = tmp.filePath("a_directory.def");
        QVERIFY(QDir().mkpath(dir));
        Reader r;
        r.ReadDef(dir);
        QVERIFY(debug.contains(QString("ReadDef:: Error cannot open [%1].").arg(dir)));
        QVERIFY(r.AMotors.isEmpty());
        // The step after reading reports keywords that were left out, as
        // defaultsForMissingKeywords shows. An empty log therefore proves that the step was
        // skipped.
        QVERIFY(r.logged.isEmpty()); // no after-reading step ran
    }
}

void TestReadDef::unitTypes_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("gtype");
    const QList<QPair<QString, QString>> motors = {
        {"M000", "AUnitPM"}, {"M001", "AUnitSC"}, {"M002", "AUnitPZ"}, {"M003", "AUnitAIOo"},
        {"M004", "AUnitOnOff"}, {"M005", "AUnitGasFlow"}, {"M006", "AUnitHV"}};
    for (const auto &m : motors)
        QTest::newRow(qPrintable(m.second)) << m.first << m.second << "MOTOR";
    const QList<QPair<QString, QString>> sensors = {
        {"S000", "AUnitSTD"}, {"S001", "AUnitCNT"}, {"S002", "AUnitCNT2"}, {"S003", "AUnitOTC"},
        {"S004", "AUnitOTC2"}, {"S005", "AUnitPAM"}, {"S006", "AUnitPAM2"}, {"S007", "AUnitENC"},
        {"S008", "AUnitENC2"}, {"S009", "AUnitLSR"}, {"S010", "AUnitDV"}, {"S011", "AUnitDV2"},
        {"S012", "AUnitDV3"}, {"S013", "AUnitCCG"}, {"S014", "AUnitAIOi"}, {"S015", "AUnitFP23"},
        {"S016", "AUnitVTX"}, {"S017", "AUnitEPIC"}, {"S018", "AUnit2DD"}, {"S019", "AUnitSFluo2"}};
    for (const auto &s : sensors)
        QTest::newRow(qPrintable(s.second)) << s.first << s.second << "SENSOR";
}

void TestReadDef::unitTypes()
{
    QFETCH(QString, uid);
    QFETCH(QString, className);
    QFETCH(QString, gtype);
    Reader r;
    r.ReadDef("defs/units.def");
    AUnit0 *u = r.findAUnit(uid);
    // A failed QVERIFY returns from the test, so the lines below can use the pointer.
    QVERIFY(u);
    // className() gives the name of the real class only if that class carries Q_OBJECT. A unit
    // class without the macro would report the name of its base and fail here.
    QCOMPARE(QString(u->metaObject()->className()), className);
    QCOMPARE(u->GType, gtype);
}

void TestReadDef::unitFields()
{
    Reader r;
    r.ReadDef("defs/units.def");
    AMotor *th = r.findAMotor("M000");
    QCOMPARE(th->Type, QString("PM"));
    QCOMPARE(th->ID, QString("THETA"));
    // The reader passes the name through TranslateDefNames, which turns "Theta" into "Theta!" even
    // with no translator installed.
    QCOMPARE(th->Name, QString("Theta!")); // translated; English here
    QCOMPARE(th->DevCh, QString("pm.0"));
    QCOMPARE(th->Unit, QString("deg"));
    QCOMPARE(th->UPP, 0.0001);
    QVERIFY(th->IsInt);
    QCOMPARE(th->Center, 12345.0);
    QCOMPARE(th->DefLine, 1);
    QCOMPARE(r.findAMotor("M001")->Center, 50.0);
    QVERIFY(!r.findAMotor("M001")->IsInt);
    auto *pz = qobject_cast<AUnitPZ *>(r.findAMotor("M002"));
    QCOMPARE(pz->MinV, -10.0);
    QCOMPARE(pz->MaxV, 10.0);
    auto *ao = qobject_cast<AUnitAIOo *>(r.findAMotor("M003"));
    QCOMPARE(ao->MaxV, 5.0);
    auto *sh = qobject_cast<AUnitOnOff *>(r.findAMotor("M004"));
    // DevCh holds the driver alone here, with no dot, whereas "pm.0" above also carries a channel.
    QCOMPARE(sh->DevCh, QString("sh"));
    QCOMPARE(sh->OnValue, 1.0);
    QCOMPARE(sh->OffValue, 0.0); // missing: 0
    QCOMPARE(qobject_cast<AUnitGasFlow *>(r.findAMotor("M005"))->Gas, QString("N2"));
    QVERIFY(debug.contains("ReadDef:: Generating unit of type HV."));
    // The motion kind left out: the 0 is taken as the kind, the centre is 0.
    AMotor *nk = r.findAMotor("M007");
    QCOMPARE(nk->UPP, 0.05);
    QVERIFY(!nk->IsInt);
    QCOMPARE(nk->Center, 0.0);

    ASensor *i0 = r.findASensor("S001");
    QVERIFY(i0->HasParent);
    QCOMPARE(i0->PUid, QString("S001"));
    // A sensor may name itself as its parent, and the link then points back to the same object.
    // Code that climbs ParentUnit must stop at such a unit and cannot wait for a null.
    QCOMPARE(i0->ParentUnit, i0);
    ASensor *i1 = r.findASensor("S002");
    QVERIFY(!i1->HasParent); // "yes" is not "YES"
    QVERIFY(i1->HasDev2);
    QVERIFY(i1->RangeSelectable);
    QCOMPARE(i1->Uid2, QString("S005"));
    QCOMPARE(i1->RangeU, -3);
    QCOMPARE(i1->RangeL, -11);
    // The file gives only the id, here S005; the reader turns it into a pointer to the unit
    // itself. DevCh2 comes from that second device, not from the sensor's own driver.
    QCOMPARE(i1->The2ndDev, r.findASensor("S005"));
    QCOMPARE(i1->DevCh2, QString("pam"));
    QCOMPARE(r.findASensor("S004")->DevCh2, QString("pam2.1"));
    QCOMPARE(r.findASensor("S008")->UPP, 0.0002);
    QVERIFY(r.findASensor("S010")->HasMaxIntTime);
    QCOMPARE(r.findASensor("S010")->MaxIntTime, 10.0);
    QVERIFY(!r.findASensor("S011")->HasMaxIntTime);
    // The flag and the value are separate. S012 has a maximum time with the value 0, while S011
    // has none at all, so a test for MaxIntTime > 0 cannot stand in for the flag.
    QVERIFY(r.findASensor("S012")->HasMaxIntTime);
    QCOMPARE(r.findASensor("S012")->MaxIntTime, 0.0);
    QCOMPARE(r.findASensor("S017")->DevCh, QString("ep.c"));
    QCOMPARE(r.TwoDDetectors.size(), 1);
    // The list holds the same object that findASensor returns, not a copy, so the unit must not be
    // deleted once for each list.
    QCOMPARE(r.TwoDDetectors.at(0), r.findASensor("S018"));
}

void TestReadDef::otherFamilyAndUnknownTypes()
{
    Reader r;
    r.ReadDef("defs/units.def");
    // These three lines name a type of the other family or no type at all. They are reported and
    // no unit is made, so the lookup gives null.
    QVERIFY(!r.findAUnit("M008"));
    QVERIFY(!r.findAUnit("S020"));
    QVERIFY(!r.findAUnit("S021"));
    QVERIFY(debug.contains("ReadDef:: Undefined Unit type [CNT]"));
    QVERIFY(debug.contains("ReadDef:: Undefined Unit type [PM]"));
    QVERIFY(debug.contains("Error Unknown type name [NOSUCH]"));
    for (AMotor *m : r.AMotors)
        QVERIFY(qobject_cast<AMotor *>(m));
    // M000 to M007 make 8 and S000 to S019 make 20, so the refused lines left no empty entries
    // behind.
    QCOMPARE(r.AMotors.size(), 8);
    QCOMPARE(r.ASensors.size(), 20);
}

void TestReadDef::detectorLines()
{
    Reader r;
    r.ReadDef("defs/ssd.def");
    QCOMPARE(r.SFluoLineCount, 3);
    QCOMPARE(r.SFluos.size(), 3);
    QCOMPARE(r.SetUpSFluos.size(), 3);
    // SSD is a sensor type, so a MOTOR line that uses it makes no unit.
    QVERIFY(!r.findAMotor("M000"));
    SetUpSFluo *a = r.SetUpSFluos.at(0);
    // The two lists run in step: the panel at an index belongs to the detector at the same index.
    // Code that adds to one or removes from one must do the same to the other.
    QCOMPARE(a->SFluo(), r.SFluos.at(0));
    QCOMPARE(r.SFluos.at(0)->SSDChs, 19);
    // QCOMPARE needs the same type on both sides, hence the qint64.
    QCOMPARE(r.SFluos.at(0)->MCALength, qint64(2048));
    QCOMPARE(a->MaxMCAEnergy, 30.5);
    QCOMPARE(a->DType, QString("DType19Ch"));
    QCOMPARE(a->KeV2PixFile, QString("table.txt"));
    QCOMPARE(a->LowLimitFile, QString("low.txt"));
    QCOMPARE(a->PreAMPGainFile, QString("gain.txt"));
    // This differs from the parent field of a sensor line, where "yes" does not count as "YES".
    QVERIFY(!a->isHVControllable()); // "no" works like "NO"
    QCOMPARE(a->SelectedCh, 9);
    // Empty fields keep the panel's defaults.
    SetUpSFluo *b = r.SetUpSFluos.at(1);
    QCOMPARE(b->MaxMCAEnergy, 20.0);
    QCOMPARE(b->KeV2PixFile, QString("KeV2MCApix.txt"));
    QVERIFY(b->isHVControllable());
    QCOMPARE(b->SelectedCh, 3);
    // A count that is no number reads as 0, which is refused: the default stays.
    QCOMPARE(r.SFluos.at(2)->SSDChs, 19);
    // The message shows the converted number and not the text of the field, since DefInt has
    // already turned the text into 0.
    QVERIFY(r.logged.contains("SSD C [S002]: the channel count [0] is refused (1 to 64 channels); the count 19 is kept"));
    // The hidden one takes no page position.
    QCOMPARE(r.pages, QStringList({"2 SetUp SSD A", "3 SetUp SSD C"}));
    QVERIFY(debug.contains("set hv cont false"));
    QVERIFY(debug.contains("ReadDef:: Key 'SSD' :: Selecting mca ch 9"));
    QVERIFY(debug.contains("ReadDef:: Undefined Unit type [SSD]"));
}

void TestReadDef::switches()
{
    Reader r;
    r.ReadDef("defs/switches.def");
    QStringList motors, hiddenMotors, sensors, hiddenSensors;
    for (AMotor *m : r.AMotors)
        motors << m->Uid;
    for (AMotor *m : r.HiddenAMotors)
        hiddenMotors << m->Uid;
    for (ASensor *s : r.ASensors)
        sensors << s->Uid;
    for (ASensor *s : r.HiddenASensors)
        hiddenSensors << s->Uid;
    // Comparing whole lists checks the order of the units as well as which ones are there.
    QCOMPARE(motors, QStringList({"M000", "M003"}));
    QCOMPARE(hiddenMotors, QStringList({"M004"}));
    QCOMPARE(sensors, QStringList({"S001"}));
    QCOMPARE(hiddenSensors, QStringList({"S000"}));
    // Hidden units are not found.
    QVERIFY(!r.findAMotor("M004"));
    QVERIFY(!r.findASensor("S000"));
}

void TestReadDef::shortUnitLinesAreRefused()
{
    Reader r;
    r.ReadDef("defs/short.def");
    QStringList uids;
    for (AMotor *m : r.AMotors)
        uids << m->Uid;
    for (ASensor *s : r.ASensors)
        uids << s->Uid;
    QCOMPARE(uids, QStringList({"M000", "S000"}));
    // The keyword is not counted as a field, and a quoted item counts as one. "MOTOR PM M901" thus
    // has 2 fields, and the SENSOR line has 8: CNT, S001, I1, "I 1", cnt, 1, cnt and YES, just one
    // short.
    const QStringList expected = {
        "ReadDef:: [defs/short.def] line 3: a MOTOR line needs at least 9 fields, this one has "
        "2; no unit is made from it: [MOTOR PM M901]",
        "ReadDef:: [defs/short.def] line 6: a SENSOR line needs at least 9 fields, this one has "
        "8; no unit is made from it: [SENSOR CNT S001 I1 \"I 1\" cnt 1 cnt YES]",
    };
    for (const QString &e : expected) {
        QVERIFY2(debug.contains(e), qPrintable(debug.join('\n')));
        // The same text must reach both the debug output and the log.
        QVERIFY(r.logged.contains(e));
    }
}

// Numbers that are none or out of their range, ids of no unit, a folder
// that is a file, a colour file that is a device: each line is told with
// its file, line and reason, and its keyword keeps its default. A good
// line after them is taken.
void TestReadDef::malformedKeywordLinesAreRefused()
{
    Reader r;
    r.ReadDef("defs/malformed.def");
    // Filling the last two places in a single arg call matters: both texts go in at one pass, so a
    // percent sign inside the reason could not be taken for a place marker.
    const QString head = "ReadDef:: [defs/malformed.def] line %1: %2; the line is not taken: [%3]";
    const QStringList expected = {
        head.arg(4).arg("[4000x] is not a number", "ENERGYRANGE 4000x 40000"),
        head.arg(5).arg("[-5] must be > 0", "NXAFS_MAX_POINTS -5"),
        head.arg(6).arg("[0] must be > 0", "QXAFS_MIN_INTERVAL 0"),
        head.arg(7).arg("[nan] is not a number", "CRYSTAL \"Si(111)\" nan"),
        head.arg(8).arg("no unit has the id [M999]", "MSTAB \"pzdrv\" M999"),
        head.arg(9).arg("no unit has the id [S998]", "UNION S000 S998"),
        head.arg(10).arg("[defs/malformed.def] is not a folder", "DATAROOT defs/malformed.def"),
        head.arg(11).arg("[/dev/zero] is not a plain file", "LOAD_LINE_COLORS /dev/zero"),
        head.arg(12).arg("no unit has the id [S997]", "CHECK_I0_BEFORE_MEAS S997 1 12.5 100000 1"),
    };
    for (const QString &e : expected)
        QVERIFY2(r.logged.contains(e), qPrintable(e + "\n--\n" + r.logged.join('\n')));
    QCOMPARE(r.MinEnergy, 4000.0);
    QCOMPARE(r.MaxEnergy, 40000.0);
    QCOMPARE(r.NXafsPointLimit, 2000);
    QCOMPARE(r.QXafsShortestInterval, 2.0e-4);
    QVERIFY(r.Crystals.isEmpty());
    QVERIFY(!r.MStabOk);
    QVERIFY(r.DataRoot.isEmpty());
    QVERIFY(r.LineColorsFile.isEmpty());
    // The fields after the unknown id are well formed, yet none of them is kept. A line is taken
    // whole or not at all, so the check cannot be left half set up.
    QVERIFY(r.I0CheckSensor.isEmpty() && !r.CheckI0BeforeMeas && r.CheckI0Th == 0);
    QCOMPARE(r.QXafsPointLimit, 3000);
}

// The test runs itself as a child, which reads the file.
void TestReadDef::fatalFilesEndTheProgram_data()
{
    QTest::addColumn<QString>("def");
    QTest::addColumn<QString>("err");
    // The clash is told from both sides, once for each unit, with the two places swapped. The pair
    // is a motor and a sensor, so ids must be unique across both families and not just within one.
    const QString first = "UIDs [S001](at line 2) and [S001](at line 3) are duplicated.\n"
                          "1st one is : Type[PM] Identifier[GENERAL] Driver[pm] Node[1]\n"
                          "2nd one is : Type[CNT] Identifier[I0] Driver[cnt] Node[0]\n";
    const QString second = "UIDs [S001](at line 3) and [S001](at line 2) are duplicated.\n"
                           "1st one is : Type[CNT] Identifier[I0] Driver[cnt] Node[0]\n"
                           "2nd one is : Type[PM] Identifier[GENERAL] Driver[pm] Node[1]\n";
    QTest::newRow("duplicate identifiers") << "defs/duplicates.def"
                                           << QString("Errors in VELMAR.def\n") + first + second;
    QTest::newRow("empty") << "defs/empty.def"
                           << "Errors in VELMAR.def\nThe definition file [defs/empty.def] is empty: "
                              "it names no unit and no setting.\n";
}

void TestReadDef::fatalFilesEndTheProgram()
{
    QFETCH(QString, def);
    QFETCH(QString, err);
    // A fatal file ends the process from inside ReadDef, which would take the test run down with
    // it. The variable sends the child into the probe branch of main, and the child's working
    // directory is set here because init does not run in that branch.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("READDEF_PROBE", def);
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(VELMAR_TEST_DIR);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(20000));
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // The probe returns 0 when ReadDef comes back, so 2 can only come from the fatal path.
    QCOMPARE(child.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(child.readAllStandardError()), err);
}

// The program with no one at the screen: the reason is on standard error
// while its box still waits.
void TestReadDef::fatalTextComesBeforeTheBox()
{
    QTemporaryDir work;
    // The program runs in a temporary folder, so the definition file is copied there and named
    // without a path.
    QVERIFY(QFile::copy(QString(VELMAR_TEST_DIR) + "/defs/duplicates.def", work.filePath("dup.def")));
    QProcess velmar;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    velmar.setProcessEnvironment(env);
    velmar.setWorkingDirectory(work.path());
    velmar.start(VELMAR_BIN, {"-e", "-d", "dup.def"});
    QVERIFY(velmar.waitForStarted());
    QByteArray err;
    QElapsedTimer t;
    t.start();
    while (!err.contains("are duplicated") && velmar.state() == QProcess::Running
           && t.elapsed() < 20000) {
        // The wait watches standard output, the default read channel, so its result is not used.
        // It serves as a short pause that lets QProcess collect data and notice an exit, and the
        // error text is fetched after each turn.
        velmar.waitForReadyRead(100);
        err += velmar.readAllStandardError();
    }
    // This has to be noted before the kill, after which the state no longer says whether the box
    // was waiting.
    const bool running = velmar.state() == QProcess::Running;
    // Nobody will close the box, so the program is ended by force. The checks follow the kill
    // because a failing one returns at once.
    velmar.kill();
    velmar.waitForFinished(5000);
    QVERIFY2(err.contains("Errors in VELMAR.def\nUIDs [S001](at line 2)"), err.constData());
    QVERIFY(running); // the box was still up
}

void TestReadDef::links()
{
    Reader r;
    r.ReadDef("defs/links.def");
    ASensor *lead = r.findASensor("S000");
    QCOMPARE(r.findASensor("S001")->ParentUnit, lead);
    // A parent id that matches no unit is reported and leaves the pointer null, and the sensor
    // itself stays.
    QVERIFY(!r.findASensor("S002")->ParentUnit);
    QVERIFY(debug.filter("ReadDef:: can not find a parent for ").first().contains("S002"));
    ASensor *ranged = r.findASensor("S003");
    QCOMPARE(ranged->The2ndDev, r.findASensor("S004"));
    QCOMPARE(ranged->Driver2, QString("pam"));
    QCOMPARE(ranged->Ch2, QString("ch1"));
    // DevCh2 is Driver2 and Ch2 joined by a dot.
    QCOMPARE(ranged->DevCh2, QString("pam.ch1"));
    QVERIFY(!r.findASensor("S005")->The2ndDev);
    QVERIFY(debug.filter("ReadDef:: can not find a 2nd Driver for ").first().contains("S999"));

    // Shared addresses unite; UNION lines unite what they name, before '#'.
    auto names = [](AUnit0 *u) {
        QStringList n;
        for (AUnit0 *x : u->Unions)
            n << x->Uid;
        return n;
    };
    QCOMPARE(names(r.findASensor("S006")), QStringList({"S007", "S008"}));
    // Each member lists the others but not itself. For S009, S010 and M000, the three lists
    // checked here each hold the two remaining units, so the union can be found from any of them,
    // and it may mix sensors with a motor.
    QCOMPARE(names(r.findASensor("S009")), QStringList({"S010", "M000"}));
    QCOMPARE(names(r.findAMotor("M000")), QStringList({"S009", "S010"}));
    QCOMPARE(names(r.findASensor("S010")), QStringList({"S009", "M000"}));
    QVERIFY(!names(r.findASensor("S003")).contains("S003"));
    QVERIFY(r.logged.contains("unions of [A] is [B][C]"));
    QVERIFY(r.logged.contains("unions of [D] is [E][M]"));
    QVERIFY(r.logged.contains("unions of [E] is [D][M]"));

    QList<AUnit0 *> list{lead, r.findASensor("S001"), lead};
    // S000 stands in the list at 0 and at 2, and the first place is returned. An unknown id and an
    // empty list both give -1, so the result must be checked before it is used as an index.
    QCOMPARE(BeamlineDef::findAUnitIndex("S000", list), 0);
    QCOMPARE(BeamlineDef::findAUnitIndex("S001", list), 1);
    QCOMPARE(BeamlineDef::findAUnitIndex("S777", list), -1);
    QCOMPARE(BeamlineDef::findAUnitIndex("S000", {}), -1);
}

void TestReadDef::identityAndRanges()
{
    Reader r;
    r.ReadDef("defs/identity.def");
    QCOMPARE(r.NodeName, QString("Node2"));
    QCOMPARE(r.WindowTitle, QString("Beam line 9"));
    QCOMPARE(r.Crystals.size(), 2);
    QCOMPARE(r.Crystals.at(1).name, QString("Si311"));
    QCOMPARE(r.Crystals.at(1).d, 1.6375668);
    QCOMPARE(r.AtomGroups.size(), 3);
    QCOMPARE(r.AtomGroups.at(0).edge, 5);
    QCOMPARE(r.AtomGroups.at(0).color, QString());
    QCOMPARE(r.AtomGroups.at(1).edge, 5); // its AGROUP_EDGE came before it
    QCOMPARE(r.AtomGroups.at(1).color, QString("#ffff7f"));
    QCOMPARE(r.AtomGroups.at(2).first, QString("Cs"));
    QCOMPARE(r.AtomGroups.at(2).edge, 3);
    QCOMPARE(r.MinEnergy, 4500.5);
    QCOMPARE(r.MaxEnergy, 35000.0);
    QCOMPARE(r.DefaultUnit, 1);
    QVERIFY(!r.QXafsAvailable);
    QCOMPARE(r.QXafsStdPPS, 6000);
    QCOMPARE(r.QXafsHighPPS, 15000);
    QCOMPARE(r.QXafsLowPPS, 0);
    QCOMPARE(r.QXafsRunUpRate, 0.0);
    QCOMPARE(r.QXafsOkTypes, QStringList({"", "DV", "\"DV2\""}));
    // These lists are the rest of the line cut at every single blank. The blank after the keyword
    // gives the empty first entry, two blanks in a row give another, quotes stay in the text, and
    // "#" does not start a comment here, unlike on a UNION line. A search for an empty type name
    // would therefore succeed.
    QCOMPARE(r.NormalOkTypes, QStringList({"", "STD", "CNT", "", "OTC", "#", "comment", "words"}));
    QCOMPARE(r.ContOkTypes, QStringList({"", "CNT"}));
    QCOMPARE(r.MCAGains.size(), 2);
    QCOMPARE(r.MCAGains.at(1).ch, 4);
    QCOMPARE(r.MCAGains.at(1).gain, 0.2);
    QCOMPARE(r.MCAGains.at(1).detector, 1);
    // An empty log shows that no line was refused and that no keyword was reported as left out.
    QVERIFY(r.logged.isEmpty());
}

void TestReadDef::defaultsForMissingKeywords()
{
    Reader r;
    r.ReadDef("defs/links.def");
    QCOMPARE(r.MinEnergy, 4000.0);
    QCOMPARE(r.MaxEnergy, 40000.0);
    QCOMPARE(r.DefaultUnit, 0);
    QVERIFY(!r.QXafsAvailable);
    // The log of this file also holds the lines about unions, so each notice is filtered out and
    // must appear exactly once.
    QCOMPARE(r.logged.filter("has no ENERGYRANGE line").size(), 1);
    QCOMPARE(r.logged.filter("has no DEFAULTUNIT line").size(), 1);
    QCOMPARE(r.logged.filter("has no QXAFSMODE line").size(), 1);
    QCOMPARE(r.logged.filter("has no CRYSTAL line").size(), 1);
}

void TestReadDef::translation_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en Theta") << false << "Theta" << "Theta!";
    QTest::newRow("en Encoder Th2") << false << "Encoder Th2" << "EncoderTh2";
    QTest::newRow("en Encoder Th") << false << "Encoder Th" << "EncoderTh";
    QTest::newRow("en Stage X") << false << "Stage X" << "Stage X";
    QTest::newRow("en min Z, ax, TransM") << false << "min Z ax TransM" << "miZ axis Trans. Mode";
    QTest::newRow("ja Stage X") << true << "Stage X" << QString::fromUtf8("ステージ X");
    QTest::newRow("ja Theta") << true << "Theta" << QString::fromUtf8("θ");
    QTest::newRow("ja Stg. Z") << true << "Stg. Z" << QString::fromUtf8("ステージ Z");
    // Replacement works on parts of words, not on whole words: the "um" inside "vacuum" is taken
    // for the unit.
    QTest::newRow("ja vacuum") << true << "vacuum" << QString::fromUtf8("vacuμm");
    // "Sum" has to be replaced before "um"; in the other order it would become "Sμm" and no longer
    // match.
    QTest::newRow("ja Sum before um") << true << "Sum" << QString::fromUtf8("積算");
    QTest::newRow("ja End Time") << true << "End Time" << QString::fromUtf8("終了時間");
    QTest::newRow("ja none") << true << "xyz 123" << "xyz 123";
    // The parts are matched by case, so neither "theta" nor "STAGE" is touched.
    QTest::newRow("ja case") << true << "theta STAGE" << "theta STAGE";
}

void TestReadDef::translation()
{
    QFETCH(bool, japanese);
    QFETCH(QString, name);
    // The translator is a local object that the application does not own. If the comparison below
    // fails and returns early, its destructor still takes it out of the application.
    QTranslator ja;
    if (japanese) {
        QVERIFY(ja.load(":VelmarMsg_ja_JP"));
        QCoreApplication::installTranslator(&ja);
    }
    QTEST(BeamlineDef::TranslateDefNames(name), "shown");
    if (japanese)
        QCoreApplication::removeTranslator(&ja);
}

void TestReadDef::builtInFile()
{
    Reader r;
    r.ReadDef(":/VELMAR0.def");
    // The first filter keeps the reader's own lines and the second picks out those that tell of
    // trouble, so harmless messages such as the one on generating an HV unit do not count.
    QStringList problems = debug.filter("ReadDef::");
    problems = problems.filter(QRegularExpression("Undefined|Error|can not|cannot"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    QVERIFY(debug.filter("Unknown type").isEmpty());
    QCOMPARE(r.NodeName, QString("Velmar"));
    QVERIFY(!r.Crystals.isEmpty());
    QVERIFY(r.findAMotor("M000"));
    QCOMPARE(r.findAMotor("M000")->ID, QString("THETA"));
    QCOMPARE(r.AtomGroups.size(), 3);
    QStringList types;
    for (AMotor *m : r.AMotors)
        types << m->Type;
    for (ASensor *s : r.ASensors)
        types << s->Type;
    // The built-in beamline has to show each of these types at least once. Only the lists of
    // visible units are searched, so hiding the sole unit of a type in that file fails the test
    // too.
    for (const QString &t : {"PM", "SC", "PZ", "AIOo", "ONOFF", "GASFLOW", "HV", "STD", "CNT",
                             "CNT2", "OTC", "OTC2", "PAM", "PAM2", "ENC", "ENC2", "SSD", "SSDP",
                             "LSR", "DV", "DV2", "DV3", "CCG", "AIOi", "FP23", "VTX", "EPIC", "2DD"})
        QVERIFY2(types.contains(t), qPrintable(t));
    QVERIFY(r.logged.filter("has no").isEmpty());
}

void TestReadDef::textHelpers()
{
    // Cutting from the end stops at the first blank or printable ASCII character, so the blank
    // after "abc" stays.
    QCOMPARE(TrimLineEnd(QString("abc \t\r\n")), QString("abc "));
    // Characters beyond ASCII at the end of a line are cut as well, so a line must not end in
    // Japanese text that is to be kept.
    QCOMPARE(TrimLineEnd(QString::fromUtf8("ab日本")), QString("ab"));
    QCOMPARE(QuotedItemsToLines("\"a b\" x \"c\""), QString("a b\nc\n"));
    // A quote left open runs to the end of the text, and what stands outside quotes is dropped.
    QCOMPARE(QuotedItemsToLines("\"open"), QString("open\n"));
    QCOMPARE(QuotedItemsToLines("no quotes"), QString());
    QCOMPARE(DefInt("12"), 12);
    // A number too large for an int gives 0 and is not clipped, and "1.5" gives 0 and not 1. A
    // caller cannot tell such a failure from a real 0.
    QCOMPARE(DefInt("99999999999"), 0);
    QCOMPARE(DefInt("1.5"), 0);
    QCOMPARE(DefReal("2e-5"), 2e-5);
    QCOMPARE(DefReal("x"), 0.0);
}

// The test runs itself as a child to see a fatal definition file end it.
int main(int argc, char *argv[])
{
    // This branch comes before anything of Qt Test, so the child reads one file and runs no tests.
    // It is the reason for writing main out here in place of QTEST_MAIN.
    if (qEnvironmentVariableIsSet("READDEF_PROBE")) {
        QCoreApplication app(argc, argv);
        // Debug lines would also go to standard error, which the parent compares as a whole, so
        // the child drops them.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        // The plain BeamlineDef is used and not Reader, so its own handling of messages is what
        // runs.
        BeamlineDef r;
        r.ReadDef(qEnvironmentVariable("READDEF_PROBE"));
        return 0;
    }
    QApplication app(argc, argv);
    TestReadDef t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_readdef.moc"
