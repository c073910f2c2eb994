// Darks of an XAFS run on the simulated beamline: measured with the
// automatic and with the manual shutter and shown in the table; a dark
// that stops the detector's monitor; a counter that fails during a dark;
// a dark measured before the run; a dark refused for a sensor another
// process holds.
#include "core/ExecLog.h"
#include "sequences/DarkTable.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "support/MeasStartWindow.h"
#include "units/UsingUnits.h"

#include <QStatusBar>
#include <QTableWidget>

class TestMeasDark : public QObject, private MeasStartWindow
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void darkWithTheAutomaticShutter();
    void darkWithTheManualShutter();
    void darkStopsAMonitorOfTheDetector();
    void darkWithAFailedCounter_data();
    void darkWithAFailedCounter();
    void darkBeforeTheRun();
    void darkRefusesASensorHeldElsewhere();
};

void TestMeasDark::initTestCase()
{
    start(this);
}

void TestMeasDark::init()
{
    reset();
}

void TestMeasDark::cleanupTestCase()
{
    stop();
}

// Closed by the program, counted at the dark rate, opened again; every
// row of the table shows its sensor's dark.
void TestMeasDark::darkWithTheAutomaticShutter()
{
    mw->AutoShutter->setChecked(true);
    const int s0 = sent.size();
    mw->MeasBackTime->setText("0");
    QTest::mouseClick(mw->MeasBackGround, Qt::LeftButton);
    QCOMPARE(mw->MeasBackTime->text(), QString("1"));
    mw->MeasBackTime->setText("0.4");
    QVERIFY(mw->inMeasDark);
    QCOMPARE(mw->MeasBackGround->text(), QString("BG Measuring"));
    QCOMPARE(mw->UUnits->ownerOf(mw->I0Unit), QString("Dark Measurement"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeasDark, 20000);
    const QString shutter = ">" + mw->MShutter->DevCh + " SetValue ";
    const QStringList moves = sent.mid(s0).filter(shutter);
    QCOMPARE(moves.size(), 2);
    QVERIFY(moves[0].endsWith(" 1") && moves[1].endsWith(" 0"));
    QVERIFY(eventsSince(s0).contains("EndDarkMeas"));
    QVERIFY(mw->AllDarkMeasured);
    QCOMPARE(mw->MeasBackGround->text(), QString("Measure Background"));
    QVERIFY(mw->UUnits->ownerOf(mw->I0Unit).isEmpty());
    // The simulated detectors saw no beam: only their dark rate, 10 counts
    // a second, counted for 1 s (2 or fewer counts come once in 350 runs).
    for (ASensor *s : {mw->I0Unit, mw->I1Unit}) {
        QVERIFY(s->isDarkMeasured());
        QVERIFY2(s->GetDark(1.0) > 0 && s->GetDark(1.0) < 40,
                 qPrintable(QString("%1: %2").arg(s->Name).arg(s->GetDark(1.0))));
        const int row = int(mw->ASensors.indexOf(s));
        QCOMPARE(mw->darkTable->DTable->item(row, 1)->text(), QString::number(s->GetDark(1.0), 'f', 10));
        QCOMPARE(mw->darkTable->DTable->item(row, 0)->text(), s->Name);
    }
    QTRY_VERIFY_WITH_TIMEOUT(mw->MShutter->Value.toDouble() == 0, 10000);
    mw->ShowMeasuredBack->click();
    QVERIFY(mw->darkTable->isVisible());
    mw->darkTable->closeB->click();
    QVERIFY(!mw->darkTable->isVisible());
}

// Without the automatic shutter the user confirms the closed and the open
// shutter with the same button; the program moves no shutter.
void TestMeasDark::darkWithTheManualShutter()
{
    mw->AutoShutter->setChecked(false);
    const int s0 = sent.size();
    QTest::mouseClick(mw->MeasBackGround, Qt::LeftButton);
    QCOMPARE(mw->MeasBackGround->text(), QString("Close Shutter!!"));
    QCOMPARE(mw->statusBar()->currentMessage(),
             QString("Make sure that shutte is closed.  Then push the 'red' button."));
    QTest::qWait(300);
    QCOMPARE(mw->DarkStage, 0); // waits for the confirmation
    QTest::mouseClick(mw->MeasBackGround, Qt::LeftButton);
    QCOMPARE(mw->MeasBackGround->text(), QString("BG Measuring"));
    QTRY_COMPARE_WITH_TIMEOUT(mw->MeasBackGround->text(), QString("Open Shutter!!"), 20000);
    QVERIFY(mw->inMeasDark);
    QTest::qWait(300);
    QVERIFY(mw->inMeasDark);
    QTest::mouseClick(mw->MeasBackGround, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeasDark, 10000);
    QVERIFY(sent.mid(s0).filter(">" + mw->MShutter->DevCh + " SetValue").isEmpty());
    QVERIFY(eventsSince(s0).contains("EndDarkMeas"));
    // The shutter stayed open: the darks are the beam's.
    QVERIFY(mw->I0Unit->GetDark(1.0) > 1000);
    // A further press while none runs starts another; a press during it
    // that is no confirmation says so.
    mw->AutoShutter->setChecked(true);
    QVERIFY(mw->MeasureDark());
    QVERIFY(!mw->MeasureDark());
    QCOMPARE(mw->statusBar()->currentMessage(), QString("Already Measuring Dark!"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeasDark, 20000);
}

// A detector's MCA monitor run holds it and its execution-log key; a dark
// measurement that uses the detector stops the run first and takes it.
void TestMeasDark::darkStopsAMonitorOfTheDetector()
{
    SetUpSFluo *panel = mw->SetUpSFluos[0];
    AUnitSFluo *u = mw->SFluos[0];
    QTRY_VERIFY_WITH_TIMEOUT(u->Enable && u->dLinkState() == AUnitSFluo::Connected, 10000);
    panel->SelRealTime->setChecked(false);
    panel->SelLiveTime->setChecked(false);
    panel->MCAStart->click();
    QVERIFY(panel->isMCARunning());
    QCOMPARE(mw->UUnits->ownerOf(u), QString("MCA Monitor"));
    QCOMPARE(mw->execLog->status().value(panel->execLogKey()), 3);
    QTRY_VERIFY_WITH_TIMEOUT(panel->mcaStage == 4, 10000);
    // I0, read once as the detector starts, is free again.
    QTRY_VERIFY_WITH_TIMEOUT(mw->UUnits->ownerOf(mw->I0Unit).isEmpty(), 10000);

    mw->SFluoUseButtons[0]->setChecked(true);
    mw->AutoShutter->setChecked(true);
    mw->MeasBackTime->setText("0.4");
    QTest::mouseClick(mw->MeasBackGround, Qt::LeftButton);
    QVERIFY(mw->inMeasDark);
    QVERIFY(!panel->isMCARunning());
    QCOMPARE(mw->execLog->status().value(panel->execLogKey()), 1);
    QCOMPARE(mw->UUnits->ownerOf(u), QString("Dark Measurement"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeasDark, 20000);
    QVERIFY(u->isDarkMeasured());
    QVERIFY(mw->UUnits->ownerOf(u).isEmpty());
    mw->SFluoUseButtons[0]->setChecked(false);
}

void TestMeasDark::darkWithAFailedCounter_data()
{
    QTest::addColumn<bool>("resumed");
    QTest::newRow("stopped") << false;
    QTest::newRow("resumed") << true;
}

// The counter refuses its count start: the dark measurement pauses and
// says so. Stopped, it takes no dark and opens the shutter it closed;
// resumed once the counter counts again, it measures every dark anew.
void TestMeasDark::darkWithAFailedCounter()
{
    QFETCH(bool, resumed);
    mw->AutoShutter->setChecked(true);
    mw->MeasBackTime->setText("0.4");
    mw->stars->SendCMD("", "counter", "SimFail", "CountStart");
    const int s0 = sent.size();
    QTest::mouseClick(mw->MeasBackGround, Qt::LeftButton);
    QVERIFY(mw->inMeasDark);
    QTRY_VERIFY_WITH_TIMEOUT(mw->DarkFaultBox && mw->DarkFaultBox->isVisible(), 10000);
    const QString told = "I0 [S000] answered \"Er: CountStart failed (simulated)\" to \"CountStart\": "
                         "the dark measurement is paused.";
    QCOMPARE(mw->statusBar()->currentMessage(), told);
    QCOMPARE(eventsSince(s0).filter("ErrDarkMeas ").size(), 1);
    QTest::qWait(300);
    QVERIFY(mw->inMeasDark && mw->DarkFaultPaused);
    mw->stars->SendCMD("", "counter", "SimFail");
    boxButton(mw->DarkFaultBox, resumed ? "Resume" : "Stop")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeasDark, 20000);
    QCOMPARE(mw->MeasBackGround->text(), QString("Measure Background"));
    QVERIFY(mw->UUnits->ownerOf(mw->I0Unit).isEmpty());
    QCOMPARE(eventsSince(s0).contains("EndDarkMeas"), resumed);
    const QStringList moves = sent.mid(s0).filter(">" + mw->MShutter->DevCh + " SetValue ");
    QVERIFY(moves.size() >= 2 && moves.last().endsWith(" 0"));
    QTRY_VERIFY_WITH_TIMEOUT(mw->MShutter->Value.toDouble() == 0, 10000);
}

// With "measure the background before" the dark runs first, holds the
// run, and the run then owns the sensors.
void TestMeasDark::darkBeforeTheRun()
{
    mw->AutoShutter->setChecked(true);
    mw->MeasBackBeforeMeas->setChecked(true);
    fillPage("afterdark");
    const int s0 = sent.size();
    QTest::mouseClick(mw->MeasStart, Qt::LeftButton);
    QVERIFY(mw->inMeas && mw->inMeasDark);
    QVERIFY(!mw->NoDarkMsgBox->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeasDark, 20000);
    QCOMPARE(mw->UUnits->ownerOf(mw->I0Unit), QString("XAFS Measurement"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas, 30000);
    const QStringList ev = eventsSince(s0);
    QVERIFY(ev.indexOf("EndDarkMeas") >= 0);
    QVERIFY(ev.indexOf("EndDarkMeas") < ev.indexOf("NewFileStart " + work.filePath("afterdark.dat")));
    QCOMPARE(dataRows(work.filePath("afterdark.dat")).size(), 6);
}

// A sensor that another process holds is not counted, nor the shutter
// moved, and the dark takes no unit.
void TestMeasDark::darkRefusesASensorHeldElsewhere()
{
    mw->AutoShutter->setChecked(true);
    QVERIFY(mw->UUnits->addAnUnit("Monitor", mw->I1Unit));
    const int s0 = sent.size();
    QVERIFY(!mw->MeasureDark());
    // The counters share their group's lock: the first member says so.
    QVERIFY2(mw->statusBar()->currentMessage().endsWith("] is used by the process Monitor!"),
             qPrintable(mw->statusBar()->currentMessage()));
    QVERIFY(!mw->inMeasDark);
    QVERIFY(!mw->UUnits->isOwner("Dark Measurement"));
    QTest::qWait(200);
    QVERIFY(sent.mid(s0).filter(">" + mw->MShutter->DevCh + " SetValue").isEmpty());
    mw->UUnits->removeUnits("Monitor");
}

QTEST_MAIN(TestMeasDark)
#include "tst_measdark.moc"
