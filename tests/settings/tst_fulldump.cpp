// The full-condition dump and restore of the main window: the lines in
// order, a restore onto a fresh window, the faults of damaged files, the
// automatic dump at a start and the recovery after an abnormal end.
#include "beamline/TuningTable.h"
#include "core/ExecLog.h"
#include "core/Victoreen.h"
#include "mainwindow/MainWindow.h"
#include "motion/ScanInfo.h"
#include "settings/Conditions.h"
#include "sfluo/SetUpSFluo.h"
#include "units/ASensor.h"
#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

#include <memory>

namespace {
QStringList fileLines(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&f);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

QString key(const QString &label)
{
    return label.leftJustified(44, ' ') + ": ";
}

// The keys of the lines, each once, in the order they first stand.
QStringList keyOrder(const QStringList &lines)
{
    QStringList keys;
    for (const QString &l : lines.mid(1)) {
        const QString k = l.left(l.startsWith("Use the control of HV") ? 45 : 46);
        if (!keys.contains(k))
            keys << k;
    }
    return keys;
}

void writeLines(const QString &name, const QStringList &lines)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    QTextStream out(&f);
    for (const QString &l : lines)
        out << l << "\n";
}
} // namespace

class TestFullDump : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void linesInOrder();
    void restoreOntoAFreshWindow_data();
    void restoreOntoAFreshWindow();
    void restoreLines_data();
    void restoreLines();
    void damagedFileIsSurvived();
    void missingFileChangesNothing();
    void restoreRefusedWhileRunning_data();
    void restoreRefusedWhileRunning();
    void dumpChangesNoWidget();
    void autoDumpAtEachStart();
    void failingDumpReportsAndStartGoesOn();
    void recoveryAfterAbnormalEnd();
    void oneAutoDumpFileStaysIntact();

private:
    std::unique_ptr<WindowWorkDir> tmp;
    std::unique_ptr<MainWindow> newWindow()
    {
        return std::make_unique<MainWindow>("Velmar", tmp->path(), false);
    }
};

// The edge table, as the program loads it before its window.
void TestFullDump::initTestCase()
{
    LoadVictoreen();
    QVERIFY(VictoreenTable[29].edge[0] > 8.9);
}

void TestFullDump::init()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    tmp = std::make_unique<WindowWorkDir>();
    QVERIFY(tmp->isValid());
}

void TestFullDump::cleanup()
{
    tmp.reset();
}

// Line 1, then the holders' blocks at their places, the fixed row counts,
// and every key in its field.
void TestFullDump::linesInOrder()
{
    auto mw = newWindow();
    mw->FullDump0("a.vmrd");
    const QStringList lines = fileLines("a.vmrd");
    QVERIFY(QRegularExpression("^# \\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(lines.value(0)).hasMatch());
    const QStringList keys = keyOrder(lines);
    const QStringList marks = {
        key("Selected Target Atom"), key("Use Mixed Gas for I2"), key("QXafs Mode is Selected"),
        key("Selected Current Holder of a Changer"), key("Selected MCA Ch for Display"),
        key("Selected Sensor for 2D Scan"), key("Ask on action when CEY mode"),
        key("Selected Monochromator Crystal"), key("Stars Server Address"),
        key("Setting Encorder Value"), key("Selected CEY Mode No."), key("Selected Current Main Tab")};
    int at = -1;
    for (const QString &m : marks) {
        const int i = keys.indexOf(m);
        QVERIFY2(i > at, qPrintable(m));
        at = i;
    }
    QCOMPARE(keys.first(), key("Selected Target Atom"));
    QCOMPARE(keys.last(), key("Selected Current Main Tab"));
    QCOMPARE(lines.filter(QRegularExpression("^Selected Start Point of a Block +: ")).size(), 16);
    QCOMPARE(lines.filter(QRegularExpression("^Selected Dwell Time of a Block +: ")).size(), 15);
    QCOMPARE(lines.filter(QRegularExpression("^Saved\\(N\\) Start Point of a Block +: ")).size(), 16);
    QCOMPARE(lines.filter(QRegularExpression("^Saved\\(Q\\) Points of a Block +: ")).size(), 15);
    QCOMPARE(lines.filter(key("Selected Use SSD")).size(), 5);
    QCOMPARE(lines.filter(key("Selected Use SSD           (NXAFS)")).size(), 0);
    QCOMPARE(lines.filter(key("Interval Time for a F-Cycle of QXAFS")).size(), 2);
    QCOMPARE(lines.filter(QRegularExpression("^SI ")).size(), 15 * mw->AMotors.size());
    QCOMPARE(lines.filter(key("Measured Dark of a Sensor")).size(), mw->ASensors.size());
    for (const QString &l : lines.mid(1)) {
        QVERIFY2(l.mid(44, 2) == ": " || l.startsWith("Use the control of HV and He flow in CEY   : "),
                 qPrintable(l));
    }
    // The two senses of the relative/absolute flags.
    mw->MMRelAbs->stat = REL;
    mw->S2DRelAbs1->stat = REL;
    mw->FullDump0("a.vmrd");
    QVERIFY(fileLines("a.vmrd").contains(key("ONS Selected Res/Abs for Motro Move") + "1"));
    QVERIFY(fileLines("a.vmrd").contains(key("Selected REL/ABS for the 1st Ax") + "0"));
}

// A window set otherwise, dumped, restored onto a fresh one, dumped again:
// the same file but line 1.
void TestFullDump::restoreOntoAFreshWindow_data()
{
    QTest::addColumn<bool>("qxafs");
    QTest::newRow("step mode") << false;
    // The mode switch runs first and swaps the tables; the later lines win.
    QTest::newRow("QXAFS mode") << true;
}

void TestFullDump::restoreOntoAFreshWindow()
{
    QFETCH(bool, qxafs);
    const QString file = tmp->filePath("set.vmrd");
    QStringList first;
    {
        auto mw = newWindow();
        mw->SelectTA->setCurrentIndex(25);
        mw->NewSelA(25);
        mw->SelectTE->setCurrentIndex(1);
        mw->NewSelA(25);
        mw->EditDFName->setText("run a b.dat");
        mw->EditCMT->setText("two  words ");
        mw->GoPoss[1]->setText("");
        mw->GoUnits[1]->setCurrentIndex(2);
        mw->GoPoss[2]->setText("7.5");
        mw->GetNewGo(1);
        mw->GetNewGo(2);
        mw->SelRPT->setValue(3);
        mw->UseAux2->setChecked(true);
        mw->QIntervalCycleFSec->setText("11");
        mw->QIntervalCycleBSec->setText("22");
        mw->MonRecFile->setText("mon rec.dat");
        mw->SFluoUseButtons[0]->setChecked(true);
        mw->ScanInfos[0]->startText = "-5";
        mw->ScanInfos[0]->sensor = mw->ASensors[1];
        mw->ScanInfos[1]->relabs = ABS;
        mw->ASensors[0]->DarkValue = 0.25;
        mw->ASensors[0]->Darks.set("3", "0.0015");
        mw->NExtraSensors << mw->ASensors[2];
        mw->NBlockTable.start[2] = "7.1";
        mw->QBlockTable.dwell[0] = "2.5";
        mw->QSensSelection.a1 = 1;
        mw->BLKAtom = 26;
        mw->S2DRelAbs2->stat = ABS;
        mw->S2DStartP1->setText("-3");
        mw->CEYHV->setText("850");
        mw->tuningTable->addAPoint(8.0, 200);
        mw->SetUpSFluos[0]->AutoROIsetAll->setChecked(true);
        mw->SetUpSFluos[0]->PresetTime->setText("12");
        mw->MainTab->setCurrentIndex(2);
        if (qxafs) {
            QVERIFY(mw->QXafsMode->isEnabled());
            mw->QXafsMode->setChecked(true);
            mw->QIntervalCycleBSec->setText("33");
            mw->NSensSelection.modeA2 = 2;
        }
        // The restore ends with this recalculation, which formats the texts.
        mw->ReCalcBLKs();
        mw->FullDump0(file);
        first = fileLines(file);
    }
    QVERIFY(first.size() > 300);
    auto mw = newWindow();
    mw->FullRestore0(file);
    QCOMPARE(mw->EditDFName->text(), QString("run a b.dat"));
    QCOMPARE(mw->EditCMT->text(), QString("two  words "));
    QCOMPARE(mw->GoUnits[1]->currentIndex(), 2);
    QCOMPARE(mw->QIntervalCycleFSec->text(), QString("11"));
    QCOMPARE(mw->QIntervalCycleBSec->text(), qxafs ? QString("33") : QString("22"));
    QCOMPARE(mw->QXafsMode->isChecked(), qxafs);
    QCOMPARE(mw->ScanInfos[0]->sensor, mw->ASensors[1]);
    QCOMPARE(mw->NExtraSensors, QVector<ASensor *>({mw->ASensors[2]}));
    QCOMPARE(mw->ExtraSensorsList->count(), qxafs ? 0 : 1);
    QCOMPARE(mw->tuningTable->points().size(), 1);
    QVERIFY(mw->SetUpSFluos[0]->AutoROIsetAll->isChecked());
    const QString again = tmp->filePath("again.vmrd");
    mw->FullDump0(again);
    const QStringList second = fileLines(again);
    // The energy texts are read back simplified: the leading blank of the
    // window's own format goes.
    const QStringList simplified = {key("Manually Selected Target Energy (keV)"),
                                    key("Manually Selected Target Energy (deg)")};
    QStringList differ;
    for (int i = 1; i < qMax(first.size(), second.size()); i++)
        if (first.value(i) != second.value(i)
            && !(simplified.contains(first.value(i).left(46))
                 && first.value(i).mid(46).simplified() == second.value(i).mid(46)))
            differ << first.value(i) + " | " + second.value(i);
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join("\n")));
    QCOMPARE(second.size(), first.size());

    // A second restore does not double the extra sensors.
    mw->FullRestore0(file);
    QCOMPARE(mw->NExtraSensors.size(), 1);
}

// One line, and what it leaves.
void TestFullDump::restoreLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ssd button out of range") << QStringList {key("Selected Use SSD") + "5 1"}
                                             << "UseSFluo4" << "0";
    QTest::newRow("ssd button 2") << QStringList {key("Selected Use SSD") + "2 1"} << "UseSFluo2" << "1";
    QTest::newRow("text keeps its blanks") << QStringList {key("XAFS File Name") + " a  b "} << "EditDFName"
                                           << " a  b ";
    QTest::newRow("indexed text keeps its blanks")
        << QStringList {key("Selected Go Monochro Position") + "3 a b 1"} << "GoPos4" << "a b";
    QTest::newRow("go-to with an empty position")
        << QStringList {key("Selected Go Monochro Position") + "1  2"} << "GoUnit2" << "2";
    QTest::newRow("go-to position") << QStringList {key("Selected Go Monochro Position") + "2 7.25 1"}
                                    << "GoPos3" << "7.25";
    QTest::newRow("two cycle lines")
        << QStringList {key("Interval Time for a F-Cycle of QXAFS") + " 3 ",
                        key("Interval Time for a F-Cycle of QXAFS") + "4"}
        << "QIntervalCycleBSec" << "4";
    QTest::newRow("first cycle line")
        << QStringList {key("Interval Time for a F-Cycle of QXAFS") + "3",
                        key("Interval Time for a F-Cycle of QXAFS") + "4"}
        << "QIntervalCycleFSec" << "3";
    QTest::newRow("huge block count") << QStringList {key("Selected Number of Blocks") + "99999999999"}
                                      << "SelBLKs" << "1";
    QTest::newRow("huge tab") << QStringList {key("Selected Current Main Tab") + "2147483647"} << "MainTab"
                              << "unchanged";
    QTest::newRow("combo index past the items")
        << QStringList {key("Selected Go Monochro Unit for All") + "1", key("Selected Go Monochro Unit for All") + "99"}
        << "GoUnit0" << "1";
    QTest::newRow("go-to unit past the items")
        << QStringList {key("Selected Go Monochro Position") + "0 7 1", key("Selected Go Monochro Position") + "0 7 -5"}
        << "GoUnit1" << "1";
    QTest::newRow("end points rebuilt")
        << QStringList {key("End Point of XAFS Measurement : Selection") + "a b",
                        key("End Point of XAFS Measurement : Selection") + "c",
                        key("End Point of XAFS Measurement") + "1"}
        << "XafsEndPointCB" << "c";
}

void TestFullDump::restoreLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, object);
    QFETCH(QString, expected);
    auto mw = newWindow();
    writeLines("l.vmrd", QStringList {"# 2027/01/02 00:00:00"} + lines);
    const int tab = mw->MainTab->currentIndex();
    mw->FullRestore0("l.vmrd");
    QObject *o = mw->findChild<QObject *>(object);
    QVERIFY(o);
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        QCOMPARE(b->isChecked() ? QString("1") : QString("0"), expected);
    else if (auto *e = qobject_cast<QLineEdit *>(o))
        QCOMPARE(e->text(), expected);
    else if (auto *s = qobject_cast<QSpinBox *>(o))
        QCOMPARE(QString::number(s->value()), expected);
    else if (auto *t = qobject_cast<QTabWidget *>(o))
        QCOMPARE(t->currentIndex(), tab);
    else if (auto *c = qobject_cast<QComboBox *>(o)) {
        if (object == "XafsEndPointCB") {
            QCOMPARE(c->count(), 2);
            QCOMPARE(c->itemText(0), QString("a b"));
            QCOMPARE(c->currentText(), expected);
        } else {
            QCOMPARE(QString::number(c->currentIndex()), expected);
        }
    } else
        QFAIL("unknown widget");
}

// Bad indices, missing fields and huge numbers everywhere: nothing breaks.
void TestFullDump::damagedFileIsSurvived()
{
    auto mw = newWindow();
    mw->FullDump0("good.vmrd");
    QStringList damaged;
    const QStringList pool = {"", "-1", "2147483648", "99999999999999", "x", "-2147483648", "1e300"};
    int n = 0;
    for (const QString &l : fileLines("good.vmrd").mid(1)) {
        const QString k = l.left(l.startsWith("Use the control of HV") ? 45 : 46);
        damaged << k;
        for (const QString &p : pool)
            damaged << k + p << k + p + " " + pool[(n++) % pool.size()] << k + "0 " + p + " " + p;
    }
    writeLines("bad.vmrd", damaged);
    const QVector<ASensor *> sensors = mw->ASensors;
    mw->FullRestore0("bad.vmrd");
    QCOMPARE(mw->ASensors, sensors);
    QVERIFY(mw->SelBLKs->value() >= 1 && mw->SelBLKs->value() <= 15);
    QVERIFY(mw->NBlockTable.count >= 1 && mw->NBlockTable.count <= 15);
    // And the window still dumps and takes its own dump back.
    mw->FullDump0("after.vmrd");
    mw->FullRestore0("after.vmrd");
    QVERIFY(fileLines("after.vmrd").size() > 300);
}

void TestFullDump::missingFileChangesNothing()
{
    auto mw = newWindow();
    mw->tuningTable->addAPoint(8.0, 200);
    const int items = mw->XafsEndPointCB->count();
    mw->conds->setFullDumpFile("");
    mw->FullRestore();
    QCOMPARE(mw->statusBar()->currentMessage(),
             QString("Can not open the file [] to read the full condition of Velmar"));
    QCOMPARE(mw->tuningTable->points().size(), 1);
    QCOMPARE(mw->XafsEndPointCB->count(), items);

    // A file without the table's lines empties it; "Restore2" reads its own file.
    writeLines("head.vmrd", {"# 2027/01/02 00:00:00"});
    mw->conds->setAutoFullDumpCopyFile("head.vmrd");
    mw->conds->setFullDumpFile("missing.vmrd");
    mw->statusBar()->clearMessage();
    mw->FullRestore2();
    QVERIFY(!mw->tuningTable->isAvailable());
    QCOMPARE(mw->XafsEndPointCB->count(), 0);
    QCOMPARE(mw->statusBar()->currentMessage(), QString());
}

void TestFullDump::restoreRefusedWhileRunning_data()
{
    QTest::addColumn<int>("what");
    QTest::newRow("measurement") << 0;
    QTest::newRow("2D scan") << 1;
    QTest::newRow("script") << 2;
}

void TestFullDump::restoreRefusedWhileRunning()
{
    QFETCH(int, what);
    auto mw = newWindow();
    mw->tuningTable->addAPoint(8.0, 200);
    mw->FullDump0("a.vmrd");
    mw->tuningTable->addAPoint(9.0, 300);
    bool *flag = what == 0 ? &mw->inMeas : what == 1 ? &mw->inS2D : &mw->AutoSequenceRunning;
    *flag = true;
    mw->FullRestore0("a.vmrd");
    *flag = false;
    QVERIFY(mw->statusBar()->currentMessage().startsWith("The full condition is not restored while"));
    QCOMPARE(mw->tuningTable->points().size(), 2);
    mw->FullRestore0("a.vmrd");
    QCOMPARE(mw->tuningTable->points().size(), 1);
}

// A dump toggles nothing: no handler of Auto Set All runs.
void TestFullDump::dumpChangesNoWidget()
{
    auto mw = newWindow();
    QCheckBox *box = mw->SetUpSFluos[0]->AutoROIsetAll;
    box->setChecked(true);
    QSignalSpy toggled(box, &QCheckBox::toggled);
    mw->FullDump0("a.vmrd");
    QCOMPARE(toggled.count(), 0);
    QVERIFY(fileLines("a.vmrd").contains(key("Select Auto ROI Set All") + "0 1"));
}

// Each kind of start writes the dump before the log records it; a key
// already starting does not.
void TestFullDump::autoDumpAtEachStart()
{
    auto mw = newWindow();
    const QString dump = mw->conds->autoFullDumpFile();
    QVERIFY(!dump.isEmpty());
    const QStringList keys = mw->execLog->status().keys();
    QVERIFY(keys.size() >= 5);
    for (const QString &k : keys) {
        QFile::remove(dump);
        int logged = -1;
        auto c = connect(mw->execLog, &ExecLog::starting, this, [&] {
            QVERIFY(QFile::exists(dump));
            logged = fileLines(mw->execLog->logFile()).filter(k + "\t2").size();
        });
        const int before = fileLines(mw->execLog->logFile()).filter(k + "\t2").size();
        mw->execLog->setStatus(k, 2);
        disconnect(c);
        QVERIFY2(QFile::exists(dump), qPrintable(k));
        QCOMPARE(logged, before);
        QFile::remove(dump);
        mw->execLog->setStatus(k, 2);
        QVERIFY(!QFile::exists(dump));
        mw->execLog->setStatus(k, 1);
    }
}

void TestFullDump::failingDumpReportsAndStartGoesOn()
{
    auto mw = newWindow();
    mw->conds->setAutoFullDumpFile(tmp->filePath("no/such/dir/auto.vmrd"));
    mw->execLog->setStatus("Xafs_M.", 2);
    QCOMPARE(mw->execLog->status().value("Xafs_M."), 2);
    QCOMPARE(mw->statusBar()->currentMessage(),
             QString("Can not open the file [%1] to write the full condition of Velmar")
                 .arg(tmp->filePath("no/such/dir/auto.vmrd")));
    mw->execLog->setStatus("Xafs_M.", 1);
}

// A run that did not end: the next start restores the copy of its dump.
void TestFullDump::recoveryAfterAbnormalEnd()
{
    {
        auto mw = newWindow();
        mw->EditDFName->setText("killed.dat");
        mw->SelRPT->setValue(4);
        mw->SelectTA->setCurrentIndex(39);
        mw->NewSelA(39);
        mw->SelectTE->setCurrentIndex(3);
        mw->NewSelE(3);
        mw->execLog->setStatus("Xafs_M.", 2);
        mw->EditDFName->setText("later.dat");
    } // no end recorded: as after a crash
    // The first start had no dump to restore, and the log says no restore.
    QCOMPARE(fileLines("ExecLog.log").filter(":::: Restore ::::").size(), 0);
    const int before = fileLines("ExecLog.log").size();
    auto mw = newWindow();
    QCOMPARE(mw->EditDFName->text(), QString("killed.dat"));
    QCOMPARE(mw->SelRPT->value(), 4);
    QCOMPARE(mw->SelectedAtom, 39);
    QCOMPARE(mw->SelectedEdge, 3);
    QCOMPARE(mw->XafsEndPointCB->count(), 4);
    QCOMPARE(mw->XafsEndPoints.size(), 4);
    QVERIFY(fileLines("ExecLog.log").mid(before).filter(":::: Restore ::::").size() == 1);
    QVERIFY(QFile::exists(mw->conds->autoFullDumpCopyFile()));
}

// With one name for the dump and its copy, start-up leaves the file whole.
void TestFullDump::oneAutoDumpFileStaysIntact()
{
    QFile builtIn(":/VELMAR0.def");
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    QFile def(tmp->filePath("VELMAR.def"));
    QVERIFY(def.open(QIODevice::WriteOnly));
    def.write(builtIn.readAll() + "AUTO_FULL_DUMP one.vmrd\n");
    def.close();
    QStringList lines;
    {
        auto mw = newWindow();
        QCOMPARE(mw->conds->autoFullDumpCopyFile(), QString("one.vmrd"));
        mw->EditCMT->setText("kept");
        mw->execLog->setStatus("Scan_M.", 2);
        lines = fileLines("one.vmrd");
    }
    QVERIFY(lines.size() > 300);
    auto mw = newWindow();
    QCOMPARE(fileLines("one.vmrd"), lines);
    QCOMPARE(mw->EditCMT->text(), QString("kept"));
}

QTEST_MAIN(TestFullDump)
#include "tst_fulldump.moc"
