// The full-condition dump's faults and its automatic use: damaged and
// missing files, a restore refused while something runs, the automatic
// dump at each start, a dump that fails, the recovery after an abnormal
// end and the one automatic dump file kept intact.
#include "beamline/TuningTable.h"
#include "core/ExecLog.h"
#include "mainwindow/MainWindow.h"
#include "motion/ScanInfo.h"
#include "settings/Conditions.h"
#include "settings/DumpFiles.h"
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

class TestDumpFaults : public QObject, private DumpWindows
{
    Q_OBJECT

private slots:
    void init() { begin(); }
    void cleanup() { end(); }

    void damagedFileIsSurvived();
    void missingFileChangesNothing();
    void restoreRefusedWhileRunning_data();
    void restoreRefusedWhileRunning();
    void autoDumpAtEachStart();
    void failingDumpReportsAndStartGoesOn();
    void recoveryAfterAbnormalEnd();
    void oneAutoDumpFileStaysIntact();
};

// Bad indices, missing fields and huge numbers everywhere: nothing breaks.
void TestDumpFaults::damagedFileIsSurvived()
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

void TestDumpFaults::missingFileChangesNothing()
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

void TestDumpFaults::restoreRefusedWhileRunning_data()
{
    QTest::addColumn<int>("what");
    QTest::newRow("measurement") << 0;
    QTest::newRow("2D scan") << 1;
    QTest::newRow("script") << 2;
}

void TestDumpFaults::restoreRefusedWhileRunning()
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

// Each kind of start writes the dump before the log records it; a key
// already starting does not.
void TestDumpFaults::autoDumpAtEachStart()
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

void TestDumpFaults::failingDumpReportsAndStartGoesOn()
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
void TestDumpFaults::recoveryAfterAbnormalEnd()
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
void TestDumpFaults::oneAutoDumpFileStaysIntact()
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

QTEST_MAIN(TestDumpFaults)
#include "tst_dumpfaults.moc"
