// The detector page's attenuator and calibration-energy controls against
// velmar-sim: the lists filled from the definition, a move to a named
// position that gives "GoThere" back once the axes stop, one refused while
// an axis is held, one whose axis answers "Er:", one whose axis never
// stops, and the monochromator sent to a calibration energy.
#include "beamline/Changer.h"
#include "core/WaitGuard.h"
#include "mainwindow/MainWindow.h"
#include "support/LiveWindow.h"
#include "support/S2DGrid.h"
#include "support/SimProcess.h"
#include "support/XafsRun.h"
#include "units/AMotor.h"
#include "units/UsingUnits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <memory>

// All tests share one simulator and one window, set up in initTestCase(), and QtTest runs them in
// the order of their declaration. They build on each other: listsFromTheDefinition() leaves the
// second attenuator selected for the later moves, and the offsets typed in moveReturnsToGoThere()
// stay until offsetsRefused() replaces them. A test that holds an axis, makes it fail or blocks it
// must therefore undo this at its end.
class TestAttenuator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listsFromTheDefinition();
    void moveReturnsToGoThere();
    void heldAxisRefuses();
    void failingAxisEndsTheMove();
    void axisThatNeverStops();
    void calibrationEnergy();
    void offsetsRefused_data();
    void offsetsRefused();
    void calibrationEnergyWhileRunning_data();
    void calibrationEnergyWhileRunning();

private:
    QString lastLog(const QString &with);
    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    AMotor *x = nullptr, *z = nullptr;
};

void TestAttenuator::initTestCase()
{
    // Comes first, as the definition file and the simulator need the work directory.
    quietFreshStart(config, work, oldCwd);
    // A second attenuator, on the built-in 3 x 3 holder of the stage.
    QVERIFY(writeBuiltInDefWith("SPEC_CHG A002 \"Holder foils\" C001\n"
                                "POS_NAME A002 1 \"Open\"\n"
                                "POS_NAME A002 5 \"Al 50um\" Al 50 um\n"
                                "CALIB_ENGS 8.979 9.659\n"));
    // Port 0 asks for any free port; startSim() returns the one in use, or 0 on failure. The
    // simulator reads the definition just written, so its axes and the window's agree.
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def",
                                        work.filePath("VELMAR.def"), "--time-scale", "50"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    // Being connected is not enough: the motors become usable some time later, and a click before
    // that would test something else.
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable, 10000);
    x = motorOf(mw.get(), "M001");
    z = motorOf(mw.get(), "M002");
    QVERIFY(x && z);
    QTRY_VERIFY_WITH_TIMEOUT(x->Enable && z->Enable, 10000);
}

void TestAttenuator::cleanupTestCase()
{
    // Put back here too, because a failed check in axisThatNeverStops() leaves that test before
    // its own reset.
    WaitGuard::MarginMs = 10000;
    closeWindowAndSim(mw, sim, oldCwd);
}

// The newest log line holding the text.
QString TestAttenuator::lastLog(const QString &with)
{
    // Brings the waiting log lines onto the page before it is read.
    mw->flushLogPage();
    QString found;
    const QStringList lines = mw->LogMsgs->toPlainText().split('\n', Qt::SkipEmptyParts);
    // The first 23 characters are compared as text, so the result does not depend on the page's
    // order; of two equal ones the later line wins. Without a match the result is empty.
    for (const QString &l : lines)
        if (l.contains(with) && (found.isEmpty() || l.left(23) >= found.left(23)))
            found = l;
    return found;
}

void TestAttenuator::listsFromTheDefinition()
{
    QCOMPARE(mw->AttChSelect->count(), 2);
    QCOMPARE(mw->AttChSelect->itemText(0), QString("Attenuator"));
    QCOMPARE(mw->AttChSelect->itemText(1), QString("Holder foils"));
    // Selecting the attenuator fills AttenSelect. Of the nine holders only 1 and 5 have names, so
    // two entries are expected. The selection is kept for the tests that follow.
    mw->AttChSelect->setCurrentIndex(1);
    QStringList names;
    for (int i = 0; i < mw->AttenSelect->count(); i++)
        names << mw->AttenSelect->itemText(i);
    QCOMPARE(names, QStringList({"Open", "Al 50um"}));
    QCOMPARE(mw->EnergySelect->count(), 2);
    QVERIFY(mw->AttenMoveTo->isEnabled() && mw->EnergyMoveTo->isEnabled());
}

// Holder 5, the centre of the 3 x 3 holder, with offsets on both axes.
void TestAttenuator::moveReturnsToGoThere()
{
    mw->AttenSelect->setCurrentIndex(1);
    mw->AttDx->setText("0.2");
    mw->AttDy->setText("-0.1");
    mw->AttenMoveTo->click();
    // Checked without waiting: the button must be locked by the time click() returns, or a second
    // click could start another move.
    QCOMPARE(mw->AttenMoveTo->text(), QString("Moving"));
    QVERIFY(!mw->AttenMoveTo->isEnabled());
    QCOMPARE(mw->UUnits->ownerOf(x), QString("Attenuator"));
    // Copied while the move is on, to be compared with the axes after it has ended.
    const QList<double> targets = mw->ChangerTargets;
    QCOMPARE(targets.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(mw->AttenMoveTo->text(), QString("GoThere"), 15000);
    QVERIFY(mw->AttenMoveTo->isEnabled());
    // The axis stands on whole pulses, so the target's fraction is cut off: 1234.7 would be
    // reached as 1234.
    QCOMPARE(x->Value.toDouble(), double(int(targets[0])));
    QCOMPARE(z->Value.toDouble(), double(int(targets[1])));
    QVERIFY(mw->UUnits->ownerOf(x).isEmpty() && mw->UUnits->ownerOf(z).isEmpty());
    QVERIFY(mw->ChangerWatchUnits.isEmpty());
}

void TestAttenuator::heldAxisRefuses()
{
    // Only z is held. The free x must not move either, or the changer would stand between two
    // holders.
    QVERIFY(mw->UUnits->addAnUnit("Scan", z));
    const QString before = x->Value;
    mw->AttenSelect->setCurrentIndex(0);
    mw->AttenMoveTo->click();
    QCOMPARE(mw->AttenMoveTo->text(), QString("GoThere"));
    QVERIFY(mw->AttenMoveTo->isEnabled());
    const QString log = lastLog("is used by Scan");
    QVERIFY2(log.contains(z->label()), qPrintable(log));
    mw->UUnits->removeUnits("Scan");
    // Gives a wrongly sent move time to show in the value of x.
    QTest::qWait(200);
    QCOMPARE(x->Value, before);
}

void TestAttenuator::failingAxisEndsTheMove()
{
    // From here on the simulator answers SetValue on z with an error, until SimFail is sent
    // without a command name below.
    QVERIFY(mw->stars->SendCMD("", z->DevCh, "SimFail", "SetValue"));
    QTest::qWait(200);
    mw->AttenSelect->setCurrentIndex(0);
    mw->AttenMoveTo->click();
    // The error comes back later as an answer, so the move starts as usual first.
    QCOMPARE(mw->AttenMoveTo->text(), QString("Moving"));
    QTRY_COMPARE_WITH_TIMEOUT(mw->AttenMoveTo->text(), QString("GoThere"), 10000);
    QVERIFY(mw->AttenMoveTo->isEnabled());
    const QString log = lastLog("the attenuator move is ended");
    QVERIFY2(log.contains(z->label()) && log.contains("SetValue") && log.contains("the attenuator move is ended"),
             qPrintable(log));
    // The end of the move must free x as well, though only z failed.
    QVERIFY(mw->UUnits->ownerOf(x).isEmpty() && mw->UUnits->ownerOf(z).isEmpty());
    QVERIFY(!z->IsBusy && !z->Fault.isSet());
    QVERIFY(mw->stars->SendCMD("", z->DevCh, "SimFail"));
    QTest::qWait(200);
}

void TestAttenuator::axisThatNeverStops()
{
    // Set before the move starts, so that the guard gives up well within the 10 seconds waited
    // below.
    WaitGuard::MarginMs = 500;
    QVERIFY(stickChannel(mw.get(), x->DevCh));
    mw->AttenSelect->setCurrentIndex(1);
    mw->AttenMoveTo->click();
    QVERIFY(!mw->AttenMoveTo->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(mw->AttenMoveTo->text(), QString("GoThere"), 10000);
    const QString log = lastLog("the attenuator move is ended");
    QVERIFY2(log.contains(x->label()) && log.contains("did not answer"), qPrintable(log));
    QVERIFY(mw->UUnits->ownerOf(x).isEmpty());
    // Frees the channel again; the tests after this one move x.
    QVERIFY(mw->stars->SendCMD("", x->DevCh, "SimStuck", "0"));
    WaitGuard::MarginMs = 10000;
    QTest::qWait(300);
}

void TestAttenuator::calibrationEnergy()
{
    mw->EnergySelect->setCurrentIndex(0);
    mw->EnergyMoveTo->click();
    const double target = mw->GoToPulse;
    // A target of 0 would mean that no move was worked out, and the comparisons below would say
    // little.
    QVERIFY(target != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->MMainTh->IsBusy, 15000);
    QCOMPARE(mw->MMainTh->Value.toDouble(), double(int(target)));
    // The pulse is the angle for the energy divided by UPP, plus Center.
    // calibrationEnergyWhileRunning() works out its target the same way.
    QCOMPARE(mw->edgeDeg(8.979) / mw->MMainTh->UPP + mw->MMainTh->Center, target);
}

// Typed offsets that are no finite number, or that take the axis off its
// holders: no axis moves, the user is told.
void TestAttenuator::offsetsRefused_data()
{
    // The column "word" is the offset expected in brackets in the message. An empty field is no
    // error, as the rows with one name the other field.
    QTest::addColumn<QString>("dx");
    QTest::addColumn<QString>("dy");
    QTest::addColumn<QString>("word");
    QTest::newRow("nan") << "nan" << "" << "nan";
    QTest::newRow("inf") << "inf" << "0" << "inf";
    // A finite number, yet far beyond any holder, so a check for finite values alone would let it
    // through.
    QTest::newRow("1e30") << "1e30" << "" << "1e30";
    // The first offset is good: both must be checked before either axis is sent off.
    QTest::newRow("-inf on the second axis") << "0.1" << "-inf" << "-inf";
    QTest::newRow("a word") << "" << "abc" << "abc";
    // Holder 5 is the centre: 2 mm apart, half a spacing beyond the outer ones.
    QTest::newRow("beyond the holders") << "3.5" << "" << "3.5";
}

void TestAttenuator::offsetsRefused()
{
    QFETCH(QString, dx);
    QFETCH(QString, dy);
    QFETCH(QString, word);
    // An axis still moving from an earlier test would change the values compared below.
    QTRY_VERIFY_WITH_TIMEOUT(!x->IsBusy && !z->IsBusy, 10000);
    mw->AttenSelect->setCurrentIndex(1);
    mw->AttDx->setText(dx);
    mw->AttDy->setText(dy);
    QStringList sent;
    {
        // A connection that has scope as its context ends with this block, so the list is complete
        // when it is filtered.
        QObject scope;
        collectSent(mw.get(), &scope, sent);
        const QString bx = x->Value, bz = z->Value;
        mw->AttenMoveTo->click();
        QCOMPARE(mw->AttenMoveTo->text(), QString("GoThere"));
        QVERIFY(mw->AttenMoveTo->isEnabled());
        const QString msg = mw->statusBar()->currentMessage();
        QVERIFY2(msg.startsWith(QString("The attenuator offset [%1] for ").arg(word))
                     && msg.endsWith(": the move is refused."),
                 qPrintable(msg));
        // Both searches must find the same line: the newest refusal is the one for this word, not
        // one left by an earlier row.
        QCOMPARE(lastLog("The attenuator offset [" + word + "]"), lastLog("the move is refused."));
        QTest::qWait(300);
        QCOMPARE(x->Value, bx);
        QCOMPARE(z->Value, bz);
    }
    // Unchanged values could hide a move too small or too late to be seen; the commands sent
    // cannot.
    QCOMPARE(sent.filter(" SetValue ").size(), 0);
    QVERIFY(mw->UUnits->ownerOf(x).isEmpty() && mw->UUnits->ownerOf(z).isEmpty());
    mw->AttDx->clear();
    mw->AttDy->clear();
}

// The calibration-energy move waits for no process: refused while an XAFS
// run, a scan or a 2D map goes on, the monochromator left where the
// process puts it.
void TestAttenuator::calibrationEnergyWhileRunning_data()
{
    // The number selects how the process is started, checked and stopped; the name is the one the
    // refusal must give.
    QTest::addColumn<int>("what");
    QTest::addColumn<QString>("process");
    QTest::newRow("XAFS run") << 0 << "XAFS Measurement";
    QTest::newRow("scan") << 1 << "Scan";
    QTest::newRow("2D map") << 2 << "2D Scan";
}

void TestAttenuator::calibrationEnergyWhileRunning()
{
    QFETCH(int, what);
    QFETCH(QString, process);
    AMotor *mono = mw->MMainTh;
    QTRY_VERIFY_WITH_TIMEOUT(!mono->IsBusy && !x->IsBusy && !z->IsBusy, 15000);
    // The energy that is not where the monochromator stands.
    mw->EnergySelect->setCurrentIndex(1);
    const double target = mw->edgeDeg(mw->EnergySelect->currentText().toDouble()) / mono->UPP + mono->Center;
    // The distance of over 10 pulses makes sure that a wrongly sent move could be told from the
    // monochromator standing still.
    QVERIFY(std::abs(mono->Value.toDouble() - target) > 10);
    if (what == 0) {
        fillRunPage(mw.get(), work.filePath("calib.dat"), 100, 1.0);
        mw->MeasStart->click();
        // The comma expression runs at each poll: it answers the questions asked at the start,
        // then looks whether the run has come far enough.
        QTRY_VERIFY_WITH_TIMEOUT((goOnAtStartQuestions(mw.get()), mw->MeasP >= 3), 20000);
    } else if (what == 1) {
        // An absolute scan of x from 0 to 4000 in steps of 20, so 200 steps: long enough to be
        // still running when the button is clicked.
        mw->SPSMotorSelect->setCurrentIndex(int(mw->AMotors.indexOf(x)));
        mw->SPSUnitSelect->setCurrentIndex(0);
        mw->SPSRelAbsSelect->stat = ABS;
        mw->SPSRelAbsSelect->ShowStat();
        mw->SPSsP0->setText("0");
        mw->SPSeP0->setText("4000");
        mw->SPSstep0->setText("20");
        mw->SPSdwell0->setText("1");
        mw->SPSContScan->setChecked(false);
        mw->SPSScanB->click();
        QVERIFY2(mw->inScan, qPrintable(mw->statusBar()->currentMessage()));
    } else {
        mw->S2DUseChanger->setChecked(false);
        mw->S2DAx1->setCurrentIndex(mw->S2DAx1->findText("Stage X"));
        mw->S2DAx2->setCurrentIndex(mw->S2DAx2->findText("Stage Z"));
        mw->S2DStepScan->setChecked(true);
        mw->S2DUse3rdAxF->setChecked(false);
        mw->S2DWithI0->setChecked(false);
        // The third entries belong to the third axis, which is switched off above; the map is 20
        // by 20 on the two stage axes.
        const double sx[3] = {-0.6, -0.5, 0}, ex[3] = {0.6, 0.5, 1};
        const int n[3] = {20, 20, 1};
        setS2DGrid(mw.get(), sx, ex, n);
        mw->S2DTime1->setText("1");
        mw->S2DFileName0->setText(work.filePath("calibmap.dat"));
        QTest::mouseClick(mw->S2DStart, Qt::LeftButton);
        QVERIFY2(mw->inS2D, qPrintable(mw->statusBar()->currentMessage()));
    }
    QStringList sent;
    {
        QObject scope;
        collectSent(mw.get(), &scope, sent);
        const double pulse = mw->GoToPulse;
        mw->EnergyMoveTo->click();
        QCOMPARE(mw->statusBar()->currentMessage(),
                 QString("The Monochromator is used by the process %1!").arg(process));
        // A refused click must leave the earlier target as it was.
        QCOMPARE(mw->GoToPulse, pulse);
        QTest::qWait(500);
        // The refusal must not end the process either.
        QVERIFY(what == 0 ? mw->inMeas : what == 1 ? mw->inScan : mw->inS2D);
    }
    for (const QString &m : sent.filter(mono->DevCh)) {
        // The searched text is 10 characters long, so at + 10 is where the value begins: "
        // SetValue 1234" gives 1234.
        const int at = int(m.indexOf(" SetValue "));
        if (at >= 0)
            QVERIFY2(std::abs(m.mid(at + 10).section(' ', 0, 0).toDouble() - target) > 2, qPrintable(m));
        // The XAFS run moves the monochromator itself, so there only values within 2 pulses of the
        // refused target count as wrong. The scan and the map use the stage axes, and any SetValue
        // to it is wrong.
        if (what != 0)
            QVERIFY2(at < 0, qPrintable(m));
    }
    // Each process has its own way to stop; for the scan it is the button that started it.
    if (what == 0)
        mw->SurelyStop();
    else if (what == 1)
        mw->SPSScanB->click();
    else
        mw->S2DStop();
    // The next row needs all three idle, or its click would be refused for the wrong process.
    QTRY_VERIFY_WITH_TIMEOUT(!mw->inMeas && !mw->inScan && !mw->inS2D, 20000);
}

QTEST_MAIN(TestAttenuator)
#include "tst_attenuator.moc"
