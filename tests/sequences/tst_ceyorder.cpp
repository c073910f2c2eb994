// The order of the electron-yield changes on a window on velmar-sim: an
// unattended run answered by the count-downs, the He before the HV and the
// HV off before the He; an earlier run's off questions closed by a start;
// the questions of a start one at a time in front of the window.
#include "beamline/CEYDialog.h"
#include "beamline/CEYDialog2.h"
#include "support/CEYWindow.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <utility>

class TestCEYOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { w.fresh(); }
    void cleanupTestCase() { w.stop(); }
    void unattendedRunHeliumFirst();
    void offQuestionsEndAtTheNextStart();
    void questionsOneAtATime();

private:
    qint64 sentAt(const QString &line, qint64 from) const;

    CEYWindow w;
    QElapsedTimer clock;
    QList<std::pair<qint64, QString>> timed;
};

void TestCEYOrder::initTestCase()
{
    w.start(this);
    clock.start();
    connect(w.mw->stars, &Stars::NewLogMsg, this, [this](const QString &m) {
        static const QString head = "Sending a message [";
        if (m.startsWith(head))
            timed.append({clock.elapsed(), m.mid(head.size()).chopped(QString("] to Stars").size())});
    });
}

// When each line went out since `from` (ms of `clock`).
qint64 TestCEYOrder::sentAt(const QString &line, qint64 from) const
{
    for (const auto &[ms, l] : timed)
        if (ms >= from && l.endsWith(line))
            return ms;
    return -1;
}

// Nobody answers: the count-downs answer in their order, the He's flow
// going out a He wait before the HV; at the end the HV goes off before the He.
void TestCEYOrder::unattendedRunHeliumFirst()
{
    w.hvAt(0);
    w.heAt(0);
    w.cey()->hvWaitCount = 1;
    const qint64 t0 = clock.elapsed();
    w.startAsUser("cey-unattended");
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
void TestCEYOrder::offQuestionsEndAtTheNextStart()
{
    w.hvAt(800);
    w.heAt(50);
    w.cey()->offQuestionTime = 30;
    w.startAsUser("cey-first");
    QTRY_VERIFY_WITH_TIMEOUT(!w.mw->inMeas, 15000);
    CEYDialog2 *hvOff = w.cey()->hvOffBoxes();
    QTRY_VERIFY_WITH_TIMEOUT(hvOff->question()->isVisible(), 5000);
    const int s1 = w.sent.size();
    w.startAsUser("cey-second");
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
void TestCEYOrder::questionsOneAtATime()
{
    w.hvAt(0);
    w.heAt(0);
    w.cey()->onQuestionTime = 30;
    w.startWithEveryQuestion("cey-order");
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

QTEST_MAIN(TestCEYOrder)
#include "tst_ceyorder.moc"
