// The alarms and the record units on the simulated beamline: the level
// alarms' subscriptions and status requests after every log-in, injected
// events showing and hiding the "Alarm!" box and changing the level rows
// and the window's alarm level, XAFS starts warned and refused at their
// levels, and the record units' rows and waits at a start: answered, late,
// timed out, cleared, answered "Er:" and left by their node.
#include "beamline/Alarm2.h"
#include "beamline/Alarm2s.h"
#include "beamline/AlarmConditions.h"
#include "beamline/Alarms.h"
#include "beamline/ShowRecord.h"
#include "beamline/ShowRecords.h"
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "support/XafsRun.h"
#include "units/AUnitRecord.h"
#include "units/AUnitRecords.h"
#include "units/Status.h"

#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QtTest>

#include <memory>

namespace {
// After the built-in "Sample stage warm" alarm of S017, level alarm A001
// "Vacuum" of ccg1 (levels 0 to 2) and record unit R000 "Ring Current".
const QByteArray AlarmLines = R"(
ALARM "S000" "_EvRangeMax 0" "_EvRangeMaxOff" "I0 range over" 2
ALARM2 "A002" 0 "Water" plc ch2 4
ALARM2SIGNAL "A002" "_LevelAlert" 0
ALARM2SIGNAL "A002" "_Flow low" 3
ALARM2SIGNAL "A002" "_Flow stop" 4
XAFS_MEAS_WARN "A002" 3
XAFS_MEAS_DENY "A002" 4
RECORD R001 "Undulator Gap" recdev gap mm GetGap 3
)";
} // namespace

class TestAlarmsOnSim : public QObject
{
    Q_OBJECT

public:
    enum Fault { ErrorAnswer, NodeLeaves };

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void subscriptionsAfterEveryLogin();
    void alarmBoxFollowsEvents();
    void levelRowsAndWindowLevel();
    void startWarnedOrRefused_data();
    void startWarnedOrRefused();
    void recordWaitAtAStart_data();
    void recordWaitAtAStart();
    void recordFaultPausesTheRun_data();
    void recordFaultPausesTheRun();
    void stopWhileAsked();
    void shots();

private:
    // Sends a command to the simulator and waits for its answer: what it
    // sets is in place before the test goes on.
    bool send(const QString &to, const QString &cmd, const QString &args = QString())
    {
        return replyTo(*mw->stars, "", to, cmd, args) != "<none>";
    }
    // Sends the event and waits until the window has received it.
    void inject(const QString &from, const QString &event);
    void setLevel(const QString &from, const QString &event, int row, int level);
    // Presses Start on a one-block run of `name` and answers its questions.
    void pressStart(const QString &name);
    QString log()
    {
        mw->flushLogPage();
        return mw->LogMsgs->toPlainText();
    }
    QString infoRecord(const QString &name, int i);
    AUnitRecord *ring() const { return mw->aUnitRecords->at(0); }
    ShowRecord *ringRow() const { return mw->showRecords->rows().at(0); }

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QStringList sent;
    QList<SMsg> events;
    QString shotDir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
};

Q_DECLARE_METATYPE(TestAlarmsOnSim::Fault)

void TestAlarmsOnSim::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    WaitGuard::MarginMs = 1500;
    QVERIFY(writeBuiltInDefWith(AlarmLines));
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def",
                                        work.filePath("VELMAR.def"), "--time-scale", "50"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    collectSent(mw.get(), this, sent);
    connect(mw->stars, &Stars::EvAll, this, [this](const SMsg &m) { events << m; });
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable && mw->I1Unit->Enable
                                 && ring()->Enable,
                             10000);
    mw->conds->setDataRoot(work.path());
    mw->SelThCalcPulse->setChecked(true);
    mw->OnFinishP->setCurrentIndex(1);
    mw->MeasBackBeforeMeas->setChecked(false);
    mw->show();
}

void TestAlarmsOnSim::init()
{
    QVERIFY(!mw->inMeas);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && !mw->MMainTh->IsBusy && ring()->Enable, 10000);
    mw->conds->CheckI0BeforeMove->setChecked(false);
    mw->MeasFaultBox->hide();
}

// Whatever a failed case left: no run, no question.
void TestAlarmsOnSim::cleanup()
{
    if (mw->inMeas)
        mw->SurelyStop();
    for (QMessageBox *b : {mw->OverwriteMsgBox, mw->BlockCheckMsgBox, mw->XafsWarningMsgBox,
                           mw->NoDarkMsgBox, mw->MeasFaultBox})
        b->hide();
}

void TestAlarmsOnSim::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestAlarmsOnSim::inject(const QString &from, const QString &event)
{
    const int before = events.size();
    QVERIFY(send(from, "SimEmit", event));
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(events.cbegin() + before, events.cend(),
                                         [&](const SMsg &m) {
                                             return m.From == from && m.CmdVal == event;
                                         }),
                             5000);
}

void TestAlarmsOnSim::setLevel(const QString &from, const QString &event, int row, int level)
{
    inject(from, event);
    QTRY_COMPARE_WITH_TIMEOUT(mw->alarm2s->alarms()[row]->level(), level, 5000);
}

void TestAlarmsOnSim::pressStart(const QString &name)
{
    fillRunPage(mw.get(), work.filePath(name), 2, 0.1);
    mw->BLKAtom = mw->SelectedAtom;
    mw->BLKEdge = mw->SelectedEdge;
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    goOnAtStartQuestions(mw.get());
}

// The "Record : i uid name value unit" line of the run's info file, its
// blanks made single.
QString TestAlarmsOnSim::infoRecord(const QString &name, int i)
{
    for (const QString &l : readLines(work.filePath(name + ".info")))
        if (l.simplified().startsWith(QString("Record : %1 ").arg(i)))
            return l.simplified();
    return "<none>";
}

// Each level alarm's sender is subscribed to and asked for its state from
// the sub-name "Alarm2", and asked again after a new log-in; the state
// that comes back shows in its row.
void TestAlarmsOnSim::subscriptionsAfterEveryLogin()
{
    const QStringList expected{"Velmar.Alarm2>System flgon ccg1", "Velmar.Alarm2>System flgon plc.ch2",
                               "Velmar.Alarm2>ccg1 EmitStatus", "Velmar.Alarm2>plc.ch2 EmitStatus"};
    QCOMPARE(sent.filter("Velmar.Alarm2>"), expected);
    AlarmConditions *table = mw->statusPanel->AlarmPanel;
    QTRY_COMPARE_WITH_TIMEOUT(table->rows[0].signal->text(), QString("_LevelAlert 0"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(table->rows[1].signal->text(), QString("_LevelAlert 0"), 5000);
    QCOMPARE(table->rows[1].level->text(), QString("0"));

    // A state set while logged in comes back after the next log-in.
    setLevel("plc.ch2", "_Flow low", 1, 3);
    mw->alarm2s->alarms()[1]->setLevel(-10);
    sent.clear();
    events.clear();
    mw->stars->ReConnect();
    QTRY_COMPARE_WITH_TIMEOUT(sent.filter("Velmar.Alarm2>"), expected, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(mw->alarm2s->alarms()[1]->level(), 3, 5000);
    QCOMPARE(table->rows[1].level->text(), QString("3"));
    setLevel("plc.ch2", "_LevelAlert 0", 1, 0);
}

// The box lists the alarms that are on, in definition order, and goes
// away with the last one.
void TestAlarmsOnSim::alarmBoxFollowsEvents()
{
    QMessageBox *box = mw->alarms->box();
    QVERIFY(!box->isVisible());
    inject("counter.0", "_EvRangeMax 0");
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 5000);
    QCOMPARE(box->text(), QString("I0 range over\n"));
    inject("fp23.0", "_Hot 41.5");
    QTRY_COMPARE_WITH_TIMEOUT(box->text(), QString("Sample stage warm\nI0 range over\n"), 5000);
    QCOMPARE(mw->alarms->level(), 1);
    // Another sensor's text of the same words is not I0's.
    inject("fp23.0", "_EvRangeMaxOff 0");
    QCOMPARE(box->text(), QString("Sample stage warm\nI0 range over\n"));
    inject("counter.0", "_EvRangeMaxOff 0");
    QTRY_COMPARE_WITH_TIMEOUT(box->text(), QString("Sample stage warm\n"), 5000);
    inject("fp23.0", "_Cool 20");
    QTRY_VERIFY_WITH_TIMEOUT(!box->isVisible(), 5000);
}

// The rows change level and colour; the window's level follows the alarm
// flagged to count always, and the other one once its sender is a
// detector in use.
void TestAlarmsOnSim::levelRowsAndWindowLevel()
{
    AlarmConditions *table = mw->statusPanel->AlarmPanel;
    struct Step
    {
        QString from, event;
        int row, level;
        QString colour, windowLevel;
    };
    const QList<Step> steps{
        {"ccg1", "_LevelAlert 1", 0, 1, "rgb(255, 255, 180)", "A.L. 1"},
        {"ccg1", "_LevelAlert 2", 0, 2, "rgb(255, 180, 180)", "A.L. 2"},
        {"plc.ch2", "_Flow stop", 1, 4, "rgb(255, 180, 180)", "A.L. 2"},
        {"ccg1", "_LevelAlert 0", 0, 0, "rgb(180, 255, 180)", "A.L. 0"},
        {"plc.ch2", "_Flow low", 1, 3, "rgb(250, 240, 180)", "A.L. 0"},
    };
    for (const Step &s : steps) {
        setLevel(s.from, s.event, s.row, s.level);
        QCOMPARE(table->rows[s.row].level->text(), QString::number(s.level));
        QCOMPARE(table->rows[s.row].level->styleSheet(),
                 QString("background-color: %1;").arg(s.colour));
        QCOMPARE(table->rows[s.row].signal->text(), s.event);
        QCOMPARE(mw->AlarmLevel->text(), s.windowLevel);
    }
    setLevel("plc.ch2", "_LevelAlert 0", 1, 0);
}

void TestAlarmsOnSim::startWarnedOrRefused_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QString>("told");
    QTest::newRow("below the warning level") << "_LevelAlert 0" << 0 << true << "";
    QTest::newRow("at the warning level") << "_Flow low" << 3 << true
                                          << "Warning Level 3 of Water is too high.";
    QTest::newRow("at the refusing level")
        << "_Flow stop" << 4 << false << "Alert level (4) of (Water) is too high to start measurement.";
}

void TestAlarmsOnSim::startWarnedOrRefused()
{
    QFETCH(QString, event);
    QFETCH(int, level);
    QFETCH(bool, runs);
    QFETCH(QString, told);
    setLevel("plc.ch2", event, 1, level);
    fillRunPage(mw.get(), work.filePath("levels"), 2, 0.1);
    mw->BLKAtom = mw->SelectedAtom;
    mw->BLKEdge = mw->SelectedEdge;
    const int s0 = sent.size();
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    QCOMPARE(mw->inMeas, runs);
    if (!runs) {
        QVERIFY2(mw->statusBar()->currentMessage().contains(told),
                 qPrintable(mw->statusBar()->currentMessage()));
        QCOMPARE(sent.mid(s0).filter("_EvErrStartXAFSMeas " + told).size(), 1);
    } else {
        // Asked in turn with the start's other questions.
        QCOMPARE(mw->AskingXafsWarning, !told.isEmpty());
        if (!told.isEmpty())
            QVERIFY2(mw->XafsWarningMsgBox->text().contains(told),
                     qPrintable(mw->XafsWarningMsgBox->text()));
    }
    cleanup();
    setLevel("plc.ch2", "_LevelAlert 0", 1, 0);
}

// Each row: how the ring current's device answers, whether the user
// clears the wait, and what the info file records.
void TestAlarmsOnSim::recordWaitAtAStart_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<bool>("lateLine");
    // Delays in simulated time, 50 times the real one.
    QTest::newRow("answered") << "answer=123.4 nodrop delay=0" << "0.8" << false << "123.4"
                              << false;
    QTest::newRow("answered late, in time") << "answer=120.5 delay=20000" << "2.5" << false
                                            << "120.5" << false;
    QTest::newRow("timed out") << "answer=99 delay=75000" << "0.8" << false << "" << true;
    QTest::newRow("cleared, with no limit") << "drop" << "0" << true << "" << false;
}

void TestAlarmsOnSim::recordWaitAtAStart()
{
    QFETCH(QString, setup);
    QFETCH(QString, limit);
    QFETCH(bool, clear);
    QFETCH(QString, recorded);
    QFETCH(bool, lateLine);
    QVERIFY(send("recdev.ring", "SimSetup", setup));
    QVERIFY(send("recdev.gap", "SimSetup", "answer=20.5 delay=0 nodrop"));
    ringRow()->TimeoutSec->setText(limit);
    emit ringRow()->TimeoutSec->editingFinished();
    QCOMPARE(ring()->TimeoutMs, limit.toDouble() * 1000);
    QSignalSpy asking(ring(), &AUnitRecord::changedIsAsking);
    const QString name = QString("rec%1").arg(QTest::currentDataTag()).replace(' ', '_').remove(',');
    const int s0 = sent.size();
    pressStart(name);
    QVERIFY(mw->inMeas);
    QCOMPARE(sent.mid(s0).filter("Velmar.R000>recdev.ring GetValue").size(), 1);
    QCOMPARE(sent.mid(s0).filter("Velmar.R001>recdev.gap GetGap").size(), 1);
    QVERIFY(asking.count() >= 1 && asking.first().at(0).toBool());
    if (clear) {
        // Waiting on a device that does not answer and has no limit left.
        QCOMPARE(ringRow()->Status->styleSheet(), QString(ShowRecord::AskingStyle));
        QTest::qWait(300);
        QCOMPARE(mw->MeasStage, 0);
        QVERIFY(ring()->isAsking);
        ringRow()->Clear->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(work.filePath(name + ".info")), 10000);
    QCOMPARE(ringRow()->Status->styleSheet(), QString(ShowRecord::IdleStyle));
    QCOMPARE(asking.last().at(0).toBool(), false);
    QCOMPARE(ringRow()->Ans->text(), clear ? QString() : recorded);
    QCOMPARE(infoRecord(name, 0), QString("Record : 0 R000 Ring Current %1 mA").arg(recorded).simplified());
    QCOMPARE(infoRecord(name, 1), QString("Record : 1 R001 Undulator Gap 20.5 mm"));
    mw->SurelyStop();
    if (lateLine)
        QTRY_VERIFY_WITH_TIMEOUT(log().contains("A late answer [99] of the record unit Ring Current [R000] was not taken."),
                                 10000);
    QVERIFY(send("recdev.ring", "SimSetup", "nodrop delay=0"));
    ring()->setTimeoutSec(0.8);
}

void TestAlarmsOnSim::recordFaultPausesTheRun_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("told");
    QTest::newRow("an error answer")
        << ErrorAnswer << "Ring Current [R000] answered \"Er: GetValue failed (simulated)\" to \"GetValue\"";
    QTest::newRow("its node leaves while asked")
        << NodeLeaves << "Ring Current [R000] was lost (its node recdev left) while waiting for \"recdev.ring GetValue\"";
}

// The run pauses naming the unit and its command; nothing is recorded;
// resumed, the unit is asked again and its answer is recorded.
void TestAlarmsOnSim::recordFaultPausesTheRun()
{
    QFETCH(Fault, fault);
    QFETCH(QString, told);
    if (fault == ErrorAnswer)
        QVERIFY(send("recdev.ring", "SimFail", "GetValue"));
    else
        QVERIFY(send("recdev.ring", "SimSetup", "drop"));
    const QString name = QString("fault%1").arg(int(fault));
    const int s0 = sent.size();
    pressStart(name);
    QVERIFY(mw->inMeas);
    if (fault == NodeLeaves) {
        QTRY_VERIFY_WITH_TIMEOUT(ring()->isAsking, 5000);
        QVERIFY(send("recdev", "SimLeave", "800"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(mw->MeasFaultBox->isVisible(), 10000);
    QVERIFY(mw->inMeas && mw->inPause);
    QCOMPARE(mw->MeasStage, 97);
    QVERIFY2(mw->statusBar()->currentMessage().contains(told),
             qPrintable(mw->statusBar()->currentMessage()));
    QVERIFY(log().contains(told + ": the measurement is paused."));
    QCOMPARE(sent.mid(s0).filter("_EvErrXafsMeas " + told).size(), 1);
    QVERIFY(!ring()->isAsking);
    QCOMPARE(ring()->RecordedValue, QString());
    QCOMPARE(ringRow()->Status->styleSheet(), QString(ShowRecord::IdleStyle));
    QVERIFY(!QFileInfo::exists(work.filePath(name + ".info")));
    QTest::qWait(300);
    QCOMPARE(mw->MeasStage, 97);

    // Mended, then resumed: asked again, and this answer is recorded.
    QTRY_VERIFY_WITH_TIMEOUT(ring()->Enable, 10000);
    QVERIFY(send("recdev.ring", "SimSetup", "answer=101.5 nodrop delay=0"));
    if (fault == ErrorAnswer)
        QVERIFY(send("recdev.ring", "SimFail"));
    const int asked = sent.filter("Velmar.R000>recdev.ring GetValue").size();
    buttonOf(mw->MeasFaultBox, "Resume")->click();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(work.filePath(name + ".info")), 10000);
    QCOMPARE(sent.filter("Velmar.R000>recdev.ring GetValue").size(), asked + 1);
    QCOMPARE(infoRecord(name, 0), QString("Record : 0 R000 Ring Current 101.5 mA"));
    mw->SurelyStop();
    QVERIFY(!ring()->isAsking);
}

// A stop while a unit without a time limit waits ends the wait and names
// the unit.
void TestAlarmsOnSim::stopWhileAsked()
{
    QVERIFY(send("recdev.ring", "SimSetup", "drop"));
    ring()->setTimeoutSec(0);
    pressStart("stopped");
    QTRY_VERIFY_WITH_TIMEOUT(ring()->isAsking, 5000);
    QCOMPARE(ringRow()->Status->styleSheet(), QString(ShowRecord::AskingStyle));
    mw->SurelyStop();
    QVERIFY(!mw->inMeas);
    QVERIFY(!ring()->isAsking && !mw->aUnitRecords->isAsking());
    QCOMPARE(ringRow()->Status->styleSheet(), QString(ShowRecord::IdleStyle));
    QVERIFY2(leftBusy(mw.get(), "measurement").contains("Ring Current [R000]"),
             qPrintable(leftBusy(mw.get(), "measurement").join(", ")));
    QVERIFY(send("recdev.ring", "SimSetup", "nodrop"));
    ring()->setTimeoutSec(0.8);
}

// The Stat/Config page with both tables, and the "Alarm!" box.
void TestAlarmsOnSim::shots()
{
    if (shotDir.isEmpty())
        QSKIP("VELMAR_FORM_SHOTS not set");
    setLevel("ccg1", "_LevelAlert 1", 0, 1);
    setLevel("plc.ch2", "_Flow low", 1, 3);
    QVERIFY(send("recdev.ring", "SimSetup", "answer=123.4 delay=0 nodrop"));
    QVERIFY(send("recdev.gap", "SimSetup", "drop"));
    pressStart("shot");
    QTRY_VERIFY_WITH_TIMEOUT(!ring()->isAsking && mw->aUnitRecords->at(1)->isAsking, 5000);
    mw->resize(1280, 800);
    showPageOf(mw->statusPanel);
    mw->statusPanel->ensureWidgetVisible(mw->statusPanel->AlarmPanel->frame);
    QTest::qWait(300);
    mw->grab().save(shotDir + "/alarms-statconfig-levels.png");
    mw->statusPanel->ensureWidgetVisible(mw->showRecords);
    QTest::qWait(300);
    mw->grab().save(shotDir + "/alarms-statconfig-records.png");
    mw->SurelyStop();
    inject("counter.0", "_EvRangeMax 0");
    inject("fp23.0", "_Hot 41.5");
    QTRY_VERIFY_WITH_TIMEOUT(mw->alarms->box()->isVisible(), 5000);
    QTest::qWait(300);
    mw->alarms->box()->grab().save(shotDir + "/alarms-box.png");
    inject("counter.0", "_EvRangeMaxOff 0");
    inject("fp23.0", "_Cool 20");
    QVERIFY(send("recdev.gap", "SimSetup", "nodrop"));
    setLevel("ccg1", "_LevelAlert 0", 0, 0);
    setLevel("plc.ch2", "_LevelAlert 0", 1, 0);
}

QTEST_MAIN(TestAlarmsOnSim)
#include "tst_alarmsonsim.moc"
