// Real continuous 2D scans on velmar-sim in real time: maps of the
// fluorescence counter (which runs over during each line) and of the
// detector, in one and in both directions, held against the simulator's
// record of each reading; each line reads its borders and no more; the
// spectra of every border and the map integrated again over new ROIs;
// the laps in "record.dat".
#include "scan2d/ContScanFixture.h"

#include "core/Record.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCASet.h"
#include "units/UsingUnits.h"

#include <QSignalSpy>

class TestS2DRealScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void maps_data();
    void maps();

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
    if (ssd) {
        f.checkReadings("ssd", "GetMCAs", 4, 3);
    } else {
        f.checkReadings("counter.2", "GetValue", 4, 3);
        f.checkReadings("counter.0", "GetValue", 4, 3);
    }
    if (QTest::currentTestFailed())
        return;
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

QTEST_MAIN(TestS2DRealScan)
#include "tst_s2drealscan.moc"
