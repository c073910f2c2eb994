// The element and edge the main window sets up and the monochromator moves
// it makes: the atom table's set-up, the choice of an element's edge, the
// refused and the made monochromator moves, the special motion.
#include "mainwindow/MainWindow.h"
#include "units/AMotor.h"
#include "units/Units.h"
#include "units/UsingUnits.h"
#include "settings/Conditions.h"
#include "core/Victoreen.h"

#include "support/WindowWorkDir.h"

#include <QtTest>

#include <memory>

#include <cmath>

// Drives a MainWindow directly, calling its handlers and then reading its public fields and
// widgets, with no server needed. Victoreen data and a private settings directory are set up once,
// while each test function or data row gets a fresh work directory and builds its own window. The
// choice tests compare atom, edge, combo boxes, energy text and status message, so that a refusal
// has to leave them all agreeing. The move tests check the pulse target held in GoToPulse rather
// than wait for a motor to arrive. The special motion test follows one motor's ownership through
// start, stop and window close.
class TestMonoUnits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void atomSetUp();
    void atomChoice_data();
    void atomChoice();
    void monoMoveRefusals_data();
    void monoMoveRefusals();
    void monoMoveTargets();
    void specialMotion();

private:
    // Replaced for each test function or data row, while config below has to outlive them all
    // because the environment variable points into it.
    std::unique_ptr<WindowWorkDir> tmp;
    std::unique_ptr<QTemporaryDir> config;
};

void TestMonoUnits::initTestCase()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    LoadVictoreen();
    config = std::make_unique<QTemporaryDir>();
    // On Linux, QSettings resolves its user path from this variable, so it is set before the first
    // window is built and the user's own settings stay out of the results.
    qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
}

void TestMonoUnits::init()
{
    // Nothing listens at the server address of the history.
    tmp = std::make_unique<WindowWorkDir>();
    QVERIFY(tmp->isValid());
}

void TestMonoUnits::cleanup()
{
    tmp.reset();
}

void TestMonoUnits::atomSetUp()
{
    MainWindow mw("Velmar", tmp->path(), false);
    // Entries 0 to 110, with the index equal to the atomic number: H is at 1 and Cu at 29.
    QCOMPARE(mw.SelectTA->count(), 111);
    QCOMPARE(mw.SelectTA->currentText(), QString("Cu (29)"));
    QCOMPARE(mw.SelectTA->itemText(1), QString("H ( 1)"));
    QCOMPARE(mw.SelectTE->currentText(), QString("K"));
    const double k = VictoreenTable[29].edge[0];
    QCOMPARE(mw.ManTEkeV->text(), QString::asprintf("% 8.5f", k));
    // A K edge gives a single end point, 1.1 keV above the edge.
    QCOMPARE(mw.XafsEndPoints, QList<double>{k + 1.1});
    // The edge indices used here run from 0 for K to 3 for LIII; 4 is outside them and leaves the
    // choice alone.
    mw.NewSelE(4);
    QCOMPARE(mw.SelectedEdge, 0);
    // Cu LIII lies below the monochromator's reach.
    mw.NewSelE(3);
    QCOMPARE(mw.SelectedEdge, 0);
    QCOMPARE(mw.SelectTE->currentIndex(), 0);
    QCOMPARE(mw.statusbar->currentMessage(), QString("Absorption edge of the atom is out of range."));
    mw.NewSelA(92);
    mw.NewSelE(2);
    QCOMPARE(mw.SelectedEdge, 2);
    mw.NewSelE(3);
    QCOMPARE(mw.SelectedEdge, 3);
    const double l1 = VictoreenTable[92].edge[1], l2 = VictoreenTable[92].edge[2];
    // These belong to LIII, the edge chosen last: the scan may end just below LII, just below LI,
    // or 1.1 keV above LIII or LI.
    QCOMPARE(mw.XafsEndPoints,
             (QList<double>{VictoreenTable[92].edge[3] + 1.1, l2 - 0.05, l1 - 0.05, l1 + 1.1}));
    // A typed entry is taken away again.
    mw.SelectTA->addItem("xyz");
    // With 111 entries present, the added one has index 111, which is no atom of the table. It is
    // removed and the box returns to U at 92.
    mw.NewSelA(111);
    QCOMPARE(mw.SelectTA->count(), 111);
    QCOMPARE(mw.SelectTA->currentIndex(), 92);
}

// A row whose wantAtom differs from its atom is a refusal, and wantEdge is then the edge held
// before it.
void TestMonoUnits::atomChoice_data()
{
    QTest::addColumn<int>("before");  // atom chosen first
    QTest::addColumn<int>("atom");
    QTest::addColumn<int>("wantAtom");
    QTest::addColumn<int>("wantEdge");
    QTest::newRow("Cs takes its group's LIII") << 29 << 55 << 55 << 3;
    QTest::newRow("Mo takes K") << 55 << 42 << 42 << 0;
    QTest::newRow("Xe keeps K") << 29 << 54 << 54 << 0;
    QTest::newRow("U takes LIII") << 29 << 92 << 92 << 3;
    // U leaves LIII chosen, so this row starts from an edge that is not kept for Ca.
    QTest::newRow("Ca falls back from LIII to K") << 92 << 20 << 20 << 0;
    QTest::newRow("Al is refused, Cu K stays") << 29 << 13 << 29 << 0;
    QTest::newRow("Al is refused, U LIII stays") << 92 << 13 << 92 << 3;
}

void TestMonoUnits::atomChoice()
{
    QFETCH(int, before);
    QFETCH(int, atom);
    QFETCH(int, wantAtom);
    QFETCH(int, wantEdge);
    MainWindow mw("Velmar", tmp->path(), false);
    mw.NewSelA(before);
    QCOMPARE(mw.SelectedAtom, before);
    // Choosing the first atom must not leave a message behind, as an accepted choice is expected
    // to show an empty status bar.
    mw.statusbar->clearMessage();
    mw.NewSelA(atom);
    QCOMPARE(mw.SelectedAtom, wantAtom);
    QCOMPARE(mw.SelectedEdge, wantEdge);
    QCOMPARE(mw.SelectTA->currentIndex(), wantAtom);
    QCOMPARE(mw.SelectTE->currentIndex(), wantEdge);
    QCOMPARE(mw.ManTEkeV->text(), QString::asprintf("% 8.5f", VictoreenTable[wantAtom].edge[wantEdge]));
    QCOMPARE(mw.statusbar->currentMessage(),
             wantAtom == atom ? QString() : QString("Absorption edge of the atom is out of range."));
}

void TestMonoUnits::monoMoveRefusals_data()
{
    QTest::addColumn<double>("keV");
    QTest::addColumn<double>("upp");
    QTest::addColumn<QString>("message");
    QTest::newRow("below the range") << 3.4 << 0.0001
                                     << "The position to go [3400]eV is out of range. [3500]-[32000]eV";
    QTest::newRow("no Bragg angle") << 1.0 << 0.0001
                                    << "The monochromator cannot be sent to [1] keV.";
    // Angle divided by UPP gives the pulses, so a UPP of 0 has no target even for an energy within
    // range.
    QTest::newRow("no UPP") << 9.0 << 0.0 << "The monochromator cannot be sent to [9] keV.";
}

void TestMonoUnits::monoMoveRefusals()
{
    QFETCH(double, keV);
    QFETCH(double, upp);
    QFETCH(QString, message);
    MainWindow mw("Velmar", tmp->path(), false);
    mw.MinEnergy = 3500;
    mw.MaxEnergy = 32000;
    // The limits are in eV and the argument in keV: 1.0 becomes 1000 eV and passes a minimum of
    // 500. With a spacing of 3.13553 the sine would be 12.398 / (2 * 3.13553 * 1.0), about 1.98,
    // so no angle exists.
    if (keV < 3)
        mw.MinEnergy = 500; // inside the range, but below the crystal's reach
    mw.MMainTh->UPP = upp;
    mw.MMainTh->SetIsBusy(false);
    // A marker value: finding it unchanged afterwards shows that a refused move does not overwrite
    // the target.
    mw.GoToPulse = 123;
    QVERIFY(!mw.MoveCurThPosKeV(keV));
    QCOMPARE(mw.statusbar->currentMessage(), message);
    QCOMPARE(mw.GoToPulse, 123.0);
    QVERIFY(!mw.MMainTh->IsBusy);
}

void TestMonoUnits::monoMoveTargets()
{
    MainWindow mw("Velmar", tmp->path(), false);
    mw.MinEnergy = 3500;
    mw.MaxEnergy = 32000;
    mw.units->d = 3.13553;
    // The Bragg energy for 10 degrees, about 11.386 keV, which lies inside the limits set above.
    const double keV = 12.398424360387684 / (2 * 3.13553 * std::sin(10.0 / 180 * 3.1415926535));
    mw.MMainTh->UPP = 0.0000277777777777;
    mw.MMainTh->Center = -11776;
    mw.SelThCalcPulse->setChecked(true);
    QVERIFY(mw.MoveCurThPosKeV(keV));
    // 10 degrees / UPP is 360000 pulses, and adding the centre of -11776 gives 348224.
    QVERIFY(std::fabs(mw.GoToPulse - (10 / 0.0000277777777777 - 11776)) < 1e-3);
    QVERIFY(mw.MMainTh->IsBusy);
    // By the encoder: reading the target angle already, the target is here.
    mw.SelThEncorder->setChecked(true);
    mw.EncMainTh->Value = "10.0";
    mw.MMainTh->Value = "4567";
    QVERIFY(mw.MoveCurThPosKeV(keV));
    // No angle is left to go, so the target is the motor's present 4567 pulses, not the 348224
    // that the pulse source gave.
    QVERIFY(std::fabs(mw.GoToPulse - 4567) < 1e-3);

    // Typed positions convert both ways.
    mw.ManTEdeg->setText("12");
    mw.ManSelTEdeg();
    QCOMPARE(mw.ManTEkeV->text(),
             QString::asprintf("% 8.5f", 12.398424360387684
                                             / (2 * 3.13553 * std::sin(12 * 3.1415926535 / 180))));
    mw.ManSelTEkeV();
    // The 12 degrees survive the trip through an energy text rounded to five decimals. The leading
    // blank comes from the space flag of the number format.
    QCOMPARE(mw.ManTEdeg->text(), QString(" 12.00000"));
}

// One motion at a time; a second click and closing the window stop it.
void TestMonoUnits::specialMotion()
{
    MainWindow mw("Velmar", tmp->path(), false);
    AMotor *stage = nullptr;
    for (AMotor *m : mw.AMotors)
        if (m->ID == "STAGEX" || m->ID == "StageX")
            stage = m;
    if (!stage) {
        // value(1) yields null when the list has fewer than two motors, which the next check
        // catches; indexing would not allow that.
        stage = mw.AMotors.value(1);
        QVERIFY(stage);
        stage->ID = "STAGEX";
    }
    // Held by another process: refused, nothing started.
    QVERIFY(mw.UUnits->addAnUnit("Scan", stage));
    mw.SpecialMove();
    // The timer may not exist yet at this point, so a null pointer also counts as not running.
    QVERIFY(!mw.SpecialTimer || !mw.SpecialTimer->isActive());
    QVERIFY(mw.statusbar->currentMessage().contains("is used by the process Scan"));
    mw.UUnits->removeUnits("Scan");

    mw.SpecialMove();
    QVERIFY(mw.SpecialTimer && mw.SpecialTimer->isActive());
    QCOMPARE(mw.UUnits->ownerOf(stage), QString("Special Move"));
    // Ownership is exclusive in both directions: while the special motion runs, Scan cannot take
    // the stage either.
    QVERIFY(!mw.UUnits->addAnUnit("Scan", stage));
    QTimer *first = mw.SpecialTimer;
    mw.SpecialMove();
    QVERIFY(!mw.SpecialTimer->isActive());
    QCOMPARE(mw.UUnits->ownerOf(stage), QString());
    mw.SpecialMove();
    // A restart reuses the same timer object, so repeated clicks do not pile up timers that would
    // each drive the stage.
    QCOMPARE(mw.SpecialTimer, first);
    QVERIFY(mw.SpecialTimer->isActive());
    // Closed while the motion is running: the timer has to stop and the stage has to be released,
    // just as after a second click.
    mw.close();
    QVERIFY(!mw.SpecialTimer->isActive());
    QCOMPARE(mw.UUnits->ownerOf(stage), QString());
}

QTEST_MAIN(TestMonoUnits)
#include "tst_monounits.moc"
