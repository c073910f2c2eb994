// The electron-yield control of a window on velmar-sim: He, then HV switched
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

// He first: the HV is asked once the He's question is answered and its
// wait is over; the run waits for both. The end asks the HV off, then the He.
void TestCEYRun::runWaitsForTheChanges()
{
    w.hvAt(0);
    w.heAt(0);
    w.cey()->onQuestionTime = 30;
    w.cey()->offQuestionTime = 30;
    const int s0 = w.sent.size();
    w.startAsUser("cey1");
    CEYDialog2 *heOn = w.cey()->heOnBoxes();
    CEYDialog2 *hvOn = w.cey()->hvOnBoxes();
    QTRY_VERIFY_WITH_TIMEOUT(heOn->question()->isVisible(), 5000);
    QCOMPARE(heOn->question()->parentWidget(), static_cast<QWidget *>(w.mw.get()));
    QCOMPARE(hvOn->question()->parentWidget(), static_cast<QWidget *>(w.mw.get()));
    QTest::qWait(300);
    QVERIFY(!hvOn->question()->isVisible());
    heOn->question()->acceptButton()->click();
    QVERIFY(heOn->waiting()->isVisible());
    QVERIFY(!hvOn->question()->isVisible());
    QVERIFY(w.sent.mid(s0).contains("Velmar.M090>ceyhe.0 SetNewGas He 50"));
    // The He's wait of 1.2 s runs out; then the HV is asked.
    QTRY_VERIFY_WITH_TIMEOUT(hvOn->question()->isVisible(), 6000);
    QVERIFY(!heOn->waiting()->isVisible());
    QVERIFY(w.sent.mid(s0).filter(" SetV 800").isEmpty());
    QCOMPARE(hvOn->question()->text(), QString("HV is turning on."));
    hvOn->question()->acceptButton()->click();
    QVERIFY(hvOn->waiting()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(w.hv()->Value, QString("800"), 5000);
    QTest::qWait(500);
    QVERIFY(w.cey()->isWaiting());
    QCOMPARE(w.mw->MeasStage, 0);
    QCOMPARE(w.mw->MeasP, 0);
    buttonOf(hvOn->waiting(), "Ok/Stop Now")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.cey()->isWaiting(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!w.mw->inMeas, 15000);
    QCOMPARE(dataRows(w.work.filePath("cey1.dat")).size(), 3);
    // The end: the HV off first; the He is asked once that is through.
    CEYDialog2 *hvOff = w.cey()->hvOffBoxes();
    CEYDialog2 *heOff = w.cey()->heOffBoxes();
    QTRY_VERIFY_WITH_TIMEOUT(hvOff->question()->isVisible(), 5000);
    QTest::qWait(300);
    QVERIFY(!heOff->question()->isVisible());
    const int s1 = w.sent.size();
    hvOff->question()->acceptButton()->click();
    QVERIFY(!hvOff->waiting()->isVisible());
    QVERIFY(w.sent.mid(s1).contains("Velmar.M091>ceyhv.0 SetV 0"));
    QTRY_VERIFY_WITH_TIMEOUT(heOff->question()->isVisible(), 5000);
    heOff->question()->acceptButton()->click();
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
    // A start with the I0 check's warning, the dark question and the He
    // and HV questions: the screen at each of them.
    w.hvAt(0);
    w.heAt(0);
    w.startWithEveryQuestion("cey-shots");
    auto shot = [&](QWidget *box, const QString &name) {
        QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 10000);
        QTest::qWait(800);
        w.mw->screen()->grabWindow(0).save(dir + "/" + name);
    };
    shot(w.mw->I0CheckErrMsgBox, "start-1-i0.png");
    w.mw->I0CheckErrMsgBox->done(QMessageBox::Ok);
    shot(w.mw->NoDarkMsgBox, "start-2-dark.png");
    buttonOf(w.mw->NoDarkMsgBox, "OK/Go On")->click();
    shot(w.cey()->heOnBoxes()->question(), "start-3-he.png");
    w.cey()->heOnBoxes()->question()->acceptButton()->click();
    shot(w.cey()->heOnBoxes()->waiting(), "start-4-he-wait.png");
    shot(w.cey()->hvOnBoxes()->question(), "start-5-hv.png");
    w.mw->conds->setCheckI0BeforeMeas(false);
    w.mw->SurelyStop();
    w.cey()->stopAll();
}

QTEST_MAIN(TestCEYRun)
#include "tst_ceyrun.moc"
