// QXAFS runs on the built-in beamline: sweeps forward and back write their
// files with one reading per timing pulse and the copper edge at its
// energy in both directions, the stages drive the monochromator and the
// quick acquisition in order, a stopped run gives the monochromator its
// speed back without timing output, and a retried backward sweep is armed
// again.
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/SmallDisk.h"
#include "support/TextFiles.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Units.h"
#include "views/XYView.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QtTest>

#include <cmath>
#include <memory>

class TestQXafsRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void sweepsForwardAndBackHoldTheEdge();
    void stopDuringARunRestoresTheMonochromator();
    void retriedBackwardSweepIsArmedAgain();
    void failedSweepIsMeasuredAgain_data();
    void failedSweepIsMeasuredAgain();
    void stopDuringASweepFinishesItsFile();
    void fullDiskPausesTheSweep();
    void modeOffRestoresTheStepTable();

private:
    // The page of a short QXAFS run of `rpt` cycles into `file`.
    void fillQXafsPage(const QString &file, int rpt, bool both);
    void start();
    // After a sweep measured again: the log says so, and the file is
    // announced once, whole, with its end.
    void checkSweepMeasuredAgain(int s0, const QString &file);
    QStringList sentSince(int from, const QString &to) const;
    QPushButton *boxButton(QMessageBox *box, const QString &text) const;
    double edgeOf(const QVector<QVector<double>> &rows, int angleColumn) const;

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    QStringList sent;
    QStringList stepTable;
    std::unique_ptr<MainWindow> mw;
    QStringList tableTexts() const
    {
        QStringList t {QString::number(mw->SelBLKs->value()),
                       QString::number(mw->SelBLKUnit->currentIndex())};
        for (int i = 0; i < 16; i++)
            t << mw->BLKstart[i]->text();
        for (int i = 0; i < 15; i++)
            t << mw->BLKstep[i]->text() << mw->BLKpoints[i]->text() << mw->BLKdwell[i]->text();
        return t;
    }
};

void TestQXafsRun::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "200"});
    QVERIFY(port != 0);
    WaitGuard::MarginMs = 1500;
    mw = windowOn(port, keys.path(), work.path());
    mw->show();
    collectSent(mw.get(), this, sent);
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->EncMainTh2 && mw->EncMainTh2->Enable,
                             10000);
    mw->MainTab->setCurrentWidget(mw->MeasTab);
    QVERIFY(mw->QXafsMode->isEnabled());
    // The step table the sweeps are also written in.
    setBlocks(mw.get(), {8940, 8970, 8990, 9020}, {6, 20, 6}, 1);
    stepTable = tableTexts();
    mw->QXafsMode->setChecked(true);
    QVERIFY(mw->StepBlocksValid);
}

void TestQXafsRun::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestQXafsRun::init()
{
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas && !mw->MMainTh->IsBusy, 20000);
    mw->conds->setInfoFileButton(0, true);
    mw->SaveQDataAsStepScan->setChecked(false);
}

void TestQXafsRun::fillQXafsPage(const QString &file, int rpt, bool both)
{
    mw->SelBLKUnit->setCurrentIndex(0);
    mw->BLKs01->setText("8940");
    mw->BLKs02->setText("9020");
    mw->BLKpoints01->setText("400");
    mw->BLKdwell01->setText("20");
    mw->QMeasOnBackward->setChecked(both);
    mw->QIntervalCycleFSec->setText("0");
    mw->QIntervalCycleBSec->setText("0");
    mw->ReCalcBLKs();
    mw->BLKAtom = mw->SelectedAtom;
    mw->BLKEdge = mw->SelectedEdge;
    mw->UseI1->setChecked(true);
    mw->UseAux1->setChecked(false);
    mw->UseAux2->setChecked(false);
    mw->UseExtraSensors->setChecked(false);
    mw->SelRPT->setValue(rpt);
    mw->EditDFName->setText(file);
    mw->StartStopByRemote = false;
}

void TestQXafsRun::start()
{
    // The run keeps the monochromator's position as the place to return
    // to: wait until it has been read.
    QTRY_VERIFY_WITH_TIMEOUT(mw->SelectedCurPosDeg(0) > 0, 10000);
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    QVERIFY2(mw->inMeas, qPrintable(mw->statusBar()->currentMessage()));
    QVERIFY(mw->xafsMeasInfo.isQXafs);
    goOnAtStartQuestions(mw.get());
}

QStringList TestQXafsRun::sentSince(int from, const QString &to) const
{
    QStringList l;
    for (int i = from; i < sent.size(); i++) {
        const QString &m = sent[i];
        const int gt = m.indexOf('>');
        if (gt > 0 && m.mid(gt + 1).section(' ', 0, 0) == to)
            l << m.mid(gt + 1).section(' ', 1);
    }
    return l;
}

QPushButton *TestQXafsRun::boxButton(QMessageBox *box, const QString &text) const
{
    for (QAbstractButton *b : box->buttons())
        if (b->text() == text)
            return qobject_cast<QPushButton *>(b);
    return nullptr;
}

// The energy of the steepest rise of ln(I0/I1), by one angle column.
double TestQXafsRun::edgeOf(const QVector<QVector<double>> &rows, int angleColumn) const
{
    auto keV = [this, angleColumn](const QVector<double> &r) {
        return 12.398424360387684
            / (2 * mw->units->d * std::sin(r[angleColumn] * 3.1415926535 / 180));
    };
    auto mu = [&rows](int i) { return std::log(rows[i][3] / rows[i][4]); };
    // Neighbours over a few points, so that the counting noise does not win.
    const int w = 4;
    int steepest = 0;
    double rise = -1e300;
    for (int i = 0; i + w < rows.size(); i++) {
        const double e0 = keV(rows[i]), e1 = keV(rows[i + w]);
        const double d = (mu(i + w) - mu(i)) * (e1 > e0 ? 1 : -1);
        if (d > rise) {
            rise = d;
            steepest = i;
        }
    }
    return (keV(rows[steepest]) + keV(rows[steepest + w])) / 2 * 1000;
}

// Two cycles of both directions: four sweep files, each with every timing
// pulse's reading, the edge at 8979 eV by the pulse and by the encoder
// angles, the backward ones running down in energy; the view holds four
// line groups.
void TestQXafsRun::sweepsForwardAndBackHoldTheEdge()
{
    fillQXafsPage("cu.dat", 2, true);
    mw->conds->setInfoFileButton(1, true); // the old-format base file
    mw->SaveQDataAsStepScan->setChecked(true);
    const int s0 = sent.size();
    start();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 60000);
    QCOMPARE(mw->statusBar()->currentMessage(), QString("The Measurement has Finished"));

    const int expected =
        int(std::ceil(std::abs(mw->QEndPls - mw->QStartPls) / double(mw->QInterval)));
    QVERIFY(expected > 300);
    // One reading per timing pulse of the last sweep, by every sensor
    // and the encoder.
    for (ASensor *s : {mw->XafsMUnits.at(0), mw->XafsMUnits.at(1), mw->EncMainTh2})
        QCOMPARE(s->Values.value(0).toInt(), expected);
    QCOMPARE(mw->EncMainTh2->Values.size(), expected + 1);

    for (const QString &name : {"cu-f.dat", "cu-b.dat", "cu-f.0001", "cu-b.0001"}) {
        const QString path = work.filePath(name);
        QVERIFY2(QFile::exists(path), qPrintable(name));
        const QStringList lines = readLines(path);
        QVERIFY(lines.value(0).contains("9809"));
        const QVector<QVector<double>> rows = dataRows(path);
        QCOMPARE(rows.size(), expected - 2);
        for (int c : {0, 1}) {
            const double e = edgeOf(rows, c);
            QVERIFY2(std::abs(e - 8979) < 6, qPrintable(QString("%1 column %2: edge at %3 eV")
                                                              .arg(name)
                                                              .arg(c)
                                                              .arg(e)));
        }
        // The encoder's angle follows the pulse angle within two points.
        const double step = std::abs(rows[1][0] - rows[0][0]);
        for (const QVector<double> &r : rows)
            QVERIFY(std::abs(r[1] - r[0]) <= 2 * step + 1e-5);
        const bool backward = name.startsWith("cu-b");
        QCOMPARE(rows.first()[0] > rows.last()[0], !backward); // angle falls as energy rises
    }
    // The base file of the run, and the sweeps in the step table's points.
    const QStringList base = readLines(work.filePath("cu.dat"));
    QCOMPARE(base.value(0), QString("# 1304     KivraSR QXAFS base file"));
    QVERIFY(base.contains("# Dir       : Both(Forward and Backward)"));
    QVERIFY(base.contains(QString("# Pulse interval     : %1").arg(mw->QInterval)));
    QVERIFY(base.contains("# Used Sensor : 0 S010 1 DV I0"));
    QVERIFY(base.contains(QString("# Used Sensor : 2 S009 5 %1").arg(mw->EncMainTh2->Name)));
    int steps = 0;
    for (int i = 0; i < mw->NBlockTable.count; i++)
        steps += mw->NBlockTable.points[i].toInt();
    for (const QString &name : {"cu-f-S.dat", "cu-b-S.0001"}) {
        const QStringList lines = readLines(work.filePath(name));
        QVERIFY2(lines.value(0).contains("9809"), qPrintable(name));
        QVERIFY(lines.value(5).endsWith(QString("Points=%1").arg(steps, 5)));
        const QVector<QVector<double>> rows = dataRows(work.filePath(name));
        QVERIFY2(rows.size() > 3 && rows.size() <= steps, qPrintable(QString::number(rows.size())));
        QCOMPARE(rows.first().size(), 5);
    }
    QCOMPARE(mw->XafsView->linesPerGroup, 3);
    for (int g = 0; g < 4; g++)
        QVERIFY(mw->XafsView->GetPoints(3 * g + 2) >= expected - 1);
    const QString shots = qEnvironmentVariable("VELMAR_SHOT_DIR");
    if (!shots.isEmpty()) {
        QTest::qWait(500);
        mw->grab().save(shots + "/qxafs-window.png");
        mw->XafsView->window()->grab().save(shots + "/qxafs-graph.png");
    }

    // The monochromator: its own speed, to the run-up start, the timing
    // output of the forward sweep, the sweep, the backward sweep's output
    // and sweep, and at each cycle's end no timing output.
    const QStringList theta = sentSince(s0, "pm16c.0");
    auto at = [&theta](const QString &cmd, int from) {
        for (int i = from; i < theta.size(); i++)
            if (theta[i] == cmd)
                return i;
        return -1;
    };
    const QStringList order {
        QString("SetHighSpeed %1").arg(mw->MMainTh->HSpeedOrig),
        "SpeedHigh",
        QString("SetValue %1").arg(mw->QRunUpStartPls),
        QString("SetHighSpeed %1").arg(mw->QSpeed),
        "SetTimingOutMode 3",
        QString("SetTimingOutStart %1").arg(mw->QStartPls),
        QString("SetTimingOutEnd %1").arg(mw->QEndPls),
        QString("SetTimingOutInterval %1").arg(mw->QInterval),
        "SetTimingOutReady 1",
        QString("SetValue %1").arg(mw->QOverrunEndPls),
        QString("SetTimingOutStart %1").arg(mw->QEndPls),
        QString("SetTimingOutEnd %1").arg(mw->QStartPls),
        QString("SetValue %1").arg(mw->QRunUpStartPls),
        "SpeedHigh",
        QString("SetHighSpeed %1").arg(mw->MMainTh->HSpeedOrig),
        "SetTimingOutMode 0",
        "SetTimingOutReady 0",
        QString("SetValue %1").arg(mw->QRunUpStartPls),
    };
    int i = 0;
    for (const QString &cmd : order) {
        const int j = at(cmd, i);
        QVERIFY2(j >= 0, qPrintable(cmd + " after " + theta.mid(0, i).join(", ")));
        i = j + 1;
    }
    // Each sweep arms the voltmeters and the encoder, and reads them after.
    const QStringList i0 = sentSince(s0, "dv.0");
    QCOMPARE(i0.filter("qInitialize").size(), 4);
    QCOMPARE(i0.filter("qGetData").size(), 4);
    QCOMPARE(sentSince(s0, "enc2.0").filter("StandBy").size(), 4);
    QCOMPARE(sentSince(s0, "enc2.0").filter("GetData").size(), 4);
}

// Stopped between the forward and the backward sweep, while the timing
// output waits for the backward sweep and the motor is set to the sweep
// speed: the monochromator gets the page's speed back and no timing output.
void TestQXafsRun::stopDuringARunRestoresTheMonochromator()
{
    fillQXafsPage("stopped.dat", 3, true);
    mw->QIntervalCycleBSec->setText("60");
    const int s0 = sent.size();
    start();
    QTRY_COMPARE_WITH_TIMEOUT(mw->MeasStage, 20, 30000);
    const int s1 = sent.size();
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    QVERIFY(mw->StopMsgBox->isVisible());
    boxButton(mw->StopMsgBox, "Stop Meas.")->click();
    QVERIFY(!mw->inMeas);
    QVERIFY(sentSince(s0, "pm16c.0").contains(QString("SetHighSpeed %1").arg(mw->QSpeed)));
    QTRY_VERIFY(sentSince(s1, "pm16c.0").contains("SetTimingOutReady 0"));
    const QStringList after = sentSince(s1, "pm16c.0");
    const int restored = int(after.indexOf(QString("SetHighSpeed %1").arg(mw->QSpeed0)));
    QVERIFY2(restored >= 0, qPrintable(after.join(", ")));
    QVERIFY(after.indexOf("SetTimingOutMode 0") > restored);
    // Nothing sets the sweep speed again after the restore.
    QVERIFY(!after.mid(restored).contains(QString("SetHighSpeed %1").arg(mw->QSpeed)));
    mw->flushLogPage();
    QVERIFY(mw->LogMsgs->toPlainText().contains(
        QString("After QXafs : Setting High Speed %1, Setting Speed %2")
            .arg(mw->QSpeed0)
            .arg(mw->GoMSpeed)));
    QTRY_COMPARE_WITH_TIMEOUT(mw->MMainTh->HSpeed, mw->QSpeed0, 5000);
    mw->QIntervalCycleBSec->setText("0");
}

// A level-2 range-out after the backward sweep answered with Retry: the
// monochromator goes back to the end, the acquisition is armed again and
// the sweep measured anew; answered otherwise the run ends.
void TestQXafsRun::retriedBackwardSweepIsArmedAgain()
{
    fillQXafsPage("retry.dat", 1, true);
    ASensor *i1 = mw->I1Sensors.value(mw->SelectI1->currentIndex());
    QVERIFY(i1);
    i1->setupCheckRangeOut(true, 2, -1, 1e-30);
    const int s0 = sent.size();
    start();
    // The forward sweep goes out of range too: let it pass.
    QTRY_VERIFY_WITH_TIMEOUT(mw->RangeOutBlock && mw->MeasStage == 9, 30000);
    mw->RangeOutLevel2Box.hide();
    mw->reactOnRangeOutMsgLevel2(QMessageBox::Ignore);
    QTRY_VERIFY_WITH_TIMEOUT(mw->RangeOutBlock && mw->MeasStage == 25, 30000);
    const int arms = int(sentSince(s0, i1->DevCh).filter("qInitialize").size());
    mw->RangeOutLevel2Box.hide();
    mw->reactOnRangeOutMsgLevel2(QMessageBox::Retry);
    QTRY_VERIFY_WITH_TIMEOUT(mw->RangeOutBlock && mw->MeasStage == 25
                                 && sentSince(s0, i1->DevCh)
                                            .filter("qInitialize")
                                            .size()
                                     == arms + 1,
                             30000);
    mw->RangeOutLevel2Box.hide();
    mw->reactOnRangeOutMsgLevel2(QMessageBox::Ignore);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    i1->setupCheckRangeOut(false, 0, -1e300, 1e300);
    // Retried once, the backward sweep only; its file ended once.
    const QStringList events = sent.mid(s0).filter(">System _Ev");
    QCOMPARE(events.filter("_EvRetryXafsMeas ").size(), 1);
    QVERIFY(events.filter("_EvRetryXafsMeas ").first().endsWith("retry-b.dat"));
    QCOMPARE(events.filter("_EvNewFileEnd ").size(), 0);
    QVERIFY(dataRows(work.filePath("retry-b.dat")).size() > 300);
}

void TestQXafsRun::failedSweepIsMeasuredAgain_data()
{
    QTest::addColumn<QString>("hook");
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("sweep");
    QTest::newRow("data refused") << "SimFail" << "qGetData"
                                  << "DV I0 [S010] answered \"Er: qGetData failed (simulated)\" "
                                     "to \"qGetData\""
                                  << "20";
    QTest::newRow("data short of the encoder's")
        << "SimShort" << "5" << "DV I0 [S010] answered \"dv.0 qGetData\" with too few readings"
        << "20";
    // The stuck sensor counts as busy from the sweep on: a short sweep, so
    // that its wait does not take the sweep's 20 s and the margin.
    QTest::newRow("data never sent") << "SimStuck" << "1"
                                     << "DV I0 [S010] did not answer \"dv.0 "
                                     << "2";
}

// A sweep whose detector data is refused, short or never comes pauses the
// run and is not announced; resumed, the sweep is measured again and the
// run ends with every sweep whole.
void TestQXafsRun::failedSweepIsMeasuredAgain()
{
    QFETCH(QString, hook);
    QFETCH(QString, args);
    QFETCH(QString, told);
    QFETCH(QString, sweep);
    const QString file = work.filePath("failed-f.dat");
    fillQXafsPage("failed.dat", 1, false);
    mw->BLKdwell01->setText(sweep);
    mw->ReCalcBLKs();
    const int s0 = sent.size();
    start();
    QVERIFY(onTick(mw->MeasTimer, [&] {
        if (mw->MeasStage != 7)
            return false;
        mw->stars->SendCMD("", "dv.0", hook, args);
        return true;
    }));
    QTRY_VERIFY_WITH_TIMEOUT(mw->MeasFaultBox->isVisible(), 15000);
    QVERIFY(mw->inMeas && mw->inPause);
    QVERIFY2(mw->statusBar()->currentMessage().contains(told),
             qPrintable(mw->statusBar()->currentMessage()));
    QCOMPARE(sent.mid(s0).filter("_EvErrXafsMeas ").size(), 1);
    QCOMPARE(sent.mid(s0).filter("_EvNewFileEnd ").size(), 0);
    // The sweep's file has its end but no rows, and is not announced.
    QVERIFY(readLines(file).value(5).endsWith("Points=    0"));
    mw->stars->SendCMD("", "dv.0", hook, hook == "SimFail" ? QString() : QString("0"));
    buttonOf(mw->MeasFaultBox, "Resume")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    mw->BLKdwell01->setText("20");
    checkSweepMeasuredAgain(s0, file);
}

void TestQXafsRun::checkSweepMeasuredAgain(int s0, const QString &file)
{
    mw->flushLogPage();
    const QString log = mw->LogMsgs->toPlainText();
    QVERIFY(log.contains("Meas: the sweep is measured again."));
    QVERIFY(!log.contains("ended with an error"));
    const QStringList ends = sent.mid(s0).filter("_EvNewFileEnd ");
    QCOMPARE(ends.size(), 1);
    QVERIFY(ends[0].endsWith(file));
    const int expected =
        int(std::ceil(std::abs(mw->QEndPls - mw->QStartPls) / double(mw->QInterval)));
    QCOMPARE(dataRows(file).size(), expected - 2);
    const QStringList lines = readLines(file);
    QVERIFY(lines.value(5).endsWith(QString("Points=%1").arg(expected - 2, 5)));
    QVERIFY(!lines.join('\n').contains("%00"));
}

// Stopped while a sweep's data is awaited: the sweep's file is finished,
// with its end, no rows and the event of its end.
void TestQXafsRun::stopDuringASweepFinishesItsFile()
{
    const QString file = work.filePath("cut-f.dat");
    fillQXafsPage("cut.dat", 1, false);
    const int s0 = sent.size();
    start();
    QVERIFY(onTick(mw->MeasTimer, [&] {
        if (mw->MeasStage != 7)
            return false;
        return mw->stars->SendCMD("", "dv.0", "SimStuck", "1");
    }));
    ASensor *i0 = mw->XafsMUnits.at(0);
    QTRY_VERIFY_WITH_TIMEOUT(i0->IsBusy && mw->MeasStage == 7 && !mw->isMonoBusy(), 5000);
    mw->SurelyStop();
    QVERIFY(!mw->inMeas && !i0->IsBusy && !i0->IsBusy2);
    mw->stars->SendCMD("", "dv.0", "SimStuck", "0");
    const QStringList lines = readLines(file);
    QVERIFY(!lines.join('\n').contains("%001%"));
    QVERIFY(lines.value(5).endsWith("Points=    0"));
    QCOMPARE(sent.mid(s0).filter("_EvNewFileEnd " + file).size(), 1);
    QVERIFY2(leftBusy(mw.get(), "measurement").contains("DV I0 [S010]"),
             qPrintable(leftBusy(mw.get(), "measurement").join(", ")));
}

// The sweep's rows do not fit on the disk: none of them is written, the run
// pauses with the system's reason told to remote clients, and once there
// is room and it is resumed the sweep is measured again into its file.
void TestQXafsRun::fullDiskPausesTheSweep()
{
    SmallDisk disk(work.filePath("disk"));
    if (!disk.mounted)
        QSKIP("a tmpfs cannot be mounted here");
    const QString file = disk.path + "/full-f.dat";
    fillQXafsPage("disk/full.dat", 1, false);
    const int s0 = sent.size();
    start();
    QVERIFY(onTick(mw->MeasTimer, [&] { return mw->MeasStage == 7 && disk.fill(); }));
    QTRY_VERIFY_WITH_TIMEOUT(mw->inMeas && mw->inPause && mw->MeasStage == 97, 30000);
    const QStringList told = sent.mid(s0).filter("_EvErrXafsMeas ");
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains("[" + file + "] (No space left on device)")
                 && told[0].endsWith("the measurement is paused."),
             qPrintable(told[0]));
    QCOMPARE(sent.mid(s0).filter("_EvNewFileEnd ").size(), 0);
    QVERIFY(dataRows(file).isEmpty());

    disk.empty();
    if (mw->DataWriteErrBox)
        mw->DataWriteErrBox->hide();
    mw->PauseMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 40000);
    checkSweepMeasuredAgain(s0, file);
}

// After the runs, the step table of before the QXAFS mode comes back.
void TestQXafsRun::modeOffRestoresTheStepTable()
{
    mw->QXafsMode->setChecked(false);
    QCOMPARE(tableTexts(), stepTable);
    QVERIFY(mw->StepBlocksValid);
}

QTEST_MAIN(TestQXafsRun)
#include "tst_qxafsrun.moc"
