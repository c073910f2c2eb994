// Step 2D scans on velmar-sim with its sample on the stage (a copper spot
// and an iron checkerboard), counted without noise so that every cell can
// be held against the simulator's own record of each count: the refusals
// of the start, maps of a counter and of the detector, the map file, a
// third axis, a stop during a count, the over-write question both ways
// and a counter that stops answering.
#include "core/ExecLog.h"
#include "core/WaitGuard.h"
#include "mainwindow/MainWindow.h"
#include "motion/RelAbs.h"
#include "scan2d/S2DB.h"
#include "scan2d/S2DView.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/SelectCh.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/aCH.h"
#include "sfluo/aMCAMap.h"
#include "sfluo/aMCASet.h"
#include "support/LiveWindow.h"
#include "support/S2DGrid.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QErrorMessage>
#include <QTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <memory>

namespace {

// One finished count of the simulator: the channel, its count and the
// counts it expected.
struct Truth
{
    QString address;
    double t0 = 0, t1 = 0;
    qint64 count = 0;
    double mean = 0;
};

QByteArray bytesOf(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestS2DScan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void refusals_data();
    void refusals();
    void counterMap();
    void detectorMap();
    void reIntegratedMapsMatchTheMeasured();
    void thirdAxis();
    void stopDuringCount();
    void overWrite_data();
    void overWrite();
    void silentCounterPausesTheScan();
    void unwritableFiles();
    void fullDisk_data();
    void fullDisk();
    void shots();

private:
    // The page set for a step map of `sensor` (and I0) from the given
    // ranges over Stage X and Stage Z, absolute, into `file`.
    void setPage(const QString &sensor, bool withI0, const QString &file, int nx, int ny, double dwell = 1.0);
    bool runToEnd(int ms = 20000);
    QList<Truth> truths(const QString &address) const;
    int truthLines() const;
    void selectText(QComboBox *c, const QString &text);

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QString truthFile;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QStringList sent;
    int truthsBefore = 0;
};

void TestS2DScan::initTestCase()
{
    WaitGuard::MarginMs = 1500;
    quietFreshStart(config, work, oldCwd);
    QVERIFY(writeBuiltInDefWith("MOTOR PM M010 GENERAL \"Stage Y\" pm16c 4 mm 0.001 INT 0\n"));
    truthFile = work.filePath("truth.txt");
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def", work.filePath("VELMAR.def"),
                                        "--time-scale", "50", "--no-noise", "--truth", truthFile, "--sample-axes",
                                        "pm16c.1,pm16c.2,pm16c.4"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    collectSent(mw.get(), this, sent);
    mw->show();
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->S2DMotors.value(0) && mw->S2DMotors[0]->Enable, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->SFluos.isEmpty() && mw->SFluos[0]->Enable, 10000);
}

void TestS2DScan::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestS2DScan::init()
{
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 10000);
    sent.clear();
}

void TestS2DScan::selectText(QComboBox *c, const QString &text)
{
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
}

void TestS2DScan::setPage(const QString &sensor, bool withI0, const QString &file, int nx, int ny, double dwell)
{
    mw->S2DUseChanger->setChecked(false);
    selectText(mw->S2DAx1, "Stage X");
    selectText(mw->S2DAx2, "Stage Z");
    selectText(mw->S2DAx3, "Stage Y");
    selectText(mw->SelectS2DSensor, sensor);
    selectText(mw->SelectS2D2ndSensor, "I0");
    mw->S2DWithI0->setChecked(withI0);
    mw->S2DWithEng->setChecked(false);
    mw->S2DStepScan->setChecked(true);
    mw->S2DUse3rdAxF->setChecked(false);
    mw->S2DSaveMCAsOnFile->setChecked(false);
    const double sx[3] = {-0.6, -0.5, 0}, ex[3] = {0.6, 0.5, 1};
    const int n[3] = {nx, ny, 1};
    setS2DGrid(mw.get(), sx, ex, n);
    mw->S2DTime1->setText(QString::number(dwell));
    mw->S2DFileName0->setText(work.filePath(file));
    truthsBefore = truthLines();
}

bool TestS2DScan::runToEnd(int ms)
{
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    if (!mw->inS2D)
        return false;
    QElapsedTimer t;
    t.start();
    while (mw->inS2D && t.elapsed() < ms)
        QTest::qWait(20);
    return !mw->inS2D;
}

int TestS2DScan::truthLines() const
{
    return int(readLines(truthFile).size());
}

QList<Truth> TestS2DScan::truths(const QString &address) const
{
    QList<Truth> out;
    const QStringList lines = readLines(truthFile).mid(truthsBefore);
    for (const QString &l : lines) {
        const QStringList w = l.split(' ');
        if (w.size() == 5 && w[0] == address)
            out << Truth{w[0], w[1].toDouble(), w[2].toDouble(), w[3].toLongLong(), w[4].toDouble()};
    }
    return out;
}

void TestS2DScan::refusals_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");
    QTest::newRow("disabled axis") << "disabled" << "2D Scan cannot Start : (Stage Z) is disabled";
    QTest::newRow("dwell 0") << "dwell" << "Meas Time is 0 or less.";
    QTest::newRow("no range") << "range" << "2D Scan Range Error.";
    QTest::newRow("one motor twice") << "same motor" << "The same motor was selected for different axis.";
    QTest::newRow("held motor") << "held motor" << "The Motor [Stage X] is used by the process Other!";
    QTest::newRow("same detectors") << "same sensors"
                                    << "2D Scan cannot Start : Detectors [I0(S000)] and [I0(S000)] are the same.";
    QTest::newRow("held sensor") << "held sensor" << "The Sensor [I1] is used by the process Other!";
    QTest::newRow("continuous, not CONTOK") << "cont" << "Continuous scan is not available now.";
    QTest::newRow("no name") << "no name" << "Data file name is empty.";
    QTest::newRow("bad character") << "bad char" << "Invalid character [*] is used for the file name";
}

// Each refusal with its text; the description as it was, no lock, the
// execution log back at 1.
void TestS2DScan::refusals()
{
    QFETCH(QString, what);
    QFETCH(QString, message);
    setPage("I1", false, "refused.dat", 2, 1);
    AMotor *z = motorOf(mw.get(), "M002");
    AMotor *x = motorOf(mw.get(), "M001");
    ASensor *i1 = sensorOf(mw.get(), "S001");
    const S2DInfo before = mw->S2DI;
    const int logBefore = int(mw->LogMsgs->toPlainText().count(message));
    if (what == "disabled")
        z->Enable = false;
    else if (what == "dwell")
        mw->S2DTime1->setText("-1"); // a typed 0 is taken as 1 s
    else if (what == "range")
        mw->S2DEndP2->setText(mw->S2DStartP2->text());
    else if (what == "same motor")
        selectText(mw->S2DAx2, "Stage X");
    else if (what == "held motor")
        mw->UUnits->addAnUnit("Other", x);
    else if (what == "same sensors") {
        selectText(mw->SelectS2DSensor, "I0");
        mw->S2DWithI0->setChecked(true);
    } else if (what == "held sensor")
        mw->UUnits->addAnUnit("Other", i1);
    else if (what == "cont") {
        selectText(mw->SelectS2DSensor, "DV I0");
        mw->S2DQuasiContScan->setChecked(true);
    } else if (what == "no name")
        mw->S2DFileName0->setText("");
    else if (what == "bad char")
        mw->S2DFileName0->setText(work.filePath("a*b.dat"));

    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QCOMPARE(mw->statusbar->currentMessage(), message);
    if (what == "cont" || what == "same sensors")
        QTRY_COMPARE(int(mw->LogMsgs->toPlainText().count(message)), logBefore + 1);
    if (what == "bad char")
        QVERIFY(mw->ErrMsgDialog->isVisible());
    // The refused continuous start names the detector and why, in a box.
    if (what == "cont") {
        QVERIFY(mw->ErrMsgDialog->isVisible());
        const auto *text = mw->ErrMsgDialog->findChild<QTextEdit *>();
        QVERIFY(text && text->toPlainText().contains("DV I0 [S010]"));
    }
    QVERIFY(!mw->inS2D);
    QCOMPARE(mw->execLog->status().value("2D_SCAN"), 1);
    QCOMPARE(mw->S2DI.fileName, before.fileName);
    QCOMPARE(mw->S2DI.start, before.start);
    QCOMPARE(mw->S2DI.points, before.points);
    QCOMPARE(mw->S2DI.valid, before.valid);
    QCOMPARE(mw->UUnits->ownerOf(z), QString());
    QVERIFY(!mw->S2DTimer->isActive());
    QVERIFY(!QFileInfo::exists(work.filePath("refused.dat")));

    z->Enable = true;
    mw->UUnits->removeUnits("Other");
    mw->S2DStepScan->setChecked(true);
    mw->ErrMsgDialog->hide();
}

// A 4 x 3 map of the fluorescence counter with I0: every cell is the
// simulator's count of that cell, the file holds head, point lines at the
// cells' centres, row ends and end lines, and the axes are back.
void TestS2DScan::counterMap()
{
    setPage("Fluo Counter", true, "counter-map.dat", 4, 2);
    AMotor *x = motorOf(mw.get(), "M001");
    AMotor *z = motorOf(mw.get(), "M002");
    const QString x0 = x->Value, z0 = z->Value;
    mw->flushLogPage();
    const qsizetype endLines = mw->LogMsgs->toPlainText().count("2D Scan Finished.");
    QVERIFY(runToEnd());
    const QList<Truth> a1 = truths("counter.2"), i0 = truths("counter.0");
    QCOMPARE(a1.size(), 12);
    QCOMPARE(i0.size(), 12);
    for (int k = 0; k < 12; k++) {
        const int ix = k % 4, iy = k / 4;
        QCOMPARE(mw->S2DMapView->getData(ix, iy), double(a1[k].count));
        QCOMPARE(mw->S2DMapView->getData2(ix, iy), double(i0[k].count));
        QVERIFY(std::fabs(a1[k].count - a1[k].mean) <= 1);
        QVERIFY(a1[k].t1 - a1[k].t0 > 0.99 && a1[k].t1 - a1[k].t0 < 1.01);
    }
    // The copper spot lies at the origin: the middle row's two centre
    // cells count most, the one over the iron square (x < 0) more.
    double best = 0;
    int bestK = -1;
    for (int k = 0; k < 12; k++)
        if (a1[k].count > best) {
            best = a1[k].count;
            bestK = k;
        }
    QCOMPARE(bestK, 5);
    QVERIFY(a1[5].count > a1[6].count);

    QFile f(work.filePath("counter-map.dat"));
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    QStringList points;
    for (int i = 0; i < lines.size(); i++) {
        if (lines[i].isEmpty() || lines[i].startsWith('#'))
            continue;
        points << lines[i];
        // A row of four cells ends in an empty line.
        QCOMPARE(lines.value(i + 1).isEmpty(), points.size() % 4 == 0);
    }
    QCOMPARE(points.size(), 12);
    for (int k = 0; k < 12; k++) {
        const QStringList w = points[k].simplified().split(' ');
        QCOMPARE(w.size(), 4);
        QCOMPARE(w[0].toDouble(), -0.6 + (k % 4 + 0.5) * 0.3);
        QCOMPARE(w[1].toDouble(), -0.5 + (k / 4) * 0.5);
        // Values are written with six digits.
        QCOMPARE(w[2].toDouble(), QString::number(a1[k].count, 'g', 6).toDouble());
        QCOMPARE(w[3].toDouble(), QString::number(i0[k].count, 'g', 6).toDouble());
    }
    QVERIFY(lines.first().startsWith('#'));
    QVERIFY(lines.value(lines.size() - 2).startsWith("# Ring Cur. : "));
    QVERIFY(lines.filter("# Date      : ").size() >= 1);

    QTRY_COMPARE_WITH_TIMEOUT(x->Value, x0, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(z->Value, z0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(sent.filter("End2DScan").size() == 1, 3000);
    QTRY_VERIFY(mw->LogMsgs->toPlainText().contains("2D Scan Finished."));
    // The end is logged once (its lines are written together).
    mw->flushLogPage();
    QCOMPARE(mw->LogMsgs->toPlainText().count("2D Scan Finished."), endLines + 1);
    QCOMPARE(mw->UUnits->ownerOf(x), QString());
    QCOMPARE(mw->execLog->status().value("2D_SCAN"), 1);
    QCOMPARE(mw->S2DStart->text(), QString("Start"));
}

// A 4 x 3 map of the detector: each cell is the simulator's sum over the
// channels' ROIs, and each cell's spectra are kept, with iron lines only
// over the iron squares.
void TestS2DScan::detectorMap()
{
    setPage("SSD", false, "ssd-map.dat", 4, 2, 0.5);
    QVERIFY(runToEnd(30000));
    const QList<Truth> ssd = truths("ssd");
    QCOMPARE(ssd.size(), 12);
    const auto feKa = [this](int ix, int iy) {
        aMCASet *set = mw->S2DBase->mcaMap.aPoint(ix, iy);
        double sum = 0;
        const aCH &ch = set->channel(0);
        for (int p = 630; p <= 650 && ch.counts && p < ch.length; p++)
            sum += ch.counts[p];
        return sum;
    };
    for (int k = 0; k < 12; k++) {
        const int ix = k % 4, iy = k / 4;
        QCOMPARE(mw->S2DMapView->getData(ix, iy), double(ssd[k].count));
        QVERIFY(mw->S2DBase->mcaMap.isValidPoint(ix, iy));
    }
    // Row 1 (y = 0): x from -0.6 to 0: iron on [-0.5, 0), none on [0, 0.5).
    QVERIFY(feKa(1, 1) > 10 * (feKa(2, 1) + 1));
    // The points share what their frames hold alike: the channels' ids and
    // the ROI texts; each keeps its date.
    const aMCASet *first = mw->S2DBase->mcaMap.aPoint(0, 0);
    for (int k = 0; k < 12; k++) {
        const aMCASet *set = mw->S2DBase->mcaMap.aPoint(k % 4, k / 4);
        QVERIFY(set->heads.ids.sharesWith(first->heads.ids));
        QVERIFY(set->roiStart.sharesWith(first->roiStart) && set->roiEnd.sharesWith(first->roiEnd));
        QCOMPARE(set->heads.at(set->chs - 1).ch, qint64(set->chs - 1));
        QCOMPARE(set->roiStart.at(0), mw->SFluos[0]->ROIStart.value(0, "0"));
        QVERIFY(QDateTime::fromString("20" + set->date.toString(), "yyyy/MM/dd hh:mm:ss").isValid());
    }
}

// With one channel left out of the measurement, the measured map and the
// map integrated again over the same ROIs are the same map; integrated
// over a window below the detector's lower limit every cell reads 0, and
// so does the automatic scale.
void TestS2DScan::reIntegratedMapsMatchTheMeasured()
{
    SetUpSFluo *panel = mw->SetUpSFluos[0];
    AUnitSFluo *u = mw->SFluos[0];
    panel->SELBs2->setSelected(4, false);
    setPage("SSD", false, "ssd-sel.dat", 3, 1, 0.3);
    QVERIFY(runToEnd(30000));
    QTRY_VERIFY(mw->LogMsgs->toPlainText().contains("SSD sums the channels 0-3, 5-18"));
    QList<double> measured;
    for (int k = 0; k < 6; k++)
        measured << mw->S2DMapView->getData(k % 3, k / 3);
    QSignalSpy done(mw->S2DBase, &S2DB::reCalcDone);
    mw->ForceToReCalcS2DMap(panel);
    QTRY_VERIFY_WITH_TIMEOUT(done.count() == 1, 10000);
    for (int k = 0; k < 6; k++) {
        QVERIFY(measured[k] > 0);
        QCOMPARE(mw->S2DMapView->getData(k % 3, k / 3), measured[k]);
    }

    const QList<QString> rs = u->ROIStart, re = u->ROIEnd;
    for (int c = 0; c < u->SSDChs; c++) {
        u->ROIStart[c] = "0";
        u->ROIEnd[c] = "3";
    }
    mw->S2DBase->ui->AutoScaleB->setChecked(true);
    mw->ForceToReCalcS2DMap(panel);
    QTRY_VERIFY_WITH_TIMEOUT(done.count() == 2, 10000);
    for (int k = 0; k < 6; k++) {
        QVERIFY(mw->S2DMapView->isValid(k % 3, k / 3));
        QCOMPARE(mw->S2DMapView->getData(k % 3, k / 3), 0.0);
    }
    mw->S2DMapView->grab();
    QCOMPARE(mw->S2DBase->ui->zmax->text().toDouble(), 0.0);
    u->ROIStart = rs;
    u->ROIEnd = re;
    panel->SELBs2->setSelected(4, true);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->S2DBase->reCalcRunning(), 10000);
}

// With the third axis two layers of 2 x 2: eight point lines with three
// positions, the layers in order.
void TestS2DScan::thirdAxis()
{
    setPage("I1", false, "layers.dat", 2, 1, 0.5);
    mw->S2DUse3rdAxF->setChecked(true);
    QVERIFY(runToEnd());
    QCOMPARE(truths("counter.1").size(), 8);
    QStringList points;
    for (const QString &l : readLines(work.filePath("layers.dat")))
        if (!l.isEmpty() && !l.startsWith('#'))
            points << l;
    QCOMPARE(points.size(), 8);
    const QList<Truth> i1 = truths("counter.1");
    for (int k = 0; k < 8; k++) {
        const QStringList w = points[k].simplified().split(' ');
        QCOMPARE(w.size(), 4);
        QCOMPARE(w[0].toDouble(), -0.6 + (k % 2 + 0.5) * 0.6);
        QCOMPARE(w[1].toDouble(), -0.5 + (k / 2 % 2) * 1.0);
        QCOMPARE(w[2].toDouble(), double(k / 4));
        QCOMPARE(w[3].toDouble(), QString::number(i1[k].count, 'g', 6).toDouble());
    }
    QCOMPARE(mw->S2DMapView->getData(0, 0), double(i1[4].count));
}

// A stop while a cell counts: the count and the move end, the end lines
// follow, the axes return.
void TestS2DScan::stopDuringCount()
{
    setPage("I1", false, "stopped.dat", 4, 2, 20);
    AMotor *x = motorOf(mw.get(), "M001");
    const QString x0 = x->Value;
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(mw->inS2D);
    QTRY_VERIFY_WITH_TIMEOUT(mw->S2DStage == 6 && mw->S2DMUnits.isBusy(), 10000);
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QCOMPARE(mw->S2DStart->text(), QString("Start"));
    QVERIFY(mw->inS2D);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 10000);
    // The count that was stopped ended and was not stored: one count more
    // than point lines (on a slow machine the stop may come at a later cell).
    const QStringList lines = readLines(work.filePath("stopped.dat"));
    const int points = int(lines.filter(QRegularExpression("^[^#]")).size());
    QCOMPARE(truths("counter.1").size(), points + 1);
    QVERIFY(points < 12);
    QVERIFY(lines.last().startsWith("# Date") || lines.last().startsWith("# Ring Cur."));
    QTRY_COMPARE_WITH_TIMEOUT(x->Value, x0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(sent.filter("End2DScan").size() == 1, 3000);
}

void TestS2DScan::overWrite_data()
{
    QTest::addColumn<bool>("exist");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("pageChanged");
    QTest::newRow("OK") << true << true << false;
    QTest::newRow("Cancel") << true << false << false;
    QTest::newRow("neither file exists") << false << true << false;
    QTest::newRow("OK, spectra on file chosen while asking") << true << true << true;
}

// Both files exist: the question names both, nothing is touched before
// the answer; Cancel ends the scan and leaves both as they were. Spectra
// kept in memory at the start stay so: the spectra-map file and a name
// chosen while the question is open are left alone.
void TestS2DScan::overWrite()
{
    QFETCH(bool, exist);
    QFETCH(bool, ok);
    QFETCH(bool, pageChanged);
    setPage("SSD", false, "again.dat", 2, 1, 0.2);
    mw->S2DSaveMCAsOnFile->setChecked(!pageChanged);
    QFile::remove(work.filePath("again.dat"));
    QFile::remove(work.filePath("again-map.dat"));
    if (!exist) {
        // No question: the scan runs at once into both files.
        QVERIFY(runToEnd());
        QVERIFY(!mw->S2DAskOverWrite->isVisible());
        QCOMPARE(truths("ssd").size(), 4);
        QVERIFY(bytesOf(work.filePath("again-map.dat")).size() > 2000000);
        return;
    }
    writeFile(work.filePath("again.dat"), {"old map"});
    writeFile(work.filePath("again-map.dat"), {"old spectra"});
    const QByteArray map0 = bytesOf(work.filePath("again.dat")), spectra0 = bytesOf(work.filePath("again-map.dat"));
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(mw->inS2D);
    QVERIFY(mw->S2DAskOverWrite->isVisible());
    QCOMPARE(mw->S2DAskOverWrite->text(),
             QString(pageChanged ? "File [again] Over Write ?"
                                 : "Files [again] and [again-map] Over Write ?"));
    QTest::qWait(300);
    QCOMPARE(truths("ssd").size(), 0);
    QCOMPARE(bytesOf(work.filePath("again.dat")), map0);
    QCOMPARE(bytesOf(work.filePath("again-map.dat")), spectra0);
    if (pageChanged) {
        mw->S2DSaveMCAsOnFile->setChecked(true);
        mw->S2DFileName0->setText(work.filePath("changed.dat"));
    }
    const QList<QAbstractButton *> buttons = mw->S2DAskOverWrite->buttons();
    for (QAbstractButton *b : buttons)
        if (mw->S2DAskOverWrite->buttonRole(b) == (ok ? QMessageBox::AcceptRole : QMessageBox::RejectRole))
            b->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(sent.filter("End2DScan").size() == 1, 3000);
    QTRY_VERIFY(mw->LogMsgs->toPlainText().contains("2D Scan Finished."));
    if (pageChanged) {
        QCOMPARE(truths("ssd").size(), 4);
        QVERIFY(readLines(work.filePath("again.dat")).first().startsWith('#'));
        QCOMPARE(bytesOf(work.filePath("again-map.dat")), spectra0);
        QVERIFY(!QFileInfo::exists(work.filePath("changed.dat")));
        QVERIFY(!QFileInfo::exists(work.filePath("changed-map.dat")));
    } else if (ok) {
        QCOMPARE(truths("ssd").size(), 4);
        QVERIFY(readLines(work.filePath("again.dat")).first().startsWith('#'));
        QVERIFY(bytesOf(work.filePath("again-map.dat")).size() > 2000000);
    } else {
        QCOMPARE(truths("ssd").size(), 0);
        QCOMPARE(bytesOf(work.filePath("again.dat")), map0);
        QCOMPARE(bytesOf(work.filePath("again-map.dat")), spectra0);
    }
}

// A counter that stays busy pauses the scan with its name; resumed, the
// cell is counted again and every cell holds one count.
void TestS2DScan::silentCounterPausesTheScan()
{
    setPage("I1", false, "paused.dat", 2, 1, 5);
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(mw->inS2D);
    // Once the cells are measured (about a second of the test's time).
    QTRY_VERIFY_WITH_TIMEOUT(mw->S2DStage >= 3, 10000);
    QVERIFY(mw->S2DStage < 99);
    mw->stars->SendCMD("", "counter.1", "SimStuck", "1");
    QTRY_VERIFY_WITH_TIMEOUT(mw->S2DFaultPaused, 15000);
    QVERIFY(mw->statusbar->currentMessage().contains("I1 [S001]"));
    QVERIFY(mw->statusbar->currentMessage().endsWith("the 2D scan is paused."));
    QVERIFY(sent.filter("Err2DScan").size() == 1);
    mw->stars->SendCMD("", "counter.1", "SimStuck", "0");
    QTest::qWait(200);
    mw->S2DFaultBox->accept();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 20000);
    QTRY_VERIFY(mw->LogMsgs->toPlainText().contains("2D Scan: the cell is measured again."));
    QStringList points;
    for (const QString &l : readLines(work.filePath("paused.dat")))
        if (!l.isEmpty() && !l.startsWith('#'))
            points << l;
    QCOMPARE(points.size(), 4);
    // Each line holds the last count of its cell.
    const QList<Truth> i1 = truths("counter.1");
    QVERIFY(i1.size() >= 4);
    QCOMPARE(points.last().simplified().split(' ').value(2).toDouble(),
             QString::number(i1.last().count, 'g', 6).toDouble());
}

// A map file that cannot be made pauses the map at once, told once; Stop
// ends it with nothing counted. A spectra map whose file cannot be made
// refuses the start.
void TestS2DScan::unwritableFiles()
{
    setPage("I1", false, "adir.dat", 2, 1, 0.2);
    QVERIFY(QDir(work.path()).mkpath("adir.dat"));
    const QString told = QString("Cannot write the map file [%1]").arg(work.filePath("adir.dat"));
    const int before = loggedLines(mw->LogMsgs->toPlainText(), told);
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(mw->S2DAskOverWrite->isVisible());
    mw->S2DAskOverWrite->accept();
    QTRY_VERIFY_WITH_TIMEOUT(mw->S2DFaultPaused, 10000);
    QVERIFY(mw->statusbar->currentMessage().startsWith(told));
    QVERIFY(mw->statusbar->currentMessage().endsWith("the 2D scan is paused."));
    QTRY_VERIFY(sent.filter("Err2DScan").size() == 1);
    mw->S2DFaultBox->reject();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 20000);
    QCOMPARE(truths("counter.1").size(), 0);
    QTRY_COMPARE(loggedLines(mw->LogMsgs->toPlainText(), told), before + 1);
    QTRY_VERIFY(mw->LogMsgs->toPlainText().contains("2D Scan Finished."));

    setPage("SSD", false, "nowhere/ssd.dat", 2, 1, 0.2);
    mw->S2DSaveMCAsOnFile->setChecked(true);
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(!mw->inS2D);
    QCOMPARE(mw->statusbar->currentMessage(),
             QString("The spectra map file [%1] cannot be opened.").arg(work.filePath("nowhere/ssd-map.dat")));
    QCOMPARE(mw->execLog->status().value("2D_SCAN"), 1);
}

void TestS2DScan::fullDisk_data()
{
    QTest::addColumn<bool>("spectra");
    QTest::newRow("map file") << false;
    QTest::newRow("spectra-map file") << true;
}

// The disk fills while a cell is kept: what the write left is cut away,
// the map pauses and says so once; with room again, resumed, the cell is
// measured again and both files are whole: every point line and every
// point's spectra once, each of its own count.
void TestS2DScan::fullDisk()
{
    QFETCH(bool, spectra);
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    const QString name = spectra ? "full-ssd.dat" : "full.dat";
    setPage(spectra ? "SSD" : "I1", false, name, 2, 1, 0.2);
    mw->S2DSaveMCAsOnFile->setChecked(spectra);
    const QString full = work.filePath(spectra ? "full-ssd-map.dat" : "full.dat");
    const QString told = spectra ? QString("The spectra could not be written to their backing file [%1]").arg(full)
                                 : QString("Cannot write the map file [%1]").arg(full);
    const int toldBefore = loggedLines(mw->LogMsgs->toPlainText(), told);
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(mw->inS2D);
    bool limited = false;
    qint64 size = 0;
    // While the third cell is counted: room for a part of what it adds.
    QVERIFY(onTick(mw->S2DTimer, [&] {
        if (mw->S2DI.curIdx[1] != 1 || mw->S2DI.curIdx[0] != 0 || mw->S2DStage != 7)
            return false;
        size = QFileInfo(full).size();
        struct rlimit l = old;
        l.rlim_cur = rlim_t(size + 20);
        limited = setrlimit(RLIMIT_FSIZE, &l) == 0;
        return true;
    }));
    QVERIFY(limited);
    QTRY_VERIFY_WITH_TIMEOUT(mw->S2DFaultPaused, 10000);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &old), 0);
    QCOMPARE(QFileInfo(full).size(), size);
    QTRY_COMPARE(loggedLines(mw->LogMsgs->toPlainText(), told), toldBefore + 1);
    QTRY_VERIFY(sent.filter("Err2DScan").size() == 1);
    mw->S2DFaultBox->accept();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 20000);
    QTRY_VERIFY(mw->LogMsgs->toPlainText().contains("2D Scan Finished."));
    QCOMPARE(loggedLines(mw->LogMsgs->toPlainText(), told), toldBefore + 1);
    QVERIFY(mw->LogMsgs->toPlainText().contains("2D Scan: the cell is measured again."));

    const QStringList lines = QString::fromUtf8(bytesOf(work.filePath(name))).split('\n');
    QStringList points;
    for (int i = 0; i < lines.size(); i++) {
        if (lines[i].isEmpty() || lines[i].startsWith('#'))
            continue;
        points << lines[i];
        QCOMPARE(lines.value(i + 1).isEmpty(), points.size() % 2 == 0);
    }
    QCOMPARE(points.size(), 4);
    const QList<Truth> counts = truths(spectra ? "ssd" : "counter.1");
    QCOMPARE(counts.size(), 5);
    // The cell measured again holds its second count.
    for (int k = 0; k < 4; k++) {
        const QStringList w = points[k].simplified().split(' ');
        QCOMPARE(w.size(), 3);
        QCOMPARE(w[2].toDouble(), QString::number(counts[k < 2 ? k : k + 1].count, 'g', 6).toDouble());
    }
    if (spectra) {
        aMCAMap &map = mw->S2DBase->mcaMap;
        for (int k = 0; k < 4; k++)
            QVERIFY(map.isValidPoint(k % 2, k / 2));
        const qint64 perPoint = qint64(map.chs) * map.length * 12;
        QCOMPARE(QFileInfo(full).size(), aCH::DataArea + 4 * perPoint);
    }
}

// A picture of the page half way through a 10 x 6 map of the detector:
//   VELMAR_FORM_SHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
//       build/tests/scan2d/scan2d_tst_s2dscan shots
void TestS2DScan::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (dir.isEmpty())
        QSKIP("VELMAR_FORM_SHOTS names no folder");
    QVERIFY(QDir().mkpath(dir));
    setPage("SSD", false, "shot-map.dat", 10, 5, 0.5);
    mw->S2DStartP1->setText("-1");
    mw->S2DEndP1->setText("1");
    mw->S2DStartP2->setText("-1");
    mw->S2DEndP2->setText("1");
    for (int i = 0; i < mw->MainTab->count(); i++)
        if (mw->MainTab->widget(i)->isAncestorOf(mw->S2DStart))
            mw->MainTab->setCurrentIndex(i);
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QVERIFY(mw->inS2D);
    QTRY_VERIFY_WITH_TIMEOUT(mw->S2DI.curIdx[1] >= 3, 60000);
    QTest::qWait(300);
    QVERIFY(mw->grab().save(dir + "/s2d-scan.png"));
    QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inS2D, 20000);
}

QTEST_MAIN(TestS2DScan)
#include "tst_s2dscan.moc"
