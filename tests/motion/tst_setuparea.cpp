// The set-up page after start-up on velmar-sim, both reading a beamline
// whose stages have centres and units per pulse of their own, with
// SCAN_RANGE, DEF_U_REAL, MONITOR_DEV_CHECK, RANGE_SELECTABLE and SPEEDS
// lines: the lines and their checks, each motor's description, the file
// names for today, a motor switch that keeps each motor's texts, the
// continuous scan's speed, the table of connections and a new data root.
#include "core/Constants.h"
#include "core/LazyFileDialog.h"
#include "datafiles/MonInfo.h"
#include "mainwindow/MainWindow.h"
#include "motion/MonLine.h"
#include "motion/RelAbs.h"
#include "motion/ScanInfo.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/AUnit2DD.h"
#include "units/UsingUnits.h"

#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Checks the set-up page on one live MainWindow that talks to one simulator process, both started
// in initTestCase and shared by the tests after it. Qt Test runs the slots in the order they are
// declared, and that order matters: the descriptions and file names are checked as they stand
// after start-up, before later tests type into the fields, choose files and move the data root.
// Tests that hold a motor or change a sensor's Enable put it back for those that follow. Replies
// from the simulator arrive through the event loop, so checks that depend on them wait with QTRY
// macros or a helper.
class TestSetupArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void monitorLines();
    void descriptionsPerMotor();
    void fileNamesForToday();
    void switchingMotorsKeepsTheirTexts();
    void heldMotorShowsStop();
    void monitorRecordOfTheCheckedLines();
    void rangePanelOfTheFirstSelectableSensor();
    void continuousScanSpeed_data();
    void continuousScanSpeed();
    void everyConnectionOfTheTableIsMadeOnce();
    void fileSelectorsOfThePage();
    void newDataRootRebasesTheFields();

private:
    AMotor *motor(const QString &uid) const;

    // Members are destroyed in reverse order, so the window goes before the simulator process, and
    // both go before the temporary directories they were given.
    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
};

// Finds a motor by its id, so that a check does not depend on the motor's place in the definition
// file.
AMotor *TestSetupArea::motor(const QString &uid) const
{
    return motorOf(mw.get(), uid);
}

// The order counts: the definition file is copied into the current directory before the window is
// made, and the simulator must be running first because its port is handed to the window. Port 0
// on the command line leaves the choice of port to the other side, while 0 as the result means
// there is none to connect to. A failure in this slot makes Qt Test skip the tests that follow.
void TestSetupArea::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    const QString def = QStringLiteral(VELMAR_TEST_DIR "/setuparea/VELMAR.def");
    QVERIFY(QFile::copy(def, "VELMAR.def"));
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def", def,
                                        "--time-scale", "50"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    // The connection is made while events are processed, so the state is polled for up to ten
    // seconds instead of being read once.
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
}

void TestSetupArea::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

void TestSetupArea::monitorLines()
{
    QCOMPARE(mw->MonLines.size(), 20);
    for (int l = 0; l < 20; l++) {
        QCOMPARE(mw->MonLines[l]->dev->count(), mw->ASensors.size());
        QCOMPARE(mw->MonLines[l]->dev->currentIndex(), std::min(l, int(mw->ASensors.size()) - 1));
        QVERIFY(!mw->MonLines[l]->sel->autoExclusive());
    }
    QVERIFY(mw->MonLines[0]->sel->isChecked());
    QVERIFY(!mw->MonLines[1]->sel->isChecked());
    QVERIFY(mw->MonLines[2]->sel->isChecked());
    // The made lines sit in the grid and look like the first one.
    QVERIFY(mw->MonLinesGrid->isAncestorOf(mw->MonLines[19]->sel));
    QCOMPARE(mw->MonLines[19]->val->text(), mw->MonLines[0]->val->text());
}

// The SCAN_RANGE and DEF_U_REAL rules, in each motor's own units per pulse.
void TestSetupArea::descriptionsPerMotor()
{
    // ScanInfos and AMotors run in parallel, so one index serves both lists. The lookups below and
    // ScanMotorIndex depend on that.
    QCOMPARE(mw->ScanInfos.size(), mw->AMotors.size());
    for (int i = 0; i < mw->AMotors.size(); i++)
        QCOMPARE(mw->ScanInfos[i]->motor, mw->AMotors[i]);
    const ScanInfo *theta = mw->ScanInfos[0];
    const ScanInfo *x = mw->ScanInfos[mw->AMotors.indexOf(motor("M001"))];
    const ScanInfo *z = mw->ScanInfos[mw->AMotors.indexOf(motor("M002"))];
    const ScanInfo *gap = mw->ScanInfos[mw->AMotors.indexOf(motor("M003"))];
    QCOMPARE(theta->showUnit, 0);
    QCOMPARE(theta->startText, QString("-100"));
    // From -100 to 100 in steps of 10 there are 200 / 10 = 20 steps, and both ends count, which
    // makes 21 points.
    QCOMPARE(theta->points, 21);
    // Two SCAN_RANGE lines: the second wins, in mm at 0.002 mm a pulse.
    QCOMPARE(x->showUnit, 1);
    QCOMPARE(x->speed, 2);
    QCOMPARE(x->startText, QString("-1.5"));
    QCOMPARE(x->dwellText, QString("0.2"));
    // 125 pulses at 0.002 mm are a step of 0.25 mm. The 13 points are 12 such steps, 3 mm in all
    // from the start at -1.5.
    QCOMPARE(x->dx, 125.0);
    QCOMPARE(x->points, 13);
    // DEF_U_REAL without a range line: metric units, the default texts.
    QCOMPARE(z->showUnit, 1);
    QCOMPARE(z->stepText, QString("10"));
    // The step text is still the default 10 but now counts in the motor's unit, so 20000 pulses
    // mean 0.0005 of that unit a pulse.
    QCOMPARE(z->dx, 20000.0);
    QCOMPARE(z->sensor, mw->ASensors.value(0));
    QCOMPARE(z->sensor0, mw->ASensors.value(0));
    // DEF_U_REAL overridden by a range line in pulses.
    QCOMPARE(gap->showUnit, 0);
    QCOMPARE(gap->speed, 0);
    // The range line is in pulses, so the step is taken as typed, with no division by the units
    // per pulse: 21 points 20 pulses apart cover 400 pulses.
    QCOMPARE(gap->dx, 20.0);
    QCOMPARE(gap->points, 21);
    // The chosen motor's description is on the page, its unit beside it.
    QCOMPARE(mw->ScanMotorIndex, mw->SPSMotorSelect->currentIndex());
    QCOMPARE(mw->GoMotorUnit->text(), mw->AMotors[mw->ScanMotorIndex]->Unit);
    QCOMPARE(mw->SPSUnitSelect->itemText(0), QString("Pulse"));
    QCOMPARE(mw->SPSMotorSpeed->currentText(), QString("Middle"));
    QCOMPARE(mw->GoMotorS->currentText(), QString("Middle"));
}

// The names start with the date as two digits each for year, month and day, and are absolute paths
// under the current directory. They hold only until a file is chosen or the data root changes,
// which later tests do.
void TestSetupArea::fileNamesForToday()
{
    const QString today = QDate::currentDate().toString("yyMMdd");
    QCOMPARE(mw->ScanRecFileName->text(), QDir::current().absoluteFilePath(today + "-test-1DScan.dat"));
    QCOMPARE(mw->MonRecFile->text(), QDir::current().absoluteFilePath(today + "-test-Monitor.dat"));
}

// Leaving a motor stores the page's texts and mode in that motor's description, and choosing a
// motor fills the page from its own. "-7" and ABS therefore belong to motor 0 alone: motor 1 comes
// up with "-1.5" and REL, and going back brings "-7", "123" and ABS again.
void TestSetupArea::switchingMotorsKeepsTheirTexts()
{
    mw->SPSMotorSelect->setCurrentIndex(0);
    mw->SPSsP0->setText("-7");
    // setText does not emit textEdited, so NewGoMotorPosPuls is not run by this line; the switch
    // itself has to pick the text up from the field.
    mw->GoMotorPosPuls->setText("123");
    mw->SPSRelAbsSelect->Abs->click();
    mw->SPSMotorSelect->setCurrentIndex(1);
    QCOMPARE(mw->SPSsP0->text(), QString("-1.5"));
    QCOMPARE(mw->GoMotorPosPuls->text(), QString());
    QCOMPARE(mw->SPSRelAbsSelect->stat, REL);
    QCOMPARE(mw->SPSRelAbsSelect->Rel->styleSheet(), SelectedB);
    QCOMPARE(mw->SPSUnitSelect->currentIndex(), 1);
    QCOMPARE(mw->SPSUnitSelect->itemText(1), mw->AMotors[1]->Unit);
    mw->SPSMotorSelect->setCurrentIndex(0);
    QCOMPARE(mw->SPSsP0->text(), QString("-7"));
    QCOMPARE(mw->ScanInfos[0]->startText, QString("-7"));
    QCOMPARE(mw->GoMotorPosPuls->text(), QString("123"));
    QCOMPARE(mw->ScanInfos[0]->relabs, ABS);
    QCOMPARE(mw->SPSRelAbsSelect->stat, ABS);
    QCOMPARE(mw->SPSRelAbsSelect->Abs->styleSheet(), SelectedB);
    QCOMPARE(mw->SPSRelAbsSelect->Rel->styleSheet(), UnselectedB);
    // Puts the page back to REL for the tests that follow.
    mw->SPSRelAbsSelect->Rel->click();
}

// A motor another process holds shows "Stop" on the go button and keeps
// the scan start disabled; a free one "Go".
void TestSetupArea::heldMotorShowsStop()
{
    AMotor *x = mw->AMotors[1];
    // The hold is entered under the name "Scan" and has to be removed under the same name with the
    // same motor. It is in place before the motor is chosen, so the switch to index 1 already
    // meets a held motor.
    mw->UUnits->addAnUnit("Scan", x);
    mw->SPSMotorSelect->setCurrentIndex(1);
    QCOMPARE(mw->GoMotorB->text(), MainWindow::tr("Stop"));
    QVERIFY(!mw->SPSScanB->isEnabled());
    mw->UUnits->removeAnUnit("Scan", x);
    mw->SPSMotorSelect->setCurrentIndex(0);
    QCOMPARE(mw->GoMotorB->text(), MainWindow::tr("Go"));
    QVERIFY(mw->SPSScanB->isEnabled());
}


// Checked lines with a live sensor only; the dwell time of the page.
void TestSetupArea::monitorRecordOfTheCheckedLines()
{
    QList<bool> enabled;
    for (ASensor *s : mw->ASensors) {
        enabled << s->Enable;
        s->Enable = true;
    }
    mw->ASensors[2]->Enable = false;
    mw->DwellT20->setText("0.3");
    MonInfo m;
    mw->SaveMonInfo(&m);
    QCOMPARE(m.Sensors, QList<ASensor *>({mw->ASensors[0]}));
    QCOMPARE(m.Names, QStringList({mw->ASensors[0]->Name}));
    QCOMPARE(m.MeasTime, 0.3);
    QVERIFY(m.valid);
    for (int i = 0; i < mw->ASensors.size(); i++)
        mw->ASensors[i]->Enable = enabled[i];
}

// The panel shows the first sensor of RangeSensors at start-up, so the limits of the range box
// must be that sensor's RangeL and RangeU. S006 is then looked up by id, since it need not be the
// first.
void TestSetupArea::rangePanelOfTheFirstSelectableSensor()
{
    QStringList uids;
    for (const ASensor *s : mw->RangeSensors)
        uids << s->Uid;
    QVERIFY2(uids.contains("S006"), qPrintable(uids.join(' ')));
    QCOMPARE(mw->SelSensToSetRange->count(), uids.size());
    const ASensor *first = mw->RangeSensors.first();
    QCOMPARE(mw->RangeSelect->minimum(), first->RangeL);
    QCOMPARE(mw->RangeSelect->maximum(), first->RangeU);
    QCOMPARE(mw->InputDark->text(), QString("0.00000"));

    // The simulator's picoammeter took its least sensitive range at set-up,
    // sent once the window had logged in, and answered it.
    ASensor *pam = nullptr;
    for (ASensor *s : mw->RangeSensors)
        if (s->Uid == "S006")
            pam = s;
    QVERIFY(pam);
    QCOMPARE(pam->Range, pam->RangeU);
    // Other answers (the units' own first range request) may come first:
    // the range is asked until the instrument reports the set one.
    const QString expected = QString("2.1E%1").arg(pam->RangeU);
    QCOMPARE(askedRange(mw.get(), pam->Driver, expected), expected);
    // Waits for the outstanding request to be answered, so that the sensor is not left busy for
    // the next test.
    QTRY_VERIFY_WITH_TIMEOUT(!pam->IsBusy2, 5000);
}

// Pulses per second over the range, at least 1, at most the SPEEDS line's
// highest speed (4000 for Stage X); the interval is a step's time.
void TestSetupArea::continuousScanSpeed_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("dwell");
    QTest::addColumn<int>("speed");
    QTest::newRow("within") << 1000.0 << 1.0 << 1000;
    QTest::newRow("raised to 1") << 0.5 << 1.0 << 1;
    QTest::newRow("capped") << 1500.0 << 0.2 << 4000;
}

void TestSetupArea::continuousScanSpeed()
{
    QFETCH(double, width);
    QFETCH(double, dwell);
    QFETCH(int, speed);
    ScanInfo si;
    // The upper limit belongs to the motor, so the description has to name Stage X. The pulse
    // fields are filled in directly, without calcValues.
    si.motor = motor("M001");
    si.sx = 200;
    // The scan runs downwards, from 200 to -800 in the first row, and the step is negative. Speed
    // and interval must still come out positive, so only the sizes of both may count.
    si.ex = 200 - width;
    si.dx = -25;
    si.dt = dwell;
    QCOMPARE(mw->CScanSpeed(&si), speed);
    // The interval follows from the speed after limiting, not from the one asked for: 25 pulses at
    // 4000 a second take 0.00625 s, at the raised speed of 1 they take 25 s.
    QCOMPARE(mw->CScanInterval(&si), 25.0 / speed);
}

// Each row of the page's table is connected: a unique connection made
// again is refused. The start button takes the slot's default.
void TestSetupArea::everyConnectionOfTheTableIsMadeOnce()
{
    MainWindow *w = mw.get();
    const auto U = Qt::UniqueConnection;
    using Try = std::function<QMetaObject::Connection()>;
    QList<QPair<QString, Try>> rows = {
        {"GoUnit0", [=] { return connect(w->GoUnit0, &QComboBox::currentIndexChanged, w, &MainWindow::SetAllGoUnits, U); }},
        {"GoMSpeedH", [=] { return connect(w->GoMSpeedH, &QAbstractButton::clicked, w, &MainWindow::SetGoMSpeedH, U); }},
        {"GoMSpeedM", [=] { return connect(w->GoMSpeedM, &QAbstractButton::clicked, w, &MainWindow::SetGoMSpeedM, U); }},
        {"GoMSpeedL", [=] { return connect(w->GoMSpeedL, &QAbstractButton::clicked, w, &MainWindow::SetGoMSpeedL, U); }},
        {"MMainTh", [=] { return connect(w->MMainTh, &AUnit0::ChangedIsBusy1, w, &MainWindow::ToggleGoToButtons, U); }},
        {"AnsGetValue", [=] { return connect(w->stars, &Stars::AnsGetValue, w, &MainWindow::ShowCurMotorPos, U); }},
        {"EvChangedValue", [=] { return connect(w->stars, &Stars::EvChangedValue, w, &MainWindow::ShowCurMotorPos, U); }},
        {"MMRelAbs", [=] { return connect(w->MMRelAbs, &RelAbs::statChanged, w, &MainWindow::NewMMRelAbs, U); }},
        {"SPSMotorSelect", [=] { return connect(w->SPSMotorSelect, &QComboBox::currentIndexChanged, w, &MainWindow::NewMotor, U); }},
        {"GoMotorB", [=] { return connect(w->GoMotorB, &QAbstractButton::clicked, w, &MainWindow::GoMAtP, U); }},
        {"GoMotorPosPuls", [=] { return connect(w->GoMotorPosPuls, &QLineEdit::textEdited, w, &MainWindow::NewGoMotorPosPuls, U); }},
        {"GoMotorPosUnit", [=] { return connect(w->GoMotorPosUnit, &QLineEdit::textEdited, w, &MainWindow::NewGoMotorPosUnit, U); }},
        {"SPSScanB", [=] { return connect(w->SPSScanB, SIGNAL(clicked()), w, SLOT(ScanStart()), U); }},
        {"ScanRec", [=] { return connect(w->ScanRec, &QAbstractButton::clicked, w, &MainWindow::saveScanData, U); }},
        {"SelScanRecFile", [=] { return connect(w->SelScanRecFile, &QAbstractButton::clicked, w->ScanFileDialog, &LazyFileDialog::show, U); }},
        {"ScanFileDialog", [=] { return connect(w->ScanFileDialog, &LazyFileDialog::fileSelected, w, &MainWindow::setSelectedScanFName, U); }},
        {"MStart", [=] { return connect(w->MStart, &QAbstractButton::clicked, w, &MainWindow::Monitor, U); }},
        {"MPause", [=] { return connect(w->MPause, &QAbstractButton::clicked, w, &MainWindow::PauseMonitor, U); }},
        {"SelMonRecFile", [=] { return connect(w->SelMonRecFile, &QAbstractButton::clicked, w->MonFileDialog, &LazyFileDialog::show, U); }},
        {"MonFileDialog", [=] { return connect(w->MonFileDialog, &LazyFileDialog::fileSelected, w, &MainWindow::setSelectedMonFName, U); }},
        {"SaveMonData", [=] { return connect(w->SaveMonData, &QAbstractButton::clicked, w, &MainWindow::saveMonData, U); }},
        {"MovingAvr", [=] { return connect(w->MovingAvr, &QLineEdit::editingFinished, w, &MainWindow::newMovingAvr, U); }},
        {"MonLinesDialog", [=] { return connect(w->MonLinesDialog, &QDialog::finished, w, &MainWindow::PopDownMonLines, U); }},
        {"MonLinesPop", [=] { return connect(w->MonLinesPop, &QAbstractButton::toggled, w, &MainWindow::PopChangeMonLines, U); }},
        {"SelectD3", [=] { return connect(w->SelectD3, &QComboBox::currentIndexChanged, w, &MainWindow::NewDarkChSelected, U); }},
        {"SetDark", [=] { return connect(w->SetDark, &QAbstractButton::clicked, w, &MainWindow::AskedToSetDark, U); }},
        {"SelectAutoRange", [=] { return connect(w->SelectAutoRange, &QAbstractButton::toggled, w, &MainWindow::SelAutoRange, U); }},
        {"SelSensToSetRange", [=] { return connect(w->SelSensToSetRange, &QComboBox::currentIndexChanged, w, &MainWindow::newSensSelected, U); }},
        {"RangeSelectSet", [=] { return connect(w->RangeSelectSet, &QAbstractButton::clicked, w, &MainWindow::newRangeSelected, U); }},
        {"GetRange", [=] { return connect(w->GetRange, &QAbstractButton::clicked, w, &MainWindow::askNowRange, U); }},
        {"GetAllRange", [=] { return connect(w->GetAllRange, &QAbstractButton::clicked, w, &MainWindow::askNowRanges, U); }},
        {"SetRange", [=] { return connect(w->SetRange, &QAbstractButton::clicked, w, &MainWindow::askSetRange, U); }},
        {"Conditions", [=] { return connect(w->conds, &Conditions::newDataRoot, w, &MainWindow::newDataRoot, U); }},
        {"CScanTimer", [=] { return connect(w->CScanTimer, &QTimer::timeout, w, &MainWindow::CScanMeas, U); }},
    };
    for (int i = 0; i < 4; i++) {
        // The index is captured by value because the rows are called after this loop has ended.
        // The names count from 1 while the arrays count from 0; GoUnit0 is a separate box with its
        // own row and slot.
        rows.append({QString("GoUnit%1").arg(i + 1), [=] { return connect(w->GoUnits[i], &QComboBox::currentIndexChanged, w, &MainWindow::ShowAllGos, U); }});
        rows.append({QString("GoPos%1").arg(i + 1), [=] { return connect(w->GoPoss[i], &QLineEdit::editingFinished, w, &MainWindow::GetNewGos, U); }});
        rows.append({QString("GoTo%1").arg(i + 1), [=] { return connect(w->GoTos[i], &QAbstractButton::clicked, w, &MainWindow::GoToPosKeV, U); }});
    }
    // These rows depend on the definition file: one for each sensor, and a further one for each
    // sensor whose range can be set.
    for (ASensor *s : mw->ASensors)
        rows.append({s->Uid + " NewDark", [=] { return connect(s, &ASensor::NewDark, w, &MainWindow::ShowNewDark, U); }});
    for (ASensor *s : mw->RangeSensors)
        rows.append({s->Uid + " AskedNowRange", [=] { return connect(s, &ASensor::AskedNowRange, w, &MainWindow::GotNowRange, U); }});
    QStringList missing;
    for (const auto &row : rows)
        if (row.second())
            missing << row.first;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ')));
    // Nothing was clicked above, only connected, so the page must still be idle: no continuous
    // scan timer running and nothing to pause.
    QVERIFY(!mw->CScanTimer->isActive());
    QVERIFY(!mw->MPause->isEnabled());
    QCOMPARE(mw->SPSScanB->styleSheet(), QString("background-color: rgb(180,250,250)"));
    QCOMPARE(mw->MStart->styleSheet(), QString("background-color: rgb(180,250,250)"));
}

// The selectors open their dialogs; a chosen name marks the field's name
// as new, once.
void TestSetupArea::fileSelectorsOfThePage()
{
    const QList<QPair<QAbstractButton *, LazyFileDialog *>> pairs = {
        {mw->SelScanRecFile, mw->ScanFileDialog}, {mw->SelMonRecFile, mw->MonFileDialog}};
    for (const auto &p : pairs) {
        p.first->click();
        // The dialog is fetched after the click, because the click is what opens it.
        QFileDialog *d = p.second->made();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(d->nameFilters(), QStringList({"*.dat"}));
        // Hiding the dialog neither accepts nor rejects it, so no file name is chosen here.
        d->hide();
    }
    // The flag is cleared first, so the 1 checked below can only come from the slot. Emitting
    // fileSelected stands in for a user's choice in the dialog.
    mw->ScanNameNew = 0;
    emit mw->ScanFileDialog->fileSelected(work.filePath("chosen-scan.dat"));
    QCOMPARE(mw->ScanNameNew, 1);
    QCOMPARE(mw->ScanRecFileName->text(), work.filePath("chosen-scan.dat"));
    mw->MonNameNew = 0;
    emit mw->MonFileDialog->fileSelected(work.filePath("chosen-mon.dat"));
    QCOMPARE(mw->MonNameNew, 1);
    QCOMPARE(mw->MonRecFile->text(), work.filePath("chosen-mon.dat"));
}

// The fields keep their file names under the new root, joined with "/";
// the check path follows when it was empty; every dialog of the page, the
// Measurement page, the log and the 2D detectors starts there. One change
// is logged once.
void TestSetupArea::newDataRootRebasesTheFields()
{
    QTemporaryDir root;
    mw->ScanRecFileName->setText("/some/where/x/scan1.dat");
    mw->MonRecFile->setText("mon.dat");
    mw->EditDFName->setText("/old/place/cu.dat");
    mw->S2DFileName0->setText("/old/maps/map1.dat");
    mw->conds->ChkFileRoot->clear();
    // Log lines may still be waiting to be shown, so they are flushed before counting. Earlier
    // changes of the root can have left entries of their own, hence the comparison with this count
    // plus one.
    mw->flushLogPage();
    const int logged = mw->LogMsgs->toPlainText().count("Data root is set at");
    // Setting the text is enough to bring the new root into force; no button is pressed and no
    // signal is emitted by hand.
    mw->conds->DataRoot->setText(root.path());
    QCOMPARE(mw->ScanRecFileName->text(), root.path() + "/scan1.dat");
    QCOMPARE(mw->MonRecFile->text(), root.path() + "/mon.dat");
    QCOMPARE(mw->EditDFName->text(), root.path() + "/cu.dat");
    QCOMPARE(mw->S2DFileName0->text(), root.path() + "/map1.dat");
    QCOMPARE(mw->conds->ChkFileRoot->text(), root.path() + "/checkFile");
    QCOMPARE(mw->conds->dataRoot(), root.path());
    QList<QPair<QString, LazyFileDialog *>> dialogs = {
        {"scan", mw->ScanFileDialog},      {"monitor", mw->MonFileDialog},
        {"data file", mw->DataFileDialog}, {"save blocks", mw->SaveBlockDialog},
        {"load blocks", mw->LoadBlockDialog}, {"log", mw->logFileDialog}};
    for (ASensor *s : mw->TwoDDetectors)
        if (auto *dd = qobject_cast<AUnit2DD *>(s))
            dialogs.append({s->Uid, dd->SelFileDialog});
    // Six dialogs are listed by hand, so more than six proves that at least one 2D detector was
    // found and its dialog is checked too.
    QVERIFY(dialogs.size() > 6);
    for (const auto &d : dialogs) {
        QVERIFY2(d.second, qPrintable(d.first));
        // Both sides are compared as directories, so a difference in how the path is spelled, such
        // as a trailing slash, does not count.
        QCOMPARE(d.second->directory(), QDir(root.path()).absolutePath());
    }
    mw->flushLogPage();
    QCOMPARE(mw->LogMsgs->toPlainText().count("Data root is set at " + root.path()), 1);
    QCOMPARE(mw->LogMsgs->toPlainText().count("Data root is set at"), logged + 1);
    // A check path the user has set stays.
    QTemporaryDir root2;
    // The check path was filled in by the first change and is no longer empty, which is enough for
    // it to be kept: it still lies under the first root.
    mw->conds->setDataRoot(root2.path());
    QCOMPARE(mw->conds->ChkFileRoot->text(), root.path() + "/checkFile");
}

// The page is made of widgets, so this test needs a full QApplication.
QTEST_MAIN(TestSetupArea)
#include "tst_setuparea.moc"
