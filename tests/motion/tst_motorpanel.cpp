// The motor go-to panel against velmar-sim, on the set-up page's beamline
// (stages with centres and units per pulse of their own, an SC motor whose
// position answer has a mode word after the position): the conversions of
// the two target fields, the position display and its log, moves in ABS
// and REL, a stop, an owner's refusal, targets that are no number, a move
// left running while another motor is chosen, and a large pulse target.
#include "mainwindow/MainWindow.h"
#include "motion/RelAbs.h"
#include "stars/SMsg.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "units/AMotor.h"
#include "units/UsingUnits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestMotorPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void conversions_data();
    void conversions();
    void switchingTheModeRecomputes();
    void positionDisplay();
    void movesAndTheirLog();
    void stopAndRefusals();
    void moveLeftRunningEnds();
    void largePulseTarget();

private:
    void choose(const QString &uid);
    void type(QLineEdit *e, const QString &text);
    QString log();
    AMotor *motor(const QString &uid) const { return motorOf(mw.get(), uid); }

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QStringList sent;
};

void TestMotorPanel::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    const QString def = QStringLiteral(VELMAR_TEST_DIR "/setuparea/VELMAR.def");
    QVERIFY(QFile::copy(def, "VELMAR.def"));
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def", def,
                                        "--time-scale", "50"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    collectSent(mw.get(), this, sent);
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(motor("M001")->Enable && !motor("M001")->Value.isEmpty(), 10000);
    mw->show();
}

void TestMotorPanel::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestMotorPanel::choose(const QString &uid)
{
    mw->SPSMotorSelect->setCurrentIndex(int(mw->AMotors.indexOf(motor(uid))));
}

void TestMotorPanel::type(QLineEdit *e, const QString &text)
{
    e->clear();
    QTest::keyClicks(e, text);
}

QString TestMotorPanel::log()
{
    mw->flushLogPage();
    return mw->LogMsgs->toPlainText();
}

void TestMotorPanel::conversions_data()
{
    QTest::addColumn<bool>("abs");
    QTest::addColumn<bool>("pulses"); // the field typed into
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Stage X: centre 1000 pulses, 0.002 mm per pulse.
    QTest::newRow("ABS pulses") << true << true << "3000" << "4";
    QTest::newRow("ABS unit") << true << false << "0.5" << "1250";
    QTest::newRow("REL pulses") << false << true << "3000" << "6";
    QTest::newRow("REL unit") << false << false << "0.5" << "250";
    QTest::newRow("seven digits are not cut") << true << true << "1234567" << "2467.134";
    QTest::newRow("a large target in whole pulses") << true << false << "2469.134" << "1235567";
    QTest::newRow("no number") << true << true << "x" << "-2";
}

void TestMotorPanel::conversions()
{
    QFETCH(bool, abs);
    QFETCH(bool, pulses);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    choose("M001");
    mw->MMRelAbs->stat = abs ? ABS : REL;
    mw->MMRelAbs->ShowStat();
    type(pulses ? mw->GoMotorPosPuls : mw->GoMotorPosUnit, typed);
    QCOMPARE((pulses ? mw->GoMotorPosUnit : mw->GoMotorPosPuls)->text(), shown);
}

void TestMotorPanel::switchingTheModeRecomputes()
{
    choose("M001");
    mw->MMRelAbs->stat = ABS;
    mw->MMRelAbs->ShowStat();
    type(mw->GoMotorPosPuls, "3000");
    QCOMPARE(mw->GoMotorPosUnit->text(), QString("4"));
    mw->MMRelAbs->ToRel();
    QCOMPARE(mw->GoMotorPosPuls->text(), QString("3000"));
    QCOMPARE(mw->GoMotorPosUnit->text(), QString("6"));
    type(mw->GoMotorPosUnit, "1");
    mw->MMRelAbs->ToAbs();
    QCOMPARE(mw->GoMotorPosUnit->text(), QString("1"));
    QCOMPARE(mw->GoMotorPosPuls->text(), QString("1500"));
}

// Only the chosen motor's reports count; an SC answer shows its first
// word, its event the whole text; one log line per new position; the
// first report fills the targets (0 in REL).
void TestMotorPanel::positionDisplay()
{
    choose("M003");
    AMotor *sc = motor("M003");
    QTRY_VERIFY_WITH_TIMEOUT(!mw->MCurPosPuls->text().isEmpty(), 5000);
    auto report = [this](const QString &line) {
        QString l = line;
        SMsg m;
        m.ParseMsg(l);
        mw->ShowCurMotorPos(m);
    };
    const QString dev = sc->DevCh;
    mw->initGoPos = true;
    mw->MMRelAbs->stat = REL;
    report(dev + ">Velmar @GetValue 1240 5");
    QCOMPARE(mw->MCurPosPuls->text(), QString("1240"));
    QCOMPARE(mw->MCurPosUnit->text(), QString("0.6000000")); // (1240 - 40) x 0.0005
    QCOMPARE(mw->GoMotorPosPuls->text(), QString("0"));
    QCOMPARE(mw->GoMotorPosUnit->text(), QString("0"));
    report(dev + ">Velmar _ChangedValue 1250 5");
    QCOMPARE(mw->MCurPosPuls->text(), QString("1250 5"));
    QCOMPARE(mw->GoMotorPosPuls->text(), QString("0"));
    report("other.0>Velmar @GetValue 99");
    QCOMPARE(mw->MCurPosPuls->text(), QString("1250 5"));
    sc->Value = "1260";
    report(dev + ">Velmar @GetValue 1260 5");
    report(dev + ">Velmar @GetValue 1260 5");
    QCOMPARE(log().count("Current Position of [Slit Gap] : [0.6100000] mm"), 1);
    mw->MMRelAbs->stat = ABS;
    mw->MMRelAbs->ShowStat();
}

void TestMotorPanel::movesAndTheirLog()
{
    choose("M001");
    AMotor *x = motor("M001");
    mw->MMRelAbs->stat = ABS;
    mw->MMRelAbs->ShowStat();
    type(mw->GoMotorPosPuls, "1500");
    mw->GoMotorB->click();
    QCOMPARE(mw->GoMotorB->text(), MainWindow::tr("Stop"));
    QVERIFY(!mw->SPSScanB->isEnabled());
    QCOMPARE(mw->UUnits->ownerOf(x), QString("Motor Motion"));
    QVERIFY(log().contains("Setup: Stage X : GoTo 1500 : Speed " + mw->GoMotorS->currentText()));
    QTRY_COMPARE_WITH_TIMEOUT(mw->GoMotorB->text(), MainWindow::tr("Go"), 10000);
    QCOMPARE(x->Value, QString("1500"));
    QVERIFY(mw->UUnits->ownerOf(x).isEmpty());
    QVERIFY(mw->SPSScanB->isEnabled());
    QVERIFY(log().contains("Setup: Stage X : Reached at 1500"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->MMTimer->isActive(), 2000);

    // REL: 10.7 pulses from 1500 is 1510, and the log shows GoTo 0.
    mw->MMRelAbs->ToRel();
    type(mw->GoMotorPosPuls, "10.7");
    mw->GoMotorB->click();
    QVERIFY(log().contains("Setup: Stage X : GoTo 0 : Speed"));
    QTRY_COMPARE_WITH_TIMEOUT(x->Value, QString("1510"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->UUnits->ownerOf(x).isEmpty(), 5000);
    mw->MMRelAbs->ToAbs();
}

// A second click stops; a motor held by another owner does not move; a
// target that is no number moves nothing.
void TestMotorPanel::stopAndRefusals()
{
    choose("M002");
    mw->MMRelAbs->ToAbs();
    AMotor *z = motor("M002");
    type(mw->GoMotorPosPuls, "900000");
    mw->GoMotorB->click();
    QTest::qWait(200);
    mw->GoMotorB->click();
    QVERIFY(mw->UUnits->ownerOf(z).isEmpty());
    QCOMPARE(mw->GoMotorB->text(), MainWindow::tr("Go"));
    QVERIFY(log().contains("Setup: Stage Z : Stopped at "));
    QTRY_VERIFY_WITH_TIMEOUT(!z->IsBusy, 5000);

    mw->UUnits->addAnUnit("Scan", z);
    const int s0 = int(sent.size());
    type(mw->GoMotorPosPuls, "100");
    mw->GoMotorB->click();
    QCOMPARE(mw->UUnits->ownerOf(z), QString("Scan"));
    QVERIFY(sent.mid(s0).filter("SetValue").isEmpty());
    mw->UUnits->removeAnUnit("Scan", z);

    for (const QString &bad : {QString(""), QString("12abc")}) {
        type(mw->GoMotorPosPuls, bad);
        mw->GoMotorB->click();
        QVERIFY(mw->UUnits->ownerOf(z).isEmpty());
        QVERIFY(mw->statusbar->currentMessage().contains("is not a number"));
    }
    QVERIFY(sent.mid(s0).filter("SetValue").isEmpty());
}

// Started, then another motor chosen: the move still ends, its lock goes
// and the motor timer stops; the first motor's button is free again.
void TestMotorPanel::moveLeftRunningEnds()
{
    choose("M001");
    mw->MMRelAbs->ToAbs();
    AMotor *x = motor("M001");
    type(mw->GoMotorPosPuls, "2500");
    mw->GoMotorB->click();
    choose("M002");
    QCOMPARE(mw->GoMotorB->text(), MainWindow::tr("Go"));
    QTRY_VERIFY_WITH_TIMEOUT(mw->UUnits->ownerOf(x).isEmpty(), 10000);
    QCOMPARE(x->Value, QString("2500"));
    QVERIFY(log().contains("Setup: Stage X : Reached at 2500"));
    QTRY_VERIFY_WITH_TIMEOUT(!mw->MMTimer->isActive(), 2000);
    choose("M001");
    QCOMPARE(mw->GoMotorB->text(), MainWindow::tr("Go"));
}

// 2469.134 mm is exactly 1235567 pulses: that is what the driver is sent.
void TestMotorPanel::largePulseTarget()
{
    choose("M001");
    mw->MMRelAbs->ToAbs();
    const int s0 = int(sent.size());
    type(mw->GoMotorPosUnit, "2469.134");
    mw->GoMotorB->click();
    QVERIFY2(!sent.mid(s0).filter(motor("M001")->DevCh + " SetValue 1235567").isEmpty(),
             qPrintable(sent.mid(s0).join('\n')));
    // The panel while the stage moves, when pictures are asked for.
    const QString shots = qEnvironmentVariable("VELMAR_SHOT_DIR");
    if (!shots.isEmpty()) {
        for (QWidget *w = mw->GoMotorB; w; w = w->parentWidget()) {
            if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(w);
        }
        QTest::qWait(400);
        mw->grab().save(shots + "/motor-goto-panel.png");
    }
    mw->GoMotorB->click();
    QTRY_VERIFY_WITH_TIMEOUT(!motor("M001")->IsBusy, 5000);
}

QTEST_MAIN(TestMotorPanel)
#include "tst_motorpanel.moc"
