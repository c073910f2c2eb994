// The electron-yield control of a window on velmar-sim: HV and He switched
// on before a step scan that waits for the waiting boxes, nothing asked
// when the HV already stands at 90 %, "Don't HV on", the off questions at
// the end, the dark measurement held while a change is pending, and a set
// refused or the HV node leaving during the waiting box: the run pauses
// naming the unit, then resumes or stops.
#include "beamline/CEYDialog.h"
#include "beamline/CEYDialog2.h"
#include "beamline/CEYModes.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MeasMode.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/XafsRun.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QtTest>

#include <memory>

class TestCEYRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void runWaitsForTheChanges();
    void nothingAskedAtNinetyPercent();
    void dontHvOnSendsNothing();
    void darkMeasurementHolds();
    void failedChangePausesTheRun_data();
    void failedChangePausesTheRun();
    void shots();

private:
    bool send(const QString &to, const QString &cmd, const QString &args = QString())
    {
        return mw->stars->SendCMD("", to, cmd, args);
    }
    // The simulated HV put at v and the window told so.
    void hvAt(int v);
    void heAt(int v);
    void startRun(const QString &name);
    QString log()
    {
        mw->flushLogPage();
        return mw->LogMsgs->toPlainText();
    }
    CEYModes *cey() const { return mw->ceyModes; }
    AMotor *hv() const { return motorOf(mw.get(), "M091"); }
    AMotor *he() const { return motorOf(mw.get(), "M090"); }

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QStringList sent;
};

void TestCEYRun::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    WaitGuard::MarginMs = 1500;
    QVERIFY(writeBuiltInDefWith("MOTOR HV      M091 GENERAL \"CEY HV\" ceyhv 0 V    1 REAL\n"
                                "MOTOR GASFLOW M090 GENERAL \"CEY He\" ceyhe 0 sccm 1 REAL He\n"
                                "MEAS_MODE \"CEYM\" \"I0 S000\" \"I1 S001\"\n"
                                "CEY_MODE \"CEYM\" M091 M090 800 50 0.05\n"
                                "CEY_MODE_PARAM 1 1 1 1\n"));
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "50", "--def",
                                        work.filePath("VELMAR.def")});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    collectSent(mw.get(), this, sent);
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable && mw->I0Unit->Enable && mw->I1Unit->Enable && hv()
                                 && hv()->Enable && he()->Enable,
                             10000);
    MeasMode *mode = nullptr;
    for (MeasMode *m : mw->MeasModes)
        if (m->name == "CEYM")
            mode = m;
    QVERIFY(mode);
    mw->changeMeasMode(mode);
    QCOMPARE(cey()->selected(), 0);
    QVERIFY(!mw->CEYSetupBox->isHidden());
    QCOMPARE(mw->CEYHV->text(), QString("800"));
    mw->SelThCalcPulse->setChecked(true);
    mw->OnFinishP->setCurrentIndex(1);
    mw->show();
}

void TestCEYRun::init()
{
    QVERIFY(!mw->inMeas && !mw->inMeasDark);
    cey()->stopAll();
    mw->CEYAskOnAction->setChecked(true);
    mw->CEYUseTheControl->setChecked(true);
    mw->SaveCEYParams();
    mw->conds->CheckI0BeforeMove->setChecked(false);
    mw->conds->setMBBChecked(false);
    mw->EqInK->setChecked(false);
}

void TestCEYRun::cleanupTestCase()
{
    if (cey())
        cey()->stopAll();
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestCEYRun::hvAt(int v)
{
    send("ceyhv.0", "SimSetV", QString::number(v));
    QTRY_COMPARE_WITH_TIMEOUT(hv()->Value, QString::number(v), 5000);
}

void TestCEYRun::heAt(int v)
{
    send("ceyhe.0", "SetNewGas", QString("He %1").arg(v));
    QTRY_COMPARE_WITH_TIMEOUT(he()->Value, QString::number(v), 5000);
}

void TestCEYRun::startRun(const QString &name)
{
    setBlocks(mw.get(), {8950, 8968}, {3}, 0.1);
    setRunMembers(mw.get(), true);
    QVERIFY(startStepRun(mw.get(), work.filePath(name), 1));
}

// As the start does: He and then HV asked; the run holds at its first
// stage until both waiting boxes end; at the end both are asked off.
void TestCEYRun::runWaitsForTheChanges()
{
    hvAt(0);
    heAt(0);
    const int s0 = sent.size();
    mw->SaveCEYParams();
    cey()->heFlowOn();
    cey()->hvOn();
    startRun("cey1");
    CEYDialog2 *heOn = cey()->heOnBoxes();
    CEYDialog2 *hvOn = cey()->hvOnBoxes();
    QTRY_VERIFY_WITH_TIMEOUT(heOn->question()->isVisible() && hvOn->question()->isVisible(), 5000);
    QCOMPARE(hvOn->question()->text(), QString("HV is turning on."));
    heOn->question()->acceptButton()->click();
    hvOn->question()->acceptButton()->click();
    QVERIFY(hvOn->waiting()->isVisible() && heOn->waiting()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(hv()->Value, QString("800"), 5000);
    QTest::qWait(500);
    QVERIFY(cey()->isWaiting());
    QCOMPARE(mw->MeasStage, 0);
    QCOMPARE(mw->MeasP, 0);
    QVERIFY(sent.mid(s0).contains("Velmar.M091>ceyhv.0 SetV 800"));
    QVERIFY(sent.mid(s0).contains("Velmar.M090>ceyhe.0 SetNewGas He 50"));
    // The HV's waiting is ended by hand; the He's 3 s run out.
    buttonOf(hvOn->waiting(), "Ok/Stop Now")->click();
    QVERIFY(cey()->isWaiting());
    QTRY_VERIFY_WITH_TIMEOUT(!cey()->isWaiting(), 6000);
    QVERIFY(!heOn->waiting()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 15000);
    QCOMPARE(dataRows(work.filePath("cey1.dat")).size(), 3);
    // The end asks both off.
    CEYDialog2 *hvOff = cey()->hvOffBoxes();
    CEYDialog2 *heOff = cey()->heOffBoxes();
    QTRY_VERIFY_WITH_TIMEOUT(hvOff->question()->isVisible() && heOff->question()->isVisible(), 5000);
    const int s1 = sent.size();
    heOff->question()->acceptButton()->click();
    hvOff->question()->acceptButton()->click();
    QVERIFY(!hvOff->waiting()->isVisible());
    QVERIFY(sent.mid(s1).contains("Velmar.M091>ceyhv.0 SetV 0"));
    QVERIFY(sent.mid(s1).contains("Velmar.M090>ceyhe.0 SetNewGas He 0"));
    QTRY_VERIFY_WITH_TIMEOUT(!cey()->isWaiting(), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(hv()->Value, QString("0"), 5000);
}

void TestCEYRun::nothingAskedAtNinetyPercent()
{
    hvAt(760);
    const int s0 = sent.size();
    cey()->hvOn();
    // The voltage is read afresh before the rule looks at it.
    QTRY_VERIFY_WITH_TIMEOUT(sent.mid(s0).contains("Velmar.M091>ceyhv.0 GetV"), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!cey()->isWaiting(), 3000);
    QTest::qWait(300);
    QVERIFY(!cey()->hvOnBoxes()->question()->isVisible());
    QVERIFY(sent.mid(s0).filter(" SetV").isEmpty());
    // Off at 10 % of the target or below: nothing asked either.
    hvAt(80);
    cey()->hvOff();
    QTRY_VERIFY_WITH_TIMEOUT(!cey()->isWaiting(), 3000);
    QVERIFY(!cey()->hvOffBoxes()->question()->isVisible());
    QVERIFY(sent.mid(s0).filter(" SetV").isEmpty());
    hvAt(0);
}

void TestCEYRun::dontHvOnSendsNothing()
{
    hvAt(0);
    const int s0 = sent.size();
    cey()->hvOn();
    QTRY_VERIFY_WITH_TIMEOUT(cey()->hvOnBoxes()->question()->isVisible(), 3000);
    buttonOf(cey()->hvOnBoxes()->question(), "Don't HV on")->click();
    QVERIFY(!cey()->isWaiting());
    QTest::qWait(300);
    QVERIFY(sent.mid(s0).filter(" SetV").isEmpty());
    QVERIFY(!cey()->hvOnBoxes()->waiting()->isVisible());
}

// The dark measurement asks the HV on and holds until the waiting ends;
// its end asks the HV off.
void TestCEYRun::darkMeasurementHolds()
{
    hvAt(0);
    mw->AutoShutter->setChecked(true);
    mw->MeasBackTime->setText("1");
    QVERIFY(mw->MeasureDark());
    QTRY_VERIFY_WITH_TIMEOUT(cey()->hvOnBoxes()->question()->isVisible(), 3000);
    QTest::qWait(500);
    QVERIFY(mw->inMeasDark);
    QCOMPARE(mw->DarkStage, 0);
    cey()->hvOnBoxes()->question()->acceptButton()->click();
    QTest::qWait(300);
    QCOMPARE(mw->DarkStage, 0);
    buttonOf(cey()->hvOnBoxes()->waiting(), "Ok/Stop Now")->click();
    // Its end asks the HV off and holds until that is answered.
    QTRY_VERIFY_WITH_TIMEOUT(cey()->hvOffBoxes()->question()->isVisible(), 10000);
    QVERIFY(mw->inMeasDark);
    cey()->hvOffBoxes()->question()->acceptButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeasDark, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(hv()->Value, QString("0"), 5000);
}

void TestCEYRun::failedChangePausesTheRun_data()
{
    QTest::addColumn<bool>("leaves");
    QTest::addColumn<bool>("resume");
    QTest::addColumn<QString>("told");
    const QString refused = "CEY HV [M091] answered \"Er: SetV failed (simulated)\" to \"ceyhv.0 SetV 800\"";
    const QString lost = "CEY HV [M091] was lost (its node ceyhv left) while waiting for \"ceyhv.0 SetV 800\"";
    QTest::newRow("set refused, resumed") << false << true << refused;
    QTest::newRow("set refused, stopped") << false << false << refused;
    QTest::newRow("node leaves in the waiting box, resumed") << true << true << lost;
    QTest::newRow("node leaves in the waiting box, stopped") << true << false << lost;
}

void TestCEYRun::failedChangePausesTheRun()
{
    QFETCH(bool, leaves);
    QFETCH(bool, resume);
    QFETCH(QString, told);
    hvAt(0);
    const int s0 = sent.size();
    cey()->hvOn();
    const QString name = QString("fault%1%2").arg(int(leaves)).arg(int(resume));
    startRun(name);
    CEYDialog2 *hvOn = cey()->hvOnBoxes();
    QTRY_VERIFY_WITH_TIMEOUT(hvOn->question()->isVisible(), 5000);
    if (!leaves)
        send("ceyhv.0", "SimFail", "SetV");
    QTest::qWait(200);
    hvOn->question()->acceptButton()->click();
    if (leaves) {
        QTRY_COMPARE_WITH_TIMEOUT(hv()->Value, QString("800"), 5000);
        QVERIFY(hvOn->waiting()->isVisible());
        send("ceyhv", "SimLeave", "1500");
    }
    QTRY_VERIFY_WITH_TIMEOUT(mw->MeasFaultBox && mw->MeasFaultBox->isVisible(), 8000);
    QVERIFY(mw->inMeas && mw->inPause);
    QCOMPARE(mw->MeasStage, 97);
    QVERIFY2(mw->statusBar()->currentMessage().contains(told), qPrintable(mw->statusBar()->currentMessage()));
    QVERIFY(log().contains(told + ": the measurement is paused."));
    QCOMPARE(sent.mid(s0).filter("_EvErrXafsMeas ").size(), 1);
    QVERIFY(!hvOn->question()->isVisible() && !hvOn->waiting()->isVisible());
    QVERIFY(!cey()->isWaiting());
    send("ceyhv.0", "SimFail");
    QTRY_VERIFY_WITH_TIMEOUT(hv()->Enable, 10000);
    QTest::qWait(200);
    if (!resume) {
        mw->SurelyStop();
        QVERIFY(!mw->inMeas);
        QVERIFY(!hvOn->question()->isVisible() && !hvOn->waiting()->isVisible());
        QVERIFY(!cey()->hasFailed());
        // The HV that went on is asked off.
        if (leaves) {
            QTRY_VERIFY_WITH_TIMEOUT(cey()->hvOffBoxes()->question()->isVisible(), 3000);
            cey()->hvOffBoxes()->question()->acceptButton()->click();
            QTRY_COMPARE_WITH_TIMEOUT(hv()->Value, QString("0"), 5000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!cey()->isWaiting(), 3000);
        return;
    }
    // Resumed: the change starts again, asked as before.
    buttonOf(mw->MeasFaultBox, "Resume")->click();
    if (!leaves) {
        QTRY_VERIFY_WITH_TIMEOUT(hvOn->question()->isVisible(), 5000);
        QVERIFY(cey()->isWaiting());
        QTest::qWait(300);
        QCOMPARE(mw->MeasStage, 0);
        hvOn->question()->acceptButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(hvOn->waiting()->isVisible(), 3000);
        buttonOf(hvOn->waiting(), "Ok/Stop Now")->click();
    } else {
        // At 800 V already: nothing is asked again.
        QTRY_VERIFY_WITH_TIMEOUT(!cey()->isWaiting(), 5000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 15000);
    QCOMPARE(dataRows(work.filePath(name + ".dat")).size(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(cey()->hvOffBoxes()->question()->isVisible(), 3000);
    cey()->hvOffBoxes()->question()->acceptButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(hv()->Value, QString("0"), 5000);
}

// VELMAR_FORM_SHOTS=dir: the HV question counting down.
void TestCEYRun::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (dir.isEmpty())
        QSKIP("pictures only");
    hvAt(0);
    cey()->onQuestionTime = 30;
    cey()->hvOn();
    CEYDialog *q = cey()->hvOnBoxes()->question();
    QTRY_VERIFY_WITH_TIMEOUT(q->isVisible(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(q->informativeText().contains("(in 28 sec)"), 5000);
    mw->screen()->grabWindow(0).save(dir + "/hv-question.png");
    q->grab().save(dir + "/hv-question-box.png");
    cey()->stopAll();
    cey()->onQuestionTime = 1;
}

QTEST_MAIN(TestCEYRun)
#include "tst_ceyrun.moc"
