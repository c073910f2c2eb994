// The always-visible controls and their neighbours on the pages: edge
// display and end points, go-to presets, the QXAFS step at the reference
// point, the crystal in use, the periodic table, the alarm level and the
// end of a go-to motor move.
#include "beamline/Alarm2.h"
#include "beamline/Alarm2s.h"
#include "beamline/PeriodicTable.h"
#include "beamline/SelMC2.h"
#include "core/Victoreen.h"
#include "mainwindow/MainWindow.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Units.h"
#include "units/UsingUnits.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

#include <memory>

#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"

#include <cmath>

namespace {
const double hc = 12.398424360387684;
const double Pi = 3.1415926535;

double braggDeg(double keV, double d)
{
    return std::asin(hc / keV / (2 * d)) / Pi * 180;
}
} // namespace

class TestCommonArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void edgeAtSetUp();
    void endPoints_data();
    void endPoints();
    void goToPresets();
    void deltaAtRefPoint();
    void crystalInUse();
    void periodicTablePick();
    void alarmLevel_data();
    void alarmLevel();
    void motorMoveEnds();

private:
    std::unique_ptr<WindowWorkDir> tmp;
    QTemporaryDir config;
};

void TestCommonArea::initTestCase()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    LoadVictoreen();
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
}

void TestCommonArea::init()
{
    // Nothing listens at the server address of the history.
    tmp = std::make_unique<WindowWorkDir>();
    QVERIFY(tmp->isValid());
}

void TestCommonArea::cleanup()
{
    tmp.reset();
}

// Cu K after the set-up: the edge in keV, degrees and eV, one end point
// 1.1 keV above it in a disabled box, the go-to energies around it.
void TestCommonArea::edgeAtSetUp()
{
    MainWindow mw("Velmar", tmp->path(), false);
    const double k = VictoreenTable[29].edge[0];
    QCOMPARE(mw.ManTEkeV->text(), QString::asprintf("% 8.5f", k));
    QCOMPARE(mw.QRefPoint->text(), QString::asprintf("% 8.2f", k * 1000));
    QCOMPARE(mw.XafsEndPointCB->count(), 1);
    QCOMPARE(mw.XafsEndPointCB->itemText(0),
             QString("1.1keV after K : %1").arg(k + 1.1, 0, 'g', 6));
    QVERIFY(!mw.XafsEndPointCB->isEnabled());
    QCOMPARE(mw.XafsEndPoints, QList<double>{k + 1.1});
}

void TestCommonArea::endPoints_data()
{
    QTest::addColumn<int>("atom");
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("enabled");
    // Pt LIII: LII lies more than 1.15 keV above, the 1.1 keV point stays.
    QTest::newRow("Pt LIII") << 78 << 3 << 4 << "1.1keV after L3" << true;
    // Ba LIII: LII lies close above, the point 50 eV before it is chosen.
    QTest::newRow("Ba LIII") << 56 << 3 << 4 << "50eV before L2" << true;
    // Pt LII: LI lies close above.
    QTest::newRow("Pt LII") << 78 << 2 << 3 << "50eV before L1" << true;
    QTest::newRow("Pt LI") << 78 << 1 << 1 << "1.1keV after L1" << false;
}

void TestCommonArea::endPoints()
{
    QFETCH(int, atom);
    QFETCH(int, edge);
    QFETCH(int, items);
    QFETCH(QString, chosen);
    QFETCH(bool, enabled);
    MainWindow mw("Velmar", tmp->path(), false);
    mw.SetXafsEndPoints(atom, edge);
    QCOMPARE(mw.XafsEndPointCB->count(), items);
    QCOMPARE(mw.XafsEndPoints.size(), items);
    QVERIFY2(mw.XafsEndPointCB->currentText().startsWith(chosen),
             qPrintable(mw.XafsEndPointCB->currentText()));
    QCOMPARE(mw.XafsEndPointCB->isEnabled(), enabled);
}

// A new edge presets the go-to energies around it and the chosen end
// point; each row shows its energy in its own unit.
void TestCommonArea::goToPresets()
{
    MainWindow mw("Velmar", tmp->path(), false);
    mw.units->d = 3.13553;
    QCOMPARE(mw.GoUnit1->count(), 4);
    mw.GoUnit1->setCurrentIndex(0); // eV
    mw.GoUnit2->setCurrentIndex(1); // keV
    mw.GoUnit3->setCurrentIndex(2); // A
    mw.GoUnit4->setCurrentIndex(3); // deg
    mw.ManTEkeV->setText("7.112");
    mw.ManSelTEkeV();
    QCOMPARE(mw.GoPosKeV[0], 7.112 - 0.3);
    QCOMPARE(mw.GoPosKeV[1], 7.112 - 0.04);
    QCOMPARE(mw.GoPosKeV[2], 7.112 + 0.05);
    QCOMPARE(mw.GoPosKeV[3], mw.XafsEndPoints.value(mw.XafsEndPointCB->currentIndex()));
    QCOMPARE(mw.GoPos1->text(), QString(" 6812.00"));
    QCOMPARE(mw.GoPos2->text(), QString(" 7.07200"));
    QCOMPARE(mw.GoPos3->text(), QString::asprintf("% 8.5f", hc / 7.162));
    QCOMPARE(mw.GoPos4->text(), QString::asprintf("% 8.5f", braggDeg(mw.GoPosKeV[3], 3.13553)));
}

// One angular step of block 1 at the reference energy, in eV.
void TestCommonArea::deltaAtRefPoint()
{
    MainWindow mw("Velmar", tmp->path(), false);
    const double d = 3.13553;
    mw.units->d = d;
    mw.SelBLKUnit->setCurrentIndex(0); // eV
    mw.BLKs01->setText("8800");
    mw.BLKs02->setText("9800");
    mw.BLKpoints01->setText("1000");
    mw.QRefPoint->setText("8979.00");
    mw.ShowDeltaAtRefPoint();
    const double ts = braggDeg(8.8, d), te = braggDeg(9.8, d);
    const double tr = braggDeg(8.979, d) + std::fabs(te - ts) / 1000;
    const double want = std::fabs(hc / (2 * d * std::sin(tr / 180 * Pi)) * 1000 - 8979);
    QCOMPARE(mw.QDeltaAtRefPoint->text(), QString("%1").arg(want, 5, 'f', 3));
    // No points: no step, and no division by zero.
    mw.BLKpoints01->setText("0");
    mw.ShowDeltaAtRefPoint();
    QCOMPARE(mw.QDeltaAtRefPoint->text(), QString());
}

// The crystal the selector remembers gives the lattice spacing.
void TestCommonArea::crystalInUse()
{
    writeFile("SelectedMC.cfg", {"MCSet 1"});
    MainWindow mw("Velmar", tmp->path(), false);
    QCOMPARE(mw.selMC->selectedIndex(), 1);
    QCOMPARE(mw.units->d, mw.Crystals[1].d);
    QVERIFY(mw.selMC->parent());
}

// A pick in the periodic table selects the atom, with its group's edge.
void TestCommonArea::periodicTablePick()
{
    {
        // The slot shows it too, before anything made it.
        MainWindow first("Velmar", tmp->path(), false);
        first.OpenPT();
        QVERIFY(first.periodicTable && first.periodicTable->isVisible());
    }
    MainWindow mw("Velmar", tmp->path(), false);
    QVERIFY(!mw.periodicTable); // made when first shown
    mw.ShowPT->click();
    QVERIFY(mw.periodicTable && mw.periodicTable->isVisible());
    mw.periodicTable->close();
    mw.ShowPT->click();
    QVERIFY(mw.periodicTable->isVisible());
    emit mw.periodicTable->AtomSelected(55); // Cs: group default LIII
    QCOMPARE(mw.SelectedAtom, 55);
    QCOMPARE(mw.SelectedEdge, 3);
    QVERIFY(mw.periodicTable->isVisible());
    // Ds, Rg and Cn have no row of the atom list (its row 110 is
    // deuterium): their buttons are off, and a number past the list is
    // refused.
    QCOMPARE(mw.periodicTable->buttonCount(), 112);
    for (int n = 1; n <= 112; n++) {
        auto *b = mw.periodicTable->findChild<QPushButton *>(QString("PB%1").arg(n, 3, 10, QChar('0')));
        QVERIFY2(b && b->isEnabled() == (n < 110), qPrintable(QString::number(n)));
    }
    emit mw.periodicTable->AtomSelected(111);
    QCOMPARE(mw.SelectedAtom, 55);
    mw.periodicTable->close();
}

void TestCommonArea::alarmLevel_data()
{
    QTest::addColumn<int>("i1Level");
    QTest::addColumn<int>("flagLevel");
    QTest::addColumn<bool>("useI1");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("style");
    const QString amber = "background-color: rgb(255, 245, 210)";
    const QString red = "background-color: rgb(255, 210, 210)";
    QTest::newRow("I1 not in use") << 2 << -10 << false << "A.L. 0" << " ";
    QTest::newRow("I1 in use") << 2 << -10 << true << "A.L. 2" << red;
    QTest::newRow("flagged counts always") << -10 << 1 << false << "A.L. 1" << amber;
    QTest::newRow("the highest of two") << 1 << 3 << true << "A.L. 3" << red;
    QTest::newRow("no event yet") << -10 << -10 << true << "A.L. 0" << " ";
}

void TestCommonArea::alarmLevel()
{
    QFETCH(int, i1Level);
    QFETCH(int, flagLevel);
    QFETCH(bool, useI1);
    QFETCH(QString, shown);
    QFETCH(QString, style);
    MainWindow mw("Velmar", tmp->path(), false);
    QVERIFY(mw.I1Unit && mw.I0Unit);
    mw.I0Sensors = {mw.I0Unit};
    mw.I1Sensors = {mw.I1Unit};
    mw.SelectI0->clear();
    mw.SelectI0->addItem(mw.I0Unit->Name);
    mw.SelectI1->clear();
    mw.SelectI1->addItem(mw.I1Unit->Name);
    mw.UseI1->setChecked(useI1);
    auto *onI1 = new Alarm2("a1", 0, "I1 alarm", mw.I1Unit->Driver, mw.I1Unit->Ch, 3);
    auto *flagged = new Alarm2("a2", 1, "Vacuum", "vac", "", 3);
    onI1->setLevel(i1Level);
    flagged->setLevel(flagLevel);
    mw.alarm2s->addAlarm2(onI1);
    mw.alarm2s->addAlarm2(flagged);
    QCOMPARE(onI1->senderKey(), mw.I1Unit->DevCh);
    emit mw.alarm2s->alarm();
    QCOMPARE(mw.AlarmLevel->text(), shown);
    QCOMPARE(mw.ViewTab->styleSheet(), style);
    // While the detector boxes are refilled nothing changes.
    mw.FillingSensorCombos = true;
    flagged->setLevel(2);
    emit mw.alarm2s->alarm();
    QCOMPARE(mw.AlarmLevel->text(), shown);
}

// A go-to move ends when its motor stops: released, the button reads "Go"
// again; a motor no longer chosen is released too, and the timer stops
// when nothing is held any more.
void TestCommonArea::motorMoveEnds()
{
    MainWindow mw("Velmar", tmp->path(), false);
    QVERIFY(mw.AMotors.size() >= 3);
    AMotor *chosen = mw.AMotors[1];
    AMotor *other = mw.AMotors[2];
    QCOMPARE(mw.SPSMotorSelect->count(), mw.AMotors.size());
    mw.SPSMotorSelect->setCurrentIndex(1);
    QVERIFY(mw.UUnits->addAnUnit("Motor Motion", chosen));
    QVERIFY(mw.UUnits->addAnUnit("Motor Motion", other));
    mw.GoMotorB->setText("Stop");
    chosen->Value = "1234";
    chosen->IsBusy = true;
    other->IsBusy = true;
    mw.MMTimer->start(100000);

    mw.MotorMove(); // both still moving
    QCOMPARE(mw.UUnits->ownerOf(chosen), QString("Motor Motion"));
    QCOMPARE(mw.GoMotorB->text(), QString("Stop"));

    chosen->IsBusy = false;
    mw.MotorMove();
    QCOMPARE(mw.UUnits->ownerOf(chosen), QString());
    QCOMPARE(mw.GoMotorB->text(), QString("Go"));
    QVERIFY(mw.statusbar->currentMessage().contains(
        QString("Setup: %1 : Reached at 1234").arg(chosen->Name)));
    QVERIFY(mw.MMTimer->isActive());

    other->IsBusy = false;
    mw.MotorMove();
    QCOMPARE(mw.UUnits->ownerOf(other), QString());
    QVERIFY(!mw.MMTimer->isActive());
}

QTEST_MAIN(TestCommonArea)
#include "tst_commonarea.moc"
