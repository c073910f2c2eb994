// Real continuous 2D scans on velmar-sim in real time: maps of the
// fluorescence counter (which runs over during each line) and of the
// detector, in one and in both directions, held against the simulator's
// record of each reading; the spectra of every border and the map
// integrated again over new ROIs; the laps in "record.dat"; a stop during
// a line; and a counter that stops answering in the middle of a line.
#include "scan2d/ContScanFixture.h"

#include "core/Record.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCASet.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStatusBar>

class TestS2DRealScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void maps_data();
    void maps();
    void stopDuringALine();
    void silentCounterPausesTheLine();

private:
    ContScanFixture f;
};

void TestS2DRealScan::initTestCase()
{
    f.start("1", 20000);
}

void TestS2DRealScan::cleanupTestCase()
{
    f.stop();
}

void TestS2DRealScan::init()
{
    QTRY_VERIFY_WITH_TIMEOUT(!f.mw->inS2D, 10000);
    f.sent.clear();
}

void TestS2DRealScan::maps_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<bool>("bothDir");
    QTest::newRow("counter, one direction") << "Fluo Counter" << false;
    QTest::newRow("counter, both directions") << "Fluo Counter" << true;
    QTest::newRow("detector, one direction") << "SSD" << false;
    QTest::newRow("detector, both directions") << "SSD" << true;
}

// 4 x 3 cells, a line of 0.6 s read every 0.15 s.
void TestS2DRealScan::maps()
{
    QFETCH(QString, sensor);
    QFETCH(bool, bothDir);
    MainWindow *mw = f.mw.get();
    const bool ssd = sensor == "SSD";
    const QString file = QString("real-%1-%2.dat").arg(ssd ? "ssd" : "cnt").arg(bothDir ? 2 : 1);
    f.setPage(2, sensor, !ssd, bothDir, file, 4, 2, 0.6);
    AUnitSFluo *u = mw->SFluos[0];
    // The simulator records the iron line's counts of each reading.
    const int fe0 = 625, fe1 = 655;
    if (ssd)
        mw->stars->SendCMD("Test", "ssd", QString("SimTruthWindow %1 %2").arg(fe0).arg(fe1));
    const QString x0 = mw->S2DMotors[0]->Value;
    QVERIFY(f.runToEnd());
    QCOMPARE(mw->S2DI.scanMode, 2);
    QCOMPARE(mw->S2DTimer2->isActive(), false);
    if (bothDir)
        f.checkReload(file, 4, 3);
    if (!ssd) {
        f.checkMap("counter.2", file, 4, 3, bothDir, false, 0.4);
        if (QTest::currentTestFailed())
            return;
        // The counter ran over during the map and was taken back.
        const QList<QList<SimReading>> ls = f.lines("counter.2");
        QVERIFY(ls.last().last().count > f.wrap);
        // With I0: its differences beside them.
        const QList<QList<SimReading>> i0 = f.lines("counter.0");
        QCOMPARE(i0.size(), 3);
        QCOMPARE(mw->S2DMapView->getData2(0, 0), i0[0][1].count - i0[0][0].count);
    } else {
        // The detector's map is its ROI sum; the simulator records the
        // iron line, which the map gives once integrated over it.
        QVERIFY(u->ROIStart.value(0) != QString::number(fe0) || u->ROIEnd.value(0) != QString::number(fe1));
        QList<double> roi;
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 4; c++)
                roi << mw->S2DMapView->getData(c, r);
        QCOMPARE(mw->S2DBase->mcaMap.nx, 5);
        QCOMPARE(mw->S2DBase->mcaMap.ny, 3);
        for (int r = 0; r < 3; r++)
            for (int c = 0; c <= 4; c++)
                QVERIFY2(mw->S2DBase->mcaMap.isValidPoint(c, r), qPrintable(QString("%1 %2").arg(c).arg(r)));
        SetUpSFluo *panel = mw->SetUpSFluos[0];
        const QList<QString> rs = u->ROIStart, re = u->ROIEnd;
        for (int c = 0; c < u->SSDChs; c++) {
            u->ROIStart[c] = QString::number(fe0);
            u->ROIEnd[c] = QString::number(fe1);
        }
        for (int c = 0; c < u->SSDChs; c++)
            panel->SELBs2->setSelected(c, true);
        QSignalSpy done(mw->S2DBase, &S2DB::reCalcDone);
        mw->ForceToReCalcS2DMap(panel);
        QTRY_VERIFY_WITH_TIMEOUT(done.count() > 0, 10000);
        u->ROIStart = rs;
        u->ROIEnd = re;
        const QList<QList<SimReading>> ls = f.lines("ssd");
        QCOMPARE(ls.size(), 3);
        for (int r = 0; r < 3; r++) {
            const bool back = bothDir && r % 2 == 1;
            for (int k = 0; k < 4; k++) {
                const int cell = back ? 3 - k : k;
                QCOMPARE(mw->S2DMapView->getData(cell, r), ls[r][k + 1].count - ls[r][k].count);
                QVERIFY(roi[r * 4 + cell] > 0);
            }
        }
        mw->stars->SendCMD("Test", "ssd", "SimTruthWindow -1");
    }
    QTRY_COMPARE_WITH_TIMEOUT(mw->S2DMotors[0]->Value, x0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(f.sent.filter("End2DScan").size() == 1, 3000);
    QCOMPARE(mw->UUnits->ownerOf(mw->S2DMotors[0]), QString());

    // The stages' laps in the timing record.
    const QStringList record = ContScanFixture::readAllLines(mw->S2DRecord->fileName());
    const QString text = record.join('\n');
    for (const char *lap : {"stage 0 start : 初期化", "stage 1 end : --- 終了 (getValue020)", "stage 2 : 測定起点に移動",
                            "stage 3 : スキャンスピード : ", "stage 4 : ラインスキャンスタート",
                            "stage 5 : ---- ライン終点に到達", "stage 6 end : 次のラインの起点に移動",
                            "stage 6 end : 全ライン測定終了", "End Stage : 初期位置に到達"})
        QVERIFY2(text.contains(QString::fromUtf8(lap)), lap);
}

// A stop in the middle of a line: the cells measured so far stay in the
// file as one row, the end lines follow, the axes go back, no reading is
// asked any more and the value connections are gone.
void TestS2DRealScan::stopDuringALine()
{
    MainWindow *mw = f.mw.get();
    f.setPage(2, "Fluo Counter", false, false, "real-stop.dat", 4, 2, 1.2);
    const QString x0 = mw->S2DMotors[0]->Value;
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(mw->inS2D);
    QTRY_VERIFY_WITH_TIMEOUT(mw->S2DStage == 5 && mw->S2DI.curIdx[0] >= 1, 10000);
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 10000);
    QVERIFY(!mw->S2DTimer2->isActive());
    const QList<QStringList> rows = f.pointRows("real-stop.dat");
    QCOMPARE(rows.size(), 1);
    QVERIFY(rows[0].size() >= 1 && rows[0].size() <= 4);
    const QStringList lines = ContScanFixture::readAllLines(f.work.filePath("real-stop.dat"));
    QVERIFY(lines.filter("# Date      : ").size() >= 1);
    QTRY_COMPARE_WITH_TIMEOUT(mw->S2DMotors[0]->Value, x0, 5000);
    const int readings = int(f.lines("counter.2").value(0).size());
    QTest::qWait(400);
    QCOMPARE(int(f.lines("counter.2").value(0).size()), readings);
    QVERIFY(!QObject::disconnect(mw->S2DMUnits.at(0), &AUnit0::NewValue, mw, &MainWindow::S2DNewScanValue));
}

// The counter stops answering in the middle of a line: the scan pauses
// naming it, nothing of that line is written; resumed, the line is
// measured again whole and the map ends as if nothing had happened.
void TestS2DRealScan::silentCounterPausesTheLine()
{
    MainWindow *mw = f.mw.get();
    f.setPage(2, "Fluo Counter", false, false, "real-silent.dat", 4, 1, 0.6);
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(mw->inS2D);
    QTRY_VERIFY_WITH_TIMEOUT(mw->S2DStage == 5 && mw->S2DI.curIdx[0] >= 1, 10000);
    mw->stars->SendCMD("", "counter.2", "SimStuck", "1");
    QTRY_VERIFY_WITH_TIMEOUT(mw->S2DFaultPaused, 15000);
    QTRY_VERIFY(mw->LogMsgs->toPlainText().contains("the 2D scan is paused."));
    QVERIFY2(mw->statusbar->currentMessage().contains("Fluo Counter [S002]"), qPrintable(mw->statusbar->currentMessage()));
    QVERIFY(f.pointRows("real-silent.dat").isEmpty());
    mw->stars->SendCMD("", "counter.2", "SimStuck", "0");
    QTest::qWait(200);
    QVERIFY(mw->S2DFaultBox && mw->S2DFaultBox->isVisible());
    for (QAbstractButton *b : mw->S2DFaultBox->buttons())
        if (mw->S2DFaultBox->buttonRole(b) == QMessageBox::AcceptRole)
            b->click();
    QTRY_VERIFY(mw->LogMsgs->toPlainText().contains("2D Scan: the line is measured again."));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 20000);
    const QList<QStringList> rows = f.pointRows("real-silent.dat");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].size(), 4);
    QCOMPARE(rows[1].size(), 4);
}

QTEST_MAIN(TestS2DRealScan)
#include "tst_s2drealscan.moc"
