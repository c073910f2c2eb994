// The built-in dead-time calibration is offered where the definition has
// what it measures (the attenuator changer A001 with its positions, I0, I1
// and the detector S021); a script of the same name in the working folder
// is offered anyway. Windows on the built-in beamline as it starts, with no
// server.
#include "mainwindow/MainWindow.h"
#include "sfluo/AUnitSFluo.h"
#include "support/LiveWindow.h"
#include "support/TextFiles.h"

#include <QPushButton>
#include <QtTest>

class TestAutoSequenceOffer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietFreshStart(config, work, oldCwd); }
    void cleanupTestCase() { QDir::setCurrent(oldCwd); }
    void deadTimeScriptOffered_data();
    void deadTimeScriptOffered();

private:
    QTemporaryDir config;
    QTemporaryDir work;
    QString oldCwd;
};

void TestAutoSequenceOffer::deadTimeScriptOffered_data()
{
    QTest::addColumn<bool>("ownScript");
    QTest::newRow("the built-in script") << false;
    QTest::newRow("a script in the working folder") << true;
}

void TestAutoSequenceOffer::deadTimeScriptOffered()
{
    QFETCH(bool, ownScript);
    QFile::remove("DTAutoCalib.seq");
    if (ownScript)
        writeFile("DTAutoCalib.seq", {"SHOW mine"});
    QFile def(":/VELMAR0.def");
    QVERIFY(def.open(QIODevice::ReadOnly));
    const bool hasA001 = QString::fromUtf8(def.readAll())
                             .contains(QRegularExpression("^SPEC_CHG\\s+A001\\s",
                                                          QRegularExpression::MultilineOption));
    // No server to reach: the window stays on its own.
    writeFile("SSVHistory.dat", {"A: 127.0.0.1", "P: 1"});
    auto mw = std::make_unique<MainWindow>("Velmar", work.path(), false);
    QVERIFY(mw->SFluos.value(0) && mw->SFluos[0]->Uid == "S021");
    if (ownScript || hasA001) {
        QVERIFY(mw->DTAutoCalib->isEnabled());
        return;
    }
    QVERIFY(!mw->DTAutoCalib->isEnabled());
    QCOMPARE(mw->DTAutoCalib->toolTip(),
             QString("The built-in dead-time calibration needs the special changer A001."));
    mw->flushLogPage();
    QVERIFY(mw->LogMsgs->toPlainText().contains(
        "The built-in dead-time calibration is not offered: it needs the special changer A001."));
    // A click that reaches it anyway starts nothing.
    mw->DTAutoCalibStart();
    QVERIFY(!mw->isAutoSequenceRunning());
}

QTEST_MAIN(TestAutoSequenceOffer)
#include "tst_autosequenceoffer.moc"
