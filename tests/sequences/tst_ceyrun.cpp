// The electron-yield control of a window on velmar-sim: HV and He switched
// on before a step scan that waits for the waiting boxes, nothing asked
// when the HV already stands at 90 %, "Don't HV on", the off questions at
// the end, and the dark measurement held while a change is pending.
#include "beamline/CEYDialog.h"
#include "beamline/CEYDialog2.h"
#include "support/CEYWindow.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

class TestCEYRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { w.start(this); }
    void init() { w.fresh(); }
    void cleanupTestCase() { w.stop(); }
    void runWaitsForTheChanges();
    void nothingAskedAtNinetyPercent();
    void dontHvOnSendsNothing();
    void darkMeasurementHolds();
    void shots();

private:
    CEYWindow w;
};

void TestCEYRun::runWaitsForTheChanges()
{
    w.hvAt(0);
    w.heAt(0);
    const int s0 = w.sent.size();
    w.mw->SaveCEYParams();
    w.cey()->heFlowOn();
    w.cey()->hvOn();
    w.startRun("cey1");
    CEYDialog2 *heOn = w.cey()->heOnBoxes();
    CEYDialog2 *hvOn = w.cey()->hvOnBoxes();
    QTRY_VERIFY_WITH_TIMEOUT(heOn->question()->isVisible() && hvOn->question()->isVisible(), 5000);
    QCOMPARE(hvOn->question()->text(), QString("HV is turning on."));
    heOn->question()->acceptButton()->click();
    hvOn->question()->acceptButton()->click();
    QVERIFY(hvOn->waiting()->isVisible() && heOn->waiting()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(w.hv()->Value, QString("800"), 5000);
    QTest::qWait(500);
    QVERIFY(w.cey()->isWaiting());
    QCOMPARE(w.mw->MeasStage, 0);
    QCOMPARE(w.mw->MeasP, 0);
    QVERIFY(w.sent.mid(s0).contains("Velmar.M091>ceyhv.0 SetV 800"));
    QVERIFY(w.sent.mid(s0).contains("Velmar.M090>ceyhe.0 SetNewGas He 50"));
    // The HV's waiting is ended by hand; the He's 1 s runs out.
    buttonOf(hvOn->waiting(), "Ok/Stop Now")->click();
    QCOMPARE(w.cey()->isWaiting(), heOn->waiting()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!w.cey()->isWaiting(), 6000);
    QVERIFY(!heOn->waiting()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!w.mw->inMeas, 15000);
    QCOMPARE(dataRows(w.work.filePath("cey1.dat")).size(), 3);
    // The end asks both off.
    CEYDialog2 *hvOff = w.cey()->hvOffBoxes();
    CEYDialog2 *heOff = w.cey()->heOffBoxes();
    QTRY_VERIFY_WITH_TIMEOUT(hvOff->question()->isVisible() && heOff->question()->isVisible(), 5000);
    const int s1 = w.sent.size();
    heOff->question()->acceptButton()->click();
    hvOff->question()->acceptButton()->click();
    QVERIFY(!hvOff->waiting()->isVisible());
    QVERIFY(w.sent.mid(s1).contains("Velmar.M091>ceyhv.0 SetV 0"));
    QVERIFY(w.sent.mid(s1).contains("Velmar.M090>ceyhe.0 SetNewGas He 0"));
    QTRY_VERIFY_WITH_TIMEOUT(!w.cey()->isWaiting(), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(w.hv()->Value, QString("0"), 5000);
}

void TestCEYRun::nothingAskedAtNinetyPercent()
{
    w.hvAt(760);
    const int s0 = w.sent.size();
    w.cey()->hvOn();
    // The voltage is read afresh before the rule looks at it.
    QTRY_VERIFY_WITH_TIMEOUT(w.sent.mid(s0).contains("Velmar.M091>ceyhv.0 GetV"), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!w.cey()->isWaiting(), 3000);
    QTest::qWait(300);
    QVERIFY(!w.cey()->hvOnBoxes()->question()->isVisible());
    QVERIFY(w.sent.mid(s0).filter(" SetV").isEmpty());
    // Off at 10 % of the target or below: nothing asked either.
    w.hvAt(80);
    w.cey()->hvOff();
    QTRY_VERIFY_WITH_TIMEOUT(!w.cey()->isWaiting(), 3000);
    QVERIFY(!w.cey()->hvOffBoxes()->question()->isVisible());
    QVERIFY(w.sent.mid(s0).filter(" SetV").isEmpty());
    w.hvAt(0);
}

void TestCEYRun::dontHvOnSendsNothing()
{
    w.hvAt(0);
    const int s0 = w.sent.size();
    w.cey()->hvOn();
    QTRY_VERIFY_WITH_TIMEOUT(w.cey()->hvOnBoxes()->question()->isVisible(), 3000);
    buttonOf(w.cey()->hvOnBoxes()->question(), "Don't HV on")->click();
    QVERIFY(!w.cey()->isWaiting());
    QTest::qWait(300);
    QVERIFY(w.sent.mid(s0).filter(" SetV").isEmpty());
    QVERIFY(!w.cey()->hvOnBoxes()->waiting()->isVisible());
}

// The dark measurement asks the HV on and holds until the waiting ends;
// its end asks the HV off.
void TestCEYRun::darkMeasurementHolds()
{
    w.hvAt(0);
    w.mw->AutoShutter->setChecked(true);
    w.mw->MeasBackTime->setText("1");
    QVERIFY(w.mw->MeasureDark());
    QTRY_VERIFY_WITH_TIMEOUT(w.cey()->hvOnBoxes()->question()->isVisible(), 3000);
    QTest::qWait(500);
    QVERIFY(w.mw->inMeasDark);
    QCOMPARE(w.mw->DarkStage, 0);
    w.cey()->hvOnBoxes()->question()->acceptButton()->click();
    QTest::qWait(300);
    QCOMPARE(w.mw->DarkStage, 0);
    buttonOf(w.cey()->hvOnBoxes()->waiting(), "Ok/Stop Now")->click();
    // Its end asks the HV off and holds until that is answered.
    QTRY_VERIFY_WITH_TIMEOUT(w.cey()->hvOffBoxes()->question()->isVisible(), 10000);
    QVERIFY(w.mw->inMeasDark);
    w.cey()->hvOffBoxes()->question()->acceptButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.mw->inMeasDark, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(w.hv()->Value, QString("0"), 5000);
}

// VELMAR_FORM_SHOTS=dir: the HV question counting down.
void TestCEYRun::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (dir.isEmpty())
        QSKIP("pictures only");
    w.hvAt(0);
    w.cey()->onQuestionTime = 30;
    w.cey()->hvOn();
    CEYDialog *q = w.cey()->hvOnBoxes()->question();
    QTRY_VERIFY_WITH_TIMEOUT(q->isVisible(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(q->informativeText().contains("(in 28 sec)"), 5000);
    w.mw->screen()->grabWindow(0).save(dir + "/hv-question.png");
    q->grab().save(dir + "/hv-question-box.png");
    w.cey()->stopAll();
    w.cey()->onQuestionTime = 1;
}

QTEST_MAIN(TestCEYRun)
#include "tst_ceyrun.moc"
