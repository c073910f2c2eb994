// The sample changer's faults on the simulated beamline: an axis that fails
// mid-series pauses the run naming it, and the item is measured whole once
// resumed, or the axes go back on a stop; the monochromator's way back that
// fails ends the series; a move from the panel that fails frees its axes.
#include "support/AutoChangerWindow.h"
#include "units/UsingUnits.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

class TestChangerFaults : public AutoChangerWindow
{
    Q_OBJECT

private slots:
    void initTestCase() { start(); }
    void init() { ready(); }
    void cleanupTestCase() { stop(); }
    void axisFailsMidSeries_data();
    void axisFailsMidSeries();
    void monochromatorThatDoesNotGoBack();
    void manualMoveThatFails();
};

void TestChangerFaults::axisFailsMidSeries_data()
{
    QTest::addColumn<bool>("stuck");
    QTest::addColumn<bool>("resume");
    QTest::addColumn<QString>("told");
    QTest::newRow("an error answer, resumed")
        << false << true << "Stage Z [M002] answered \"Er: SetValue failed (simulated)\" to";
    QTest::newRow("an axis that never stops, resumed")
        << true << true << "Stage Z [M002] did not answer \"pm16c.2 SetValue";
    QTest::newRow("an error answer, stopped")
        << false << false << "Stage Z [M002] answered \"Er: SetValue failed (simulated)\" to";
}

// The second item's move fails: the run pauses naming the axis and the
// command; resumed, the axes go to the item again and it is measured whole;
// stopped, the axes go back.
void TestChangerFaults::axisFailsMidSeries()
{
    QFETCH(bool, stuck);
    QFETCH(bool, resume);
    QFETCH(QString, told);
    AMotor *x = motorOf(mw.get(), "M001"), *z = motorOf(mw.get(), "M002");
    x->Center = z->Center = 0;
    // The simulator runs 500 times faster than the speeds the window knows:
    // the moves' own times as the simulator takes them.
    const int speeds[3] = {x->LSpeed, x->MSpeed, x->HSpeed};
    for (AMotor *m : {x, z})
        m->LSpeed = m->MSpeed = m->HSpeed = 500 * speeds[2];
    const QList<qint64> before = placeOf({"M001", "M002"});
    const QString base = QString("fails%1").arg(sent.size());
    const int s0 = int(sent.size());
    startSeries(0, "4 6 8", base, false);
    QVERIFY(mw->AutoMeasStarted);
    // Once the first item is measured, Z fails on its way to the second.
    QTRY_VERIFY_WITH_TIMEOUT(mw->MeasStage >= 3, 20000);
    QVERIFY(mw->stars->SendCMD("", "pm16c.2", stuck ? "SimStuck" : "SimFail", stuck ? "1" : "SetValue"));
    QTRY_VERIFY_WITH_TIMEOUT(mw->MeasStage == 97 && mw->inPause, 30000);
    QCOMPARE(mw->AutoMeasIndex, 1);
    QVERIFY2(log().contains(told), qPrintable(log().right(400)));
    QVERIFY(mw->statusbar->currentMessage().contains("the measurement is paused"));
    QVERIFY(sent.mid(s0).filter(QRegularExpression("_EvErrXafsMeas Stage Z \\[M002\\]")).size() == 1);
    QVERIFY(!z->IsBusy);
    QVERIFY(mw->stars->SendCMD("", "pm16c.2", stuck ? "SimStuck" : "SimFail", stuck ? "0" : ""));
    QTest::qWait(300);
    const int s1 = int(sent.size());
    if (resume) {
        mw->PauseMeasurement();
        QTRY_VERIFY_WITH_TIMEOUT(
            log().contains("Meas: the changer moves to item 2 again; the item is measured whole."), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!mw->AutoMeasStarted && mw->AutoPhase == MainWindow::AutoWaitNone,
                                 60000);
        // The second item's targets once more, then the third, then back.
        QCOMPARE(targetsOf("M002", s1), (QList<qint64>{0, -1500, before[1]}));
        for (int i = 0; i < 3; i++)
            QCOMPARE(dataRows(work.filePath(QString("%1_%2.dat").arg(base).arg(i, 3, 10, QChar('0'))))
                         .size(),
                     2);
    } else {
        mw->SurelyStop();
        QTRY_VERIFY_WITH_TIMEOUT(!mw->AutoMeasStarted && mw->AutoPhase == MainWindow::AutoWaitNone,
                                 20000);
        QCOMPARE(targetsOf("M002", s1), QList<qint64>{before[1]});
        QVERIFY(!QFile::exists(work.filePath(base + "_002.dat")));
        QVERIFY(log().contains("The automatic measurement is stopped at item 2 of 3."));
    }
    QTRY_COMPARE_WITH_TIMEOUT(placeOf({"M001", "M002"}), before, 10000);
    QVERIFY(mw->UUnits->ownerOf(z).isEmpty());
    QVERIFY(!mw->inMeas);
    for (AMotor *m : {x, z}) {
        m->LSpeed = speeds[0];
        m->MSpeed = speeds[1];
        m->HSpeed = speeds[2];
    }
}

// Between two items the monochromator's way back fails: the series ends
// naming it, and the axes go back.
void TestChangerFaults::monochromatorThatDoesNotGoBack()
{
    AMotor *x = motorOf(mw.get(), "M001");
    x->Center = 0;
    const qint64 before = x->Value.toLongLong();
    const QString base = QString("monoback%1").arg(sent.size());
    startSeries(0, "1 2", base, true);
    QVERIFY(mw->inMeas);
    // While the last point of the first item counts.
    QVERIFY(onTick(mw->MeasTimer, [&] {
        if (mw->MeasP != 1 || mw->MeasStage != 6)
            return false;
        return mw->stars->SendCMD("", "pm16c.0", "SimFail", "SetValue");
    }));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->AutoMeasStarted && mw->AutoPhase == MainWindow::AutoWaitNone,
                             20000);
    QVERIFY(mw->stars->SendCMD("", "pm16c.0", "SimFail", ""));
    QVERIFY2(log().contains(QRegularExpression(
                 "\\[M000\\] answered \"Er: SetValue failed \\(simulated\\)\" to \"SetValue\": the automatic measurement is stopped at item 1 of 2.")),
             qPrintable(log().split(QChar(10)).filter("automatic measurement is stopped").join(QChar(10)).right(300)));
    QVERIFY(!QFile::exists(work.filePath(base + "_001.dat")));
    QTRY_COMPARE_WITH_TIMEOUT(x->Value.toLongLong(), before, 10000);
    QVERIFY(!mw->MMainTh->IsBusy && !mw->MMainTh->Fault.isSet());
    QVERIFY(mw->UUnits->ownerOf(x).isEmpty());
}

// A move from the panel whose axis answers "Er:" ends with a line naming
// it, the button back and "ChangerMoving 0"; the axes are free again.
void TestChangerFaults::manualMoveThatFails()
{
    mw->ChangerSelect->setCurrentIndex(0);
    AMotor *z = motorOf(mw.get(), "M002");
    QVERIFY(mw->stars->SendCMD("", "pm16c.2", "SimFail", "SetValue"));
    QTest::qWait(300);
    mw->ChangerToGoHolderSelect->setValue(7);
    mw->ChangerToGoFinePosition1->setText("");
    mw->ChangerToGoFinePosition2->setText("");
    const int s0 = int(sent.size());
    mw->ChangerGo->click();
    QVERIFY(!mw->ChangerGo->isEnabled());
    QCOMPARE(mw->UUnits->ownerOf(z), QString("Sample Changer"));
    QCOMPARE(ask("MoveSHolderTo", "1"), QString("Er: The Motor [Stage X] is used by the process Sample Changer!"));
    QTRY_VERIFY_WITH_TIMEOUT(mw->ChangerGo->isEnabled(), 10000);
    QCOMPARE(mw->ChangerGo->text(), MainWindow::tr("MoveTo"));
    const QStringList ev = sent.mid(s0).filter(">System _Ev");
    QVERIFY(!ev.filter("ChangerMoving 0").isEmpty());
    QVERIFY(!ev.filter("ErrChangerMove Stage Z [M002] answered").isEmpty());
    QVERIFY(mw->statusbar->currentMessage().contains("the changer move ends."));
    QVERIFY(log().contains("Stage Z [M002] answered \"Er: SetValue failed (simulated)\""));
    QVERIFY(mw->UUnits->ownerOf(z).isEmpty() && !z->IsBusy);
    QVERIFY(mw->stars->SendCMD("", "pm16c.2", "SimFail", ""));
    QTest::qWait(300);
}

QTEST_MAIN(TestChangerFaults)
#include "tst_changerfaults.moc"
