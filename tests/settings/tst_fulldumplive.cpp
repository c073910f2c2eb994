// The recovery on velmar-sim: a program killed mid-measurement and started
// again on the copy of its automatic dump; a restore refused while a run
// goes on, and one that moves nothing.
#include "core/ExecLog.h"
#include "core/Victoreen.h"
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <memory>

#include <csignal>
#include <sys/types.h>

namespace {
QStringList lines(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}
} // namespace

class TestFullDumpLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void restoreDuringAndAfterARun();
    void killedProgramComesBack();

private:
    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    quint16 port = 0;
    std::unique_ptr<MainWindow> mw;
    void connectWindow()
    {
        mw = windowOn(port, keys.path(), work.path());
        QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable, 10000);
    }
};

void TestFullDumpLive::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    // The keyword list of the remote client that starts the program's run.
    writeFile(keys.filePath("VelmarRemote.key"), {"k1", "k2", "k3"});
    port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "500"});
    QVERIFY(port != 0);
}

void TestFullDumpLive::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestFullDumpLive::restoreDuringAndAfterARun()
{
    connectWindow();
    const QString autoDump = mw->conds->autoFullDumpFile();
    QFile::remove(autoDump);
    fillRunPage(mw.get(), "during.dat", 20, 0.5);
    mw->EditCMT->setText("the run");
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT((goOnAtStartQuestions(mw.get()), mw->MeasP >= 3), 20000);
    QVERIFY(mw->inMeas);
    QVERIFY(lines(autoDump).contains("XAFS Comment                                : the run"));

    // Refused while the run goes on.
    mw->EditCMT->setText("changed while running");
    QTest::mouseClick(mw->FullRestore2B, Qt::LeftButton);
    QVERIFY(mw->statusBar()->currentMessage().startsWith("The full condition is not restored while"));
    QCOMPARE(mw->EditCMT->text(), QString("changed while running"));
    mw->SurelyStop();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 20000);

    // A restore on the connected window sends no move.
    QStringList sent;
    collectSent(mw.get(), this, sent);
    mw->GoPoss[0]->setText("9.1");
    QVERIFY(mw->FullRestore0(autoDump));
    QCOMPARE(mw->EditCMT->text(), QString("the run"));
    QTest::qWait(300);
    QCOMPARE(sent.filter("GoMax").size(), 0);
    QCOMPARE(sent.filter(" SetValue ").size(), 0);
    QVERIFY(!mw->inMeas && !mw->inScan && !mw->inMonitor && !mw->inS2D);
    mw->MeasTimer->stop();
    mw.reset();
}

namespace {
// The program in `dir` as a user starts it there, logged in at the server.
void startProgram(QProcess &p, const QString &dir, const QString &config, const QString &keys, quint16 port)
{
    writeFile(dir + "/SSVHistory.dat", {"A: 127.0.0.1", QString("P: %1").arg(port)});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMAR_KEY_DIR", keys);
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(VELMAR_BIN, {"-ld", dir});
}

// A measurement of the program by remote requests: names the file, starts.
void startRemoteRun(QProcess &r, quint16 port, const QString &keys, const QString &name)
{
    r.setStandardOutputFile(QProcess::nullDevice());
    r.start(VELMAR_REMOTE_BIN, {"--port", QString::number(port), "--keys", keys, "--wait", "120", name});
}
} // namespace

// The program's process is killed (SIGKILL) mid-measurement and started
// again: the rows written are whole, the settings come back from the copy
// of the automatic dump, and the execution log has one restore line.
void TestFullDumpLive::killedProgramComesBack()
{
    QTemporaryDir dir, childConfig;
    QVERIFY(dir.isValid() && childConfig.isValid());
    // The page a user left: Y L3 and its end points, a run of many points.
    QStringList prepared;
    {
        // Left in the program's own folder, which the dump names as its data folder.
        QDir::setCurrent(dir.path());
        mw = windowOn(port, keys.path(), dir.path());
        QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
        mw->SelectTA->setCurrentIndex(39);
        mw->NewSelA(39);
        mw->SelectTE->setCurrentIndex(3);
        mw->NewSelE(3);
        QCOMPARE(mw->SelectedEdge, 3);
        mw->XafsEndPointCB->setCurrentIndex(2);
        fillRunPage(mw.get(), "killed.dat", 150, 0.5);
        mw->EditCMT->setText("the killed run");
        mw->SelRPT->setValue(1);
        mw->FullDump0(dir.filePath("VelmarAutoDump.vmrd"));
        prepared = lines(dir.filePath("VelmarAutoDump.vmrd"));
        mw->MeasTimer->stop();
        mw.reset();
        QDir::setCurrent(work.path());
        // No run of this window ended: the program's start takes the dump back.
        QFile::remove(dir.filePath("ExecLog.log"));
    }
    QVERIFY(prepared.size() > 300);
    const QString log = dir.filePath(QDate::currentDate().toString("Log-yyMMdd") + ".dat");
    const QString exec = dir.filePath("ExecLog.log");
    // The log grows fast on a fast simulator: read from where a start began.
    const auto logSize = [&] { return QFileInfo(log).size(); };
    const auto logSince = [&](qint64 from) {
        QFile l(log);
        if (!l.open(QIODevice::ReadOnly) || !l.seek(from))
            return QStringList();
        return QString::fromUtf8(l.readAll()).split('\n', Qt::SkipEmptyParts);
    };
    const auto connectedSince = [&](qint64 from) {
        QFile l(log);
        return l.open(QIODevice::ReadOnly) && l.seek(from) && l.readAll().contains("Success to connect.");
    };

    // Its first start takes that page back, as after any start that follows a run not ended.
    QProcess program;
    const qint64 firstFrom = logSize();
    startProgram(program, dir.path(), childConfig.path(), keys.path(), port);
    QVERIFY(program.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(connectedSince(firstFrom), 30000);
    QProcess remote;
    startRemoteRun(remote, port, keys.path(), "killed");
    const QString data = dir.filePath("killed.dat");
    QTRY_VERIFY2_WITH_TIMEOUT(dataRows(data).size() >= 4, qPrintable(remote.readAllStandardError()), 30000);
    ::kill(pid_t(program.processId()), SIGKILL);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    remote.kill();
    remote.waitForFinished(5000);

    // Every row written is whole.
    const QVector<QVector<double>> rows = dataRows(data);
    QVERIFY(rows.size() >= 4 && rows.size() < 300);
    for (const QVector<double> &r : rows)
        QCOMPARE(r.size(), rows.first().size());
    QFile f(data);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().endsWith('\n'));
    f.close();
    const QStringList before = lines(exec);
    QVERIFY(before.filter(QRegularExpression("^Xafs_M.\t2\t")).size() >= 1);

    // Started again.
    const qint64 logFrom = logSize();
    QProcess again;
    startProgram(again, dir.path(), childConfig.path(), keys.path(), port);
    QVERIFY(again.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(connectedSince(logFrom), 30000);
    QCOMPARE(lines(exec).mid(before.size()).filter(":::: Restore ::::").size(), 1);
    // Read once the program has sent its first message after the log-in.
    QTRY_VERIFY_WITH_TIMEOUT(!logSince(logFrom).filter("Sending a message [").isEmpty(), 30000);
    const QStringList page = logSince(logFrom);
    // The program speaks Japanese unless told otherwise.
    QTranslator ja;
    QVERIFY(ja.load(":VelmarMsg_ja_JP"));
    const QString restoringLine =
        ja.translate("MainWindow", "Restoring the full condition from [%1]").arg("VelmarAutoDump2.vmrd");
    QVERIFY(restoringLine.contains("VelmarAutoDump2.vmrd"));
    int restoring = -1, connected = -1, firstSent = -1, restores = 0;
    for (int i = 0; i < page.size(); i++) {
        if (page[i].contains(restoringLine)) {
            restores++;
            if (restoring < 0)
                restoring = i;
        }
        if (connected < 0 && page[i].contains("Success to connect."))
            connected = i;
        if (firstSent < 0 && page[i].contains("Sending a message ["))
            firstSent = i;
    }
    QCOMPARE(restores, 1);
    // Nothing went to the server before the log-in, the restore included.
    QVERIFY(restoring >= 0 && restoring < connected);
    QVERIFY2(firstSent > connected, qPrintable(page.mid(0, connected + 1).join('\n')));

    // The settings are back: the next start's automatic dump holds them.
    QFile::remove(dir.filePath("VelmarAutoDump.vmrd"));
    QProcess next;
    startRemoteRun(next, port, keys.path(), "after");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dir.filePath("VelmarAutoDump.vmrd")), 30000);
    const QStringList back = lines(dir.filePath("VelmarAutoDump.vmrd"));
    for (const char *label : {"Selected Target Atom", "Selected Target Edge", "Manually Selected Target Energy (keV)",
                              "End Point of XAFS Measurement : Selection", "End Point of XAFS Measurement",
                              "Selected Number of Blocks", "Selected Points of a Block", "XAFS Comment",
                              "Selected Repetition of XAFS"}) {
        const QRegularExpression k("^" + QRegularExpression::escape(QString(label).leftJustified(44, ' ') + ": "));
        // The energy texts are read back simplified.
        const auto values = [&k](const QStringList &l) {
            QStringList v;
            for (const QString &x : l.filter(k))
                v << x.mid(46).simplified();
            return v;
        };
        QVERIFY(!values(prepared).isEmpty());
        QCOMPARE(values(back), values(prepared));
    }
    next.kill();
    next.waitForFinished(5000);
    again.kill();
    again.waitForFinished(10000);
}

QTEST_MAIN(TestFullDumpLive)
#include "tst_fulldumplive.moc"
