// Real continuous 2D scans on velmar-sim in real time when things go
// wrong: a stop during a line, a counter that stops answering in the
// middle of a line, frames slower than the readings are due; and pictures
// of the page during a map and of the question a pressed cell asks.
#include "scan2d/ContScanFixture.h"

#include "units/ASensor.h"

#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>

class TestS2DRealFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void stopDuringALine();
    void silentCounterPausesTheLine();
    void slowReadingsAreSkipped();
    void shots();

private:
    ContScanFixture f;
};

void TestS2DRealFaults::initTestCase()
{
    f.start("1", 20000);
}

void TestS2DRealFaults::cleanupTestCase()
{
    f.stop();
}

void TestS2DRealFaults::init()
{
    QTRY_VERIFY_WITH_TIMEOUT(!f.mw->inS2D, 10000);
    f.sent.clear();
}

// A stop in the middle of a line: the cells measured so far stay in the
// file as one row, the end lines follow, the axes go back, no reading is
// asked any more and the value connections are gone.
void TestS2DRealFaults::stopDuringALine()
{
    MainWindow *mw = f.mw.get();
    f.setPage(2, "Fluo Counter", false, false, "real-stop.dat", 4, 2, 1.2);
    const QString x0 = mw->S2DMotors[0]->Value;
    f.atValue(
        sensorOf(mw, "S002"), [mw] { return mw->S2DI.curIdx[1] == 0 && mw->S2DI.curIdx[0] >= 2; },
        [mw] { QTest::mouseClick(mw->S2DStart, Qt::LeftButton); });
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(mw->inS2D);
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
void TestS2DRealFaults::silentCounterPausesTheLine()
{
    MainWindow *mw = f.mw.get();
    f.setPage(2, "Fluo Counter", false, false, "real-silent.dat", 4, 1, 0.6);
    f.atValue(
        sensorOf(mw, "S002"), [mw] { return mw->S2DI.curIdx[1] == 0 && mw->S2DI.curIdx[0] >= 1; },
        [mw] { mw->stars->SendCMD("", "counter.2", "SimStuck", "1"); });
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(mw->inS2D);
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

// Frames that come later than the next reading is due: that reading is
// not asked (the requests never pile up), each skip is logged and the end
// tells how many, naming the lower limit of the dwell per point.
void TestS2DRealFaults::slowReadingsAreSkipped()
{
    MainWindow *mw = f.mw.get();
    f.setPage(2, "SSD", false, false, "real-slow.dat", 4, 0, 0.6);
    mw->stars->SendCMD("Test", "ssd", "SimFrameDelay 250");
    const int gets = int(f.sent.filter("GetMCAs").size());
    QVERIFY(f.runToEnd());
    mw->stars->SendCMD("Test", "ssd", "SimFrameDelay 0");
    QVERIFY(mw->S2DSkippedReads > 0);
    QTRY_VERIFY(mw->LogMsgs->toPlainText().contains("2D Scan: a reading was skipped: the one before is not complete."));
    QVERIFY2(mw->statusbar->currentMessage().contains("S2DLowerLDT"), qPrintable(mw->statusbar->currentMessage()));
    QVERIFY(mw->statusbar->currentMessage().contains(QString("%1 readings were skipped").arg(mw->S2DSkippedReads)));
    // A request per reading taken, none for the skipped ones.
    const QList<QList<SimReading>> ls = f.lines("ssd");
    int readings = 0;
    for (const QList<SimReading> &l : ls)
        readings += int(l.size());
    QCOMPARE(int(f.sent.filter("GetMCAs").size()) - gets, readings);
    QCOMPARE(f.pointRows("real-slow.dat").size(), 2);
}

// The page during a map of the detector in both directions, and the
// question a pressed cell asks once the map is done.
void TestS2DRealFaults::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (dir.isEmpty())
        QSKIP("VELMAR_FORM_SHOTS names no folder");
    QVERIFY(QDir().mkpath(dir));
    MainWindow *mw = f.mw.get();
    f.setPage(2, "SSD", false, true, "shot-real.dat", 16, 9, 1.6);
    mw->S2DStartP1->setText("-1");
    mw->S2DEndP1->setText("1");
    mw->S2DStartP2->setText("-1");
    mw->S2DEndP2->setText("1");
    for (int i = 0; i < mw->MainTab->count(); i++)
        if (mw->MainTab->widget(i)->isAncestorOf(mw->S2DStart))
            mw->MainTab->setCurrentIndex(i);
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(mw->inS2D);
    QTRY_VERIFY_WITH_TIMEOUT(mw->S2DI.curIdx[1] >= 5, 60000);
    QTest::qWait(300);
    QVERIFY(mw->grab().save(dir + "/s2d-real-scan.png"));
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 20000);
    emit mw->S2DMapView->AskMoveToPointedPosition(8, 4);
    QVERIFY(mw->S2DMoveAsk->isVisible());
    QTest::qWait(300);
    QVERIFY(mw->S2DMoveAsk->grab().save(dir + "/s2d-move-question.png"));
    mw->S2DMoveAsk->reject();
}

QTEST_MAIN(TestS2DRealFaults)
#include "tst_s2drealfaults.moc"
