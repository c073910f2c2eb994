// The time monitor on velmar-sim, as the user runs it from the set-up
// page: samples as fast as the devices answer and at an interval, pause
// and resume without a lost sample, two recorded runs appended to one
// file that stays the one chosen at the start, saving (asking before a
// file is replaced, refusing the running record file), every refusal with
// no dwell time sent and nothing written, the locks, the value labels,
// the moving average and the time scale.
#include "core/ExecLog.h"
#include "mainwindow/MainWindow.h"
#include "motion/MonLine.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"
#include "views/TYView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using Setup = std::function<void(MainWindow *)>;
Q_DECLARE_METATYPE(Setup)

class TestMonitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void samplesAsFastAsTheDevicesAnswer();
    void samplesAtAnInterval();
    void pauseAndResumeLoseNoSample();
    void recordedRunsAreAppended();
    void saveAsksBeforeReplacing();
    void writeFailuresAreToldOnce();
    void firstRowOfSensorsOnOneNode();
    void failedSampleIsSkipped_data();
    void failedSampleIsSkipped();
    void stopWithAHangingSensor();
    void detectorChannelFiles();
    void refusals_data();
    void refusals();
    void scanWithAdditionalSensorsWhileMonitoring();
    void movingAverage_data();
    void movingAverage();
    void timeScaleStopsAtItsEnds();

private:
    ASensor *sensor(const QString &uid) const;
    // Lines 0 and 2 checked: I0 and the fluorescence counter.
    void checkLines(const QList<int> &lines);
    void startMonitor();
    void stopMonitor();
    int samples() const { return mw->MonitorView ? mw->MonitorView->sampleCount : 0; }
    int monitorState() const { return mw->execLog->status().value("Monitor"); }
    QStringList rowsOf(const QString &file) const;

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QStringList sent;
};

ASensor *TestMonitor::sensor(const QString &uid) const
{
    return sensorOf(mw.get(), uid);
}

void TestMonitor::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    WaitGuard::MarginMs = 1500;
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "50"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    collectSent(mw.get(), this, sent);
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(sensor("S000")->Enable && sensor("S002")->Enable, 10000);
    mw->show();
}

void TestMonitor::init()
{
    QVERIFY(!mw->inMonitor);
    mw->IsMonRec->setChecked(false);
    mw->MonIntT->setText("0");
    mw->DwellT20->setText("0.05");
    checkLines({0, 2});
}

void TestMonitor::cleanup()
{
    if (mw->inMonitor)
        stopMonitor();
}

void TestMonitor::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestMonitor::checkLines(const QList<int> &lines)
{
    for (int l = 0; l < mw->MonLines.size(); l++)
        mw->MonLines[l]->sel->setChecked(lines.contains(l));
}

void TestMonitor::startMonitor()
{
    mw->MStart->click();
    QVERIFY(mw->inMonitor);
}

void TestMonitor::stopMonitor()
{
    mw->MStart->click();
    QVERIFY(!mw->inMonitor);
}

QStringList TestMonitor::rowsOf(const QString &file) const
{
    QStringList rows;
    for (const QString &l : readLines(file))
        if (!l.startsWith('#'))
            rows << l;
    return rows;
}

// I0 and I1 on one counter node: every row, the first too, holds both
// readings of its own sample, never the values of before the read.
void TestMonitor::firstRowOfSensorsOnOneNode()
{
    const QString file = work.filePath("pair.dat");
    QFile::remove(file);
    checkLines({0, 1});
    QCOMPARE(sensor("S001")->Driver, sensor("S000")->Driver);
    mw->MonRecFile->setText(file);
    mw->IsMonRec->setChecked(true);
    startMonitor();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 4, 10000);
    stopMonitor();
    const QStringList rows = rowsOf(file);
    QVERIFY(rows.size() >= 4);
    for (const QString &r : rows) {
        const QStringList f = r.split('\t');
        QVERIFY2(f.value(1).toDouble() > 100 && f.value(2).toDouble() > 100, qPrintable(r));
    }
}

void TestMonitor::failedSampleIsSkipped_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("hook");
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("told");
    QTest::newRow("no answer") << "counter.2" << "SimStuck" << "1"
                               << "Fluo Counter [S002] did not answer";
    QTest::newRow("error answer") << "counter.2" << "SimFail" << "GetValue"
                                  << "Fluo Counter [S002] answered \"Er: GetValue failed (simulated)\"";
}

// A sensor that fails while a sample is taken: the sample is skipped, the
// monitor pauses and says so; resumed, it samples on, and the record holds
// whole rows of good samples only.
void TestMonitor::failedSampleIsSkipped()
{
    QFETCH(QString, address);
    QFETCH(QString, hook);
    QFETCH(QString, args);
    QFETCH(QString, told);
    const QString file = work.filePath(QString("skipped-%1.dat").arg(hook));
    QFile::remove(file);
    mw->MonRecFile->setText(file);
    mw->IsMonRec->setChecked(true);
    const int from = int(sent.size());
    startMonitor();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 2, 10000);
    mw->stars->SendCMD("", address, hook, args);
    QTRY_VERIFY_WITH_TIMEOUT(mw->inMonPause, 10000);
    QCOMPARE(mw->MPause->text(), MainWindow::tr("Resume"));
    QVERIFY2(mw->statusBar()->currentMessage().contains(told),
             qPrintable(mw->statusBar()->currentMessage()));
    QVERIFY(mw->statusBar()->currentMessage().endsWith(
        ": the sample is skipped and the monitor is paused."));
    QCOMPARE(sent.mid(from).filter("_EvErrMonitor ").size(), 1);
    const int kept = samples();
    QTest::qWait(300);
    QCOMPARE(samples(), kept);
    QCOMPARE(rowsOf(file).size(), kept);
    mw->stars->SendCMD("", address, hook, hook == "SimFail" ? QString() : QString("0"));
    mw->PauseMonitor();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= kept + 3, 10000);
    stopMonitor();
    const QStringList rows = rowsOf(file);
    QCOMPARE(rows.size(), samples());
    for (const QString &r : rows) {
        const QStringList f = r.split('\t');
        QVERIFY2(f.value(1).toDouble() > 100 && f.value(2).toDouble() > 100, qPrintable(r));
    }
}

// Stop ends a monitor whose sensor hangs at once and names what was left
// waiting.
void TestMonitor::stopWithAHangingSensor()
{
    // The hang lasts until the stop, however slow the machine.
    WaitGuard::MarginMs = 600000;
    startMonitor();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 1, 10000);
    QVERIFY(stickChannel(mw.get(), "counter.2"));
    // Its next value request hangs.
    QTRY_VERIFY_WITH_TIMEOUT(sensor("S002")->IsBusy2, 10000);
    stopMonitor();
    WaitGuard::MarginMs = 1500;
    mw->stars->SendCMD("", "counter.2", "SimStuck", "0");
    QVERIFY(!sensor("S002")->IsBusy2 && !sensor("S002")->IsBusy);
    QVERIFY(mw->UUnits->ownerOf(sensor("S002")).isEmpty());
    QVERIFY2(leftBusy(mw.get(), "monitor").contains("Fluo Counter [S002]"),
             qPrintable(leftBusy(mw.get(), "monitor").join(", ")));
}

// Interval 0: one sample after another; the sensors held by "Monitor"
// while it runs, the value labels filled, everything given back at the end.
void TestMonitor::samplesAsFastAsTheDevicesAnswer()
{
    startMonitor();
    QCOMPARE(monitorState(), 3);
    QCOMPARE(mw->UUnits->ownerOf(sensor("S000")), QString("Monitor"));
    QCOMPARE(mw->MStart->text(), MainWindow::tr("Stop"));
    QVERIFY(mw->MPause->isEnabled());
    QVERIFY(!mw->MonitorViewC->deletable);
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 5, 10000);
    QVERIFY(mw->MonLines[0]->val->text() != "0.000");
    QVERIFY(mw->MonLines[2]->val->text() != "0.000");
    // The running monitor and its page, when pictures are asked for.
    const QString shots = qEnvironmentVariable("VELMAR_SHOT_DIR");
    if (!shots.isEmpty()) {
        QTest::qWait(3000);
        mw->MonitorView->window()->grab().save(shots + "/monitor-running.png");
        mw->grab().save(shots + "/monitor-page.png");
    }
    stopMonitor();
    QCOMPARE(monitorState(), 1);
    QVERIFY(!mw->UUnits->isOwner("Monitor"));
    QCOMPARE(mw->MStart->text(), MainWindow::tr("Mon. Start"));
    QVERIFY(!mw->MPause->isEnabled());
    QVERIFY(mw->MonitorViewC->deletable);
    QCOMPARE(mw->MonitorView->nLines, 2);
    QCOMPARE(mw->MonitorView->monInfo.Names, QStringList({"I0", "Fluo Counter"}));
    // Not recorded: the data are new and not in a file.
    QCOMPARE(mw->MonDataNew, 1);
}

// The readout waits for the interval; the first one does not (an interval
// long beside what a busy machine adds to the first readout).
void TestMonitor::samplesAtAnInterval()
{
    mw->MonIntT->setText("1");
    startMonitor();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 3, 10000);
    stopMonitor();
    const TYView *v = mw->MonitorView;
    QVERIFY2(v->times[0] < 1000, qPrintable(QString::number(v->times[0])));
    for (int k = 1; k < v->sampleCount; k++)
        QVERIFY2(v->times[size_t(k)] - v->times[size_t(k - 1)] >= 1000,
                 qPrintable(QString::number(v->times[size_t(k)] - v->times[size_t(k - 1)])));
}

// A pause completes the sample being taken and records it; nothing until
// resumed; every sample of the view is a row of the record file.
void TestMonitor::pauseAndResumeLoseNoSample()
{
    const QString file = work.filePath("paused.dat");
    mw->MonRecFile->setText(file);
    mw->IsMonRec->setChecked(true);
    startMonitor();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 3, 10000);
    mw->MPause->click();
    QCOMPARE(mw->MPause->text(), MainWindow::tr("Resume"));
    QTRY_COMPARE_WITH_TIMEOUT(mw->MonStage, 99, 5000);
    const int paused = samples();
    QTest::qWait(300);
    QCOMPARE(samples(), paused);
    mw->MPause->click();
    QCOMPARE(mw->MPause->text(), MainWindow::tr("Pause"));
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= paused + 3, 10000);
    stopMonitor();
    QCOMPARE(rowsOf(file).size(), samples());
}

// Two runs into one file: each with its head, date and sensor lines, the
// rows after them; an edit of the field during a run changes nothing
// before the next start.
void TestMonitor::recordedRunsAreAppended()
{
    const QString file = work.filePath("runs.dat");
    writeFile(file, {"old content"});
    mw->MonRecFile->setText(file);
    mw->IsMonRec->setChecked(true);
    int total = 0;
    for (int run = 0; run < 2; run++) {
        startMonitor();
        QCOMPARE(mw->MonDataNew, 0);
        if (run == 1)
            mw->MonRecFile->setText(work.filePath("elsewhere.dat"));
        QTRY_VERIFY_WITH_TIMEOUT(samples() >= 3, 10000);
        stopMonitor();
        total += samples();
    }
    const QStringList lines = readLines(file);
    QCOMPARE(lines.first(), QString("old content"));
    QCOMPARE(lines.filter("# Velmar Monitor Data").size(), 2);
    QCOMPARE(lines.filter(QRegularExpression("^# Sensor\\tS000\\t")).size(), 2);
    QCOMPARE(rowsOf(file).size() - 1, total);
    const QStringList row = rowsOf(file).last().split('\t');
    QCOMPARE(row.size(), 2 + 1 + 2); // time, two values, ring current, date
    QVERIFY(!QFile::exists(work.filePath("elsewhere.dat")));
}

// "Save" writes the view; an existing file only when the user says yes;
// the record file of the running monitor is refused.
void TestMonitor::saveAsksBeforeReplacing()
{
    const QString file = work.filePath("saved.dat");
    startMonitor();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 3, 10000);
    stopMonitor();
    mw->MonRecFile->setText(file);
    mw->SaveMonData->click();
    QCOMPARE(rowsOf(file).size(), samples());
    QCOMPARE(readLines(file).first(), QString("# Velmar Monitor Data"));
    QCOMPARE(mw->MonDataNew, 0);

    writeFile(file, {"keep me"});
    mw->SaveMonData->click();
    QVERIFY(mw->MonOverwriteBox && mw->MonOverwriteBox->isVisible());
    QCOMPARE(mw->MonOverwriteBox->defaultButton(), mw->MonOverwriteBox->button(QMessageBox::No));
    mw->MonOverwriteBox->button(QMessageBox::No)->click();
    QCOMPARE(readLines(file), QStringList({"keep me"}));
    mw->SaveMonData->click();
    mw->MonOverwriteBox->button(QMessageBox::Yes)->click();
    QCOMPARE(rowsOf(file).size(), samples());

    mw->IsMonRec->setChecked(true);
    const int rows = int(rowsOf(file).size());
    // Asked before the monitor records into the file, answered after.
    mw->SaveMonData->click();
    QVERIFY(mw->MonOverwriteBox->isVisible());
    startMonitor();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 2, 10000);
    mw->MonOverwriteBox->button(QMessageBox::Yes)->click();
    QVERIFY(mw->statusbar->currentMessage().contains(file));
    mw->SaveMonData->click();
    QVERIFY(mw->statusbar->currentMessage().contains(file));
    QVERIFY(!mw->MonOverwriteBox->isVisible());
    stopMonitor();
    // Still the saved rows and the record appended, not replaced.
    QCOMPARE(rowsOf(file).size(), rows + samples());
}

// A record file that takes nothing: told once in the log and the status
// bar, and the monitor goes on.
void TestMonitor::writeFailuresAreToldOnce()
{
    if (!QFileInfo("/dev/full").isWritable())
        QSKIP("no /dev/full here");
    mw->MonRecFile->setText("/dev/full");
    mw->IsMonRec->setChecked(true);
    mw->flushLogPage();
    const QString told = "Monitor: the file [/dev/full] could not be written";
    const int before = mw->LogMsgs->toPlainText().count(told);
    startMonitor();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 5, 10000);
    QVERIFY(mw->inMonitor);
    stopMonitor();
    mw->flushLogPage();
    QCOMPARE(mw->LogMsgs->toPlainText().count(told), before + 1);
}

// With the settings page's option on, a monitored detector gains one line
// per sample in "ssd0.dat" (its channel lists as the detector holds them);
// the other sensors make no file. The simulator has no detector node, so
// the samples are taken by hand.
void TestMonitor::detectorChannelFiles()
{
    ASensor *ssd = nullptr;
    for (ASensor *s : mw->ASensors)
        if (mw->indexOfSFluoUnit(s) == 0)
            ssd = s;
    QVERIFY(ssd);
    startMonitor();
    stopMonitor();
    mw->MonUnits.clearUnits();
    mw->MonUnits.addUnit(sensor("S000"));
    mw->MonUnits.addUnit(ssd);
    mw->conds->RecordAllSSDChs->setChecked(true);
    QFile::remove("ssd0.dat");
    for (int k = 0; k < 3; k++)
        mw->MonitorSample();
    mw->conds->RecordAllSSDChs->setChecked(false);
    mw->MonitorSample();
    const QStringList lines = readLines("ssd0.dat");
    QCOMPARE(lines.size(), 3);
    bool ok = false;
    lines.first().split(' ').first().toLongLong(&ok);
    QVERIFY(ok);
    QVERIFY(!QFile::exists("ssd1.dat"));

    // A monitor of the simulated detector: every sample's line holds the
    // ROI, total and third counts and the rates of its 19 channels.
    auto *u = qobject_cast<AUnitSFluo *>(ssd);
    QVERIFY(u);
    QTRY_COMPARE_WITH_TIMEOUT(u->dLinkState(), AUnitSFluo::Connected, 10000);
    for (int c = 0; c < u->SSDChs; c++) {
        u->ROIStart[c] = "0";
        u->ROIEnd[c] = "1000";
    }
    const int item = mw->MonLines[0]->dev->findText(ssd->Name);
    QVERIFY(item >= 0);
    const int before = mw->MonLines[0]->dev->currentIndex();
    mw->MonLines[0]->dev->setCurrentIndex(item);
    checkLines({0});
    QFile::remove("ssd0.dat");
    mw->conds->RecordAllSSDChs->setChecked(true);
    startMonitor();
    QTRY_VERIFY_WITH_TIMEOUT(samples() >= 2, 10000);
    stopMonitor();
    mw->conds->RecordAllSSDChs->setChecked(false);
    mw->MonLines[0]->dev->setCurrentIndex(before);
    const QStringList rows = readLines("ssd0.dat");
    QVERIFY(rows.size() >= 2);
    for (const QString &r : rows) {
        const QStringList w = r.split(' ');
        QCOMPARE(w.size(), 1 + 4 * u->SSDChs);
        for (int c = 0; c < u->SSDChs; c++) {
            const qint64 roi = w[1 + c].toLongLong(), all = w[1 + u->SSDChs + c].toLongLong();
            QVERIFY2(roi > 0 && all >= roi, qPrintable(r));
        }
    }
}

void TestMonitor::refusals_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Setup>("undo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<QString>("file");
    auto nothing = [](MainWindow *) {};
    auto byUid = [](MainWindow *w, const QString &uid) {
        for (ASensor *s : w->ASensors)
            if (s->Uid == uid)
                return s;
        return static_cast<ASensor *>(nullptr);
    };
    QTest::newRow("no line checked")
        << Setup([](MainWindow *w) {
               for (MonLine *l : w->MonLines)
                   l->sel->setChecked(false);
           })
        << Setup(nothing) << "At least 1 sensor should be selected for the monitor" << true << "";
    QTest::newRow("sensor disabled")
        << Setup([=](MainWindow *w) { byUid(w, "S002")->Enable = false; })
        << Setup([=](MainWindow *w) { byUid(w, "S002")->Enable = true; })
        << "Scan cannot Start : (Fluo Counter) is disabled" << true << "";
    QTest::newRow("sensor held")
        << Setup([=](MainWindow *w) { w->UUnits->addAnUnit("Scan", byUid(w, "S000")); })
        << Setup([](MainWindow *w) { w->UUnits->removeUnits("Scan"); })
        << "The Sensor [I0] is used by the process Scan!" << false << "";
    QTest::newRow("type only for quick XAFS")
        << Setup([](MainWindow *w) { w->NormalOkTypes.removeAll("CNT"); })
        << Setup([](MainWindow *w) { w->NormalOkTypes << "CNT"; })
        << "The Sensor [I0] can use only in QXafs mode." << false << "";
    QTest::newRow("no record file")
        << Setup([](MainWindow *w) {
               w->IsMonRec->setChecked(true);
               w->MonRecFile->clear();
           })
        << Setup(nothing) << "No Record file is selected" << false << "";
    QTest::newRow("record file in no directory")
        << Setup([](MainWindow *w) {
               w->IsMonRec->setChecked(true);
               w->MonRecFile->setText(QDir::current().filePath("no/such/dir/r.dat"));
           })
        << Setup(nothing) << "The file [%1] can not open to record the data" << false
        << "no/such/dir/r.dat";
    // Refused after the record file's checks: no head lines are left.
    QTest::newRow("recording, sensor disabled")
        << Setup([=](MainWindow *w) {
               w->IsMonRec->setChecked(true);
               w->MonRecFile->setText(QDir::current().filePath("refused.dat"));
               byUid(w, "S002")->Enable = false;
           })
        << Setup([=](MainWindow *w) { byUid(w, "S002")->Enable = true; })
        << "Scan cannot Start : (Fluo Counter) is disabled" << true << "refused.dat";
}

// Each refusal: its text, the state back at 1, no lock, no timer, no
// dwell time sent and no record file written.
void TestMonitor::refusals()
{
    QFETCH(Setup, setup);
    QFETCH(Setup, undo);
    QFETCH(QString, text);
    QFETCH(bool, logged);
    QFETCH(QString, file);
    setup(mw.get());
    if (!file.isEmpty())
        text = text.contains("%1") ? text.arg(QDir::current().filePath(file)) : text;
    const int from = int(sent.size());
    mw->flushLogPage();
    const int logLines = mw->LogMsgs->toPlainText().count(text);
    mw->MStart->click();
    QTest::qWait(100);
    undo(mw.get());
    QVERIFY(!mw->inMonitor);
    QCOMPARE(mw->statusbar->currentMessage(), text);
    QCOMPARE(monitorState(), 1);
    QVERIFY(!mw->UUnits->isOwner("Monitor"));
    QVERIFY(!mw->MonTimer->isActive());
    for (const QString &m : sent.mid(from))
        QVERIFY2(!m.contains("SetTimerPreset"), qPrintable(m));
    if (!file.isEmpty())
        QVERIFY(!QFile::exists(QDir::current().filePath(file)));
    mw->flushLogPage();
    QCOMPARE(mw->LogMsgs->toPlainText().count(text), logLines + (logged ? 1 : 0));
}

// A scan that reads the monitor's sensors is refused while it monitors,
// and a monitor while such a scan runs.
void TestMonitor::scanWithAdditionalSensorsWhileMonitoring()
{
    startMonitor();
    mw->SPSUseAdditionalSs->setChecked(true);
    mw->SPSScanB->click();
    QVERIFY(!mw->inScan);
    QCOMPARE(mw->statusbar->currentMessage(),
             QString("Although the 'Additional' button is checked, the monitoring process is running."));
    QCOMPARE(mw->execLog->status().value("Scan_M."), 1);
    stopMonitor();
    mw->inScan = true; // as while a scan runs
    mw->MStart->click();
    mw->inScan = false;
    mw->SPSUseAdditionalSs->setChecked(false);
    QVERIFY(!mw->inMonitor);
    QCOMPARE(mw->statusbar->currentMessage(),
             QString("The monitoring sensors might used for scanning, as 'Additonal' button is checked."));
}

void TestMonitor::movingAverage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("negative") << "-3" << 1;
    QTest::newRow("no number") << "abc" << 1;
    QTest::newRow("5") << "5" << 5;
}

void TestMonitor::movingAverage()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    startMonitor();
    stopMonitor();
    mw->MovingAvr->setText(text);
    emit mw->MovingAvr->editingFinished();
    QCOMPARE(mw->MovingAvr->text(), QString::number(value));
    QCOMPARE(mw->MonitorView->movingAvr, value);
}

void TestMonitor::timeScaleStopsAtItsEnds()
{
    startMonitor();
    TYView *v = mw->MonitorView;
    mw->SelectScale->setCurrentIndex(9);
    QCOMPARE(v->monScale, 9);
    emit v->UpScale();
    QCOMPARE(mw->SelectScale->currentIndex(), 9);
    emit v->DownScale();
    QCOMPARE(mw->SelectScale->currentIndex(), 8);
    QCOMPARE(v->monScale, 8);
    mw->SelectScale->setCurrentIndex(0);
    emit v->DownScale();
    QCOMPARE(mw->SelectScale->currentIndex(), 0);
    emit v->UpScale();
    QCOMPARE(v->monScale, 1);
    stopMonitor();
}

QTEST_MAIN(TestMonitor)
#include "tst_monitor.moc"
