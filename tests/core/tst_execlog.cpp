// The execution-status log: its file, its events to the message server and
// the start-up decision whether the previous run ended abnormally.
#include "core/ExecLog.h"
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "support/ScriptedPeer.h"

#include "support/TextFiles.h"

#include <QScopeGuard>
#include <QtTest>

namespace {

// The keys the main window registers on the built-in beamline (one detector).
const QStringList Keys = {"Xafs_M.", "Monitor", "Scan_M.", "MCA_M:0", "2D_SCAN"};
// The form yyyy/MM/dd hh:mm:ss as a pattern; it checks digits and separators, not whether the date
// exists.
const char *const Stamp = "\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d";

// A file that cannot be opened gives an empty list, so tests compare the size before they use an
// index.
QStringList fileLines(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split("\n", Qt::SkipEmptyParts);
}

} // namespace

// A key goes through the states 1 idle, 2 starting and 3 measuring; 0 is its value before the
// first report. The first tests use an ExecLog alone, the later ones the log inside a main window.
class TestExecLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lineFormat();
    void setStatus();
    void unwritableFile();
    void lastEndedNormally_data();
    void lastEndedNormally();
    void lastStatWithoutFile();

    void startUp();
    void previousRunCrashed();
    void renamedThroughSettingsPage();
    void eventsToServer();

private:
    QTemporaryDir *tmp = nullptr;
    QString oldCwd;
};

void TestExecLog::init()
{
    oldCwd = QDir::currentPath();
    tmp = new QTemporaryDir;
    QVERIFY(tmp->isValid());
    QDir::setCurrent(tmp->path());
    // The window connects at start: point it where no server listens.
    QFile history("SSVHistory.dat");
    // Written before a window is made, and in the current directory, where the window looks for
    // it.
    QVERIFY(history.open(QIODevice::WriteOnly));
    history.write("A: 127.0.0.1\nP: 1\n");
    history.close();
}

void TestExecLog::cleanup()
{
    QDir::setCurrent(oldCwd);
    delete tmp;
}

void TestExecLog::lineFormat()
{
    {
        // The inner block ends the log before the file is read: its destructor writes the finish
        // line.
        ExecLog log;
        QCOMPARE(log.logFile(), QString("ExecLog.log"));
        QVERIFY(log.logStarting());
        QVERIFY(log.addKey("Xafs_M."));
        QVERIFY(log.setStatus("Xafs_M.", 2));
        QVERIFY(log.logRestore());
    }
    const QStringList lines = fileLines("ExecLog.log");
    // Start, state, restore and finish. addKey() succeeds without writing a line.
    QCOMPARE(lines.size(), 4);
    const QString s = Stamp;
    // Name, state and time, separated by tabs. The start and finish banners have state 0 and
    // repeat a time inside the name.
    QVERIFY2(QRegularExpression("^:::: Starting \\[" + s + "\\] ::::\t0\t" + s + "$")
                 .match(lines[0])
                 .hasMatch(),
             qPrintable(lines[0]));
    QVERIFY(QRegularExpression("^Xafs_M.\t2\t" + s + "$").match(lines[1]).hasMatch());
    QVERIFY(QRegularExpression("^:::: Restore ::::\t0\t" + s + "$").match(lines[2]).hasMatch());
    QVERIFY(QRegularExpression("^:::: Finish \\[" + s + "\\] ::::\t0\t" + s + "$")
                .match(lines[3])
                .hasMatch());
}

void TestExecLog::setStatus()
{
    ExecLog log;
    QSignalSpy starting(&log, &ExecLog::starting);
    QSignalSpy events(&log, &ExecLog::SignalToStars);
    QVERIFY(log.addKey("Scan_M."));
    // A key can be registered once; the second call reports false and changes nothing.
    QVERIFY(!log.addKey("Scan_M."));
    QCOMPARE(log.status().value("Scan_M."), 0);

    // An unknown key is refused and must not slip into the map.
    QVERIFY(!log.setStatus("Unknown", 2));
    QVERIFY(!log.status().contains("Unknown"));

    QVERIFY(log.setStatus("Scan_M.", 2));
    QVERIFY(log.setStatus("Scan_M.", 2)); // unchanged: no line, no event
    QVERIFY(log.setStatus("Scan_M.", 3));
    QVERIFY(log.setStatus("Scan_M.", 1));
    // Registering again must not reset the state to 0, which the next line verifies.
    QVERIFY(!log.addKey("Scan_M."));
    QCOMPARE(log.status().value("Scan_M."), 1);

    // The states 2, 2, 3, 1 give one starting signal, three events and three lines: the repeated 2
    // succeeds but leaves no trace.
    QCOMPARE(starting.count(), 1);
    QCOMPARE(events.count(), 3);
    QCOMPARE(events[0][0].toString(), QString("ExecLog Scan_M. 2"));
    QCOMPARE(events[1][0].toString(), QString("ExecLog Scan_M. 3"));
    QCOMPARE(events[2][0].toString(), QString("ExecLog Scan_M. 1"));
    const QStringList lines = fileLines("ExecLog.log");
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith("Scan_M.\t2\t"));
    QVERIFY(lines[2].startsWith("Scan_M.\t1\t"));
}

// The record is lost and reported once; the state and the event still change.
void TestExecLog::unwritableFile()
{
    // A directory under the log's name cannot be opened for writing, which works even for a user
    // with full rights.
    QVERIFY(QDir().mkdir("adir"));
    ExecLog log;
    log.newLogFile("adir");
    QVERIFY(log.addKey("Monitor"));
    QSignalSpy events(&log, &ExecLog::SignalToStars);
    QTest::ignoreMessage(QtDebugMsg, "record:: Can't open Exec Log file [adir]");
    QVERIFY(log.setStatus("Monitor", 2));
    QVERIFY(log.setStatus("Monitor", 3));
    QCOMPARE(log.status().value("Monitor"), 3);
    QCOMPARE(events.count(), 2);
    // record() reports the failure itself, while setStatus() above returns true although its line
    // is lost.
    QVERIFY(!log.record("x", 1));
    // With a usable file the log writes again. The lines lost before are not made up for, so there
    // is just one.
    log.newLogFile("back.log");
    QVERIFY(log.setStatus("Monitor", 1));
    QCOMPARE(fileLines("back.log").size(), 1);
    QTest::ignoreMessage(QtDebugMsg, "record:: Can't open Exec Log file [adir]");
    // Changing the name allows the report again. It comes when the destructor tries to write the
    // finish line at the end of this test.
    log.newLogFile("adir");
}

void TestExecLog::lastEndedNormally_data()
{
    QTest::addColumn<QStringList>("previous");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("normal");

    const QStringList clean = {":::: Starting [2024/03/05 10:00:00] ::::\t0\t2024/03/05 10:00:00",
                               "Xafs_M.\t1\t2024/03/05 10:00:00",
                               "Monitor\t1\t2024/03/05 10:00:00",
                               "Xafs_M.\t2\t2024/03/05 10:01:00",
                               "Xafs_M.\t3\t2024/03/05 10:01:01",
                               "Xafs_M.\t1\t2024/03/05 11:00:00",
                               ":::: Finish [2024/03/05 12:00:00] ::::\t0\t2024/03/05 12:00:00"};
    // The last line of each key decides, and all registered keys must end at 1. Xafs_M. passes
    // through 2 and 3 but returns to 1.
    QTest::newRow("clean run") << clean << QStringList({"Xafs_M.", "Monitor"}) << true;
    QTest::newRow("clean, banners and strangers after")
        << (clean + QStringList({"Stranger\t3\tx", ":::: Restore ::::\t0\tx", "Xafs_M."}))
        << QStringList({"Xafs_M.", "Monitor"}) << true;
    // The first five lines end with Xafs_M. at 3; the next row stops one line earlier, at 2.
    QTest::newRow("ended while measuring")
        << clean.mid(0, 5) << QStringList({"Xafs_M.", "Monitor"}) << false;
    QTest::newRow("ended while starting")
        << clean.mid(0, 4) << QStringList({"Xafs_M.", "Monitor"}) << false;
    // A key without a line in the file counts as not ended, even when all others are idle.
    QTest::newRow("a key the file never saw")
        << clean << QStringList({"Xafs_M.", "Monitor", "MCA_M:1"}) << false;
    // The unreadable state replaces the earlier 1; the line is not skipped.
    QTest::newRow("state not a number")
        << QStringList({"Xafs_M.\t1\tx", "Xafs_M.\tone\tx"}) << QStringList({"Xafs_M."}) << false;
    // A line without a state is skipped, so the 1 before it still holds. No finish line is needed
    // for a normal end.
    QTest::newRow("single field ignored")
        << QStringList({"Xafs_M.\t1\tx", "Xafs_M."}) << QStringList({"Xafs_M."}) << true;
    QTest::newRow("two fields suffice")
        << QStringList({"Xafs_M.\t3\tx", "Xafs_M.\t1"}) << QStringList({"Xafs_M."}) << true;
}

void TestExecLog::lastEndedNormally()
{
    QFETCH(QStringList, previous);
    QFETCH(QStringList, keys);
    QFETCH(bool, normal);
    writeFile("ExecLog.log", previous);
    ExecLog log;
    for (const QString &k : keys)
        log.addKey(k);
    QVERIFY(log.lastStat());
    QCOMPARE(log.lastEndedNormally(), normal);
}

void TestExecLog::lastStatWithoutFile()
{
    ExecLog log;
    log.addKey("Xafs_M.");
    QTest::ignoreMessage(QtDebugMsg, "lastStat:: Can't open Exec Log file [ExecLog.log]");
    // Without a file nothing is known about the previous run, and that does not count as a normal
    // end.
    QVERIFY(!log.lastStat());
    QVERIFY(!log.lastEndedNormally());
}

// The main window registers the keys, reads the previous run and marks
// every key idle.
void TestExecLog::startUp()
{
    {
        MainWindow first("Velmar", tmp->path(), false);
        // First run: the file holds only this run's banner.
        QVERIFY(!first.execLog->lastEndedNormally());
        QCOMPARE(first.execLog->status().keys().size(), Keys.size());
    }
    // The inner block has destroyed the first window by now, so its finish line is in the file.
    QStringList lines = fileLines("ExecLog.log");
    // Banner, keys, finish: a first run has no dump to restore, and no restore line.
    QCOMPARE(lines.size(), Keys.size() + 2);
    QVERIFY(lines[0].startsWith(":::: Starting ["));
    // The lines come in the order of Keys, one place further down because of the start banner.
    for (int i = 0; i < Keys.size(); i++)
        QVERIFY2(lines[i + 1].startsWith(Keys[i] + "\t1\t"), qPrintable(lines[i + 1]));
    QVERIFY(lines[Keys.size() + 1].startsWith(":::: Finish ["));

    MainWindow second("Velmar", tmp->path(), false);
    // The second window has already added its own banner, but it still finds all keys at 1, as the
    // first one left them.
    QVERIFY(second.execLog->lastEndedNormally());
    QCOMPARE(second.execLog->lastStatus().value("2D_SCAN"), 1);
}

void TestExecLog::previousRunCrashed()
{
    writeFile("ExecLog.log",
              {"Xafs_M.\t1\tx", "Monitor\t1\tx", "Scan_M.\t1\tx", "2D_SCAN\t1\tx", "Xafs_M.\t2\tx",
               "Xafs_M.\t3\tx"});
    // The automatic dump of the run that did not end.
    writeFile("VelmarAutoDump.vmrd", {"# 2027/01/02 00:00:00"});
    MainWindow mw("Velmar", tmp->path(), false);
    QVERIFY(!mw.execLog->lastEndedNormally());
    // lastStatus() keeps what the file said, while status() has this run's states.
    QCOMPARE(mw.execLog->lastStatus().value("Xafs_M."), 3);
    // Now idle again.
    QCOMPARE(mw.execLog->status().value("Xafs_M."), 1);
    const QStringList lines = fileLines("ExecLog.log");
    // With an abnormal end and a dump present, the restore is recorded last, after the idle lines
    // of the keys.
    QVERIFY(lines.last().startsWith(":::: Restore ::::"));
    QVERIFY(lines[lines.size() - 2].startsWith("2D_SCAN\t1\t"));
}

void TestExecLog::renamedThroughSettingsPage()
{
    // An empty file, so that the window finds a previous log to read.
    writeFile("ExecLog.log", {});
    MainWindow mw("Velmar", tmp->path(), false);
    mw.conds->setExecLogFile("Renamed.log");
    QVERIFY(mw.execLog->setStatus("Monitor", 2));
    // Only the new state is there: the start banner and the idle lines went to the old file.
    QCOMPARE(fileLines("Renamed.log").size(), 1);
    QVERIFY(fileLines("Renamed.log")[0].startsWith("Monitor\t2\t"));
}

void TestExecLog::eventsToServer()
{
    const QStringList keys = {"alpha1", "beta22", "gamma3", "delta4"};
    writeFile("TestKey.key", keys);
    writeFile("ExecLog.log", {});
    ScriptedPeer peer;
    // Declared before the window, so the window is destroyed while this client still exists.
    Stars stars;
    MainWindow mw("Velmar", tmp->path(), false);
    // The window's own client back before the window goes, however the test ends.
    Stars *own = mw.stars;
    // Declared after the window, so it runs first when the test ends or a check fails. The window
    // must not be destroyed while it points to the local client.
    const auto giveBack = qScopeGuard([&] { mw.stars = own; });
    // The log's events follow this pointer as it is when they occur, so exchanging it after the
    // window was built is enough.
    mw.stars = &stars;

    // Not connected yet: nothing leaves and nothing fails.
    QVERIFY(mw.execLog->setStatus("Xafs_M.", 2));

    QVERIFY(stars.readKeys("TestKey", "Velmar"));
    QVERIFY(peer.acceptLogin(stars, keys.first().toLatin1()));
    // The event from before the login was dropped, not kept and sent later.
    QVERIFY(peer.received.isEmpty());

    QVERIFY(mw.execLog->setStatus("Xafs_M.", 3));
    // Unchanged state, so the two lines below are all the server may get for three calls.
    QVERIFY(mw.execLog->setStatus("Xafs_M.", 3));
    QVERIFY(mw.execLog->setStatus("Xafs_M.", 1));
    // The event text of the log goes to System with "_Ev" put directly in front.
    QCOMPARE(peer.takeLine(), QByteArray("Velmar>System _EvExecLog Xafs_M. 3\n"));
    QCOMPARE(peer.takeLine(), QByteArray("Velmar>System _EvExecLog Xafs_M. 1\n"));
    // Gives an unwanted third line time to arrive; without the wait the check could pass too
    // early.
    QTest::qWait(50);
    QVERIFY(peer.received.isEmpty());
}

QTEST_MAIN(TestExecLog)
#include "tst_execlog.moc"
