// The detector page's attenuator and calibration-energy controls against
// velmar-sim: the lists filled from the definition, a move to a named
// position that gives "GoThere" back once the axes stop, one refused while
// an axis is held, one whose axis answers "Er:", one whose axis never
// stops, and the monochromator sent to a calibration energy.
#include "beamline/Changer.h"
#include "core/WaitGuard.h"
#include "mainwindow/MainWindow.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "units/AMotor.h"
#include "units/UsingUnits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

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
    quietFreshStart(config, work, oldCwd);
    // A second attenuator, on the built-in 3 x 3 holder of the stage.
    QVERIFY(writeBuiltInDefWith("SPEC_CHG A002 \"Holder foils\" C001\n"
                                "POS_NAME A002 1 \"Open\"\n"
                                "POS_NAME A002 5 \"Al 50um\" Al 50 um\n"
                                "CALIB_ENGS 8.979 9.659\n"));
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def",
                                        work.filePath("VELMAR.def"), "--time-scale", "50"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable, 10000);
    x = motorOf(mw.get(), "M001");
    z = motorOf(mw.get(), "M002");
    QVERIFY(x && z);
    QTRY_VERIFY_WITH_TIMEOUT(x->Enable && z->Enable, 10000);
}

void TestAttenuator::cleanupTestCase()
{
    WaitGuard::MarginMs = 10000;
    closeWindowAndSim(mw, sim, oldCwd);
}

// The newest log line holding the text.
QString TestAttenuator::lastLog(const QString &with)
{
    mw->flushLogPage();
    QString found;
    const QStringList lines = mw->LogMsgs->toPlainText().split('\n', Qt::SkipEmptyParts);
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
    QCOMPARE(mw->AttenMoveTo->text(), QString("Moving"));
    QVERIFY(!mw->AttenMoveTo->isEnabled());
    QCOMPARE(mw->UUnits->ownerOf(x), QString("Attenuator"));
    const QList<double> targets = mw->ChangerTargets;
    QCOMPARE(targets.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(mw->AttenMoveTo->text(), QString("GoThere"), 15000);
    QVERIFY(mw->AttenMoveTo->isEnabled());
    QCOMPARE(x->Value.toDouble(), double(int(targets[0])));
    QCOMPARE(z->Value.toDouble(), double(int(targets[1])));
    QVERIFY(mw->UUnits->ownerOf(x).isEmpty() && mw->UUnits->ownerOf(z).isEmpty());
    QVERIFY(mw->ChangerWatchUnits.isEmpty());
}

void TestAttenuator::heldAxisRefuses()
{
    QVERIFY(mw->UUnits->addAnUnit("Scan", z));
    const QString before = x->Value;
    mw->AttenSelect->setCurrentIndex(0);
    mw->AttenMoveTo->click();
    QCOMPARE(mw->AttenMoveTo->text(), QString("GoThere"));
    QVERIFY(mw->AttenMoveTo->isEnabled());
    const QString log = lastLog("is used by Scan");
    QVERIFY2(log.contains(z->label()), qPrintable(log));
    mw->UUnits->removeUnits("Scan");
    QTest::qWait(200);
    QCOMPARE(x->Value, before);
}

void TestAttenuator::failingAxisEndsTheMove()
{
    QVERIFY(mw->stars->SendCMD("", z->DevCh, "SimFail", "SetValue"));
    QTest::qWait(200);
    mw->AttenSelect->setCurrentIndex(0);
    mw->AttenMoveTo->click();
    QCOMPARE(mw->AttenMoveTo->text(), QString("Moving"));
    QTRY_COMPARE_WITH_TIMEOUT(mw->AttenMoveTo->text(), QString("GoThere"), 10000);
    QVERIFY(mw->AttenMoveTo->isEnabled());
    const QString log = lastLog("the attenuator move is ended");
    QVERIFY2(log.contains(z->label()) && log.contains("SetValue") && log.contains("the attenuator move is ended"),
             qPrintable(log));
    QVERIFY(mw->UUnits->ownerOf(x).isEmpty() && mw->UUnits->ownerOf(z).isEmpty());
    QVERIFY(!z->IsBusy && !z->Fault.isSet());
    QVERIFY(mw->stars->SendCMD("", z->DevCh, "SimFail"));
    QTest::qWait(200);
}

void TestAttenuator::axisThatNeverStops()
{
    WaitGuard::MarginMs = 500;
    QVERIFY(stickChannel(mw.get(), x->DevCh));
    mw->AttenSelect->setCurrentIndex(1);
    mw->AttenMoveTo->click();
    QVERIFY(!mw->AttenMoveTo->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(mw->AttenMoveTo->text(), QString("GoThere"), 10000);
    const QString log = lastLog("the attenuator move is ended");
    QVERIFY2(log.contains(x->label()) && log.contains("did not answer"), qPrintable(log));
    QVERIFY(mw->UUnits->ownerOf(x).isEmpty());
    QVERIFY(mw->stars->SendCMD("", x->DevCh, "SimStuck", "0"));
    WaitGuard::MarginMs = 10000;
    QTest::qWait(300);
}

void TestAttenuator::calibrationEnergy()
{
    mw->EnergySelect->setCurrentIndex(0);
    mw->EnergyMoveTo->click();
    const double target = mw->GoToPulse;
    QVERIFY(target != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->MMainTh->IsBusy, 15000);
    QCOMPARE(mw->MMainTh->Value.toDouble(), double(int(target)));
    QCOMPARE(mw->edgeDeg(8.979) / mw->MMainTh->UPP + mw->MMainTh->Center, target);
}

QTEST_MAIN(TestAttenuator)
#include "tst_attenuator.moc"
