// An HV change of the electron-yield control that fails pauses the run
// waiting for it, naming the unit and the command: a set refused, the
// HV node leaving during the waiting box, a reading never answered, the
// node gone at the start. Resumed, the change starts again; stopped, no
// change is pending and no box stays.
#include "beamline/CEYDialog.h"
#include "beamline/CEYDialog2.h"
#include "support/CEYWindow.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>

// Brings faults into an HV change and follows the pause, the message and the way out. Each table
// row gives a fault, the choice between resuming and stopping, and the text expected; one body
// serves them all and splits after the simulator is mended. The dark measurement has a case of its
// own. The cases share one window and simulator, so each sets the HV to 0 first and must clear the
// fault it caused, or the next one would meet it.
class TestCEYFaults : public QObject
{
    Q_OBJECT

public:
    // Silent and Absent are set up before the run starts, Refused while the question is open,
    // Leaves while the waiting box is.
    enum Fault { Refused, Leaves, Silent, Absent };

private slots:
    void initTestCase() { w.start(this); }
    void init() { w.fresh(); }
    void cleanupTestCase() { w.stop(); }
    void failedChangePausesTheRun_data();
    void failedChangePausesTheRun();
    void darkMeasurementPauses();

private:
    CEYWindow w;
};

// Needed to carry the enum through the test table's QVariant; it has to stand before the first
// addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(TestCEYFaults::Fault)

void TestCEYFaults::failedChangePausesTheRun_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("resume");
    QTest::addColumn<QString>("told");
    const QString refused = "CEY HV [M091] answered \"Er: SetV failed (simulated)\" to \"ceyhv.0 SetV 800\"";
    const QString lost = "CEY HV [M091] was lost (its node ceyhv left) while waiting for \"ceyhv.0 SetV 800\"";
    // Ends before the time limit, as the text is looked for with contains().
    const QString silent = "CEY HV [M091] did not answer \"ceyhv.0 GetV\" within";
    QTest::newRow("set refused, resumed") << Refused << true << refused;
    QTest::newRow("set refused, stopped") << Refused << false << refused;
    QTest::newRow("node leaves in the waiting box, resumed") << Leaves << true << lost;
    QTest::newRow("node leaves in the waiting box, stopped") << Leaves << false << lost;
    QTest::newRow("reading unanswered, resumed") << Silent << true << silent;
    QTest::newRow("node gone at the start, resumed")
        << Absent << true << "CEY HV [M091] was lost (its node ceyhv is not there) while waiting for \"ceyhv.0 GetV\"";
}

void TestCEYFaults::failedChangePausesTheRun()
{
    QFETCH(Fault, fault);
    QFETCH(bool, resume);
    QFETCH(QString, told);
    const bool leaves = fault == Leaves;
    w.hvAt(0);
    const int s0 = w.sent.size();
    if (fault == Silent)
        w.send("ceyhv.0", "SimStuck", "1");
    if (fault == Absent) {
        w.send("ceyhv", "SimLeave", "1500");
        QTRY_VERIFY_WITH_TIMEOUT(!w.hv()->Enable, 5000);
    }
    QTest::qWait(200);
    // Asked for before the run, so that the run finds a change pending and waits for it.
    w.cey()->hvOn();
    const QString name = QString("fault%1%2").arg(int(fault)).arg(int(resume));
    w.startRun(name);
    CEYDialog2 *hvOn = w.cey()->hvOnBoxes();
    // Silent and Absent fail at the GetV that comes before the question, so there is no box to
    // accept.
    if (fault == Refused || fault == Leaves) {
        QTRY_VERIFY_WITH_TIMEOUT(hvOn->question()->isVisible(), 5000);
        if (fault == Refused)
            w.send("ceyhv.0", "SimFail", "SetV");
        QTest::qWait(200);
        hvOn->question()->acceptButton()->click();
    }
    if (leaves) {
        // The node may leave only after the set was carried out: the HV then stays at 800, on
        // which both later branches for this fault rest.
        QTRY_COMPARE_WITH_TIMEOUT(w.hv()->Value, QString("800"), 5000);
        QVERIFY(hvOn->waiting()->isVisible());
        w.send("ceyhv", "SimLeave", "800");
    }
    QTRY_VERIFY_WITH_TIMEOUT(w.mw->MeasFaultBox && w.mw->MeasFaultBox->isVisible(), 8000);
    QVERIFY(w.mw->inMeas && w.mw->inPause);
    QCOMPARE(w.mw->MeasStage, 97);
    QVERIFY2(w.mw->statusBar()->currentMessage().contains(told), qPrintable(w.mw->statusBar()->currentMessage()));
    QVERIFY(w.mw->statusBar()->currentMessage().endsWith(": the measurement is paused."));
    QVERIFY(w.log().contains(told));
    // One event for one fault, however long the pause lasts. The space in the filter keeps out
    // longer event names.
    QCOMPARE(w.sent.mid(s0).filter("_EvErrXafsMeas ").size(), 1);
    QVERIFY(!hvOn->question()->isVisible() && !hvOn->waiting()->isVisible());
    QVERIFY(!w.cey()->isWaiting());
    // SimFail without a command lifts the refusal. Both lines go out for every fault; the wait
    // below is for a node that left to come back.
    w.send("ceyhv.0", "SimFail");
    w.send("ceyhv.0", "SimStuck", "0");
    QTRY_VERIFY_WITH_TIMEOUT(w.hv()->Enable, 10000);
    QTest::qWait(200);
    if (!resume) {
        w.mw->SurelyStop();
        QVERIFY(!w.mw->inMeas);
        QVERIFY(!hvOn->question()->isVisible() && !hvOn->waiting()->isVisible());
        QVERIFY(!w.cey()->hasFailed());
        // The HV that went on is asked off.
        if (leaves) {
            QTRY_VERIFY_WITH_TIMEOUT(w.cey()->hvOffBoxes()->question()->isVisible(), 3000);
            w.cey()->hvOffBoxes()->question()->acceptButton()->click();
            QTRY_COMPARE_WITH_TIMEOUT(w.hv()->Value, QString("0"), 5000);
        }
        // After the other faults the HV was never raised, so no off question has to be answered.
        QTRY_VERIFY_WITH_TIMEOUT(!w.cey()->isWaiting(), 3000);
        return;
    }
    // Resumed: the change starts again, asked as before.
    buttonOf(w.mw->MeasFaultBox, "Resume")->click();
    if (!leaves) {
        QTRY_VERIFY_WITH_TIMEOUT(hvOn->question()->isVisible(), 5000);
        QVERIFY(w.cey()->isWaiting());
        QTest::qWait(300);
        // The run is back at its first stage and holds there until the question and the wait are
        // through.
        QCOMPARE(w.mw->MeasStage, 0);
        hvOn->question()->acceptButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(hvOn->waiting()->isVisible(), 3000);
        buttonOf(hvOn->waiting(), "Ok/Stop Now")->click();
    } else {
        // At 800 V already: nothing is asked again.
        QTRY_VERIFY_WITH_TIMEOUT(!w.cey()->isWaiting(), 5000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!w.mw->inMeas, 15000);
    // The fault struck before the first point, so the file has the run's three rows and none
    // twice.
    QCOMPARE(dataRows(w.work.filePath(name + ".dat")).size(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(w.cey()->hvOffBoxes()->question()->isVisible(), 3000);
    w.cey()->hvOffBoxes()->question()->acceptButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(w.hv()->Value, QString("0"), 5000);
}

// The dark measurement pauses on a refused HV set; resumed, it asks again
// and measures once the HV is on.
void TestCEYFaults::darkMeasurementPauses()
{
    w.hvAt(0);
    w.mw->AutoShutter->setChecked(true);
    w.mw->MeasBackTime->setText("1");
    w.send("ceyhv.0", "SimFail", "SetV");
    QVERIFY(w.mw->MeasureDark());
    CEYDialog2 *hvOn = w.cey()->hvOnBoxes();
    QTRY_VERIFY_WITH_TIMEOUT(hvOn->question()->isVisible(), 3000);
    hvOn->question()->acceptButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(w.mw->DarkFaultBox && w.mw->DarkFaultBox->isVisible(), 5000);
    const QString told = "CEY HV [M091] answered \"Er: SetV failed (simulated)\" to \"ceyhv.0 SetV 800\": "
                         "the dark measurement is paused.";
    QVERIFY(w.log().contains(told));
    QVERIFY(w.mw->inMeasDark);
    // Unlike the step scan, which stands at stage 97 here, the paused dark measurement stays at
    // stage 0.
    QCOMPARE(w.mw->DarkStage, 0);
    // Lifted before Resume, or the repeated SetV would be refused again.
    w.send("ceyhv.0", "SimFail");
    QTest::qWait(200);
    buttonOf(w.mw->DarkFaultBox, "Resume")->click();
    QTRY_VERIFY_WITH_TIMEOUT(hvOn->question()->isVisible(), 3000);
    hvOn->question()->acceptButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(hvOn->waiting()->isVisible(), 3000);
    buttonOf(hvOn->waiting(), "Ok/Stop Now")->click();
    // The off question comes while the dark measurement is still running; inMeasDark falls only
    // once it is answered.
    QTRY_VERIFY_WITH_TIMEOUT(w.cey()->hvOffBoxes()->question()->isVisible(), 10000);
    w.cey()->hvOffBoxes()->question()->acceptButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.mw->inMeasDark, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(w.hv()->Value, QString("0"), 5000);
}

QTEST_MAIN(TestCEYFaults)
#include "tst_ceyfaults.moc"
