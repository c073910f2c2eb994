// Step-scan runs on the simulated beamline: the page is filled, the run
// prepared as a start prepares it and the sequence left to its timer. The
// monochromator and the counters get their commands in order, another
// client sees the run's events, the data file gets one row per point with
// the copper edge where it belongs; pause and resume, a range-out answered
// Retry then Ignore, equal steps in k with a rejected point, the normal end
// and runs with a stand-in and with the simulated fluorescence detector.
#include "core/Victoreen.h"
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SelectCh.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCAMap.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Units.h"
#include "units/UsingUnits.h"
#include "views/XYView.h"
#include "xafs/StepPlan.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {
constexpr double HC = 12.398424360387684;

// A fluorescence detector that counts at once: every channel k sees
// 100 (k + 1) counts in its region per second of dwell time.
class StandInSSD : public AUnitSFluo
{
public:
    StandInSSD()
    {
        Name = "Stand-in SSD";
        Uid = "SSDX";
        Type = "SSD";
        Enable = true;
        setSSDChs(3);
        setMCALength(16);
        setDark(0, 1);
    }
    bool InitSensor() override { return false; }
    double SetTime(double t) override
    {
        DwellTime = t;
        return t;
    }
    bool GetValue0(int) override { return false; }
    bool GetValue() override
    {
        quint64 sum = 0;
        for (int k = 0; k < SSDChs; k++) {
            countsInROI[k] = quint64(100 * (k + 1) * DwellTime);
            sum += countsInROI[k];
        }
        Value = QString::number(sum);
        readings++;
        return false;
    }
    int readings = 0;
};
} // namespace

class TestMeasSequence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void transmissionRun();
    void pauseAndResume();
    void rowThatCannotBeWrittenIsMeasuredAgain();
    void blockedUntilReleasedAndWaitAtEachStep();
    void rangeOutRetryThenIgnore();
    void equalStepsInKWithARejectedPoint();
    void fluorescenceRunWithAStandInDetector();
    void fluorescenceRunWithTheSimulatedDetector();

private:
    void setBlocks(const QVector<double> &starts, const QVector<int> &points, double dwell)
    {
        ::setBlocks(mw.get(), starts, points, dwell);
    }
    void prepareMembers(bool i1);
    void startRun(const QString &name, int repeats);
    QVector<double> planKeV() const;
    QVector<double> rowKeV(const QString &file) const;
    QStringList sentSince(int from, const QString &filter = QString()) const;
    QStringList eventsSince(int from) const;
    // Until the watcher has seen every event the window sent.
    bool eventsArrived() const;
    // Runs act right after each tick of the sequence until it returns true;
    // then waits until it has.
    bool onTick(const std::function<bool()> &act, int timeoutMs = 20000);

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<Stars> watcher;
    std::unique_ptr<MainWindow> mw;
    QStringList sent;
    QStringList seen;
    int sentAtStart = 0;
    int seenAtStart = 0;
};

void TestMeasSequence::initTestCase()
{
    quietFreshStart(config, work, oldCwd);

    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "50"});
    QVERIFY(port != 0);
    writeFile(QDir(keys.path()).filePath("Watcher.key"), {"watch1", "watch2"});
    const QByteArray oldKeys = qgetenv("VELMAR_KEY_DIR");
    qputenv("VELMAR_KEY_DIR", keys.path().toLocal8Bit());
    watcher = std::make_unique<Stars>();
    QVERIFY(watcher->readKeys("Watcher", "Watcher"));
    watcher->SetNewSVAddress("127.0.0.1");
    watcher->SetNewSVPort(QString::number(port));
    watcher->MakeConnection();
    QTRY_COMPARE_WITH_TIMEOUT(watcher->state(), int(Stars::Connected), 10000);
    watcher->SendCMD("", "System", "flgon", "Velmar");
    connect(watcher.get(), &Stars::EvAll, this, [this](SMsg m) {
        if (m.From == "Velmar")
            seen << (m.Cmd.mid(m.Cmd.startsWith("_Ev") ? 3 : 0) + " " + m.Val).trimmed();
    });

    writeFile("SSVHistory.dat", {"A: 127.0.0.1", QString("P: %1").arg(port)});
    mw = std::make_unique<MainWindow>("Velmar", work.path(), false);
    qputenv("VELMAR_KEY_DIR", oldKeys);
    connect(mw->stars, &Stars::NewLogMsg, this, [this](const QString &m) {
        static const QString head = "Sending a message [";
        if (m.startsWith(head))
            sent << m.mid(head.size()).section(']', 0, 0);
    });
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->EncMainTh->Enable && mw->I0Unit->Enable
                                 && mw->I1Unit->Enable,
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->EncMainTh->Value.toDouble() > 0, 10000);
    mw->SelThCalcPulse->setChecked(true);
    mw->OnFinishP->setCurrentIndex(1); // stay at the end
    QTest::qWait(500);
    sentAtStart = sent.filter(">System _Ev").size();
    seenAtStart = seen.size();
    mw->show();
}

void TestMeasSequence::init()
{
    QVERIFY(!mw->inMeas);
    QTRY_VERIFY_WITH_TIMEOUT(eventsArrived(), 10000);
    mw->conds->CheckI0BeforeMove->setChecked(false);
    mw->conds->setMBBChecked(false);
    mw->EqInK->setChecked(false);
    // Exclusive with another box on the page: only switched off around it.
    mw->XafsWaitAtEachStep->setAutoExclusive(false);
    mw->XafsWaitAtEachStep->setChecked(false);
    mw->XafsWaitAtEachStep->setAutoExclusive(true);
    for (QRadioButton *b : std::as_const(mw->SFluoUseButtons))
        b->setChecked(false);
    mw->UseAux1->setChecked(false);
    mw->UseAux2->setChecked(false);
}

void TestMeasSequence::cleanupTestCase()
{
    if (mw)
        mw->MeasTimer->stop();
    mw.reset();
    watcher.reset();
    sim.terminate();
    sim.waitForFinished(10000);
    QDir::setCurrent(oldCwd);
}

void TestMeasSequence::prepareMembers(bool i1)
{
    setRunMembers(mw.get(), i1);
}

void TestMeasSequence::startRun(const QString &name, int repeats)
{
    QVERIFY(startStepRun(mw.get(), work.filePath(name), repeats));
}

QVector<double> TestMeasSequence::planKeV() const
{
    QVector<double> e;
    for (const StepPlan::Point &p :
         StepPlan::points(mw->xafsBlockSet, StepPlan::eqInKOf(mw->xafsMeasInfo), mw->units->d))
        e << p.keV;
    return e;
}

// The energy of every row, from its computed angle.
QVector<double> TestMeasSequence::rowKeV(const QString &file) const
{
    QVector<double> e;
    for (const QVector<double> &r : dataRows(file))
        e << HC / (2 * mw->units->d * std::sin(r[0] * 3.1415926535 / 180));
    return e;
}

QStringList TestMeasSequence::sentSince(int from, const QString &filter) const
{
    QStringList l = sent.mid(from);
    return filter.isEmpty() ? l : l.filter(filter);
}

bool TestMeasSequence::onTick(const std::function<bool()> &act, int timeoutMs)
{
    return ::onTick(mw->MeasTimer, act, timeoutMs);
}

bool TestMeasSequence::eventsArrived() const
{
    return seen.size() - seenAtStart == sent.filter(">System _Ev").size() - sentAtStart;
}

QStringList TestMeasSequence::eventsSince(int from) const
{
    return seen.mid(from);
}

namespace {
bool sameEnergies(const QVector<double> &a, const QVector<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); i++)
        if (std::fabs(a[i] - b[i]) > 2e-6) // the angle's six decimals
            return false;
    return true;
}

QString dump(const QVector<double> &v)
{
    QStringList l;
    for (double x : v)
        l << QString::number(x * 1000, 'f', 2);
    return l.join(' ');
}
} // namespace

void TestMeasSequence::transmissionRun()
{
    setBlocks({8900, 8960, 9040}, {6, 8}, 0.2);
    prepareMembers(true);
    const int s0 = sent.size(), e0 = seen.size();
    startRun("cu", 1);
    QCOMPARE(mw->xafsMeasInfo.runPoints, 14);
    // VELMAR_SHOT_DIR: a picture of the window in the middle of the run.
    const QString shots = qEnvironmentVariable("VELMAR_SHOT_DIR");
    if (!shots.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(mw->MeasP >= 8, 30000);
        QTest::qWait(100);
        mw->grab().save(QDir(shots).filePath("live-window.png"));
        // The graph area starts in a window of its own.
        mw->GraphBase->window()->grab().save(QDir(shots).filePath("live-plot.png"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    QCOMPARE(mw->MeasStage, 12);

    // One row per point at the block energies.
    const QString file = work.filePath("cu.dat");
    QCOMPARE(mw->DFName, file);
    const QVector<double> keV = rowKeV(file);
    QVERIFY2(sameEnergies(keV, planKeV()), qPrintable(dump(keV)));
    // The copper edge: mu = ln(I0 / I1) rises most between 8970 and 8990 eV.
    const QVector<QVector<double>> rows = dataRows(file);
    int steepest = 0;
    double rise = -1e300;
    for (int i = 0; i + 1 < rows.size(); i++) {
        const double d = std::log(rows[i + 1][3] / rows[i + 1][4]) - std::log(rows[i][3] / rows[i][4]);
        if (d > rise) {
            rise = d;
            steepest = i;
        }
    }
    QVERIFY2(keV[steepest] >= 8.9695 && keV[steepest + 1] <= 8.9905,
             qPrintable(QString("steepest at %1 eV").arg(keV[steepest] * 1000)));
    QVERIFY(rise > 0.3);

    // Per point: the move, the energy, counting, the value requests and
    // the reading; the counters get their dwell time once per block.
    const QString theta = QString(">%1 SetValue").arg(mw->MMainTh->DevCh);
    const QString i0 = ">" + mw->I0Unit->DevCh + " ", i1 = ">" + mw->I1Unit->DevCh + " ";
    QStringList tokens;
    for (const QString &c : sentSince(s0)) {
        if (c.contains(theta))
            tokens << "move";
        else if (c.contains("_EvNewEnergy"))
            tokens << "NewEnergy";
        else if (c.contains(">counter CounterReset") || c.contains(">counter CountStart"))
            tokens << c.section(' ', 1, 1);
        else if (c.contains(i0 + "GetValue"))
            tokens << "I0?";
        else if (c.contains(i1 + "GetValue"))
            tokens << "I1?";
        else if (c.contains(QRegularExpression("_Ev(GetValue0|GetValue|FinishedGetValue|ReadValue)$")))
            tokens << c.section("_Ev", 1);
    }
    const QStringList onePoint{"move", "NewEnergy", "CounterReset", "CountStart", "GetValue0",
                               "I0?", "I1?", "GetValue", "FinishedGetValue", "ReadValue"};
    QCOMPARE(tokens.size(), 14 * onePoint.size());
    for (int p = 0; p < 14; p++)
        QCOMPARE(tokens.mid(p * onePoint.size(), onePoint.size()), onePoint);
    QCOMPARE(sentSince(s0, "_EvSetDwellTimeMs 200").size(), 2);

    // The events, as another client sees them.
    QTRY_VERIFY_WITH_TIMEOUT(eventsArrived(), 10000);
    const QStringList ev = eventsSince(e0);
    QStringList words;
    for (const QString &e : ev)
        if (!e.startsWith("NewEnergy") && !e.startsWith("GetValue") && !e.startsWith("Finished")
            && !e.startsWith("ReadValue") && !e.startsWith("MovingCurTh") && !e.startsWith("DataFileName"))
            words << e;
    QCOMPARE(words, (QStringList{"NewFileStart " + file, "StartMeasRep 0", "SetDwellTimeMs 200",
                                 "SetDwellTimeMs 200", "EndMeasRep 0", "NewFileEnd " + file,
                                 "EndMeas"}));
    const int first = ev.indexOf(QRegularExpression("^NewEnergy .*"));
    QVERIFY(first >= 0);
    QCOMPARE(ev[first], QString("NewEnergy 8900.0000eV"));
    const QStringList point = ev.mid(first, 5);
    QCOMPARE(point.mid(1), (QStringList{"GetValue0", "GetValue", "FinishedGetValue", "ReadValue"}));

    // The normal end: locks released, buttons back, the view holds the run.
    QVERIFY(mw->UUnits->ownerOf(mw->MMainTh).isEmpty());
    QVERIFY(mw->UUnits->ownerOf(mw->I0Unit).isEmpty());
    QVERIFY(mw->xafsMeasInfo.finished);
    QCOMPARE(mw->xafsMeasInfo.lastPoints, 14);
    QCOMPARE(mw->xafsMeasInfo.lastRepeats, 1);
    QCOMPARE(mw->MeasStart->text(), QString("Start"));
    QVERIFY(!mw->MeasPause->isVisible() && !mw->MeasPause->isEnabled());
    QVERIFY(mw->XafsViewC->deletable);
    QCOMPARE(mw->XafsView->GetPoints(0), 14);
    QCOMPARE(mw->XafsView->lineName[0], mw->I0Unit->Name);
    QCOMPARE(mw->XafsView->lineName[2], QString("mu"));
    QVERIFY(!mw->MeasTimer->isActive());

    // With OnFinishP at 0 the monochromator goes back to the start energy.
    mw->OnFinishP->setCurrentIndex(0);
    const int s1 = sent.size();
    mw->MeasStartKeV = 9.0;
    mw->onMeasFinishWorks();
    QCOMPARE(sentSince(s1, ">" + mw->MMainTh->DevCh + " SpeedHigh").size(), 1);
    QCOMPARE(sentSince(s1, theta).size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->MMainTh->IsBusy, 20000);
    mw->OnFinishP->setCurrentIndex(1);
}

// Paused during a point, the run finishes it and holds; resumed, it goes on
// with the next step.
void TestMeasSequence::pauseAndResume()
{
    setBlocks({8950, 9010}, {12}, 0.2);
    prepareMembers(true);
    startRun("paused", 1);
    int inProgress = -1;
    QVERIFY(onTick([&] {
        if (mw->MeasP < 3 || mw->MeasStage != 6)
            return false;
        inProgress = mw->MeasP;
        mw->PauseMeasurement();
        return true;
    }));
    QVERIFY(mw->inPause);
    QCOMPARE(mw->MeasPause->text(), QString("Resume"));
    QTRY_COMPARE_WITH_TIMEOUT(mw->MeasStage, 99, 10000);
    QCOMPARE(mw->MeasP, inProgress + 1);
    QTest::qWait(300);
    QCOMPARE(mw->MeasP, inProgress + 1);
    QCOMPARE(mw->MeasStage, 99);
    mw->PauseMeasurement();
    QVERIFY(!mw->inPause);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    const QVector<double> keV = rowKeV(work.filePath("paused.dat"));
    QVERIFY2(sameEnergies(keV, planKeV()), qPrintable(dump(keV)));
}

// A row that cannot be written pauses the run without counting the
// point; once the file is back, the same step is measured again.
void TestMeasSequence::rowThatCannotBeWrittenIsMeasuredAgain()
{
    setBlocks({8950, 9010}, {6}, 0.2);
    prepareMembers(true);
    startRun("lost", 1);
    const QString file = work.filePath("lost.dat");
    int before = -1;
    QVERIFY(onTick([&] {
        if (mw->MeasP < 2 || mw->MeasStage != 6)
            return false;
        before = mw->MeasP;
        return QFile::rename(file, file + ".away") && QDir().mkdir(file);
    }));
    QTRY_COMPARE_WITH_TIMEOUT(mw->MeasStage, 99, 10000);
    QVERIFY(mw->inPause);
    QCOMPARE(mw->MeasP, before);
    QCOMPARE(mw->XafsView->GetPoints(0), before);
    QVERIFY(QDir().rmdir(file));
    QVERIFY(QFile::rename(file + ".away", file));
    mw->DataWriteErrBox->hide();
    mw->PauseMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    const QVector<double> keV = rowKeV(file);
    QVERIFY2(sameEnergies(keV, planKeV()), qPrintable(dump(keV)));
}

// With the block option on the run waits before its repetition; the wait
// at each step holds every point for its time once the move has ended.
void TestMeasSequence::blockedUntilReleasedAndWaitAtEachStep()
{
    setBlocks({8950, 8980}, {3}, 0.1);
    prepareMembers(true);
    mw->conds->setMBBChecked(true);
    mw->XafsWaitAtEachStep->setChecked(true);
    mw->XafsWaitSecAtEachStep->setText("0.4");
    startRun("blocked", 1);
    QTRY_COMPARE_WITH_TIMEOUT(mw->MeasStage, 2, 10000);
    QTest::qWait(300);
    QCOMPARE(mw->MeasStage, 2);
    QCOMPARE(mw->statusBar()->currentMessage(),
             QString("The measurement is blocked, waiting Start signal via Stars."));
    QVERIFY(!QFileInfo::exists(work.filePath("blocked.dat")));
    QElapsedTimer t;
    t.start();
    mw->conds->setMBBChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 20000);
    QVERIFY2(t.elapsed() >= 3 * 400, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(dataRows(work.filePath("blocked.dat")).size(), 3);
}

// A counter out of its range: at the end of the repetition the level-2
// box offers Retry and Ignore; Retry measures the repetition again under
// the same number, Ignore goes on.
void TestMeasSequence::rangeOutRetryThenIgnore()
{
    setBlocks({8950, 8980}, {3}, 0.2);
    prepareMembers(true);
    ASensor *i1 = mw->I1Unit;
    i1->CheckRangeOut = true;
    i1->RangeMin = 0;
    i1->RangeMax = 1;
    i1->ActionOnRangeOut = 2;
    const int s0 = sent.size(), e0 = seen.size();
    startRun("ranged", 1);
    QMessageBox &box = mw->RangeOutLevel2Box;
    QTRY_VERIFY_WITH_TIMEOUT(box.isVisible(), 20000);
    QVERIFY(mw->RangeOutBlock);
    QVERIFY(box.button(QMessageBox::Retry) && box.button(QMessageBox::Ignore));
    QVERIFY(box.informativeText().contains("Range Over : " + i1->Name));
    const QStringList before = sentSince(s0, "_Ev");
    QCOMPARE(before.mid(before.size() - 3),
             (QStringList{"Velmar>System _EvMeasRangeOut", "Velmar>System _EvSMeasRangeOut",
                          "Velmar>System _EvEndMeas"}));
    // Held while the box is open.
    QTest::qWait(200);
    QVERIFY(mw->inMeas && mw->MeasStage == 12);

    box.button(QMessageBox::Retry)->click();
    const QString file = work.filePath("ranged.dat");
    QTRY_VERIFY_WITH_TIMEOUT(box.isVisible(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(eventsSince(e0).filter("StartMeasRep").size() == 2, 10000);
    const QStringList ev = eventsSince(e0);
    const int retry = ev.indexOf("RetryXafsMeas " + file);
    QVERIFY(retry > 0);
    QCOMPARE(ev[retry - 1], QString("EndMeasRep 0"));
    QCOMPARE(ev.filter(QRegularExpression("^StartMeasRep 0$")).size(), 2);
    QCOMPARE(ev.filter(QRegularExpression("^NewFileStart ")).size(), 2);
    box.button(QMessageBox::Ignore)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 20000);
    QCOMPARE(dataRows(file).size(), 3);
    QCOMPARE(mw->MeasR, 0);
    i1->CheckRangeOut = false;
    i1->ActionOnRangeOut = 0;
}

// Above its start energy the run steps in k: the first block point above
// it is not measured, then every k step to the maximum. A point below the
// I0 threshold there is measured again, and no k is skipped.
void TestMeasSequence::equalStepsInKWithARejectedPoint()
{
    setBlocks({8950, 8990, 9100}, {4, 11}, 0.1);
    prepareMembers(true);
    mw->EqInK->setChecked(true);
    mw->EqInKE0keV->setText("8.979");
    mw->EqInKFromEkeV->setText("9.005");
    mw->EqInKStep->setText("0.4");
    mw->MaxK->setText("4");
    startRun("eqk", 1);
    const QVector<double> plan = planKeV();
    QCOMPARE(plan.size(), 4 + 2 + 3); // 8950 .. 8980, 8990, 9000, then k
    QVERIFY(plan[6] > 9.005);
    // The first k point is refused.
    double kKeV = 0;
    int readsBefore = 0;
    QVERIFY(onTick([&] {
        if (!mw->xafsMeasInfo.inKSteps)
            return false;
        kKeV = mw->GoToKeV;
        mw->conds->I0ThresholdInput->setText(QString::number(1e12));
        mw->conds->CheckI0BeforeMove->setChecked(true);
        readsBefore = sent.filter("_EvReadValue").size();
        return true;
    }));
    QCOMPARE(mw->xafsMeasInfo.kCount, 1);
    const int kept = mw->MeasP;
    // Three refusals later it is still the same k and nothing was kept.
    bool sameK = true;
    int keptThen = -1;
    QVERIFY(onTick([&] {
        sameK = sameK && mw->GoToKeV == kKeV;
        if (sent.filter("_EvReadValue").size() < readsBefore + 3)
            return false;
        keptThen = mw->MeasP;
        mw->conds->CheckI0BeforeMove->setChecked(false);
        return true;
    }));
    QVERIFY(sameK);
    QCOMPARE(keptThen, kept);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    QCOMPARE(mw->MeasP, plan.size());
    const QVector<double> keV = rowKeV(work.filePath("eqk.dat"));
    QVERIFY2(sameEnergies(keV, plan), qPrintable(dump(keV) + " / " + dump(plan)));
    // The counter shows the k that passed the maximum.
    QCOMPARE(mw->EqInKCount->text(), QString::number(3 + 1));
    // Rejected points are not plotted.
    QCOMPARE(mw->XafsView->GetPoints(0), plan.size());
    mw->EqInK->setChecked(false);
}

// I0 and a stand-in SSD of three channels over two repetitions: the
// channel lines, the total of the selected channels, the spectra kept per
// point, I0 kept per repetition, and the events of a fluorescence run.
void TestMeasSequence::fluorescenceRunWithAStandInDetector()
{
    StandInSSD ssd;
    AUnitSFluo *const real = mw->SFluos[0];
    mw->SFluos[0] = &ssd;
    SetUpSFluo *panel = mw->SetUpSFluos[0];
    panel->SELBs2->setDType(1); // 7 buttons, 3 of them the stand-in's
    panel->SELBs2->singleSelection = false;
    panel->SELBs2->setSelected(1, false);
    panel->SelRealTime->setChecked(false);
    panel->saveModeChecks();
    panel->SelRealTime->setChecked(true);

    setBlocks({8970, 8990}, {4}, 0.5);
    prepareMembers(false);
    mw->SFluoUseButtons[0]->setChecked(true);
    mw->XafsMUnits.addUnit(&ssd);
    mw->MeasChMode[1] = 3;
    mw->MeasChSign[1] = 1;
    mw->XafsSSDLines[0] = 1;
    mw->MeasMCAMaps[0]->New(4, 1, 16, 3);
    const int e0 = seen.size();
    startRun("fluo", 2);
    QVERIFY(mw->xafsMeasInfo.isAnySSDUsed());
    QTRY_VERIFY2_WITH_TIMEOUT(!mw->inMeas, qPrintable(QString("stage %1 P %2 R %3 busy %4 %5 %6").arg(mw->MeasStage).arg(mw->MeasP).arg(mw->MeasR).arg(mw->XafsMUnits.isBusy()).arg(mw->isMonoBusy()).arg(mw->statusBar()->currentMessage())), 30000);
    mw->SFluos[0] = real;

    QCOMPARE(ssd.readings, 8);
    const XYView *v = mw->XafsView;
    QCOMPARE(v->lineName[1], QString("Stand-in SSD"));
    QCOMPARE(v->lineName[3], QString("SSD 1"));
    QCOMPARE(v->GetPoints(0), 4);
    for (int p = 0; p < 4; p++) {
        const double i0 = std::max(v->GetY(0, p), 1e-20);
        for (int k = 0; k < 3; k++)
            QVERIFY(std::fabs(v->GetY(2 + k, p) - 100 * (k + 1) / i0) < 1e-9 * 100 * (k + 1) / i0);
        QVERIFY(std::fabs(v->GetY(1, p) - (100 + 300) / i0) < 1e-9 * 400 / i0);
    }
    // I0 of every recorded point, once per repetition.
    QCOMPARE(mw->xafsMeasInfo.I0History.size(), 2);
    QCOMPARE(mw->xafsMeasInfo.I0History[1].size(), 4);
    QCOMPARE(mw->xafsMeasInfo.I0History[1][3], v->GetY(0, 3));
    for (int p = 0; p < 4; p++)
        QVERIFY(mw->MeasMCAMaps[0]->aPoint(p, 0) && mw->MeasMCAMaps[0]->aPoint(p, 0)->valid);
    // Both files end before the fluorescence run's end.
    QTRY_VERIFY_WITH_TIMEOUT(eventsArrived(), 10000);
    const QStringList ev = eventsSince(e0);
    const QStringList ends = ev.filter(QRegularExpression("^(NewFileEnd|NewFluoXAFSEnd) "));
    QCOMPARE(ends.size(), 3);
    QVERIFY(ends[0].startsWith("NewFileEnd ") && ends[1].startsWith("NewFileEnd "));
    QVERIFY(ends[2].startsWith("NewFluoXAFSEnd "));
    QCOMPARE(ends[2].section(' ', 1), ends[1].section(' ', 1));
    QCOMPARE(dataRows(work.filePath("fluo.dat")).size(), 4);
    QCOMPARE(dataRows(work.filePath("fluo.001")).size(), 4);
    // The panel's mode boxes are as they were before the run.
    QVERIFY(!panel->SelRealTime->isChecked());
    panel->SELBs2->setSelected(1, true);
}

// The simulated detector counts the copper K lines: each point's spectra
// go to their file, the K alpha line where the calibration puts it, and the
// ROI sums make the data file's fluorescence column.
void TestMeasSequence::fluorescenceRunWithTheSimulatedDetector()
{
    AUnitSFluo *u = mw->SFluos[0];
    QTRY_COMPARE_WITH_TIMEOUT(u->dLinkState(), AUnitSFluo::Connected, 10000);
    for (int c = 0; c < u->SSDChs; c++) {
        u->ROIStart[c] = "780";
        u->ROIEnd[c] = "820";
    }
    SetUpSFluo *panel = mw->SetUpSFluos[0];
    panel->SELBs2->setDType(0);
    mw->conds->setRecordEachMCASpectrum(true);

    setBlocks({8990, 9010}, {2}, 0.5);
    prepareMembers(false);
    mw->SFluoUseButtons[0]->setChecked(true);
    mw->XafsMUnits.addUnit(u);
    mw->MeasChMode[1] = 3;
    mw->MeasChSign[1] = 1;
    mw->XafsSSDLines[0] = 1;
    mw->MeasMCAMaps[0]->New(2, 1, int(u->MCALength), u->SSDChs);
    startRun("simssd", 1);
    QTRY_VERIFY2_WITH_TIMEOUT(!mw->inMeas, qPrintable(mw->statusBar()->currentMessage()), 30000);
    mw->conds->setRecordEachMCASpectrum(false);

    const QStringList spectrum = readLines(work.filePath("simssd.dat-MCA/0001(0)"));
    QVERIFY(!spectrum.isEmpty());
    // Pixel, then energy and count of each channel; the peak of channel 0.
    int peak = -1;
    double most = -1, total = 0;
    for (const QString &l : spectrum) {
        if (l.startsWith('#') || l.trimmed().isEmpty())
            continue;
        const QStringList w = l.split('\t');
        QCOMPARE(w.size(), 1 + 2 * u->SSDChs);
        const double c = w[2].toDouble();
        total += c;
        if (c > most) {
            most = c;
            peak = w[0].toInt();
        }
    }
    QVERIFY2(peak >= 790 && peak <= 810, qPrintable(QString("peak at pixel %1").arg(peak)));
    QVERIFY(total > 1000);
    const QVector<QVector<double>> rows = dataRows(work.filePath("simssd.dat"));
    QCOMPARE(rows.size(), 2);
    QVERIFY(u->Value.toULongLong() > 1000);
}

QTEST_MAIN(TestMeasSequence)
#include "tst_meassequence.moc"
