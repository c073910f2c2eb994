// The Measurement page of a window on a beamline with several sensor
// types and modes: its set-up, the detectors each role offers, the block
// table in every unit, the standard sets, equal steps in k with and
// without a time correction, the run description and the mode buttons.
#include "../mainwindow/ModalCloser.h"

#include "beamline/CEYModes.h"
#include "core/DataFileCheck.h"
#include "core/LazyFileDialog.h"
#include "datafiles/DataTypeTables.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MeasMode.h"
#include "mainwindow/PageScroll.h"
#include "sequences/MeasTimeC.h"
#include "settings/Conditions.h"
#include "support/SmallScreen.h"
#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"
#include "units/ASensor.h"
#include "units/Units.h"

#include <QDate>
#include <QFileDialog>
#include <QStatusBar>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
// Reads the entries in index order, so one comparison checks the number, the texts and the order
// of a selector's choices.
QStringList comboItems(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); i++)
        l << c->itemText(i);
    return l;
}

// The ids make lists of sensor pointers comparable with literals, and a failed comparison prints
// readable names instead of addresses.
QStringList uids(const QVector<ASensor *> &list)
{
    QStringList l;
    for (const ASensor *s : list)
        l << s->Uid;
    return l;
}

// Typing into a line edit as a user does: the text, then leaving it.
void type(QLineEdit *e, const QString &text)
{
    // QLineEdit::setText does not emit editingFinished, so a plain setText leaves the page's
    // handlers for a finished edit asleep. Tests use setText to prepare several fields and this
    // helper for the one edit that should trigger the recalculation.
    e->setText(text);
    emit e->editingFinished();
}

// Gives nullptr when no mode has the name. The modeButtons test checks for that; the tests after
// it use the result directly, so a name they use has to be in the beamline definition they load.
MeasMode *modeNamed(const QVector<MeasMode *> &modes, const QString &name)
{
    for (MeasMode *m : modes)
        if (m->name == name)
            return m;
    return nullptr;
}
} // namespace

// One window serves the whole class, and Qt Test runs the slots in the order they are declared.
// What a test leaves in the controls is what the next one finds, apart from the few things init()
// puts back; hence the lines at the end of many tests that restore a unit, a check box or a
// selection.
class TestMeasPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase and cleanupTestCase once around the whole run, but init before
    // each test function and again before each row of its data table.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void setUpState();
    void dataFileName_data();
    void dataFileName();
    void detectorsOffered();
    void rangeControlsFollowTheSensor();
    void extraSensors();
    void blockCount();
    void pointsFromSteps_data();
    void pointsFromSteps();
    void typedPointsDoNotDrift();
    void unitChangeKeepsBoundaries_data();
    void unitChangeKeepsBoundaries();
    void totalsAndTimes();
    void presets_data();
    void presets();
    void presetInDegreesClearsToMinusOne();
    void equalInK();
    void timeCorrection();
    void runDescription();
    void blockChecks();
    void modeButtons();
    void applyingModes();
    void quickModeSelections();
    void askBeforeChangingMode();
    void windowFitsItsScreen();
    void shots();

private:
    // The list of starts holds one entry more than the points and the dwells, because the end of
    // the last block is a boundary too.
    void setBlocks(int unit, const QList<double> &starts, const QList<int> &points,
                   const QList<double> &dwells);

    std::unique_ptr<WindowWorkDir> tmp;
    QTemporaryDir *config = nullptr;
    // The window works inside the folder held by tmp, so it has to be destroyed before that
    // folder.
    std::unique_ptr<MainWindow> mw;
};

// The environment, the working folder and the beamline definition have to be in place before the
// window is constructed, which is why the window comes last.
void TestMeasPage::initTestCase()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    config = new QTemporaryDir;
    // QSettings on Unix looks below XDG_CONFIG_HOME. Pointing it to a temporary folder keeps the
    // user's own settings out of the test and the test's settings out of the user's.
    qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
    tmp = std::make_unique<WindowWorkDir>();
    // QFile::copy refuses to overwrite, so a definition already in the folder has to go first or
    // the copy below would fail.
    QFile::remove(tmp->filePath("VELMAR.def"));
    QVERIFY(QFile::copy(VELMAR_TEST_DIR "/defs/measpage.def", tmp->filePath("VELMAR.def")));
    SetupDataTypeTables();
    mw = std::make_unique<MainWindow>("Velmar", tmp->path(), false);
}

// Puts back the state that would change the results of a later test: quick mode, the equal-in-k
// region, the repeats, the time correction and the crystal spacing.
void TestMeasPage::init()
{
    if (mw->QXafsMode->isChecked())
        mw->QXafsMode->setChecked(false);
    mw->EqInK->setChecked(false);
    mw->SelRPT->setValue(1);
    // Ranges read from a correction file would otherwise add time to each later estimate.
    mw->mtcObj->basic.ranges.clear();
    mw->mtcObj->specials.clear();
    // The conversion between energy and angle depends on this spacing, so the tests that work in
    // degrees need it fixed.
    mw->units->setD(3.1355316);
}

// The window goes first, while its working folder and its configuration folder still exist.
void TestMeasPage::cleanupTestCase()
{
    mw.reset();
    tmp.reset();
    delete config;
}

// Fills the block table as a prepared state and calculates it once at the end. Example: starts
// {8.9, 9.0, 9.5} with points {100, 250} make two blocks, the first from 8.9 to 9.0 in 100 points.
void TestMeasPage::setBlocks(int unit, const QList<double> &starts, const QList<int> &points,
                             const QList<double> &dwells)
{
    // The unit comes before the numbers: changing it converts the boundaries already in the table,
    // so numbers written earlier would be converted as well.
    mw->SelBLKUnit->setCurrentIndex(unit);
    mw->ChangeBLKs(points.size());
    // Twelve digits, because the default of QString::number is six and would round a finer
    // boundary.
    for (int i = 0; i < starts.size(); i++)
        mw->BLKstart[i]->setText(QString::number(starts[i], 'g', 12));
    for (int i = 0; i < points.size(); i++) {
        // A step of 0 lets the number of points decide; a step left from an earlier test would win
        // over the points given here.
        mw->BLKstep[i]->setText("0");
        mw->BLKpoints[i]->setText(QString::number(points[i]));
        mw->BLKdwell[i]->setText(QString::number(dwells[i]));
    }
    mw->ReCalcBLKs();
}

// Checks the page as the constructor leaves it, so it has to stay the first test; the later ones
// change these controls. The window has not been shown yet, so isVisible() would be false for any
// control, and isHidden() is asked instead.
void TestMeasPage::setUpState()
{
    // One SSD: its use button carries the unit name, the others are gone.
    QCOMPARE(mw->SFluoUseButtons.size(), 5);
    QCOMPARE(mw->UseSFluo0->text(), QString("SSD"));
    QVERIFY(mw->UseSFluo0->isEnabled());
    for (QRadioButton *b : {mw->UseSFluo1, mw->UseSFluo4})
        QVERIFY(b->isHidden() && !b->isEnabled() && !b->isChecked());
    QCOMPARE(mw->MeasMCAMaps.size(), 5);
    QCOMPARE(comboItems(mw->AfterShowType), QStringList{"Show each scan"});
    QCOMPARE(comboItems(mw->SelFileExtType), (QStringList{".dat/num", "-num.dat", "-time.dat"}));
    QCOMPARE(comboItems(mw->OnFinishP), (QStringList{"Return", "Stay"}));
    QCOMPARE(comboItems(mw->SelBLKUnit), (QStringList{"eV", "keV", "A", "deg"}));
    QCOMPARE(mw->ModeA2->count(), 7);
    QCOMPARE(mw->ModeA1->itemText(3), QString("Log(I1/A1)"));
    // Fifteen blocks need sixteen boundaries, so the start fields run to index 15 while steps,
    // points and dwells end at 14.
    QCOMPARE(mw->SelBLKs->maximum(), 15);
    QVERIFY(!mw->inMeas && !mw->inPause && mw->MeasStage == 0);
    QVERIFY(mw->MeasPause->isHidden() && !mw->MeasPause->isEnabled());
    QCOMPARE(mw->MeasStart->styleSheet(), QString("background-color: rgb(180,250,250)"));
    QCOMPARE(mw->StopMsgBox->windowTitle(), QString("Stop or Continue"));
    QCOMPARE(mw->StopMsgBox->buttons().size(), 2);
    // The default button is the one Enter presses. Here it keeps a run going; in the question
    // about missing darks below it is the one that stops, so a run without darks needs a
    // deliberate choice.
    QCOMPARE(mw->StopMsgBox->defaultButton()->text(), QString("Go On"));
    QCOMPARE(mw->NoDarkMsgBox->defaultButton()->text(), QString("Stop Meas."));
    QVERIFY(!mw->OverwriteMsgBox->isModal());
    QCOMPARE(mw->DataFileDialog->dialog()->nameFilters(), QStringList{"*.dat"});
    QCOMPARE(mw->LoadBlockDialog->dialog()->nameFilters(), (QStringList{"*.prm", "*.dat", "*"}));
    QVERIFY(mw->mtcObj);
}

// A typed name lies under the data root (the working folder without one),
// as a dialog's pick does; the field turns pink when that file is there or
// the check folder has that name.
void TestMeasPage::dataFileName_data()
{
    // Each row names a typed text, the data root, the place where the name is already known, and
    // the resulting path and colour.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("root");  // a folder of the working one, empty: none
    QTest::addColumn<QString>("there"); // "cwd", "root" or "checked": where the name is known
    QTest::addColumn<QString>("shown"); // under the root
    QTest::addColumn<QString>("sheet");
    const QString blue = "background-color: rgb(220,240,255)", pink = "background-color: rgb(255,200,200)";
    // A foreign suffix is kept and ".dat" is added behind it, while a name that ends in ".dat"
    // stays as it is.
    QTest::newRow("other suffix") << "run1.txt" << "" << "" << "run1.txt.dat" << blue;
    QTest::newRow("dat stays") << "run1.dat" << "" << "" << "run1.dat" << blue;
    QTest::newRow("existing file") << "old.dat" << "" << "cwd" << "old.dat" << pink;
    // Blanks count as a name here: three spaces become "   .dat", which does not exist, so the
    // field stays blue.
    QTest::newRow("blank") << "   " << "" << "" << "   .dat" << blue;
    // The file lies in the working folder but the name is resolved under the data root, so it is
    // no clash. The next row puts the same file under the root and gets pink.
    QTest::newRow("under the data root") << "old.dat" << "data" << "cwd" << "old.dat" << blue;
    QTest::newRow("existing under the data root") << "old.dat" << "data" << "root" << "old.dat" << pink;
    // No such file is on the disk; the entry in the check folder alone turns the field pink.
    QTest::newRow("known to the check folder") << "gone.dat" << "data" << "checked" << "gone.dat" << pink;
    QTest::newRow("a folder under the root") << "sub/run2" << "data" << "" << "sub/run2.dat" << blue;
}

// Prepares the folder and the known name for the row, types the name and compares the full path
// and the colour.
void TestMeasPage::dataFileName()
{
    QFETCH(QString, typed);
    QFETCH(QString, root);
    QFETCH(QString, there);
    QFETCH(QString, shown);
    QFETCH(QString, sheet);
    // An empty root in the row means the working folder, matching the empty data root given to the
    // settings below.
    const QString rootDir = root.isEmpty() ? QDir::currentPath() : tmp->filePath(root);
    QVERIFY(QDir().mkpath(rootDir));
    // The settings belong to the shared window, so the root found here is put back at the end.
    const QString oldRoot = mw->conds->dataRoot();
    mw->conds->setDataRoot(root.isEmpty() ? QString() : rootDir);
    const QString full = QDir(rootDir).absoluteFilePath(shown);
    // The rows share one folder. A file written for an earlier row would turn a later one pink, so
    // both possible places are cleared first.
    QFile::remove(tmp->filePath("old.dat"));
    QFile::remove(QDir(rootDir).absoluteFilePath("old.dat"));
    // In the "checked" case no file is written: the name has to be new to the check folder, and
    // asking for it is what makes it known when the field is tested afterwards.
    if (there == "cwd")
        writeFile(tmp->filePath("old.dat"), {"x"});
    else if (there == "root")
        writeFile(full, {"x"});
    else if (there == "checked")
        QVERIFY(IsNewDataFile(QDir(mw->conds->ChkFileRoot->text()), QFileInfo(full), "XAFS"));
    type(mw->EditDFName, typed);
    QCOMPARE(mw->EditDFName->text(), full);
    QCOMPARE(mw->EditDFName->styleSheet(), sheet);
    // The default name is today's date and "-test.dat".
    QCOMPARE(mw->DefaultDataFileName, QDate::currentDate().toString("yyMMdd") + "-test.dat");
    // A blank name passed straight to the status check is pink, in contrast to the typed blanks
    // above, which had been completed with ".dat" before the check.
    mw->ShowDFNameStat("  ");
    QCOMPARE(mw->EditDFName->styleSheet(), QString("background-color: rgb(255,200,200)"));
    // A name picked in the dialog gets the suffix as well, and its absolute path is not moved
    // under the data root.
    mw->SelectedNDFN("/picked/sample");
    QCOMPARE(mw->EditDFName->text(), QString("/picked/sample.dat"));
    mw->conds->setDataRoot(oldRoot);
}

void TestMeasPage::detectorsOffered()
{
    // Normal mode: CNT, PAM, OTC and SSD; never DV or CCG; no SSD for the
    // auxiliary roles and the extra sensors.
    QCOMPARE(uids(mw->I0Sensors), (QStringList{"S000", "S001", "S002", "S005", "S007"}));
    // The order of these lists matters as well as their content: the combo boxes and the stored
    // selections refer to sensors by their index in them.
    QCOMPARE(uids(mw->I1Sensors), uids(mw->I0Sensors));
    QCOMPARE(uids(mw->A1Sensors), (QStringList{"S000", "S001", "S002", "S005"}));
    QCOMPARE(uids(mw->A2Sensors), uids(mw->A1Sensors));
    QCOMPARE(uids(mw->ExtraSensorCandidates), uids(mw->A1Sensors));
    QCOMPARE(comboItems(mw->SelectI0), (QStringList{"I0", "I1", "PAM A1", "OTC A2", "SSD"}));
    QCOMPARE(mw->SelectAux1->count(), 4);
    // The roles choose the defaults: I0, I1, I2 for Aux1, I3 for Aux2.
    QCOMPARE(mw->NSensSelection.i0, 0);
    // These are indices into the list of the role, not sensor numbers: a2 is 3, and entry 3 of the
    // auxiliary list is S005, shown as "OTC A2".
    QCOMPARE(mw->NSensSelection.i1, 1);
    QCOMPARE(mw->NSensSelection.a1, 2);
    QCOMPARE(mw->NSensSelection.a2, 3);
    QCOMPARE(mw->SelectAux2->currentText(), QString("OTC A2"));
    // Index 3 is "Log(I1/A1)", as the set-up test reads it from the same box.
    QCOMPARE(mw->ModeA1->currentIndex(), 3);
    QCOMPARE(mw->ModeA2->currentIndex(), 1);
    QVERIFY(mw->UseI1->isChecked() && mw->UseAux1->isChecked() && !mw->UseAux2->isChecked());
    QVERIFY(mw->QXafsMode->isEnabled());
    // Step scan and quick scan keep separate selections, each with its own number of blocks: 4 and
    // 1.
    mw->setDefaultSensSelections();
    QCOMPARE(mw->NSensSelection.blocks, 4);
    QCOMPARE(mw->QSensSelection.blocks, 1);
    QCOMPARE(mw->QSensSelection.i1, 1);
    // Entry 4 of the I0 list is the SSD. Its index among the SSD lines is 0, and a sensor that is
    // no SSD gives -1.
    QVERIFY(mw->isSFluoUnit(mw->I0Sensors[4]));
    QCOMPARE(mw->indexOfSFluoUnit(mw->I0Sensors[4]), 0);
    QCOMPARE(mw->indexOfSFluoUnit(mw->I0Sensors[0]), -1);
}

// Walks the Aux1 selector between a sensor with hand-set ranges and one without, and watches the
// range controls follow.
void TestMeasPage::rangeControlsFollowTheSensor()
{
    mw->UseAux1->setChecked(true);
    mw->SelectAux1->setCurrentIndex(2); // PAM A1, range chosen by hand
    QVERIFY(mw->A1Range->isEnabled() && mw->A1RangeSet->isEnabled());
    // The limits come from the selected sensor. One without ranges collapses them to 0 and 0
    // below, so no value of the previous sensor can remain.
    QCOMPARE(mw->A1Range->minimum(), -10);
    QCOMPARE(mw->A1Range->maximum(), -3);
    mw->SelectAux1->setCurrentIndex(0);
    QVERIFY(!mw->A1Range->isEnabled() && !mw->A1RangeSet->isEnabled());
    QCOMPARE(mw->A1Range->value(), 0);
    QCOMPARE(mw->A1Range->maximum(), 0);
    // A sensor in auto range gives no choice either.
    ASensor *pam = mw->A1Sensors[2];
    // The flag is changed in the sensor itself, behind the page's back. The selector stands at 0
    // at this point, so choosing 2 is a real change and makes the page look at the sensor again.
    pam->AutoRange = true;
    mw->SelectAux1->setCurrentIndex(2);
    QVERIFY(!mw->A1Range->isEnabled());
    // The sensor is shared with the later tests, so the flag goes back.
    pam->AutoRange = false;
    mw->SelectAux1->setCurrentIndex(mw->NSensSelection.a1);
}

void TestMeasPage::extraSensors()
{
    // The sensor list and its combo box mirror each other by index, so they are emptied together.
    mw->NExtraSensors.clear();
    mw->ExtraSensorsList->clear();
    // The controls work only while extra sensors are used.
    mw->UseExtraSensors->setChecked(true);
    QVERIFY(mw->SetupExtraSensors->isEnabled());
    // Index 3 of the candidates is S005. The second press on Add finds it already in the list and
    // adds nothing, so two entries result from three presses.
    mw->SelExtraSensor->setCurrentIndex(3);
    mw->AddExtraSensor->click();
    mw->AddExtraSensor->click();
    mw->SelExtraSensor->setCurrentIndex(1);
    mw->AddExtraSensor->click();
    QCOMPARE(uids(mw->NExtraSensors), (QStringList{"S005", "S001"}));
    QCOMPARE(comboItems(mw->ExtraSensorsList), (QStringList{"OTC A2", "I1"}));
    // The sensor added last becomes the current one.
    QCOMPARE(mw->ExtraSensorsList->currentIndex(), 1);
    QVERIFY(mw->SelectedSensorIds().endsWith("S001"));
    // Delete works on the current entry of the list, not on the sensor chosen for adding, so the
    // entry to remove is selected first.
    mw->ExtraSensorsList->setCurrentIndex(0);
    mw->DelExtraSensor->click();
    QCOMPARE(uids(mw->NExtraSensors), QStringList{"S001"});
    QCOMPARE(comboItems(mw->ExtraSensorsList), QStringList{"I1"});
    // Switched off again, so that the extra sensor is not part of the runs the later tests
    // describe.
    mw->UseExtraSensors->setChecked(false);
}

// Three blocks have boundaries 0 to 3 but steps, points and dwells 0 to 2, so the enabled start
// fields go one further than the others.
void TestMeasPage::blockCount()
{
    mw->ChangeBLKs(3);
    QVERIFY(mw->BLKstart[3]->isEnabled() && !mw->BLKstart[4]->isEnabled());
    QVERIFY(mw->BLKdwell[2]->isEnabled() && !mw->BLKdwell[3]->isEnabled());
    QVERIFY(!mw->BLKpoints[3]->isVisible() || mw->BLKpoints[3]->isHidden());
    // A count above the maximum of 15 is refused, not clipped: the table and the spin box stay at
    // 3.
    mw->ChangeBLKs(16);
    QCOMPARE(mw->BlockCount, 3);
    QCOMPARE(mw->SelBLKs->value(), 3);
    mw->ChangeBLKs(15);
    QCOMPARE(mw->SelBLKs->value(), 15);
    QVERIFY(mw->BLKstart[15]->isEnabled() && mw->BLKstep[14]->isEnabled());
    QVERIFY(!mw->BLKlabel[14]->isHidden());
    // The count can also come from the spin box; the table then follows it.
    mw->SelBLKs->setValue(4);
    QCOMPARE(mw->BlockCount, 4);
    QVERIFY(mw->BLKlabel[4]->isHidden() && !mw->BLKlabel[3]->isHidden());
}

// The step decides when it is not zero, otherwise the points do. The shown texts include the
// padding of the fields, so the blanks in the expected strings count.
void TestMeasPage::pointsFromSteps_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("stepShown");
    QTest::addColumn<QString>("pointsShown");
    // 0.1 / 0.003 is 33.3, cut to 33 whole points. The step is then taken anew from the span, 0.1
    // / 33 = 0.00303, so that the block ends exactly on its boundary.
    QTest::newRow("keV: 0.003 gives 33") << 1 << "8.000" << "8.100" << "0.003" << "0" << " 0.00303" << "  33";
    QTest::newRow("eV: step 0, points decide") << 0 << "8000" << "8100" << "0" << "40" << "    2.50" << "  40";
    // With neither step nor points there is nothing to divide by: the block gets 0 points and the
    // step stays 0.
    QTest::newRow("eV: no points") << 0 << "8000" << "8100" << "0" << "0" << "0" << "   0";
    // The block runs downwards, from 1.5 to 1.45, yet the step is positive: the recalculation uses
    // the size of the span, 0.05 / 0.001 = 50.
    QTest::newRow("A: 0.001 A") << 2 << "1.5" << "1.45" << "0.001" << "0" << " 0.00100" << "  50";
    // A text that is no number reads as 0, so the 25 points decide: 1 / 25 = 0.04.
    QTest::newRow("deg: typed text is no number") << 3 << "14" << "13" << "x" << "25" << " 0.04000" << "  25";
}

void TestMeasPage::pointsFromSteps()
{
    QFETCH(int, unit);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, step);
    QFETCH(QString, points);
    QFETCH(QString, stepShown);
    QFETCH(QString, pointsShown);
    // The unit is set before the texts, since a change of unit would convert them.
    mw->SelBLKUnit->setCurrentIndex(unit);
    mw->ChangeBLKs(1);
    mw->BLKstart[0]->setText(start);
    mw->BLKstart[1]->setText(end);
    mw->BLKpoints[0]->setText(points);
    // The other fields are set silently; leaving the step field starts the one calculation that
    // sees the whole row.
    type(mw->BLKstep[0], step);
    QCOMPARE(mw->BLKstep[0]->text(), stepShown);
    QCOMPARE(mw->BLKpoints[0]->text(), pointsShown);
}

// Points typed into a row stay when the dwell time or another row is
// edited, although the step shown holds only five decimals.
void TestMeasPage::typedPointsDoNotDrift()
{
    setBlocks(1, {8.5, 9.0, 9.5}, {100, 100}, {1, 1});
    // The exact step is 0.5 / 1200 = 0.000417, shown as 0.00042. Calculating back from the shown
    // text would give 0.5 / 0.00042, or 1190 points, and this is the drift the next edits must not
    // cause.
    type(mw->BLKpoints[0], "1200");
    QCOMPARE(mw->BLKpoints[0]->text(), QString(" 1200"));
    QCOMPARE(mw->BLKstep[0]->text(), QString(" 0.00042"));
    type(mw->BLKdwell[0], "2");
    QCOMPARE(mw->BLKpoints[0]->text(), QString(" 1200"));
    type(mw->BLKdwell[1], "3");
    // This moves the end of the second block, so the first keeps both its boundaries and has no
    // reason to change.
    type(mw->BLKstart[2], "9.6");
    QCOMPARE(mw->BLKpoints[0]->text(), QString(" 1200"));
    // A step typed by the user is taken as typed.
    type(mw->BLKstep[0], "0.001");
    QCOMPARE(mw->BLKpoints[0]->text(), QString(" 500"));
    // A points edit on a block that runs downwards gives a negative step;
    // the recalculation then takes the span.
    mw->BLKstart[1]->setText("8.0");
    // The span is now 8.0 - 8.5 = -0.5, and over 50 points that is -0.01.
    type(mw->BLKpoints[0], "50");
    QCOMPARE(mw->BLKstep[0]->text(), QString("-0.01000"));
    mw->ReCalcBLKs();
    QCOMPARE(mw->BLKstep[0]->text(), QString(" 0.01000"));
    QCOMPARE(mw->BLKpoints[0]->text(), QString("  50"));
}

void TestMeasPage::unitChangeKeepsBoundaries_data()
{
    QTest::addColumn<int>("other");
    QTest::newRow("keV to eV") << 0;
    QTest::newRow("keV to A") << 2;
    QTest::newRow("keV to deg") << 3;
}

// Converts a table to another unit and back, and allows for no more than the rounding of the
// printed texts.
void TestMeasPage::unitChangeKeepsBoundaries()
{
    QFETCH(int, other);
    setBlocks(1, {8.679, 8.939, 9.029, 10.079}, {40, 300, 350}, {1, 1, 2});
    // The texts are noted after the recalculation, so the comparison at the end starts from what
    // the page itself shows.
    const QStringList before = {mw->BLKstart[0]->text(), mw->BLKstart[1]->text(),
                                mw->BLKstart[2]->text(), mw->BLKstart[3]->text()};
    mw->SelBLKUnit->setCurrentIndex(other);
    QCOMPARE(mw->BlockUnit, other);
    if (other == 0)
        QCOMPARE(mw->BLKstart[3]->text(), QString(" 10079.00"));
    // The points stay; the steps come again from them.
    QCOMPARE(mw->BLKpoints[1]->text(), QString(" 300"));
    // In angstrom and degrees the boundaries run downwards as the energy rises, hence the absolute
    // span. The tolerance grows with it, since eV are printed with two decimals: a span of 90 eV
    // allows 0.0009.
    const double span = std::fabs(mw->BLKstart[2]->text().toDouble() - mw->BLKstart[1]->text().toDouble());
    QVERIFY(std::fabs(mw->BLKstep[1]->text().toDouble() - span / 300) < 1e-5 * std::max(1.0, span));
    mw->SelBLKUnit->setCurrentIndex(1);
    // Back to the print precision of the other unit (five decimals of
    // angstrom are some 3e-5 keV here).
    const double tol = other == 2 ? 1e-4 : 2e-5;
    for (int i = 0; i < 4; i++)
        QVERIFY2(std::fabs(mw->BLKstart[i]->text().toDouble() - before[i].toDouble()) < tol,
                 qPrintable(mw->BLKstart[i]->text() + " vs " + before[i]));
    // The number of points is what survives a change of unit, in both directions; the step is the
    // derived value.
    QCOMPARE(mw->BLKpoints[2]->text(), QString(" 350"));
}

void TestMeasPage::totalsAndTimes()
{
    // An edge energy above the end of the block at 8.1 keV leaves no photoelectron, so the largest
    // k is shown as 0 further down. This field is in keV although the blocks are in eV.
    mw->EqInKE0keV->setText("9.0");
    setBlocks(0, {8000, 8100}, {100}, {1});
    // Repeats multiply points and times: 100 points of 1 s, twice, are 200 points and 200 s, or 3
    // min 20 s. The total time of 350 s has 150 s more than the dwell times.
    mw->SelRPT->setValue(2);
    QCOMPARE(mw->TPoints->text(), QString("Points:  200"));
    QCOMPARE(mw->TTime->text(), QString("Time: 00:05:50"));
    QCOMPARE(mw->KETime->text(), QString("KET: 00:03:20"));
    QCOMPARE(mw->BLKTotalTimeSec, 350);
    QCOMPARE(mw->CurrentMaxK->text(), QString("(0)"));
    // 2 shows both times, 0 the total time alone and 1 the KET alone.
    mw->measTimeDisplaySelected(2);
    QVERIFY(!mw->TTime->isHidden() && !mw->KETime->isHidden() && !mw->KEEndTimeDisp->isHidden());
    mw->measTimeDisplaySelected(0);
    QVERIFY(!mw->TTime->isHidden() && mw->KETime->isHidden());
    mw->measTimeDisplaySelected(1);
    QVERIFY(mw->TTime->isHidden() && mw->EndTimeLabel->isHidden() && !mw->KETime->isHidden());
    mw->measTimeDisplaySelected(2);
    mw->HighlightMeasBlock(0);
    QCOMPARE(mw->BLKstep[0]->styleSheet(), QString("background-color: rgb(250, 235, 255);"));
    // An index of -1 marks no block and so takes the mark off the one that had it.
    mw->HighlightMeasBlock(-1);
    QCOMPARE(mw->BLKstep[0]->styleSheet(), QString("background-color: rgb(255, 255, 255);"));
    // Above the edge energy the end of the last block gives its k.
    mw->EqInKE0keV->setText("8.0");
    // Setting the text of the edge energy does not start a calculation, so it is asked for. The
    // end at 8.1 keV is 0.1 keV above the edge, which makes k the root of 0.1 / 0.00381, about
    // 5.12.
    mw->ReCalcBLKs();
    QCOMPARE(mw->CurrentMaxK->text(), QString("(%1)").arg(std::sqrt(0.1 / 0.003809986606798852)));
}

// The boundaries lie 300 eV and 40 eV below the edge at 8.979 keV, then 50 eV, 500 eV and, for the
// long sets, 1100 eV above it. Across the edge the EXAFS set takes 90 points for 90 eV, a step of
// 1 eV, and the other two take 300, a step of 0.3 eV.
void TestMeasPage::presets_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("qxafs");
    QTest::addColumn<QStringList>("starts");
    QTest::addColumn<QStringList>("points");
    QTest::addColumn<int>("blocks");
    QTest::newRow("EXAFS in eV")
        << "StdEXAFS" << 0 << false << QStringList{" 8679.00", " 8939.00", " 9029.00", " 9479.00", " 10079.00"}
        << QStringList{"  40", "  90", " 180", " 100"} << 4;
    QTest::newRow("XAFS in eV")
        << "StdXAFS" << 0 << false << QStringList{" 8679.00", " 8939.00", " 9029.00", " 9479.00", " 10079.00"}
        << QStringList{"  40", " 300", " 180", " 100"} << 4;
    QTest::newRow("XANES in keV") << "StdXANES" << 1 << false
                                  << QStringList{" 8.67900", " 8.93900", " 9.02900", " 9.47900"}
                                  << QStringList{"  40", " 300", "  45"} << 3;
}

// Presses a preset's button and compares the whole table it writes, including the first dwell
// field behind the last block.
void TestMeasPage::presets()
{
    QFETCH(QString, button);
    QFETCH(int, unit);
    QFETCH(bool, qxafs);
    QFETCH(QStringList, starts);
    QFETCH(QStringList, points);
    QFETCH(int, blocks);
    Q_UNUSED(qxafs);
    mw->SelBLKUnit->setCurrentIndex(unit);
    mw->ManTEkeV->setText(" 8.97900");
    // The end points and the entries of their combo box belong together by index, so one entry is
    // made for the one energy.
    mw->XafsEndPoints = {8.979 + 1.1};
    mw->XafsEndPointCB->clear();
    mw->XafsEndPointCB->addItem("1.1keV after K : 10.079");
    // Both are overwritten first; the comparison after the press then expects the preset to have
    // taken over the selected atom and edge.
    mw->BLKAtom = 0;
    mw->BLKEdge = 5;
    // The button is found by its object name, so the names in the data table have to match those
    // of the form.
    mw->findChild<QPushButton *>(button)->click();
    QCOMPARE(mw->BlockCount, blocks);
    for (int i = 0; i < starts.size(); i++)
        QCOMPARE(mw->BLKstart[i]->text(), starts[i]);
    for (int i = 0; i < points.size(); i++) {
        QCOMPARE(mw->BLKpoints[i]->text(), points[i]);
        QCOMPARE(mw->BLKdwell[i]->text(), QString(" 1.00"));
    }
    // The field behind the last block is cleared, so no dwell of a longer, earlier table stays
    // there.
    QCOMPARE(mw->BLKdwell[blocks]->text(), QString(" 0.00"));
    QCOMPARE(mw->BLKAtom, mw->SelectedAtom);
    QCOMPARE(mw->BLKEdge, mw->SelectedEdge);
    // The equal-in-k region starts 50 eV above the edge.
    QCOMPARE(mw->EqInKFromEkeV->text(), QString(" 9.02900"));
    QCOMPARE(mw->EqInKE0keV->text(), QString(" 8.97900"));
}

// Three blocks use the boundaries 0 to 3, so field 5 is an unused one and carries -1 in this unit.
void TestMeasPage::presetInDegreesClearsToMinusOne()
{
    mw->SelBLKUnit->setCurrentIndex(3);
    mw->ManTEkeV->setText(" 8.97900");
    mw->XafsEndPoints = {10.079};
    mw->XafsEndPointCB->clear();
    mw->XafsEndPointCB->addItem("x");
    mw->SetStdXANESBLKs();
    QCOMPARE(mw->BLKstart[5]->text(), QString("-1.00000"));
    // A higher energy has a smaller Bragg angle, so the boundaries fall from the first to the
    // last.
    QVERIFY(mw->BLKstart[0]->text().toDouble() > mw->BLKstart[3]->text().toDouble());
    QCOMPARE(mw->BLKpoints[2]->text(), QString("  45"));
    // Back to keV for the tests that follow.
    mw->SelBLKUnit->setCurrentIndex(1);
}

// The region in k replaces the part of the table above its start. Points and time are then a sum
// of three parts: the blocks below, the part of the block that is cut, and the steps in k.
void TestMeasPage::equalInK()
{
    setBlocks(0, {8800, 9000, 10000}, {20, 100}, {1, 2});
    mw->BLKstep[1]->setText("10");
    mw->ReCalcBLKs();
    // The arguments are the start of the region and the edge energy, in keV: 0.12 keV above the
    // edge gives a k of about 5.61.
    mw->newEqInK(9.1, 8.98);
    QCOMPARE(mw->EqInKFromK->text(), QString::asprintf("% 8.5f", std::sqrt(0.12 / 0.003809986606798852)));
    // The step is set silently and goes into the calculation that leaving the next field starts.
    mw->EqInKStep->setText("0.5");
    type(mw->MaxK, "12");
    mw->EqInK->setChecked(true);
    QVERIFY(mw->EqInKFrame->isVisibleTo(mw.get()));
    // 20 below the region, 11 of block 2 below it, then k from 5.61 to 12.
    const int nk = int(std::fabs((12 - mw->EqInKFromK->text().toDouble()) / 0.5) + 1);
    // Block 2 counts 9000 to 9100 eV in steps of 10 with both ends, so 11 points. From 5.61 to 12
    // in steps of 0.5 there are 13, and the sum is 44.
    QCOMPARE(mw->EqInKTotalPoints->text(), QString::number(20 + 11 + nk));
    QCOMPARE(mw->BLKTotalPoints, 20 + 11 + nk);
    // The steps in k take the dwell time of the block they replace, 2 s: 20 + 22 + 26 = 68 s.
    QCOMPARE(mw->EqInKTotalTime, 20.0 + 11 * 2 + nk * 2.0);
    // The boundary at 9000 eV lies below the start of the region and the one at 10000 eV beyond
    // it; the two get different greys.
    QCOMPARE(mw->BLKstart[1]->styleSheet(), QString("background-color: rgb(240, 240, 240);"));
    QCOMPARE(mw->BLKstart[2]->styleSheet(), QString("background-color: rgb(200, 200, 200);"));
    // From k back to the energy, and "---" below the edge.
    type(mw->EqInKFromK, "3.158");
    QVERIFY(std::fabs(mw->EqInKFromEkeV->text().toDouble() - (8.98 + 0.003809986606798852 * 3.158 * 3.158)) < 1e-5);
    // 8.9 keV is below the edge at 8.98 keV, where the root would be taken of a negative number;
    // the page shows dashes instead.
    type(mw->EqInKFromEkeV, "8.9");
    QCOMPARE(mw->EqInKFromK->text(), QString("---"));
    mw->EqInK->setChecked(false);
    QVERIFY(!mw->EqInKFrame->isVisibleTo(mw.get()));
    QCOMPARE(mw->BLKstart[2]->styleSheet(), QString("background-color: rgb(255, 255, 255);"));
}

// Loads extra times per point and follows them into the estimate. A basic range counts for each
// point in it, a special one when its sensor is among those read.
void TestMeasPage::timeCorrection()
{
    setBlocks(1, {8.9, 9.0}, {100}, {1});
    QCOMPARE(mw->KETime->text(), QString("KET: 00:01:40"));
    // 0.1 keV in 100 points near 9 keV is an angle step of about 0.0023 deg.
    const QString f = tmp->filePath("time.mtc");
    writeFile(f, {"MTC 0 0.01 0.5", "SPECIAL S001 0 0.01 0.25", "SPECIAL S005 0 0.01 2"});
    // The test emits the settings' own signal, so the file goes the way a file chosen there would
    // go.
    emit mw->conds->loadMtcFile(f);
    mw->ShowTotal();
    // I0 and I1 are read: 0.5 + 0.25 per point.
    QCOMPARE(mw->KETime->text(), QString("KET: 00:02:55"));
    // 100 points of 1 + 0.5 + 0.25 s make 175 s. The 2 s for S005 stay out, since that sensor is
    // not selected. With a correction loaded the total time and the KET agree.
    QCOMPARE(mw->TTime->text(), QString("Time: 00:02:55"));
    // Without I1 its special 0.25 s drops out and 100 points of 1.5 s remain, 150 s.
    mw->UseI1->setChecked(false);
    mw->ShowTotal();
    QCOMPARE(mw->KETime->text(), QString("KET: 00:02:30"));
    mw->UseI1->setChecked(true);
}

// Checks the two steps that turn the page into a run: reading the table into the block set, then
// filling the run's information from the page.
void TestMeasPage::runDescription()
{
    setBlocks(1, {8.9, 9.0, 9.5}, {100, 250}, {1, 2});
    // Set without leaving the field, so the name is not completed to a full path and arrives in
    // the description as written.
    mw->EditDFName->setText("Cu.dat");
    mw->SelRPT->setValue(3);
    mw->UseSFluo0->setChecked(true);
    mw->ReadBLKsForMeas();
    const XafsBlockSet &b = mw->xafsBlockSet;
    QCOMPARE(b.unit, 1);
    QCOMPARE(b.blocks, 2);
    QCOMPARE(b.points[1], 250);
    QCOMPARE(b.dwell[1], 2.0);
    QCOMPARE(b.start[2], 9.5);
    QCOMPARE(b.startDeg[0], mw->units->toDeg(1, 8.9));
    // The angle step is the span in degrees divided by the points. It is negative for a scan
    // upwards in energy, because the angle falls.
    QVERIFY(std::fabs(b.stepDeg[0] - (b.startDeg[1] - b.startDeg[0]) / 100) < 1e-15);
    QVERIFY(b.stepDeg[0] < 0);
    // Entries behind the last block are 0, so no step of an earlier, longer table remains.
    QCOMPARE(b.stepDeg[15], 0.0);
    QVERIFY(std::fabs(b.step[0] - 0.001) < 1e-15);

    XafsMeasInfo &info = mw->xafsMeasInfo;
    // Leftovers of an earlier run are planted to see what the new description clears and what it
    // keeps: the I0 history is emptied, the last number of repeats stays.
    info.I0History << QVector<double>(3) << QVector<double>(3);
    info.lastRepeats = 7;
    mw->SetXafsMeasInfo(info);
    QVERIFY(info.valid && !info.finished && !info.isQXafs);
    QCOMPARE(info.fileName, QString("Cu.dat"));
    // 100 + 250 points of a single scan; the repeats are kept apart, unlike in the total shown on
    // the page.
    QCOMPARE(info.totalPoints, 350);
    QCOMPARE(info.repeats, 3);
    QCOMPARE(info.lastRepeats, 7);
    QVERIFY(info.I0History.isEmpty());
    QCOMPARE(info.usedSSDs, (QList<bool>{true, false, false, false, false}));
    QVERIFY(!info.noSSD && info.isAnySSDUsed());
    // init() switched the equal-in-k region off, so the run has no steps in k.
    QCOMPARE(info.kCount, 0);
    QCOMPARE(mw->EqInKCount->text(), QString("0"));
    // The page's own choice: checked, on the first sensor.
    QVERIFY(info.checkI0 && info.i0CheckSensor == mw->ASensors.value(0));
    mw->UseSFluo0->setChecked(false);
    mw->SetXafsMeasInfo(info);
    QVERIFY(info.noSSD && !info.isAnySSDUsed());

    QVERIFY(MainWindow::isTypeInList(mw->I0Sensors[0], {"PAM2", "CNT"}));
    // An empty list matches no type, and the next line shows that upper and lower case matter.
    QVERIFY(!MainWindow::isTypeInList(mw->I0Sensors[0], {}));
    QVERIFY(!MainWindow::isTypeInList(mw->I0Sensors[0], {"cnt"}));
    QVERIFY(mw->isUsableInCurrentMode(mw->I0Sensors[0]));
}

// The first boundary outside the range stops the check, and the message gives it in eV although
// the table is in keV: 41.0 becomes 41000.
void TestMeasPage::blockChecks()
{
    setBlocks(1, {8.9, 9.0, 41.0}, {100, 100}, {1, 1});
    QVERIFY(!mw->CheckBlockRange());
    QCOMPARE(mw->statusBar()->currentMessage(),
             QString("The value in block definition [41000]eV is out of range. "
                     "It should be within [4000]-[40000]eV"));
    // In angstrom the boundary is converted first.
    mw->SelBLKUnit->setCurrentIndex(2);
    mw->BLKstart[2]->setText("0.2"); // 62 keV
    QVERIFY(!mw->CheckBlockRange());
    // 1.3 A is about 9.54 keV, well inside the range.
    mw->BLKstart[2]->setText("1.3");
    QVERIFY(mw->CheckBlockRange());
    mw->SelBLKUnit->setCurrentIndex(1);
    QVERIFY(mw->CheckBlockDwellTimes());
    // A dwell of exactly 0 is refused too.
    mw->BLKdwell[1]->setText("0");
    QVERIFY(!mw->CheckBlockDwellTimes());
    QCOMPARE(mw->statusBar()->currentMessage(), QString("The measurement time of a block is less than 0."));
    mw->BLKdwell[1]->setText("1");
    mw->BLKdwell[2]->setText("0"); // beyond the blocks
    QVERIFY(mw->CheckBlockDwellTimes());
}

// Looks at which modes got a button, where it sits and whether it can be pressed, before any mode
// is applied.
void TestMeasPage::modeButtons()
{
    MeasMode *trans = modeNamed(mw->MeasModes, "TransM");
    MeasMode *fluo = modeNamed(mw->MeasModes, "FluoM");
    MeasMode *missing = modeNamed(mw->MeasModes, "Missing");
    MeasMode *all = modeNamed(mw->MeasModes, "F(All)");
    MeasMode *q = modeNamed(mw->QMeasModes, "QTrans");
    QVERIFY(trans && fluo && missing && all && q);
    QCOMPARE(trans->button->parentWidget(), mw->NMeasModesBox);
    QCOMPARE(q->button->parentWidget(), mw->QMeasModesBox);
    QVERIFY(trans->button->isEnabled() && fluo->button->isEnabled());
    QVERIFY(!missing->button->isEnabled());
    // Detector 1 is beyond the one SSD line: no button at all.
    QVERIFY(!all->button->parentWidget());
    // TransM, FluoM, Missing and CEYM are in the layout. A mode whose sensor is absent still has
    // its place, but disabled.
    QCOMPARE(mw->NMeasModesBox->layout()->count(), 4);
    QVERIFY(mw->QMeasModesBox->isHidden() && !mw->NMeasModesBox->isHidden());
    // The quick mode's sensors are not offered in step-scan mode.
    QVERIFY(!q->button->isEnabled());
}

// A mode sets the whole choice of detectors at once, switching off the roles it does not use as
// well as choosing the sensors of the others.
void TestMeasPage::applyingModes()
{
    MeasMode *fluo = modeNamed(mw->MeasModes, "FluoM");
    fluo->button->click();
    QCOMPARE(mw->CurrentMeasMode, fluo);
    QCOMPARE(mw->SelectI0->currentText(), QString("I0"));
    QVERIFY(!mw->UseI1->isChecked());
    QVERIFY(mw->UseAux1->isChecked() && mw->UseAux2->isChecked());
    QCOMPARE(mw->SelectAux1->currentText(), QString("PAM A1"));
    QCOMPARE(mw->ModeA1->currentIndex(), 2);
    QCOMPARE(mw->SelectAux2->currentText(), QString("OTC A2"));
    QCOMPARE(mw->ModeA2->currentIndex(), 5);
    QVERIFY(mw->UseSFluo0->isChecked());
    QVERIFY(mw->CEYSetupBox->isHidden());

    MeasMode *cey = modeNamed(mw->MeasModes, "CEYM");
    // I0 is moved to another sensor first, so that finding I1 afterwards can come from the mode
    // alone.
    mw->SelectI0->setCurrentIndex(3);
    cey->button->click();
    QCOMPARE(mw->SelectI0->currentText(), QString("I1"));
    QVERIFY(!mw->UseI1->isChecked() && !mw->UseAux1->isChecked() && !mw->UseSFluo0->isChecked());
    QVERIFY(!mw->CEYSetupBox->isHidden());
    QCOMPARE(mw->CEYHV->text(), QString("500"));
    QCOMPARE(mw->CEYHeFlow->text(), QString("40.5"));
    QCOMPARE(mw->CEYHeWait->text(), QString("3"));
    mw->CEYHV->setText("650");
    // The edited field reaches the mode's parameters through this call; the value is then read
    // from the current mode.
    mw->SaveCEYParams();
    QCOMPARE(mw->ceyModes->current()->hvTarget, 650.0);

    // A mode without I0 leaves the I0 choice; its missing sensor gives no
    // selection when it is applied anyway.
    MeasMode *missing = modeNamed(mw->MeasModes, "Missing");
    // Called directly, because click() does nothing on a disabled button.
    mw->changeMeasMode(missing);
    QCOMPARE(mw->SelectI0->currentIndex(), -1);
    QVERIFY(mw->CEYSetupBox->isHidden());
    // Coming from a mode with an empty I0 choice, a complete mode has to fill each role again; it
    // also leaves a usable selection for the next tests.
    modeNamed(mw->MeasModes, "TransM")->button->click();
    QCOMPARE(mw->SelectI0->currentText(), QString("I0"));
    QCOMPARE(mw->SelectI1->currentText(), QString("I1"));
    QVERIFY(mw->UseI1->isChecked() && !mw->UseAux1->isChecked() && !mw->UseAux2->isChecked());
}

void TestMeasPage::quickModeSelections()
{
    // Index 2 is not the default, so finding it after the quick mode shows that the choice was
    // remembered and not merely reset.
    mw->SelectI0->setCurrentIndex(2);
    mw->QXafsMode->setChecked(true);
    // Quick mode has its own list of sensors. The combo boxes are filled anew, and an index kept
    // from the step-scan list would point to a different sensor.
    QCOMPARE(uids(mw->I0Sensors), (QStringList{"S003", "S004"}));
    QCOMPARE(mw->SelectI0->currentText(), QString("DV I0"));
    QCOMPARE(mw->SelectI1->currentText(), QString("DV I1"));
    QVERIFY(!mw->QMeasModesBox->isHidden() && mw->NMeasModesBox->isHidden());
    QVERIFY(modeNamed(mw->QMeasModes, "QTrans")->button->isEnabled());
    QVERIFY(!mw->EqInKFrame->isVisibleTo(mw.get()));
    mw->QXafsMode->setChecked(false);
    QCOMPARE(mw->SelectI0->currentIndex(), 2);
    QVERIFY(mw->NMeasModesBox->isVisibleTo(mw.get()));
    // Back to the first sensor for the tests that follow.
    mw->SelectI0->setCurrentIndex(0);
}

// The click does not return while the question is open, so the answer has to come from a timer
// inside the dialog's event loop, once as a refusal and once as a yes.
void TestMeasPage::askBeforeChangingMode()
{
    mw->CheckBeforeChangeMeasMode = true;
    mw->UseAux1->setChecked(true);
    {
        // The closer lives in this block alone, so it cannot answer the second question as well.
        ModalCloser no;
        modeNamed(mw->MeasModes, "TransM")->button->click();
        QCOMPARE(no.texts, QStringList{"Changing Meas. Mode"});
    }
    // After the refusal the page is as before: TransM would have switched Aux1 off.
    QVERIFY(mw->UseAux1->isChecked());
    // The timer repeats because the box may not be up at the first tick; a tick without a message
    // box in front does nothing.
    QTimer yes;
    connect(&yes, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
    });
    yes.start(20);
    modeNamed(mw->MeasModes, "TransM")->button->click();
    yes.stop();
    QVERIFY(!mw->UseAux1->isChecked());
    // With the flag left on, the mode change in a later test would open the question with nobody
    // to answer it.
    mw->CheckBeforeChangeMeasMode = false;
}

// On a small screen the pages scroll, the window fits in either state of
// the graph area, and the last controls of the Measurement page can be
// scrolled into view.
void TestMeasPage::windowFitsItsScreen()
{
    mw->show();
    // Sizes and positions are reliable once the window system has really shown the window.
    QVERIFY(QTest::qWaitForWindowExposed(mw.get()));
    const int room = mw->screen()->availableGeometry().height();
    // Each call of gPopDoc changes to the other state of the graph area, so two passes test both
    // and end in the first.
    for (int pass = 0; pass < 2; pass++) {
        mw->gPopDoc();
        QTest::qWait(50);
        // A size of 1 by 1 cannot be granted; the window shrinks to the smallest its layouts
        // allow, and that is the size that has to fit.
        mw->resize(1, 1);
        QTest::qWait(50);
        QVERIFY2(mw->height() <= room, qPrintable(QString("%1 > %2").arg(mw->height()).arg(room)));
        QVERIFY(mw->width() <= mw->screen()->availableGeometry().width());
    }
    // The tab widget holds the scroll area, and the page is inside it. Comparing a tab's widget
    // with the page itself would fail, hence mainTabPage further down.
    auto *scroll = qobject_cast<PageScroll *>(mw->MainTab->widget(0));
    QVERIFY(scroll);
    QCOMPARE(scroll->page(), mw->MeasTab);
    for (QWidget *w : {static_cast<QWidget *>(mw->KEEndTimeDisp), static_cast<QWidget *>(mw->MeasStart)}) {
        scroll->ensureWidgetVisible(w);
        // The rectangle is taken in the coordinates of the viewport and has to lie in it
        // completely; a control that is partly cut off fails.
        const QRect r(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
        QVERIFY2(scroll->viewport()->rect().contains(r), qPrintable(w->objectName()));
    }
    // The other options open the status page, inside its scroll area.
    mw->OtherOptions->click();
    QCOMPARE(mw->mainTabPage(mw->MainTab->currentIndex()), mw->StatTab);
    mw->MainTab->setCurrentIndex(0);
    mw->hide();
}

// Pictures with VELMAR_PAGE_SHOTS set: the page after a preset and a
// mode, and the whole window on the screen it runs on (1280x800).
void TestMeasPage::shots()
{
    // Without the variable the test is skipped, so a normal run writes no pictures.
    const QString dir = qEnvironmentVariable("VELMAR_PAGE_SHOTS");
    if (dir.isEmpty())
        QSKIP("VELMAR_PAGE_SHOTS names no folder");
    mw->SelBLKUnit->setCurrentIndex(0);
    mw->ManTEkeV->setText(" 8.97900");
    // As in the preset test, one end point goes with one entry of the combo box.
    mw->XafsEndPoints = {10.079};
    mw->XafsEndPointCB->clear();
    mw->XafsEndPointCB->addItem("1.1keV after K : 10.0790");
    mw->SetStdXAFSBLKs();
    modeNamed(mw->MeasModes, "FluoM")->button->click();
    mw->show();
    QVERIFY(QTest::qWaitForWindowExposed(mw.get()));
    mw->MainTab->setCurrentIndex(0);
    QTest::qWait(200);
    // Grabbing the page itself also draws what is scrolled out of sight; the next picture shows
    // the window as a user sees it.
    QVERIFY(mw->MeasTab->grab().save(dir + "/measpage.png"));
    QVERIFY(mw->grab().save(dir + "/window.png"));
    mw->gPopDoc();
    QTest::qWait(200);
    QVERIFY(mw->grab().save(dir + "/window-other.png"));
    // A second change brings the graph area back to the state it had before the pictures.
    mw->gPopDoc();
    QTest::qWait(100);
    mw->hide();
}

VELMAR_SMALL_SCREEN_MAIN(TestMeasPage)
#include "tst_measpage.moc"
