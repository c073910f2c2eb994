// Quasi-continuous 2D scans on velmar-sim: the first axis stops at every
// cell border and the freely counting detectors are read there. Maps of
// the fluorescence counter (which runs over) and of the detector, in one
// and both directions, held against the simulator's record of each
// reading, each line reading its borders and no more; the detector's
// spectra at every border, also when its repeated start goes on
// counting; "Save MCAs" after a stopped map.
#include "scan2d/ContScanFixture.h"

#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCASet.h"
#include "units/AMotor.h"

#include <QDir>
#include <QSignalSpy>
#include <QMessageBox>
#include <QStatusBar>

#include <sys/resource.h>

#include <csignal>

class TestS2DQuasiScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void maps_data();
    void maps();
    void saveMCAsOfAStoppedMap();
    void thirdAxis();
    void fullDiskAtALineEnd();

private:
    ContScanFixture f;
};

void TestS2DQuasiScan::initTestCase()
{
    f.start("10", 100000);
}

void TestS2DQuasiScan::cleanupTestCase()
{
    f.stop();
}

void TestS2DQuasiScan::init()
{
    QTRY_VERIFY_WITH_TIMEOUT(!f.mw->inS2D, 10000);
    f.sent.clear();
}

void TestS2DQuasiScan::maps_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<bool>("bothDir");
    QTest::addColumn<QString>("restart");
    QTest::newRow("counter, one direction") << "Fluo Counter" << false << "restart";
    QTest::newRow("counter, both directions") << "Fluo Counter" << true << "restart";
    QTest::newRow("detector, one direction") << "SSD" << false << "restart";
    QTest::newRow("detector, both directions, starts going on") << "SSD" << true << "continue";
}

// 4 x 3 cells of 0.5 s (of the simulator's time, ten times faster) each.
void TestS2DQuasiScan::maps()
{
    QFETCH(QString, sensor);
    QFETCH(bool, bothDir);
    QFETCH(QString, restart);
    MainWindow *mw = f.mw.get();
    const bool ssd = sensor == "SSD";
    const QString file = QString("quasi-%1-%2.dat").arg(ssd ? "ssd" : "cnt").arg(bothDir ? 2 : 1);
    f.setPage(1, sensor, !ssd, bothDir, file, 4, 2, 0.5);
    mw->stars->SendCMD("Test", "ssd", "SimRunStart " + restart);
    const QString x0 = mw->S2DMotors[0]->Value;
    QVERIFY(f.runToEnd());
    mw->stars->SendCMD("Test", "ssd", "SimRunStart restart");
    QCOMPARE(mw->S2DI.scanMode, 1);
    if (ssd) {
        f.checkReadings("ssd", "GetMCAs", 4, 3);
    } else {
        f.checkReadings("counter.2", "GetValue", 4, 3);
        f.checkReadings("counter.0", "GetValue", 4, 3);
    }
    if (QTest::currentTestFailed())
        return;
    f.checkMap(ssd ? "ssd" : "counter.2", file, 4, 3, bothDir, true, 0.01);
    if (QTest::currentTestFailed())
        return;
    if (bothDir)
        f.checkReload(file, 4, 3);
    if (!ssd) {
        QVERIFY(f.lines("counter.2").last().last().count > f.wrap);
        const QList<QList<SimReading>> i0 = f.lines("counter.0");
        QCOMPARE(i0.size(), 3);
        QCOMPARE(mw->S2DMapView->getData2(0, 0), i0[0][1].count - i0[0][0].count);
    } else {
        // One spectra set per border, each the detector's spectra at that
        // border: their ROI sums are the readings.
        QCOMPARE(mw->S2DBase->mcaMap.nx, 5);
        AUnitSFluo *u = mw->SFluos[0];
        const QList<QList<SimReading>> ls = f.lines("ssd");
        for (int r = 0; r < 3; r++) {
            const bool back = bothDir && r % 2 == 1;
            for (int k = 0; k <= 4; k++) {
                aMCASet *set = mw->S2DBase->mcaMap.aPoint(back ? 4 - k : k, r);
                QVERIFY(set && set->filled);
                double sum = 0;
                for (int c = 0; c < set->chs; c++) {
                    const aCH &ch = set->channel(c);
                    const int s = u->ROIStart.value(c).toInt(), e = u->ROIEnd.value(c).toInt();
                    for (int j = std::max(0, s); j <= e && j < ch.length; j++)
                        sum += ch.counts[j];
                }
                QCOMPARE(sum, ls[r][k].count);
            }
        }
        // A pointed cell shows the difference of its two borders' spectra.
        SetUpSFluo *panel = mw->SetUpSFluos[0];
        mw->S2DBase->ShowInfoAtNewPosition(2, 1);
        const int ch = panel->shownChannel();
        const aCH &a = mw->S2DBase->mcaMap.aPoint(2, 1)->channel(ch);
        const aCH &b = mw->S2DBase->mcaMap.aPoint(3, 1)->channel(ch);
        double shown = 0;
        for (int j = 0; j < a.length; j++) {
            QCOMPARE(panel->mcaBuf[j], quint32(std::llabs(qint64(b.counts[j]) - qint64(a.counts[j]))));
            shown += panel->mcaBuf[j];
        }
        QVERIFY(shown > 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(mw->S2DMotors[0]->Value, x0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(f.sent.filter("End2DScan").size() == 1, 3000);
}

// Stopped during its second line, a detector map writes the first line
// whole and the cells of the second it measured; "Save MCAs" is refused
// while a map runs and then writes a file for each border measured, and
// none for the others.
void TestS2DQuasiScan::saveMCAsOfAStoppedMap()
{
    MainWindow *mw = f.mw.get();
    f.setPage(1, "SSD", false, false, "quasi-stopped.dat", 4, 2, 0.5);
    QString told;
    f.atValue(
        mw->SFluos[0], [mw] { return mw->S2DI.curIdx[1] == 1 && mw->S2DI.curIdx[0] >= 2; },
        [mw, &told] {
            mw->SaveS2DMCAs();
            told = mw->statusbar->currentMessage();
            QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
        });
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(mw->inS2D);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 20000);
    QCOMPARE(told, QString("Can not save MCA spectra while scanning."));
    const QList<QStringList> rows = f.pointRows("quasi-stopped.dat");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].size(), 4);
    const int second = int(rows[1].size());
    QVERIFY(second >= 1 && second < 4);
    int measured = 0;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c <= 4; c++)
            measured += mw->S2DBase->mcaMap.isValidPoint(c, r) ? 1 : 0;
    QCOMPARE(measured, 5 + second + 1);

    mw->SaveS2DMCAs();
    const QDir dir(f.work.filePath("quasi-stopped"));
    QTRY_COMPARE_WITH_TIMEOUT(int(dir.entryList({"*.dat"}, QDir::Files).size()), measured, 10000);
    QTest::qWait(300);
    const QStringList files = dir.entryList({"*.dat"}, QDir::Files);
    QCOMPARE(int(files.size()), measured);
    QVERIFY(files.contains("quasi-stopped-MCA-0000-0004.dat"));
    QVERIFY(!files.contains("quasi-stopped-MCA-0002-0000.dat"));
}

// With the third axis, both directions: two layers of two lines, each
// line's cells the differences of its readings, the point lines with
// three positions, the layers in order, the axes back.
void TestS2DQuasiScan::thirdAxis()
{
    MainWindow *mw = f.mw.get();
    f.setPage(1, "Fluo Counter", false, true, "quasi-3rd.dat", 3, 1, 0.5);
    mw->S2DUse3rdAxF->setChecked(true);
    AMotor *y = mw->S2DMotors[mw->S2DAx3->currentIndex()];
    const QString y0 = y->Value;
    QVERIFY(f.runToEnd());
    const QList<QList<SimReading>> ls = f.lines("counter.2");
    QCOMPARE(ls.size(), 4);
    const QList<QStringList> rows = f.pointRows("quasi-3rd.dat");
    QCOMPARE(rows.size(), 4);
    for (int r = 0; r < 4; r++) {
        QCOMPARE(ls[r].size(), 4);
        QCOMPARE(rows[r].size(), 3);
        const bool back = r % 2 == 1;
        for (int k = 0; k < 3; k++) {
            const QStringList w = rows[r][k].simplified().split(' ');
            QCOMPARE(w.size(), 4);
            const int cell = back ? 2 - k : k;
            QCOMPARE(w[0].toDouble(), QString::number(-0.6 + (cell + 0.5) * 0.4, 'g', 6).toDouble());
            QCOMPARE(w[1].toDouble(), r % 2 == 0 ? -0.5 : 0.5);
            QCOMPARE(w[2].toDouble(), r < 2 ? 0.0 : 1.0);
            QCOMPARE(w[3].toDouble(), QString::number(ls[r][k + 1].count - ls[r][k].count, 'g', 6).toDouble());
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(y->Value, y0, 5000);
    mw->S2DUse3rdAxF->setChecked(false);
}

// The disk fills during the second line: the line the file cannot take
// is cut away, the map pauses and says so once; with room again, resumed,
// the line is measured again and every row of the file is whole.
void TestS2DQuasiScan::fullDiskAtALineEnd()
{
    MainWindow *mw = f.mw.get();
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    const QString file = f.work.filePath("quasi-full.dat");
    f.setPage(1, "Fluo Counter", false, false, "quasi-full.dat", 3, 2, 0.3);
    qint64 size = -1;
    ASensor *a1 = nullptr;
    for (ASensor *s : mw->S2DSensors)
        if (s->Name == "Fluo Counter")
            a1 = s;
    QVERIFY(a1);
    f.atValue(
        a1, [mw] { return mw->S2DI.curIdx[1] == 1 && mw->S2DI.curIdx[0] >= 1; },
        [&] {
            size = QFileInfo(file).size();
            struct rlimit l = old;
            l.rlim_cur = rlim_t(size + 20);
            setrlimit(RLIMIT_FSIZE, &l);
        });
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(mw->inS2D);
    QTRY_VERIFY_WITH_TIMEOUT(mw->S2DFaultPaused, 20000);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &old), 0);
    QVERIFY(size > 0);
    QCOMPARE(QFileInfo(file).size(), size);
    const QString told = QString("Cannot write the map file [%1]").arg(file);
    QVERIFY2(mw->S2DFaultBox->informativeText().startsWith(told), qPrintable(mw->S2DFaultBox->informativeText()));
    mw->S2DFaultBox->accept();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 20000);
    QTRY_VERIFY(mw->LogMsgs->toPlainText().contains("2D Scan: the line is measured again."));
    QCOMPARE(loggedLines(mw->LogMsgs->toPlainText(), told), 1);
    const QList<QStringList> rows = f.pointRows("quasi-full.dat");
    QCOMPARE(rows.size(), 3);
    for (int r = 0; r < 3; r++) {
        QCOMPARE(rows[r].size(), 3);
        for (int k = 0; k < 3; k++)
            QCOMPARE(rows[r][k].simplified().split(' ').value(2).toDouble(),
                     QString::number(mw->S2DMapView->getData(k, r), 'g', 6).toDouble());
    }
    // The second line's readings: the broken run, then the whole one.
    QCOMPARE(f.lines("counter.2").value(1).size(), 8);
}

QTEST_MAIN(TestS2DQuasiScan)
#include "tst_s2dquasiscan.moc"
