// The electron-yield control of a window on velmar-sim: He, then HV switched
// on before a step scan that waits for the waiting boxes, the questions of
// a start one at a time, an earlier run's off questions closed by a start, nothing asked
// when the HV already stands at 90 %, "Don't HV on", the off questions at
// the end, and the dark measurement held while a change is pending.
#include "beamline/CEYDialog.h"
#include "beamline/CEYDialog2.h"
#include "support/CEYWindow.h"
#include "units/ASensor.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

class TestCEYRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        w.start(this);
        clock.start();
        connect(w.mw->stars, &Stars::NewLogMsg, this, [this](const QString &m) {
            static const QString head = "Sending a message [";
            if (m.startsWith(head))
                timed.append({clock.elapsed(), m.mid(head.size()).chopped(QString("] to Stars").size())});
        });
    }
    void init()
    {
        w.fresh();
        w.cey()->onQuestionTime = w.cey()->offQuestionTime = 1;
        w.cey()->hvWaitCount = 120;
    }
    void cleanupTestCase() { w.stop(); }
    void runWaitsForTheChanges();
    void unattendedRunHeliumFirst();
    void offQuestionsEndAtTheNextStart();
    void questionsOneAtATime();
    void nothingAskedAtNinetyPercent();
    void dontHvOnSendsNothing();
    void darkMeasurementHolds();
    void shots();

private:
    void startAsUser(const QString &name);
    void startWithEveryQuestion(const QString &name);
    qint64 sentAt(const QString &line, qint64 from) const;

    CEYWindow w;
    QElapsedTimer clock;
    QList<std::pair<qint64, QString>> timed;
};

// The start as a user makes it: three points of 0.1 s, the start's own
// questions gone on with.
void TestCEYRun::startAsUser(const QString &name)
{
    fillRunPage(w.mw.get(), w.work.filePath(name), 3, 0.1);
    setBlocks(w.mw.get(), {8950, 8968}, {3}, 0.1);
    w.mw->MeasStart->click();
    goOnAtStartQuestions(w.mw.get());
    QVERIFY(w.mw->inMeas);
}

// A start that asks everything: an I0 check below its threshold (its
// warning holds the run until it is closed), no dark measured, He and HV off.
void TestCEYRun::startWithEveryQuestion(const QString &name)
{
    w.mw->conds->setCheckI0BeforeMeas(true);
    w.mw->conds->setI0CheckSensor("S000");
    w.mw->conds->setCheckI0Std(1e12);
    w.mw->conds->setCheckI0Th(80);
    w.mw->conds->setCheckI0Lock(true);
    for (ASensor *s : {w.mw->I0Unit, w.mw->I1Unit}) {
        s->DarkSet = false;
        s->Darks.clear();
    }
    fillRunPage(w.mw.get(), w.work.filePath(name), 3, 0.1);
    setBlocks(w.mw.get(), {8950, 8968}, {3}, 0.1);
    w.mw->MeasStart->click();
}

// When each line went out since `from` (ms of `clock`).
qint64 TestCEYRun::sentAt(const QString &line, qint64 from) const
{
    for (const auto &[ms, l] : timed)
        if (ms >= from && l.endsWith(line))
            return ms;
    return -1;
}

// He first: the HV is asked once the He's question is answered and its
// wait is over; the run waits for both. The end asks the HV off, then the He.
void TestCEYRun::runWaitsForTheChanges()
{
    w.hvAt(0);
    w.heAt(0);
    w.cey()->onQuestionTime = 30;
    w.cey()->offQuestionTime = 30;
    const int s0 = w.sent.size();
    startAsUser("cey1");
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

// Nobody answers: the count-downs answer in their order, the He's flow
// going out a He wait before the HV; at the end the HV goes off before the He.
void TestCEYRun::unattendedRunHeliumFirst()
{
    w.hvAt(0);
    w.heAt(0);
    w.cey()->hvWaitCount = 1;
    const qint64 t0 = clock.elapsed();
    startAsUser("cey-unattended");
    QTRY_VERIFY_WITH_TIMEOUT(!w.mw->inMeas, 30000);
    QCOMPARE(dataRows(w.work.filePath("cey-unattended.dat")).size(), 3);
    const qint64 he = sentAt("ceyhe.0 SetNewGas He 50", t0);
    const qint64 hv = sentAt("ceyhv.0 SetV 800", t0);
    QVERIFY(he >= 0 && hv >= 0);
    // The He's wait (1.2 s) and the HV's question (1 s) in between.
    QVERIFY2(hv - he >= 2000, qPrintable(QString("%1 ms").arg(hv - he)));
    const qint64 end = clock.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(sentAt("ceyhe.0 SetNewGas He 0", end) >= 0, 10000);
    const qint64 hvOff = sentAt("ceyhv.0 SetV 0", end);
    QVERIFY(hvOff >= 0 && hvOff < sentAt("ceyhe.0 SetNewGas He 0", end));
    QTRY_VERIFY_WITH_TIMEOUT(!w.cey()->isWaiting(), 3000);
    w.cey()->hvWaitCount = 120;
}

// A run started while the last run's off questions count down closes them:
// its HV and He stay on to its end.
void TestCEYRun::offQuestionsEndAtTheNextStart()
{
    w.hvAt(800);
    w.heAt(50);
    w.cey()->offQuestionTime = 30;
    startAsUser("cey-first");
    QTRY_VERIFY_WITH_TIMEOUT(!w.mw->inMeas, 15000);
    CEYDialog2 *hvOff = w.cey()->hvOffBoxes();
    QTRY_VERIFY_WITH_TIMEOUT(hvOff->question()->isVisible(), 5000);
    const int s1 = w.sent.size();
    startAsUser("cey-second");
    QVERIFY(!hvOff->question()->isVisible());
    QVERIFY(!w.cey()->heOffBoxes()->question()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!w.mw->inMeas, 15000);
    const QStringList during = w.sent.mid(s1);
    QCOMPARE(dataRows(w.work.filePath("cey-second.dat")).size(), 3);
    QVERIFY(during.filter(" SetV 0").isEmpty());
    QVERIFY(during.filter(" SetNewGas He 0").isEmpty());
    QCOMPARE(w.hv()->Value, QString("800"));
    QTRY_VERIFY_WITH_TIMEOUT(hvOff->question()->isVisible(), 5000);
    w.cey()->stopAll();
}

// The questions of one start, one at a time in front of the window: the
// I0 check's warning, the dark question, the He, the HV.
void TestCEYRun::questionsOneAtATime()
{
    w.hvAt(0);
    w.heAt(0);
    w.cey()->onQuestionTime = 30;
    startWithEveryQuestion("cey-order");
    QVERIFY(w.mw->inMeas && w.mw->AskingNoDark);
    CEYDialog2 *heOn = w.cey()->heOnBoxes();
    CEYDialog2 *hvOn = w.cey()->hvOnBoxes();
    QList<QWidget *> boxes{w.mw->I0CheckErrMsgBox, w.mw->NoDarkMsgBox, heOn->question(), hvOn->question()};
    auto shown = [&boxes] {
        QList<int> v;
        for (int i = 0; i < boxes.size(); i++)
            if (boxes[i]->isVisible())
                v << i;
        return v;
    };
    for (QWidget *b : boxes)
        QCOMPARE(b->parentWidget(), static_cast<QWidget *>(w.mw.get()));
    QTRY_COMPARE_WITH_TIMEOUT(shown(), QList<int>{0}, 5000);
    QTest::qWait(300);
    QCOMPARE(shown(), QList<int>{0});
    w.mw->I0CheckErrMsgBox->done(QMessageBox::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(shown(), QList<int>{1}, 3000);
    buttonOf(w.mw->NoDarkMsgBox, "OK/Go On")->click();
    QTRY_COMPARE_WITH_TIMEOUT(shown(), QList<int>{2}, 3000);
    buttonOf(heOn->question(), "Don't start He")->click();
    QTRY_COMPARE_WITH_TIMEOUT(shown(), QList<int>{3}, 3000);
    buttonOf(hvOn->question(), "Don't HV on")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.mw->inMeas, 15000);
    QCOMPARE(dataRows(w.work.filePath("cey-order.dat")).size(), 3);
    w.mw->conds->setCheckI0BeforeMeas(false);
    w.cey()->stopAll();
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
    startWithEveryQuestion("cey-shots");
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
