// The 2D-scan page on the built-in beamline (with a sample changer on the
// stage axes): its combos, the rules of start, end, step and points, the
// dwell time of each mode and the estimate, the changer's axes, the map
// file's colours, the shown map appended to the map file, the per-point
// spectra saved only over files the user lets go, and the page's dialogs
// owned by the window.
#include "core/LazyFileDialog.h"
#include "mainwindow/MainWindow.h"
#include "motion/RelAbs.h"
#include "scan2d/S2DB.h"
#include "scan2d/S2DView.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCASet.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Units.h"
#include "units/UsingUnits.h"

#include <QComboBox>
#include <QErrorMessage>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>

#include <memory>

namespace {
QString readText(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(f.readAll()) : QString();
}

QByteArray bytesOf(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void clickRole(QMessageBox *box, QMessageBox::ButtonRole role)
{
    const QList<QAbstractButton *> buttons = box->buttons();
    for (QAbstractButton *b : buttons)
        if (box->buttonRole(b) == role)
            b->click();
}
} // namespace

class TestS2DPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void combosAndChanger();
    void pointsAndSteps_data();
    void pointsAndSteps();
    void dwellAndEstimate_data();
    void dwellAndEstimate();
    void mapFileColours();
    void shownMapAppended();
    void pressedCellMovesTheAxes();
    void generatedPositions_data();
    void generatedPositions();
    void positionOfThePoint();
    void savedSettings();
    void spectraOfAPoint();
    void pointSpectraAskBeforeReplacing_data();
    void pointSpectraAskBeforeReplacing();
    void dialogsGoWithTheWindow();

private:
    void edit(QLineEdit *e, const QString &text);

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QList<QPointer<QWidget>> pageDialogs;
};

void TestS2DPage::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    // The estimates below are the plain formula. A holder with its axes the
    // other way round than the built-in one's, chosen below.
    QVERIFY(writeBuiltInDefWith("CHANGER C003 \"Holder 3x3 ZX\" M002 M001 3 3 1 1 2.0 1.5 1 -1 0 0\n"
                                "2DSCAN_CORRECTION_FACTOR 1\n"));
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--def",
                                        work.filePath("VELMAR.def"), "--time-scale", "50"});
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    mw->show();
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw->MMainTh->Enable, 10000);
    QCOMPARE(mw->S2DChangerSelect->itemText(2), QString("Holder 3x3 ZX"));
    mw->S2DChangerSelect->setCurrentIndex(2);
}

void TestS2DPage::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
    for (const QPointer<QWidget> &d : std::as_const(pageDialogs))
        QVERIFY(d.isNull());
}

void TestS2DPage::edit(QLineEdit *e, const QString &text)
{
    e->setText(text);
    emit e->editingFinished();
}

// The "PM" motors in definition order on every axis; I1 and I0 chosen; the
// changer puts its axes on axes 1 and 2 and leaves the third axis off.
void TestS2DPage::combosAndChanger()
{
    QStringList motors, pm;
    for (int i = 0; i < mw->S2DAx3->count(); i++)
        motors << mw->S2DAx3->itemText(i);
    for (AMotor *m : mw->AMotors)
        if (m->Type == "PM")
            pm << m->Name;
    QCOMPARE(motors, pm);
    QCOMPARE(mw->S2DMotors.size(), 6);
    QCOMPARE(mw->S2DMotors[1]->Uid, QString("M001"));
    QCOMPARE(mw->S2DSensors.value(mw->SelectS2DSensor->currentIndex())->ID, QString("I1"));
    QCOMPARE(mw->S2DSensors.value(mw->SelectS2D2ndSensor->currentIndex())->ID, QString("I0"));
    QVERIFY(mw->S2DUseChanger->isEnabled() && mw->S2DUseChanger->isChecked());
    QCOMPARE(mw->S2DAx1->currentText(), QString("Stage Z"));
    QCOMPARE(mw->S2DAx2->currentText(), QString("Stage X"));
    QCOMPARE(mw->S2DAxisMotors[0]->Uid, QString("M002"));
    QCOMPARE(mw->S2DUnit1->text(), QString("mm"));
    QVERIFY(!mw->S2DUse3rdAxF->isChecked());
    // The built-in beamline's page starts on a step map.
    QVERIFY(mw->S2DStepScan->isChecked() && !mw->S2DRealContScan->isChecked());
    // The label and the map's mark follow the axis motor.
    AMotor *z = mw->S2DAxisMotors[0];
    z->Value = QString::number(z->Center + 2500);
    emit z->NewValue(z->Value);
    QCOMPARE(mw->S2DCurPos1->text(), QString("2.5"));
    QCOMPARE(mw->S2DMapView->posX, 2.5);
    mw->S2DAx3->setCurrentIndex(1);
    QCOMPARE(mw->S2DAxisMotors[2]->Name, QString("Stage X"));
    QCOMPARE(mw->S2DMapView->title, QString("2D Scan map"));
    QVERIFY(!mw->S2DBase->ui->LoadMCAsBFrame->isVisibleTo(mw->S2DBase));
}

void TestS2DPage::pointsAndSteps_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<QString>("edited"); // "points" or "step"
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("step");
    QTest::newRow("axis 2, step 0.3") << 1 << "step" << "0.3" << "3" << "0.3";
    QTest::newRow("axis 2, then 3 points") << 1 << "points" << "3" << "3" << "0.333333";
    QTest::newRow("axis 2, -4 points") << 1 << "points" << "-4" << "-4" << "0.25";
    QTest::newRow("axis 2, step 0") << 1 << "step" << "0" << "1" << "0";
    QTest::newRow("axis 1, 0 points") << 0 << "points" << "0" << "1" << "1";
    QTest::newRow("axis 1, -1 points") << 0 << "points" << "-1" << "1" << "1";
    QTest::newRow("axis 1, 4 points") << 0 << "points" << "4" << "4" << "0.25";
}

// Start 0, end 1 on the axis.
void TestS2DPage::pointsAndSteps()
{
    QFETCH(int, axis);
    QFETCH(QString, edited);
    QFETCH(QString, value);
    QFETCH(QString, points);
    QFETCH(QString, step);
    mw->S2DStartP[axis]->setText("0");
    mw->S2DEndP[axis]->setText("1");
    edit(edited == "step" ? mw->S2DStep[axis] : mw->S2DPoints[axis], value);
    QCOMPARE(mw->S2DPoints[axis]->text(), points);
    QCOMPARE(mw->S2DStep[axis]->text(), step);
}

void TestS2DPage::dwellAndEstimate_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("range"); // "start end points" of axis 1
    QTest::addColumn<QString>("dwell");
    QTest::addColumn<bool>("bothDir");
    QTest::addColumn<QString>("shownDwell");
    QTest::addColumn<QString>("estimate");
    // 0.001 mm a pulse, optimal 1000 and limit 3000 pulses a second,
    // 3 in the second axis's points (4 lines), correction 1.
    QTest::newRow("step mode") << "step" << "0 1 10" << "1" << false << "1" << "00:00:43";
    QTest::newRow("step mode both ways") << "step" << "0 1 10" << "1" << true << "1" << "00:00:40";
    QTest::newRow("dwell 0 is 1") << "step" << "0 1 10" << "0" << true << "1" << "00:00:40";
    QTest::newRow("quasi-continuous at the limit") << "quasi" << "0 1 100" << "0.003" << true << "0.00333333"
                                                   << "00:00:01";
    QTest::newRow("real continuous, lower limit") << "real" << "0 10 10" << "2" << true << "5" << "00:00:20";
}

void TestS2DPage::dwellAndEstimate()
{
    QFETCH(QString, mode);
    QFETCH(QString, range);
    QFETCH(QString, dwell);
    QFETCH(bool, bothDir);
    QFETCH(QString, shownDwell);
    QFETCH(QString, estimate);
    AMotor *m = mw->S2DAxisMotors[0];
    m->UPP = 0.001;
    m->HSpeedOrig = 1000;
    m->HSpeedMax = 3000;
    m->SpeedsGiven = true;
    mw->conds->S2DLowerLDT->setText("0.5");
    mw->conds->setS2DEstimatedTimeCorrection(1);
    mw->S2DScanBothDir->setChecked(bothDir);
    const QStringList r = range.split(' ');
    mw->S2DStartP1->setText(r[0]);
    mw->S2DEndP1->setText(r[1]);
    mw->S2DPoints1->setText(r[2]);
    mw->S2DPoints2->setText("3");
    mw->S2DTime1->setText(dwell);
    QRadioButton *b = mode == "step" ? mw->S2DStepScan : mode == "quasi" ? mw->S2DQuasiContScan : mw->S2DRealContScan;
    b->click();
    QCOMPARE(mw->S2DTime1->text(), shownDwell);
    QCOMPARE(mw->EstimatedMeasTime->text(), estimate);
    mw->S2DStepScan->click();
}

void TestS2DPage::mapFileColours()
{
    const QString fresh = work.filePath("fresh");
    mw->newS2DFileSelected(fresh);
    QCOMPARE(mw->S2DFileName0->text(), fresh + ".dat");
    QCOMPARE(mw->S2DFileName0->styleSheet(), QString("background-color: rgb(250,250,190)"));
    writeFile(work.filePath("old.dat"), {"x"});
    mw->newS2DFileSelected(work.filePath("old.dat"));
    QCOMPARE(mw->S2DFileName0->styleSheet(), QString("background-color: rgb(255,200,200)"));
    QCOMPARE(mw->S2DFileName0->toolTip(), QString("The data is new, but the name is old."));
}

// A map section after what is in the file; asked first when the file
// exists, "OK" appends (nothing is truncated); a refused name saves
// nothing.
void TestS2DPage::shownMapAppended()
{
    S2DInfo &d = mw->S2DI;
    d.valid = true;
    d.sensor = mw->I1Unit;
    d.motors = {mw->S2DAxisMotors[0], mw->S2DAxisMotors[1], nullptr};
    d.start = {0, 0, 0};
    d.step = {1, 1, 0};
    d.end = {2, 1, 0};
    d.points = {2, 1, 0};
    mw->S2DMapView->setRange(0, -0.5, 1, 1, 2, 2);
    mw->S2DMapView->setData(1, 1, 42);
    const QString file = work.filePath("map.dat");
    mw->S2DFileName0->setText(file);
    mw->SaveS2DResult0();
    QString text = readText(file);
    QVERIFY(text.startsWith("# 1306 Kivra SR 2D Scan\n"));
    QVERIFY(text.contains("# ** This file was generated after the measurement **\n"));
    QVERIFY(text.contains("        1.5          1         42\n"));
    QCOMPARE(mw->S2DFileName0->styleSheet(), QString("background-color: rgb(250,255,240)"));

    mw->SaveS2DResult0();
    QVERIFY(mw->S2DAskOverWrite2->isVisible());
    QCOMPARE(mw->S2DAskOverWrite2->text(), QString("File [map] Over Write ?"));
    // Another name typed while the question is open is not the one agreed to.
    const QString other = work.filePath("other.dat");
    writeFile(other, {"made by hand"});
    const QByteArray otherBytes = bytesOf(other);
    mw->S2DFileName0->setText(other);
    for (QAbstractButton *b : mw->S2DAskOverWrite2->buttons())
        if (b->text() == "OK")
            b->click();
    const QString twice = readText(file);
    QCOMPARE(twice.count("# 1306 Kivra SR 2D Scan"), 2);
    QVERIFY(twice.startsWith(text));
    QCOMPARE(bytesOf(other), otherBytes);

    mw->S2DFileName0->setText(work.filePath("bad?.dat"));
    mw->SaveS2DResult0();
    QCOMPARE(mw->statusBar()->currentMessage(), QString("Invalid character [?] is used for the file name"));
    QVERIFY(!QFile::exists(work.filePath("bad?.dat")));
}

// A press on a cell of the map moves the first axis to the cell's centre
// and the second to its row; nothing while a scan runs.
// A pressed cell: refused during a scan and while an axis is held, asked
// otherwise with the targets named; Cancel leaves the stage, OK moves it
// to the cell's centre and holds the axes until they stop.
void TestS2DPage::pressedCellMovesTheAxes()
{
    S2DInfo &d = mw->S2DI;
    AMotor *x = motorOf(mw.get(), "M001"), *z = motorOf(mw.get(), "M002");
    QVERIFY(x && z);
    QTRY_VERIFY_WITH_TIMEOUT(x->Enable && z->Enable && !x->Value.isEmpty() && !z->Value.isEmpty(), 10000);
    d.valid = true;
    d.motors = {x, z, nullptr};
    d.start = {-1, 2, 0};
    d.step = {0.5, 0.25, 0};
    d.points = {4, 2, 0};
    const QString x0 = x->Value, z0 = z->Value;
    mw->inS2D = true;
    emit mw->S2DMapView->AskMoveToPointedPosition(1, 2);
    QCOMPARE(mw->statusbar->currentMessage(), QString("The stage cannot be moved while a 2D scan runs."));
    mw->inS2D = false;
    mw->UUnits->addAnUnit("Other", z);
    emit mw->S2DMapView->AskMoveToPointedPosition(1, 2);
    QCOMPARE(mw->statusbar->currentMessage(), QString("The Motor [Stage Z] is used by the process Other!"));
    QVERIFY(!mw->S2DMoveAsk || !mw->S2DMoveAsk->isVisible());
    mw->UUnits->removeUnits("Other");

    emit mw->S2DMapView->AskMoveToPointedPosition(1, 2);
    QVERIFY(mw->S2DMoveAsk && mw->S2DMoveAsk->isVisible());
    // x: -1 + 1.5 * 0.5 = -0.25 mm; z: 2 + 2 * 0.25 = 2.5 mm (0.001 mm a pulse)
    QVERIFY2(mw->S2DMoveAsk->text().contains("Stage X: -0.25 mm"), qPrintable(mw->S2DMoveAsk->text()));
    QVERIFY(mw->S2DMoveAsk->text().contains("Stage Z: 2.5 mm"));
    for (QAbstractButton *b : mw->S2DMoveAsk->buttons())
        if (mw->S2DMoveAsk->buttonRole(b) == QMessageBox::RejectRole)
            b->click();
    QTest::qWait(300); // long enough for a wrongly started move to end
    QCOMPARE(x->Value, x0);
    QCOMPARE(z->Value, z0);

    emit mw->S2DMapView->AskMoveToPointedPosition(1, 2);
    for (QAbstractButton *b : mw->S2DMoveAsk->buttons())
        if (mw->S2DMoveAsk->buttonRole(b) == QMessageBox::AcceptRole)
            b->click();
    QCOMPARE(mw->UUnits->ownerOf(x), QString("2D Move"));
    QTRY_COMPARE_WITH_TIMEOUT(x->Value.toDouble(), -250.0 + x->Center, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(z->Value.toDouble(), 2500.0 + z->Center, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(mw->UUnits->ownerOf(z), QString(), 10000);
    QCOMPARE(mw->UUnits->ownerOf(x), QString());
}

void TestS2DPage::generatedPositions_data()
{
    QTest::addColumn<QList<double>>("grid"); // s1 e1 d1 s2 e2 d2
    QTest::addColumn<bool>("relative");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("message");
    const QString none;
    // A cell's place is the centre of its column on its row's line.
    QTest::newRow("two rows of two cells") << QList<double>{0, 1, 0.5, 0, 1, 1} << false
                                           << "*(0.25, 0) *(0.5, 0) *(-0.5, 1) *(0.5, 0) " << none;
    QTest::newRow("start above the end") << QList<double>{1, 0, 0.5, 0, 0, 1} << false << "*(0.75, 0) *(-0.5, 0) "
                                         << none;
    QTest::newRow("relative to the axis") << QList<double>{0, 0.5, 0.5, 0, 0, 1} << true << "*(2.25, 0) " << none;
    QTest::newRow("end reached despite rounding")
        << QList<double>{0, 0.3, 0.1, 0, 0, 1} << false << "*(0.05, 0) *(0.1, 0) *(0.1, 0) " << none;
    QTest::newRow("no whole cell") << QList<double>{0, 0.05, 0.1, 0, 1, 1} << false << none
                                   << "The grid holds no whole cell: the automatic-measurement line was not changed.";
    QTest::newRow("step 0") << QList<double>{0, 1, 0, 0, 1, 1} << false << none
                            << "A step of 0 gives no positions: the automatic-measurement line was not changed.";
    QTest::newRow("step away from the end")
        << QList<double>{0, 1, -0.5, 0, 0, 1} << false << none
        << "The grid gives more than 10000 positions: the automatic-measurement line was not changed.";
    QTest::newRow("too many") << QList<double>{0, 200, 0.01, 0, 0, 1} << false << none
                              << "The grid gives more than 10000 positions: the automatic-measurement line was not changed.";
}

// The page's grid as items of the automatic measurement: the first cell's
// place, then each step from the place before; bad steps refused, the
// line kept.
void TestS2DPage::generatedPositions()
{
    QFETCH(QList<double>, grid);
    QFETCH(bool, relative);
    QFETCH(QString, items);
    QFETCH(QString, message);
    mw->AutoMode->setText("kept");
    const QList<QLineEdit *> fields = {mw->S2DStartP1, mw->S2DEndP1, mw->S2DStep1,
                                       mw->S2DStartP2, mw->S2DEndP2, mw->S2DStep2};
    for (int i = 0; i < 6; i++)
        fields[i]->setText(QString::number(grid[i]));
    mw->S2DRelAbs1->stat = relative ? REL : ABS;
    mw->S2DRelAbs2->stat = ABS;
    mw->S2DCurPos1->setText("2");
    QTest::mouseClick(mw->GenerateAMParam, Qt::LeftButton);
    if (message.isEmpty()) {
        QCOMPARE(mw->AutoMode->text(), items);
    } else {
        QCOMPARE(mw->AutoMode->text(), QString("kept"));
        QCOMPARE(mw->statusbar->currentMessage(), message);
    }
    mw->S2DRelAbs1->stat = ABS;
}

// The axes' place appended as an absolute item, in the units of each axis.
void TestS2DPage::positionOfThePoint()
{
    mw->S2DUseChanger->setChecked(false);
    mw->S2DAx1->setCurrentIndex(mw->S2DAx1->findText("Stage X"));
    mw->S2DAx2->setCurrentIndex(mw->S2DAx2->findText("Stage Z"));
    AMotor *x = motorOf(mw.get(), "M001"), *z = motorOf(mw.get(), "M002");
    const QString vx = x->Value, vz = z->Value;
    x->Value = "1500";
    z->Value = "-250";
    mw->AutoMode->setText("*(0, 0)");
    QTest::mouseClick(mw->GenerateAMParamOfPoint, Qt::LeftButton);
    QCOMPARE(mw->AutoMode->text(), QString("*(0, 0) *($1.5, $-0.25)"));
    x->Value = vx;
    z->Value = vz;
}

// Settings saved with their labels, recalled into the page, their axes'
// positions recalled (asked first), and deleted.
void TestS2DPage::savedSettings()
{
    mw->S2DUseChanger->setChecked(false);
    mw->S2DAx1->setCurrentIndex(mw->S2DAx1->findText("Stage X"));
    mw->S2DAx2->setCurrentIndex(mw->S2DAx2->findText("Stage Z"));
    mw->S2DStepScan->setChecked(true);
    AMotor *x = motorOf(mw.get(), "M001");
    QTRY_VERIFY_WITH_TIMEOUT(!x->IsBusy, 10000);
    const double x0 = x->Value.toDouble();
    const auto setAxis = [this](int i, const QString &s, const QString &e, const QString &n) {
        mw->S2DRelAbs[i]->stat = ABS;
        mw->S2DStartP[i]->setText(s);
        mw->S2DEndP[i]->setText(e);
        mw->S2DPoints[i]->setText(n);
    };
    setAxis(0, "-0.6", "0.6", "4");
    setAxis(1, "-0.5", "0.5", "2");
    mw->S2DTime1->setText("2");
    QTest::mouseClick(mw->S2DSaveSetting, Qt::LeftButton);
    QCOMPARE(mw->S2DSavedSettings->count(), 1);
    QCOMPARE(mw->S2DSavedSettings->itemText(0), QString("1: Stage X[-0.6,0.6,0.3], Stage Z[-0.5,0.5,0.5]"));
    QVERIFY(mw->S2DSavedSettings->itemData(0).value<S2DInfo *>());

    setAxis(0, "0", "1", "2");
    mw->S2DTime1->setText("3");
    QTest::mouseClick(mw->S2DSaveSetting, Qt::LeftButton);
    QCOMPARE(mw->S2DSavedSettings->itemText(1), QString("2: Stage X[0,1,0.5], Stage Z[-0.5,0.5,0.5]"));

    mw->S2DSavedSettings->setCurrentIndex(0);
    QTest::mouseClick(mw->S2DRecallSetting, Qt::LeftButton);
    QCOMPARE(mw->S2DStartP1->text(), QString("-0.6"));
    QCOMPARE(mw->S2DEndP1->text(), QString("0.6"));
    QCOMPARE(mw->S2DPoints1->text(), QString("4"));
    QCOMPARE(mw->S2DStep1->text(), QString("0.3"));
    QCOMPARE(mw->S2DTime1->text(), QString("2"));

    // The axis away from where the setting was saved, then back.
    x->SetValue(x0 + 300);
    QTRY_COMPARE_WITH_TIMEOUT(x->Value.toDouble(), x0 + 300, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!x->IsBusy, 10000);
    QTest::mouseClick(mw->S2DRecallPosition, Qt::LeftButton);
    QVERIFY(mw->S2DMoveAsk && mw->S2DMoveAsk->isVisible());
    for (QAbstractButton *b : mw->S2DMoveAsk->buttons())
        if (mw->S2DMoveAsk->buttonRole(b) == QMessageBox::AcceptRole)
            b->click();
    QTRY_COMPARE_WITH_TIMEOUT(x->Value.toDouble(), x0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(mw->UUnits->ownerOf(x), QString(), 10000);

    mw->S2DSavedSettings->setCurrentIndex(1);
    QTest::mouseClick(mw->S2DDeleteSavedSetting, Qt::LeftButton);
    QCOMPARE(mw->S2DSavedSettings->count(), 1);
    QCOMPARE(mw->S2DSavedSettings->currentIndex(), 0);
    QVERIFY(mw->S2DSavedSettings->currentText().startsWith("1: "));
    QTest::mouseClick(mw->S2DDeleteSavedSetting, Qt::LeftButton);
    QCOMPARE(mw->S2DSavedSettings->count(), 0);
    // Nothing happens on an empty list.
    QTest::mouseClick(mw->S2DDeleteSavedSetting, Qt::LeftButton);
    QTest::mouseClick(mw->S2DRecallSetting, Qt::LeftButton);
    QTest::mouseClick(mw->S2DRecallPosition, Qt::LeftButton);
    QVERIFY(!mw->S2DMoveAsk->isVisible());
}

// A point's spectra from the detector: as many channels and pixels as the
// set and the detector both have; -1 for a ring current or I0 the beamline
// does not have; the I0 energy from the angle and the crystal.
void TestS2DPage::spectraOfAPoint()
{
    AUnitSFluo *u = mw->SFluos.value(0);
    QVERIFY(u);
    SetUpSFluo *panel = mw->SetUpSFluos[0];
    aMCASet big, small;
    big.setSize(int(u->MCALength) + 10, u->SSDChs + 2);
    small.setSize(100, 2);
    ASensor *ring = mw->RingCurrentSensor, *i0 = mw->I0Unit;
    mw->RingCurrentSensor = nullptr;
    mw->I0Unit = nullptr;
    mw->SaveMCADataOnMem(&big, panel);
    mw->SaveMCADataOnMem(&small, panel);
    mw->SaveMCADataOnMem(nullptr, panel);
    mw->RingCurrentSensor = ring;
    mw->I0Unit = i0;
    QVERIFY(big.valid && big.filled && small.valid);
    QCOMPARE(big.ringCurrent, -1.0);
    QCOMPARE(big.I0, -1.0);
    const double deg = big.monoDeg;
    QVERIFY(deg > 0);
    QCOMPARE(big.I0Energy, 12.398424360387684 / (2 * std::sin(deg / 180 * 3.1415926535) * mw->units->d));
    // The channels the detector lacks are left empty.
    QVERIFY(big.channel(u->SSDChs).counts == nullptr || big.channel(u->SSDChs).counts[0] == 0);
    QCOMPARE(big.heads.at(u->SSDChs).ch, qint64(-1));
    for (int c = 0; c < 2; c++) {
        QCOMPARE(small.roiStart[c], u->ROIStart.value(c, "0"));
        QCOMPARE(small.channel(c).energy[99], panel->k2p->pix2keV(c, 99));
        QCOMPARE(big.channel(c).energy[int(u->MCALength) - 1], panel->k2p->pix2keV(c, int(u->MCALength) - 1));
    }
}

void TestS2DPage::pointSpectraAskBeforeReplacing_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("ok");
    QTest::newRow("no file there") << false << true;
    QTest::newRow("Cancel") << true << false;
    QTest::newRow("OK") << true << true;
}

// The spectra of each point into the folder named after the map file: a
// file of an earlier save there is asked about, naming the folder, and
// nothing is written before the answer; Cancel leaves it byte for byte,
// OK writes every point into the folder asked about.
void TestS2DPage::pointSpectraAskBeforeReplacing()
{
    QFETCH(bool, exists);
    QFETCH(bool, ok);
    AUnitSFluo *u = mw->SFluos.value(0);
    QVERIFY(u);
    S2DB *b = mw->S2DBase;
    const S2DInfo kept = b->s2dInfo;
    S2DInfo &d = b->s2dInfo;
    d.valid = d.measFluo = true;
    d.sensor = u;
    d.scanMode = 0;
    d.points = {2, 0, 0};
    QVERIFY(b->mcaMap.New(2, 1, int(u->MCALength), u->SSDChs));
    for (int ix = 0; ix < 2; ix++) {
        QVERIFY(mw->SaveMCADataOnMem(b->mcaMap.aPoint(ix, 0), mw->SetUpSFluos[0], false));
        b->mcaMap.aPoint(ix, 0)->date = QString("26/12/31 23:59:5%1").arg(ix); // measured earlier
    }
    const QString base = QString("spectra%1%2").arg(exists).arg(ok);
    const QString folder = work.filePath(base);
    const QString first = folder + "/" + base + "-MCA-0000-0000.dat",
                  second = folder + "/" + base + "-MCA-0000-0001.dat";
    if (exists) {
        QVERIFY(QDir().mkpath(folder));
        writeFile(first, {"old spectra"});
    }
    const QByteArray before = bytesOf(first);
    mw->S2DFileName0->setText(work.filePath(base + ".dat"));
    QTest::mouseClick(mw->S2DSaveMCAs, Qt::LeftButton);
    QMessageBox *box = mw->S2DAskOverWriteMCAs;
    QCOMPARE(box->isVisible(), exists);
    if (exists) {
        QCOMPARE(box->text(), QString("MCA files in the folder [%1] Over Write ?").arg(base));
        QTest::qWait(200);
        QCOMPARE(bytesOf(first), before);
        QVERIFY(!QFileInfo::exists(second));
        mw->S2DFileName0->setText(work.filePath("elsewhere.dat"));
        clickRole(box, ok ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        QVERIFY(!box->isVisible());
    }
    QTRY_VERIFY(!b->saveTimer->isActive());
    QVERIFY(!QFileInfo::exists(work.filePath("elsewhere")));
    if (ok) {
        // Each head gives the point's place and the time it was measured.
        const QStringList files = {first, second};
        for (int ix = 0; ix < 2; ix++) {
            const QStringList head = readLines(files[ix]);
            const QPointF at = mw->S2DMapView->cellPlace(ix, 0);
            QCOMPARE(head.value(0).section(" measured by 2D Scan at ", 1),
                     QString::number(at.x(), 'g', 8) + " " + QString::number(at.y(), 'g', 8));
            QCOMPARE(head.value(1), QString("# 26/12/31 23:59:5%1").arg(ix));
        }
    } else {
        QCOMPARE(bytesOf(first), before);
        QVERIFY(!QFileInfo::exists(second));
    }
    b->s2dInfo = kept;
}

// The page's file dialog and questions are the window's, shown without
// blocking it, and go with it (checked once the window is gone).
void TestS2DPage::dialogsGoWithTheWindow()
{
    for (QWidget *d :
         std::initializer_list<QWidget *> {mw->S2DFileDialog->dialog(), mw->S2DAskOverWrite,
                                           mw->S2DAskOverWrite2, mw->S2DAskOverWriteMCAs}) {
        QVERIFY(d);
        QCOMPARE(d->parentWidget(), mw.get());
        QVERIFY(d->isWindow());
        QVERIFY(!d->isModal());
        pageDialogs << d;
    }
}

QTEST_MAIN(TestS2DPage)
#include "tst_s2dpage.moc"
