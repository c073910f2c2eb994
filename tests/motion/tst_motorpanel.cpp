// The motor go-to panel against velmar-sim, on the set-up page's beamline
// (stages with centres and units per pulse of their own, an SC motor whose
// position answer has a mode word after the position): the conversions of
// the two target fields, the position display and its log, moves in ABS
// and REL, a stop, an owner's refusal, targets that are no number, a move
// left running while another motor is chosen, and a large pulse target.
#include "mainwindow/MainWindow.h"
#include "core/NumberText.h"
#include "motion/MoveWith.h"
#include "motion/PositionRecorder.h"
#include "motion/SMButton.h"
#include "motion/Slider.h"
#include "sfluo/SetUpSFluo.h"
#include "stars/StarsSV2.h"
#include "units/Status.h"
#include "settings/Conditions.h"
#include "motion/RelAbs.h"
#include "stars/SMsg.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Units.h"
#include "units/UsingUnits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QSpinBox>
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
    void goToEnergiesShown_data();
    void goToEnergiesShown();
    void goToEnergiesTypedAndPreset();
    void goToMovesStopsAndRefuses();
    void monochromatorSpeeds();
    void rangePanel();
    void moveWithTheMonochromator();
    void recordedPositionsForTheAutomaticMode();
    void detectorStageSlider();
    void statConfigPage();
    void stuckChannelCleared();
    void serverTextsWaitForReConnect();
    void enableLampFollowsTheNode();
    void reConnectAsksWhileAMonitorRuns();
    void reConnectToAnotherServer();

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
    QProcess sim2;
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
    if (sim2.state() != QProcess::NotRunning) {
        sim2.kill();
        sim2.waitForFinished(5000);
    }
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
        showPageOf(mw->GoMotorB);
        QTest::qWait(400);
        mw->grab().save(shots + "/motor-goto-panel.png");
    }
    mw->GoMotorB->click();
    QTRY_VERIFY_WITH_TIMEOUT(!motor("M001")->IsBusy, 5000);
}

void TestMotorPanel::goToEnergiesShown_data()
{
    QTest::addColumn<double>("keV");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("shown");
    QTest::newRow("eV") << 6.812 << 0 << " 6812.00";
    QTest::newRow("keV") << 6.812 << 1 << " 6.81200";
    QTest::newRow("A") << 6.812 << 2 << " 1.82009";
    QTest::newRow("deg") << 6.812 << 3 << " 16.87207";
    QTest::newRow("deg below the crystal's reach") << 1.97 << 3 << "-1.00000";
}

// Si(111), d = 3.13553 A.
void TestMotorPanel::goToEnergiesShown()
{
    QFETCH(double, keV);
    QFETCH(int, unit);
    QFETCH(QString, shown);
    const double d = mw->units->d;
    mw->units->d = 3.13553;
    mw->GoPosKeV[1] = keV;
    mw->GoUnit2->setCurrentIndex(unit);
    mw->ShowAllGos();
    mw->units->d = d;
    QCOMPARE(mw->GoPos2->text(), shown);
}

void TestMotorPanel::goToEnergiesTypedAndPreset()
{
    mw->GoUnit0->setCurrentIndex(3);
    for (QComboBox *c : {mw->GoUnit1, mw->GoUnit2, mw->GoUnit3, mw->GoUnit4})
        QCOMPARE(c->currentIndex(), 3);
    const double d = mw->units->d;
    mw->units->d = 3.13553;
    mw->GoPos3->setText("16.87207");
    emit mw->GoPos3->editingFinished();
    mw->units->d = d;
    QVERIFY2(std::abs(mw->GoPosKeV[2] - 6.8120001) < 5e-8, qPrintable(QString::number(mw->GoPosKeV[2], 'g', 10)));
    mw->GoUnit0->setCurrentIndex(1);
    mw->ManTEkeV->setText("7.112");
    mw->SetNewGos();
    QCOMPARE(mw->GoPos1->text(), QString(" 6.81200"));
    QCOMPARE(mw->GoPos2->text(), QString(" 7.07200"));
    QCOMPARE(mw->GoPos3->text(), QString(" 7.16200"));
    QCOMPARE(mw->GoPosKeV[3], mw->XafsEndPoints.value(mw->XafsEndPointCB->currentIndex()));
}

// A click moves the monochromator; while it moves every button stops it;
// a held monochromator is refused with its owner's name.
void TestMotorPanel::goToMovesStopsAndRefuses()
{
    AMotor *th = mw->MMainTh;
    QVERIFY(th);
    mw->UUnits->addAnUnit("XAFS Measurement", th);
    const int s0 = int(sent.size());
    mw->GoTo1->click();
    QCOMPARE(mw->statusbar->currentMessage(),
             MainWindow::tr("The Monochromator is used by the process %1!").arg("XAFS Measurement"));
    QVERIFY(sent.mid(s0).filter(th->DevCh + " SetValue").isEmpty());
    mw->UUnits->removeAnUnit("XAFS Measurement", th);

    mw->GoPosKeV[3] = 12.0;
    mw->GoTo4->click();
    QVERIFY(!sent.mid(s0).filter(th->DevCh + " SetValue").isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(mw->GoTo2->text(), QString("Stop"), 5000);
    QCOMPARE(mw->GoTo1->styleSheet(), QString("background-color: rgb(250,250,180)"));
    mw->GoTo3->click();
    QVERIFY(!sent.mid(s0).filter(th->DevCh + " Stop").isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(mw->GoTo2->text(), QString("Go"), 10000);
}

void TestMotorPanel::monochromatorSpeeds()
{
    const int s0 = int(sent.size());
    mw->GoMSpeedH->click();
    QCOMPARE(mw->GoMSpeed, 2);
    QCOMPARE(mw->GoMSpeedH->styleSheet(), QString("background-color: rgb(250,250,200)"));
    QCOMPARE(mw->GoMSpeedM->styleSheet(), QString("background-color: rgb(200,200,190)"));
    mw->GoMSpeedL->click();
    QCOMPARE(mw->GoMSpeed, 0);
    QCOMPARE(mw->GoMSpeedL->styleSheet(), QString("background-color: rgb(250,250,200)"));
    QCOMPARE(mw->GoMSpeedH->styleSheet(), QString("background-color: rgb(200,200,190)"));
    QVERIFY(!sent.mid(s0).filter(mw->MMainTh->DevCh + " SpeedHigh").isEmpty());
    QVERIFY(!sent.mid(s0).filter(mw->MMainTh->DevCh + " SpeedLow").isEmpty());
    mw->GoMSpeedM->click();
}

// The Keithley (PAM, -3 .. -11) chosen as I0: set from the panel with the
// I0 box following, set without it; a reported range reaches the panel and
// the boxes of the roles that show the sensor; automatic ranging only for
// types that can set their range (not the plain counter, -2 .. -9).
void TestMotorPanel::rangePanel()
{
    ASensor *pam = sensorOf(mw.get(), "S006");
    ASensor *cnt2 = sensorOf(mw.get(), "S003");
    ASensor *plain = sensorOf(mw.get(), "S001");
    const int k = int(mw->RangeSensors.indexOf(pam));
    QVERIFY(k >= 0 && mw->RangeSensors.contains(plain));
    mw->SelSensToSetRange->setCurrentIndex(k);
    QCOMPARE(mw->RangeSelect->minimum(), -11);
    QCOMPARE(mw->RangeSelect->maximum(), -3);
    QVERIFY(mw->I0Sensors.contains(pam) && mw->I1Sensors.contains(cnt2));
    mw->SelectI0->setCurrentIndex(int(mw->I0Sensors.indexOf(pam)));
    mw->SelectI1->setCurrentIndex(int(mw->I1Sensors.indexOf(cnt2)));
    const int i1Before = mw->I1Range->value();

    int s0 = int(sent.size());
    mw->RangeSelect->setValue(-6);
    mw->RangeSelectSet->click();
    QCOMPARE(mw->I0Range->value(), -6);
    QCOMPARE(mw->I1Range->value(), i1Before);
    QVERIFY(!sent.mid(s0).filter("SetRange 2E-6").isEmpty());
    s0 = int(sent.size());
    mw->RangeSelect->setValue(-8);
    mw->SetRange->click();
    QVERIFY(!sent.mid(s0).filter("SetRange 2E-8").isEmpty());
    QCOMPARE(mw->I0Range->value(), -6);

    emit pam->AskedNowRange(-9);
    QCOMPARE(mw->RangeSelect->value(), -9);
    QCOMPARE(mw->I0Range->value(), -9);
    QVERIFY(!mw->inGotNowRange);
    // Not the panel's sensor, but the I1 detector.
    emit cnt2->AskedNowRange(-4);
    QCOMPARE(mw->I1Range->value(), -4);
    QCOMPARE(mw->RangeSelect->value(), -9);

    QVERIFY(pam->canSetRange() && mw->SelectAutoRange->isEnabled());
    mw->SelectAutoRange->setChecked(true);
    QVERIFY(pam->AutoRange && !mw->RangeSelect->isEnabled() && !mw->I0Range->isEnabled());
    mw->SelectAutoRange->setChecked(false);
    QVERIFY(!pam->AutoRange && mw->RangeSelect->isEnabled() && mw->I0Range->isEnabled());

    mw->SelSensToSetRange->setCurrentIndex(int(mw->RangeSensors.indexOf(plain)));
    QCOMPARE(mw->RangeSelect->minimum(), -9);
    QCOMPARE(mw->RangeSelect->maximum(), -2);
    QVERIFY(!mw->SelectAutoRange->isEnabled());
}

// Stage Z follows a monochromator move by its table; the dTh1 motor, held
// by a scan, is skipped and said so.
void TestMotorPanel::moveWithTheMonochromator()
{
    MoveWith *w = mw->conds->moveWith();
    w->MWTable->setPlainText("Motor M002 keV pulse\nMove 8 100\nMove 12 300\n"
                             "Motor M009 keV pulse\nMove 8 10\nMove 12 30\n");
    w->setTable();
    mw->conds->MoveWithMainThB->setChecked(true);
    AMotor *dth1 = motor("M009");
    mw->UUnits->addAnUnit("Scan", dth1);
    const int s0 = int(sent.size());
    QTRY_VERIFY_WITH_TIMEOUT(!mw->MMainTh->IsBusy, 10000);
    QVERIFY(mw->MoveCurThPosKeV(10.0));
    QVERIFY(!sent.mid(s0).filter(motor("M002")->DevCh + " SetValue 200").isEmpty());
    QVERIFY(sent.mid(s0).filter(dth1->DevCh + " SetValue").isEmpty());
    QVERIFY(log().contains("not moved: dTh1 (Scan)"));
    mw->UUnits->removeAnUnit("Scan", dth1);
    mw->conds->MoveWithMainThB->setChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(!mw->MMainTh->IsBusy && !motor("M002")->IsBusy, 20000);
}

// The recorder's "Set" appends its items to the automatic-mode line, which
// reads them as recorded positions.
void TestMotorPanel::recordedPositionsForTheAutomaticMode()
{
    PositionRecorder *r = mw->posRecorder;
    r->AllMotors->setCurrentIndex(int(mw->AMotors.indexOf(motor("M001"))));
    r->Select->click();
    r->Record->click();
    mw->AutoMode->setText("1-3");
    r->Set->click();
    const AMotor *x = motor("M001");
    const QString item = QString("A(M001:%1u)")
                             .arg(ExactNumberText((x->Value.toDouble() - x->Center) * x->UPP));
    QCOMPARE(mw->AutoMode->text(), "1-3 " + item);
    QVERIFY(mw->ParseAutoMode());
    QCOMPARE(mw->AutoModeParams.size(), 4);
    QVERIFY(mw->AutoModeParams.last().isRecordedPos);
    const QString shots = qEnvironmentVariable("VELMAR_SHOT_DIR");
    if (!shots.isEmpty()) {
        r->show();
        QTest::qWait(300);
        r->grab().save(shots + "/position-recorder.png");
        r->hide();
    }
}

// The detector panel's slider as the definition file made it moves Stage
// Z (0.0005 mm per pulse, centre -250) by its buttons at high speed.
void TestMotorPanel::detectorStageSlider()
{
    QVERIFY(!mw->SetUpSFluos.isEmpty());
    Slider *sl = mw->SetUpSFluos[0]->StageSlider;
    AMotor *z = motor("M002");
    QCOMPARE(sl->motor, z);
    QVERIFY(!sl->isHidden());
    QCOMPARE(sl->stepButtons.size(), 2);
    QCOMPARE(sl->posButtons.size(), 1);
    QCOMPARE(sl->MMSpeed->currentIndex(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!z->IsBusy, 10000);
    sl->posButtons[0]->SMB->click();
    QTRY_COMPARE_WITH_TIMEOUT(z->Value, QString("-250"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!z->IsBusy, 5000);
    sl->stepButtons[1]->SMB->click();
    QTRY_COMPARE_WITH_TIMEOUT(z->Value, QString("-50"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(sl->CurPosU->text(), QString("0.1"), 5000);
}

// The Stat/Config page of the connected window: the server state, the
// driver row's busy lamp while its motor moves, the encoder box showing
// the encoder and setting it.
void TestMotorPanel::statConfigPage()
{
    Status *st = mw->statusPanel;
    showPageOf(st);
    QTRY_VERIFY(st->isVisible());
    QCOMPARE(mw->SSVSelect->SSStat->text(), Status::tr("Connected"));
    AMotor *x = motor("M001");
    const int row = int(st->Drivers.indexOf(x->Driver));
    QVERIFY(row >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(!x->IsBusy, 10000);
    QCOMPARE(st->BusyLabels[row]->styleSheet(), QString("background-color: #aaffaa"));
    choose("M001");
    mw->MMRelAbs->ToAbs();
    type(mw->GoMotorPosPuls, "60000");
    mw->GoMotorB->click();
    QTRY_COMPARE_WITH_TIMEOUT(st->BusyLabels[row]->styleSheet(), QString("background-color: #ffaaaa"), 5000);
    QVERIFY(st->BusyUnitsBoxes[row]->itemText(0).startsWith("Stage X:"));
    mw->GoMotorB->click();
    QTRY_COMPARE_WITH_TIMEOUT(st->BusyLabels[row]->styleSheet(), QString("background-color: #aaffaa"), 10000);

    QVERIFY(mw->EncMainTh);
    mw->EncMainTh->GetValue();
    QTRY_COMPARE_WITH_TIMEOUT(st->EncValue->text(), mw->EncMainTh->Value, 5000);
    QVERIFY(!st->EncValue->text().trimmed().isEmpty());
    const int s0 = int(sent.size());
    st->EncValue->setText("12.5");
    st->EncSet->click();
    QVERIFY(log().contains("Encorder is set from "));
    QVERIFY(!sent.mid(s0).filter(mw->EncMainTh->Driver).isEmpty());
    const QString shots = qEnvironmentVariable("VELMAR_SHOT_DIR");
    if (!shots.isEmpty()) {
        showPageOf(mw->statusPanel);
        mw->resize(1300, 1000);
        QTest::qWait(400);
        mw->grab().save(shots + "/stat-config-page.png");
        st->verticalScrollBar()->setValue(st->verticalScrollBar()->maximum());
        QTest::qWait(200);
        mw->grab().save(shots + "/stat-config-page-lower.png");
        st->verticalScrollBar()->setValue(0);
    }
}

// A channel that hangs busy and answers nothing (the simulator's test
// hook): the second Clear frees the busy state, the first the unanswered
// request.
void TestMotorPanel::stuckChannelCleared()
{
    Status *st = mw->statusPanel;
    showPageOf(st);
    QTRY_VERIFY(st->isVisible());
    AMotor *z = motor("M002");
    const int row = int(st->Drivers.indexOf(z->Driver));
    QTRY_VERIFY_WITH_TIMEOUT(!z->IsBusy && !z->IsBusy2, 10000);
    mw->stars->SendCMD("", z->DevCh, "SimStuck", "1");
    QTRY_VERIFY_WITH_TIMEOUT(z->IsBusy, 5000);
    QCOMPARE(st->BusyLabels[row]->styleSheet(), st->NgStyle);
    z->GetValue(); // never answered
    QTRY_COMPARE_WITH_TIMEOUT(st->Busy2Labels[row]->styleSheet(), st->NgStyle, 2000);
    st->ClrBusyButtons[row]->click();
    QVERIFY(!z->IsBusy && !z->IsBusy2);
    QCOMPARE(st->BusyLabels[row]->styleSheet(), st->OkStyle);
    QCOMPARE(st->Busy2Labels[row]->styleSheet(), st->OkStyle);
    z->GetValue();
    QTRY_COMPARE_WITH_TIMEOUT(st->Busy2Labels[row]->styleSheet(), st->NgStyle, 2000);
    st->ClrEnableButtons[row]->click();
    QCOMPARE(st->Busy2Labels[row]->styleSheet(), st->OkStyle);
    QCOMPARE(st->EnableLabels[row]->styleSheet(), st->OkStyle);
    mw->stars->SendCMD("", z->DevCh, "SimStuck", "0");
    QTRY_VERIFY_WITH_TIMEOUT(!z->IsBusy, 5000);
}

// Typing in the server combos leaves the connection up; ReConnect with the
// same server logs in again.
void TestMotorPanel::serverTextsWaitForReConnect()
{
    StarsSV2 *ssv = mw->SSVSelect;
    const QString port = ssv->StarsSVP->currentText();
    QTest::keyClicks(ssv->StarsSVP->lineEdit(), "9");
    QTest::keyClicks(ssv->StarsSVA->lineEdit(), "x");
    QTest::qWait(300);
    QCOMPARE(mw->stars->state(), int(Stars::Connected));
    ssv->StarsSVP->setEditText(port);
    ssv->StarsSVA->setEditText("127.0.0.1");
    QSignalSpy again(ssv, &StarsSV2::AskReConnect);
    ssv->ReConnect->click();
    QCOMPARE(again.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QCOMPARE(ssv->SSStat->text(), Status::tr("Connected"));
}

// A driver node that logs out (the simulator's test hook) turns its row's
// Enable lamp red and its units off; back in, both return.
void TestMotorPanel::enableLampFollowsTheNode()
{
    Status *st = mw->statusPanel;
    AMotor *z = motor("M002");
    const int row = int(st->Drivers.indexOf(z->Driver));
    QVERIFY(row >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(z->Enable, 5000);
    QCOMPARE(st->EnableLabels[row]->styleSheet(), st->OkStyle);
    QStringList lamps;
    for (const QLabel *l : std::as_const(st->EnableLabels))
        lamps << l->styleSheet();
    mw->stars->SendCMD("", z->Driver, "SimLeave", "1500");
    QTRY_VERIFY_WITH_TIMEOUT(!z->Enable, 5000);
    QCOMPARE(st->EnableLabels[row]->styleSheet(), st->NgStyle);
    QTRY_VERIFY_WITH_TIMEOUT(z->Enable, 10000);
    QCOMPARE(st->EnableLabels[row]->styleSheet(), st->OkStyle);
    // Every row is as it was (the detector is not simulated: red throughout).
    for (int i = 0; i < st->Drivers.size(); i++)
        QCOMPARE(st->EnableLabels[i]->styleSheet(), lamps[i]);
}

// While the monitor runs, ReConnect asks first; No keeps the connection.
// Stopped, it reconnects without a question.
void TestMotorPanel::reConnectAsksWhileAMonitorRuns()
{
    StarsSV2 *ssv = mw->SSVSelect;
    QSignalSpy again(ssv, &StarsSV2::AskReConnect);
    mw->MStart->click();
    QVERIFY(mw->inMonitor);
    ssv->ReConnect->click();
    QTRY_VERIFY_WITH_TIMEOUT(ssv->ReConnectBox->isVisible(), 2000);
    QCOMPARE(ssv->ReConnectBox->defaultButton(), ssv->ReConnectBox->button(QMessageBox::No));
    ssv->ReConnectBox->button(QMessageBox::No)->click();
    QTest::qWait(300);
    QCOMPARE(again.count(), 0);
    QCOMPARE(mw->stars->state(), int(Stars::Connected));
    QVERIFY(mw->inMonitor);
    mw->MStart->click();
    QVERIFY(!mw->inMonitor);
    ssv->ReConnect->click();
    QVERIFY(!ssv->ReConnectBox->isVisible());
    QCOMPARE(again.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
}

// A port where no server listens shows "not Connected"; ReConnect to a
// second simulated beamline logs in there and the units answer again.
void TestMotorPanel::reConnectToAnotherServer()
{
    StarsSV2 *ssv = mw->SSVSelect;
    quint16 nowhere = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        nowhere = probe.serverPort();
    }
    ssv->StarsSVP->setEditText(QString::number(nowhere));
    ssv->ReConnect->click();
    QTRY_COMPARE_WITH_TIMEOUT(ssv->SSStat->text(), Status::tr("not Connected"), 10000);
    QCOMPARE(ssv->SSStat->styleSheet(), mw->statusPanel->NgStyle);

    const QString def = QStringLiteral(VELMAR_TEST_DIR "/setuparea/VELMAR.def");
    const quint16 port2 = startSim(sim2, {"--port", "0", "--keys", keys.path(), "--def", def,
                                          "--time-scale", "50"});
    QVERIFY(port2 != 0);
    ssv->StarsSVP->setEditText(QString::number(port2));
    ssv->ReConnect->click();
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ssv->SSStat->text(), Status::tr("Connected"), 5000);
    QCOMPARE(ssv->SSStat->styleSheet(), mw->statusPanel->OkStyle);
    // The first simulator's server can go: the window no longer needs it.
    sim.kill();
    sim.waitForFinished(5000);
    AMotor *x = motor("M001");
    x->Value.clear();
    x->GetValue();
    QTRY_VERIFY_WITH_TIMEOUT(!x->Value.isEmpty(), 5000);
    QVERIFY(x->Enable);
}

QTEST_MAIN(TestMotorPanel)
#include "tst_motorpanel.moc"
