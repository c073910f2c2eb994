// Sequence scripts on the simulated beamline meet faults: a monochromator
// move or a detector run that fails mid-script pauses it naming the unit
// and the command, and so does a counter that fails while measuring or a
// node or the server lost during a move; resume runs the statement again
// whole, Stop releases what it waits on. A file write that fails pauses
// the script; FIFOs and over-long lines are refused; the window's close
// asks while a script runs.
#include "beamline/AutoSeqBench.h"
#include "sfluo/aMCASet.h"

#include <QScreen>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

class TestAutoSequenceFaults : public AutoSeqBench
{
    Q_OBJECT

private slots:
    void initTestCase() { benchUp(); }
    void init() { benchIdle(); }
    void cleanupTestCase() { benchDown(); }
    void failedWaitPausesTheScript_data();
    void failedWaitPausesTheScript();
    void stopReleasesTheUnits();
    void changerMovesEveryAxis();
    void fileWriteOnAFullDisk_data();
    void fileWriteOnAFullDisk();
    void onlyPlainFilesAreOpened_data();
    void onlyPlainFilesAreOpened();
    void overlongLineIsRefused();
    void lostDuringAMovePauses_data();
    void lostDuringAMovePauses();
    void closeDuringAScript();

private:
    QPushButton *stopButton() const
    {
        for (QAbstractButton *b : mw->SeqFaultBox->buttons())
            if (mw->SeqFaultBox->buttonRole(b) == QMessageBox::RejectRole)
                return qobject_cast<QPushButton *>(b);
        return nullptr;
    }
};

void TestAutoSequenceFaults::failedWaitPausesTheScript_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<bool>("stuck"); // else "Er:" to `failed`
    QTest::addColumn<QString>("failed");
    QTest::addColumn<QString>("told");
    QTest::addColumn<double>("keV"); // where the monochromator ends, 0: anywhere
    QTest::addColumn<QString>("written"); // the first line of after.dat
    QTest::newRow("the monochromator answers an error")
        << QStringList {"MONOCH ENERGY 9.5", "FILE WRITE after.dat done"} << "pm16c.0" << false
        << "SetValue"
        << "[M000] answered \"Er: SetValue failed (simulated)\" to \"SetValue\"" << 9.5 << "^done$";
    QTest::newRow("the monochromator never ends its move")
        << QStringList {"MONOCH ENERGY 9.501", "FILE WRITE after.dat done"} << "pm16c.0" << true
        << "SetValue"
        << "[M000] did not answer" << 9.501 << "^done$";
    QTest::newRow("the detector answers an error to its run")
        << QStringList {"MEASSSD MEAS REAL 2", "MEASSSD RECORD after.dat"} << "ssd" << false
        << "RunStart"
        << "SSD [S021] answered \"Er: RunStart failed (simulated)\" to \"RunStart\"" << 0.0
        << "^# Velmar MCA Ver. 1 measured by auto Sequence";
    QTest::newRow("a counter answers an error while measuring")
        << QStringList {"MEASURE CLEAR",   "MEASURE SENS S000", "MEASURE DTIME 1",
                        "MEASURE MEASURE", "MEASURE READ",      "FILE WRITE after.dat @MEASURED"}
        << "counter" << false << "CountStart"
        << "I0 [S000] answered \"Er: CountStart failed (simulated)\" to \"CountStart\"" << 0.0
        << "^[1-9][0-9.e+]*\t$";
}

// Paused with the unit and the command in the log, the status bar, the
// box and an event; resumed once the fault is gone, the statement runs
// again whole (its command goes out once more) and the script goes on to
// its end.
void TestAutoSequenceFaults::failedWaitPausesTheScript()
{
    QFETCH(QStringList, script);
    QFETCH(QString, channel);
    QFETCH(bool, stuck);
    QFETCH(QString, failed);
    QFETCH(QString, told);
    QFETCH(double, keV);
    QFETCH(QString, written);
    writeFile("f.seq", script);
    QFile::remove(work.filePath("after.dat"));
    if (stuck)
        QVERIFY(stickChannel(mw.get(), channel));
    else
        QVERIFY(send(channel, "SimFail", failed));
    QTest::qWait(200);
    const int s0 = int(sent.size());
    QVERIFY(mw->StartAutoSequence("f.seq"));
    QTRY_VERIFY_WITH_TIMEOUT(mw->SeqFaultBox && mw->SeqFaultBox->isVisible(), 15000);
    QVERIFY(mw->isAutoSequenceRunning() && mw->SeqFaultPaused);
    QVERIFY2(mw->statusBar()->currentMessage().contains(told),
             qPrintable(mw->statusBar()->currentMessage()));
    QVERIFY(mw->statusBar()->currentMessage().endsWith(": the sequence script is paused."));
    QVERIFY(log().contains(told));
    QVERIFY(mw->SeqFaultBox->informativeText().contains(told));
    if (!qEnvironmentVariable("VELMAR_FORM_SHOTS").isEmpty() && channel == "ssd")
        mw->SeqFaultBox->grab().save(qEnvironmentVariable("VELMAR_FORM_SHOTS")
                                     + "/autoseq-paused.png");
    QCOMPARE(sent.mid(s0).filter("_EvErrAutoSequence ").size(), 1);
    QTest::qWait(300);
    QVERIFY(mw->SeqFaultPaused);
    QVERIFY(!QFile::exists(work.filePath("after.dat")));

    if (stuck)
        QVERIFY(send(channel, "SimStuck", "0"));
    else
        QVERIFY(send(channel, "SimFail"));
    QTest::qWait(200);
    const QString again = " " + failed;
    const int before = int(sent.mid(s0).filter(again).size());
    resumeButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isAutoSequenceRunning(), 15000);
    QVERIFY(!mw->SeqFaultPaused);
    QVERIFY(log().contains("The statement is run again."));
    QCOMPARE(int(sent.mid(s0).filter(again).size()), before + 1);
    const QString first = readLines(work.filePath("after.dat")).value(0);
    QVERIFY2(QRegularExpression(written).match(first).hasMatch(), qPrintable(first));
    if (keV > 0)
        QTRY_VERIFY(std::abs(mw->SelectedCurPosDeg(1) - mw->edgeDeg(keV)) < 0.01);
    QVERIFY(!mw->UUnits->isOwner("Auto Sequence"));
}

// Stopped while the monochromator hangs: the wait is given up and named,
// the unit is free for others.
void TestAutoSequenceFaults::stopReleasesTheUnits()
{
    QVERIFY(stickChannel(mw.get(), "pm16c.0"));
    writeFile("s.seq", {"MONOCH ENERGY 12.0", "FILE WRITE stopped.dat x"});
    QVERIFY(mw->StartAutoSequence("s.seq"));
    QTRY_VERIFY(mw->MMainTh->IsBusy);
    QTest::qWait(200);
    mw->StopAutoSequence();
    QVERIFY(!mw->isAutoSequenceRunning());
    QVERIFY(leftBusy(mw.get(), "sequence script").filter("[M000]").size() == 1);
    QVERIFY(!mw->MMainTh->IsBusy);
    QVERIFY(mw->UUnits->ownerOf(mw->MMainTh).isEmpty());
    QVERIFY(send("pm16c.0", "SimStuck", "0"));
    QTest::qWait(300);
    QVERIFY(!QFile::exists(work.filePath("stopped.dat")));
}

void TestAutoSequenceFaults::lostDuringAMovePauses_data()
{
    QTest::addColumn<bool>("server"); // else the node
    QTest::addColumn<QString>("told");
    // The server answers what the node left unanswered, or the node's
    // leave comes first. A lost server fails every unit's wait: the first
    // unit the script waits on is named.
    QTest::newRow("the node leaves")
        << false
        << R"re(\[M000\] (was lost \(its node pm16c left\)|answered "Er: pm16c.0 is down."))re";
    QTest::newRow("the server connection drops")
        << true << R"re(\] was lost \(the connection to the message server was closed\))re";
}

// A move that can take long: the loss pauses the script at once, as a
// series pauses, not at the move's time-out.
void TestAutoSequenceFaults::lostDuringAMovePauses()
{
    QFETCH(bool, server);
    QFETCH(QString, told);
    const int margin = WaitGuard::MarginMs;
    WaitGuard::MarginMs = 60000;
    QVERIFY(stickChannel(mw.get(), "pm16c.0"));
    writeFile("lost.seq", {server ? "MONOCH ENERGY 12.5" : "MONOCH ENERGY 11.5"});
    QVERIFY(mw->StartAutoSequence("lost.seq"));
    // The statement has started the move.
    QTRY_VERIFY(mw->SeqWatched.contains(mw->MMainTh) && mw->MMainTh->IsBusy);
    QElapsedTimer t;
    t.start();
    if (server)
        mw->stars->ReConnect();
    else
        QVERIFY(send("pm16c", "SimLeave", "1000"));
    QTRY_VERIFY_WITH_TIMEOUT(mw->SeqFaultBox && mw->SeqFaultBox->isVisible(), 10000);
    WaitGuard::MarginMs = margin;
    QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
    QVERIFY2(mw->SeqFaultBox->informativeText().contains(QRegularExpression(told)),
             qPrintable(mw->SeqFaultBox->informativeText()));
    QVERIFY(!mw->SeqFaultBox->informativeText().contains("did not answer"));
    QCOMPARE(mw->SeqFaultBox->parentWidget(), mw.get());
    QTRY_VERIFY_WITH_TIMEOUT(mw->stars->state() == int(Stars::Connected) && mw->MMainTh->Enable,
                             10000);
    QVERIFY(send("pm16c.0", "SimStuck", "0"));
    stopButton()->click();
    QTRY_VERIFY(!mw->isAutoSequenceRunning());
    QVERIFY(!mw->UUnits->isOwner("Auto Sequence"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->MMainTh->IsBusy, 10000);
}

// Every axis of a changer of three goes to the named position's holder.
void TestAutoSequenceFaults::changerMovesEveryAxis()
{
    writeFile("three.seq", {"SCHANGER SELECT A091", "SCHANGER SETDXDY 0 0", "SCHANGER MOVE LAST"});
    QVERIFY(mw->StartAutoSequence("three.seq"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isAutoSequenceRunning(), 10000);
    QVERIFY(!mw->SeqFaultPaused);
    for (const char *m : {"M092", "M093", "M094"})
        QTRY_COMPARE(motorOf(mw.get(), m)->Value.toInt(), 2000);
}

void TestAutoSequenceFaults::fileWriteOnAFullDisk_data()
{
    QTest::addColumn<QString>("stmt"); // after "FILE APPEND full.dat old"
    QTest::addColumn<QStringList>("after"); // the file's first lines once resumed
    const QString x(300, 'x');
    QTest::newRow("FILE APPEND") << "FILE APPEND full.dat " + x << QStringList {"old", x};
    QTest::newRow("FILE WRITE") << "FILE WRITE full.dat " + x << QStringList {x};
    QTest::newRow("MEASSSD RECORD")
        << "MEASSSD RECORD full.dat"
        << QStringList {"# Velmar MCA Ver. 1 measured by auto Sequence"};
}

// The disk takes a part of the file only: the file keeps what it had, the
// script pauses naming the file, the statement and the reason; resumed
// with room again, the file is written whole.
void TestAutoSequenceFaults::fileWriteOnAFullDisk()
{
    QFETCH(QString, stmt);
    QFETCH(QStringList, after);
    QFile::remove(work.filePath("full.dat"));
    writeFile("full.seq", {"MEASSSD MEAS REAL 1", "FILE APPEND full.dat old", stmt});
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit l = old;
    l.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &l), 0);
    const bool started = mw->StartAutoSequence("full.seq");
    const bool paused
        = QTest::qWaitFor([&] { return mw->SeqFaultBox && mw->SeqFaultBox->isVisible(); }, 10000);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &old), 0);
    QVERIFY(started && paused);
    QCOMPARE(readLines(work.filePath("full.dat")), QStringList {"old"});
    const QString told = QString("The statement [%1]: the file [full.dat] is not written: File too "
                                 "large: the sequence script is paused.")
                             .arg(stmt);
    QCOMPARE(mw->SeqFaultBox->informativeText(), told);
    QVERIFY(QDir(work.path()).entryList({"full.dat.*"}, QDir::Files | QDir::Hidden).isEmpty());
    resumeButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isAutoSequenceRunning(), 10000);
    QCOMPARE(readLines(work.filePath("full.dat")).mid(0, after.size()), after);
    if (stmt.startsWith("MEASSSD")) {
        aMCASet set;
        QVERIFY2(set.load(work.filePath("full.dat")), qPrintable(set.lastError));
        QCOMPARE(set.length, int(mw->SFluos[0]->MCALength));
    }
}

void TestAutoSequenceFaults::onlyPlainFilesAreOpened_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("FILE APPEND") << "append";
    QTest::newRow("FILE WRITE") << "write";
    QTest::newRow("MEASSSD RECORD") << "record";
    QTest::newRow("the script itself") << "script";
    QTest::newRow("the full-condition dump") << "dump";
    QTest::newRow("the full-condition restore") << "restore";
}

// A FIFO nobody reads or writes never holds the window: each is refused
// with the reason at once.
void TestAutoSequenceFaults::onlyPlainFilesAreOpened()
{
    QFETCH(QString, what);
    const QString fifo = work.filePath("fifo.dat");
    QFile::remove(fifo);
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QElapsedTimer t;
    t.start();
    if (what == "script") {
        QVERIFY(!mw->StartAutoSequence("fifo.dat"));
        QVERIFY(
            log().contains("The sequence script [fifo.dat] is not run: it is not a plain file."));
    } else if (what == "dump") {
        mw->FullDump0(fifo);
        QVERIFY(log().contains(
            QString("Can not open the file [%1] to write the full condition of Velmar: it is not a "
                    "plain file")
                .arg(fifo)));
    } else if (what == "restore") {
        mw->FullRestore0(fifo);
        QVERIFY(log().contains(
            QString("Can not open the file [%1] to read the full condition of Velmar: it is not a "
                    "plain file")
                .arg(fifo)));
    } else {
        const QString stmt = what == "append" ? "FILE APPEND fifo.dat x"
            : what == "write"                 ? "FILE WRITE fifo.dat x"
                                              : "MEASSSD RECORD fifo.dat";
        QStringList script {stmt};
        if (what == "record")
            script.prepend("MEASSSD MEAS REAL 1");
        writeFile("fifo.seq", script);
        QVERIFY(mw->StartAutoSequence("fifo.seq"));
        QTRY_VERIFY_WITH_TIMEOUT(mw->SeqFaultBox && mw->SeqFaultBox->isVisible(), 10000);
        QVERIFY(!mw->SeqReplaceBox || !mw->SeqReplaceBox->isVisible());
        if (!qEnvironmentVariable("VELMAR_FORM_SHOTS").isEmpty() && what == "append") {
            const QString shots = qEnvironmentVariable("VELMAR_FORM_SHOTS");
            QTest::qWait(500);
            mw->SeqFaultBox->grab().save(shots + "/autoseq-file-paused.png");
            // The box over its window, as the screen shows them.
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                shots + "/autoseq-file-paused-screen.png");
        }
        QCOMPARE(
            mw->SeqFaultBox->informativeText(),
            QString("The statement [%1]: the file [fifo.dat] is not written: it is not a plain "
                    "file: the sequence script is paused.")
                .arg(stmt));
        stopButton()->click();
        QTRY_VERIFY(!mw->isAutoSequenceRunning());
    }
    QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
    QFileInfo fi(fifo);
    QVERIFY(!fi.isFile() && fi.exists());
    QFile::remove(fifo);
}

// A line over the bound is refused with its number, not split; one at the
// bound runs.
void TestAutoSequenceFaults::overlongLineIsRefused()
{
    writeFile("long.seq",
              {"# a comment", "SHOW " + QString(SeqScript::MaxText - 5, 'x'),
               "SHOW " + QString(SeqScript::MaxText - 4, 'x'), "FILE WRITE tail.dat x"});
    QVERIFY(!mw->StartAutoSequence("long.seq"));
    QVERIFY(!mw->isAutoSequenceRunning());
    QVERIFY(log().contains(
        "The sequence script [long.seq] is not run: line 3 is longer than 65536 characters."));
    QVERIFY(!QFile::exists(work.filePath("tail.dat")));
}

// A close while a script runs asks; no keeps it running, yes stops it and
// frees its units before the window goes.
void TestAutoSequenceFaults::closeDuringAScript()
{
    writeFile("loop.seq",
              {"LABEL Again", "MEASURE CLEAR", "MEASURE SENS S000", "MEASURE DTIME 1",
               "MEASURE MEASURE", "GOTO Again"});
    QVERIFY(mw->StartAutoSequence("loop.seq"));
    QTRY_VERIFY(mw->UUnits->isOwner("Auto Sequence"));
    QVERIFY(!mw->close());
    QTRY_VERIFY_WITH_TIMEOUT(mw->QuitRunBox && mw->QuitRunBox->isVisible(), 3000);
    QVERIFY2(mw->QuitRunBox->text().contains("Auto Sequence"), qPrintable(mw->QuitRunBox->text()));
    mw->QuitRunBox->button(QMessageBox::No)->click();
    QTest::qWait(300);
    QVERIFY(mw->isVisible() && mw->isAutoSequenceRunning());
    QVERIFY(!mw->close());
    QTRY_VERIFY_WITH_TIMEOUT(mw->QuitRunBox->isVisible(), 3000);
    mw->QuitRunBox->button(QMessageBox::Yes)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->isVisible(), 15000);
    QVERIFY(!mw->isAutoSequenceRunning());
    QVERIFY(!mw->UUnits->isOwner("Auto Sequence"));
    QVERIFY(log().contains("Stopped to quit: Auto Sequence."));
    QVERIFY(log().contains("The sequence script ended."));
}

QTEST_MAIN(TestAutoSequenceFaults)
#include "tst_autosequencefaults.moc"
