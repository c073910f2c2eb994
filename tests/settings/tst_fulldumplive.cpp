// The recovery on velmar-sim: a measurement ended abnormally mid-run, the
// window started again on the copy of its automatic dump, and a restore
// that moves nothing.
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

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QtTest>

#include <memory>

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
    void measurementEndedAbnormallyComesBack();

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
    port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "500"});
    QVERIFY(port != 0);
}

void TestFullDumpLive::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestFullDumpLive::measurementEndedAbnormallyComesBack()
{
    connectWindow();
    const QString autoDump = mw->conds->autoFullDumpFile();
    QFile::remove(autoDump);
    // A bare name, taken under the data root.
    QVERIFY(QDir(work.path()).mkpath("data"));
    mw->conds->DataRoot->setText(work.filePath("data"));
    fillRunPage(mw.get(), "killed.dat", 20, 0.5);
    mw->EditCMT->setText("the killed run");
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT((goOnAtStartQuestions(mw.get()), mw->MeasP >= 3), 20000);
    QVERIFY(mw->inMeas);
    QVERIFY(lines(autoDump).contains("XAFS Comment                                : the killed run"));

    // Refused while the run goes on.
    mw->EditCMT->setText("changed while running");
    QTest::mouseClick(mw->FullRestore2B, Qt::LeftButton);
    QVERIFY(mw->statusBar()->currentMessage().startsWith("The full condition is not restored while"));
    QCOMPARE(mw->EditCMT->text(), QString("changed while running"));

    // The window goes away mid-run; the log is left as a crash leaves it.
    mw->MeasTimer->stop();
    mw.reset();
    QStringList log = lines("ExecLog.log");
    log << "Xafs_M.\t2\tx" << "Xafs_M.\t3\tx";
    writeFile("ExecLog.log", log);
    const int before = log.size();
    const QString partial = work.filePath("data/killed.dat");
    QVERIFY(!QFileInfo::exists(work.filePath("killed.dat")));
    const QVector<QVector<double>> rows = dataRows(partial);
    QVERIFY(!rows.isEmpty());
    for (const QVector<double> &r : rows)
        QCOMPARE(r.size(), rows.first().size());

    connectWindow();
    QCOMPARE(mw->EditCMT->text(), QString("the killed run"));
    // The restored name points where the partial file is.
    QCOMPARE(mw->underDataRoot(mw->EditDFName->text()), partial);
    QCOMPARE(lines("ExecLog.log").mid(before).filter(":::: Restore ::::").size(), 1);
    // Nothing went to the server before the log-in, the restore included.
    mw->flushLogPage();
    const QStringList page = mw->LogMsgs->toPlainText().split('\n');
    int restoring = -1, connected = -1, firstSent = -1;
    for (int i = 0; i < page.size(); i++) {
        if (restoring < 0 && page[i].contains("Restoring the full condition from [VelmarAutoDump2.vmrd]"))
            restoring = i;
        if (connected < 0 && page[i].contains("Success to connect."))
            connected = i;
        if (firstSent < 0 && page[i].contains("Sending a message ["))
            firstSent = i;
    }
    QVERIFY(restoring >= 0);
    QVERIFY(restoring < connected);
    QVERIFY(firstSent > connected);

    // A restore on the connected window sends no move.
    QStringList sent;
    collectSent(mw.get(), this, sent);
    mw->GoPoss[0]->setText("9.1");
    mw->FullRestore2();
    QTest::qWait(300);
    QCOMPARE(sent.filter("GoMax").size(), 0);
    QCOMPARE(sent.filter(" SetValue ").size(), 0);
    QVERIFY(!mw->inMeas && !mw->inScan && !mw->inMonitor && !mw->inS2D);
}

QTEST_MAIN(TestFullDumpLive)
#include "tst_fulldumplive.moc"
