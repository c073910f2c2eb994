// The full-condition dump and restore of the main window: the lines in
// order, a restore onto a fresh window, a dump that changes no widget (the
// restore of single lines: tst_restorelines; faults, the automatic dump and
// the recovery: tst_dumpfaults).
#include "beamline/TuningTable.h"
#include "core/ExecLog.h"
#include "mainwindow/MainWindow.h"
#include "motion/ScanInfo.h"
#include "settings/Conditions.h"
#include "settings/DumpFiles.h"
#include "sfluo/SetUpSFluo.h"
#include "units/ASensor.h"
#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

#include <memory>

// Qt Test calls init() and cleanup() around each test function and around each data row of one, so
// the step mode and QXAFS rows do not see each other's windows or files. What a window holds is
// judged by the lines of the dump file, next to direct looks at its fields.
class TestFullDump : public QObject, private DumpWindows
{
    Q_OBJECT

private slots:
    void init() { begin(); }
    void cleanup() { end(); }

    void linesInOrder();
    void restoreOntoAFreshWindow_data();
    void restoreOntoAFreshWindow();
    void dumpChangesNoWidget();
};

// Line 1, then the holders' blocks at their places, the fixed row counts,
// and every key in its field.
void TestFullDump::linesInOrder()
{
    auto mw = newWindow();
    mw->FullDump0("a.vmrd");
    const QStringList lines = fileLines("a.vmrd");
    // Only the shape of the time stamp is tested, as its value differs from run to run. value(0)
    // yields an empty string for an empty file, so a dump that failed ends in a failed check and
    // not in an access past the end.
    QVERIFY(QRegularExpression("^# \\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(lines.value(0)).hasMatch());
    const QStringList keys = keyOrder(lines);
    const QStringList marks = {
        key("Selected Target Atom"), key("Use Mixed Gas for I2"), key("QXafs Mode is Selected"),
        key("Selected Current Holder of a Changer"), key("Selected MCA Ch for Display"),
        key("Selected Sensor for 2D Scan"), key("Ask on action when CEY mode"),
        key("Selected Monochromator Crystal"), key("Stars Server Address"),
        key("Setting Encorder Value"), key("Selected CEY Mode No."), key("Selected Current Main Tab")};
    // Starting at -1 lets the first mark stand at index 0. A missing key makes indexOf() return
    // -1, which is not above any value of at, so an absent key fails here just as one out of order
    // does.
    int at = -1;
    for (const QString &m : marks) {
        const int i = keys.indexOf(m);
        QVERIFY2(i > at, qPrintable(m));
        at = i;
    }
    // The loop above proves the relative order alone; these two checks pin the first and the last
    // key, so no other block can slip in before or after.
    QCOMPARE(keys.first(), key("Selected Target Atom"));
    QCOMPARE(keys.last(), key("Selected Current Main Tab"));
    // Sixteen start points bound fifteen blocks, hence one line more here than for the dwell times
    // and points.
    QCOMPARE(lines.filter(QRegularExpression("^Selected Start Point of a Block +: ")).size(), 16);
    QCOMPARE(lines.filter(QRegularExpression("^Selected Dwell Time of a Block +: ")).size(), 15);
    QCOMPARE(lines.filter(QRegularExpression("^Saved\\(N\\) Start Point of a Block +: ")).size(), 16);
    QCOMPARE(lines.filter(QRegularExpression("^Saved\\(Q\\) Points of a Block +: ")).size(), 15);
    // key() pads the label up to the value, so this substring filter does not count longer labels
    // that merely begin with the same words.
    QCOMPARE(lines.filter(key("Selected Use SSD")).size(), 5);
    QCOMPARE(lines.filter(key("Selected Use SSD           (NXAFS)")).size(), 0);
    QCOMPARE(lines.filter(key("Interval Time for a F-Cycle of QXAFS")).size(), 2);
    // This count grows with the window's motors, fifteen lines for each, and so does not break
    // when a motor is added.
    QCOMPARE(lines.filter(QRegularExpression("^SI ")).size(), 15 * mw->AMotors.size());
    QCOMPARE(lines.filter(key("Measured Dark of a Sensor")).size(), mw->ASensors.size());
    // The value column is fixed: 44 characters of label, then a colon and a blank, then the value
    // from index 46. The one label let through has 40 characters and 3 blanks, which puts its
    // colon at index 43. mid(1) leaves out the time stamp.
    for (const QString &l : lines.mid(1)) {
        QVERIFY2(l.mid(44, 2) == ": " || l.startsWith("Use the control of HV and He flow in CEY   : "),
                 qPrintable(l));
    }
    // The two senses of the relative/absolute flags.
    mw->MMRelAbs->stat = REL;
    mw->S2DRelAbs1->stat = REL;
    mw->FullDump0("a.vmrd");
    // Both flags hold REL at this point, yet one is written as 1 and the other as 0. Bringing them
    // to one sense would change the meaning of dumps already written.
    QVERIFY(fileLines("a.vmrd").contains(key("ONS Selected Res/Abs for Motro Move") + "1"));
    QVERIFY(fileLines("a.vmrd").contains(key("Selected REL/ABS for the 1st Ax") + "0"));
}

// A window set otherwise, dumped, restored onto a fresh one, dumped again:
// the same file but line 1.
void TestFullDump::restoreOntoAFreshWindow_data()
{
    QTest::addColumn<bool>("qxafs");
    QTest::newRow("step mode") << false;
    // The mode switch runs first and swaps the tables; the later lines win.
    QTest::newRow("QXAFS mode") << true;
}

void TestFullDump::restoreOntoAFreshWindow()
{
    QFETCH(bool, qxafs);
    const QString file = tmp->filePath("set.vmrd");
    QStringList first;
    {
        auto mw = newWindow();
        mw->SelectTA->setCurrentIndex(25);
        mw->NewSelA(25);
        mw->SelectTE->setCurrentIndex(1);
        mw->NewSelA(25);
        // The blanks within this name, and the double and trailing ones of the comment below, show
        // whether a value is read back as it was written; splitting or trimming the line would
        // lose them.
        mw->EditDFName->setText("run a b.dat");
        mw->EditCMT->setText("two  words ");
        mw->GoPoss[1]->setText("");
        mw->GoUnits[1]->setCurrentIndex(2);
        mw->GoPoss[2]->setText("7.5");
        mw->GetNewGo(1);
        mw->GetNewGo(2);
        mw->SelRPT->setValue(3);
        mw->UseAux2->setChecked(true);
        mw->QIntervalCycleFSec->setText("11");
        mw->QIntervalCycleBSec->setText("22");
        mw->MonRecFile->setText("mon rec.dat");
        mw->SFluoUseButtons[0]->setChecked(true);
        mw->ScanInfos[0]->startText = "-5";
        mw->ScanInfos[0]->sensor = mw->ASensors[1];
        mw->ScanInfos[1]->relabs = ABS;
        mw->ASensors[0]->DarkValue = 0.25;
        mw->ASensors[0]->Darks.set("3", "0.0015");
        mw->NExtraSensors << mw->ASensors[2];
        mw->NBlockTable.start[2] = "7.1";
        mw->QBlockTable.dwell[0] = "2.5";
        mw->QSensSelection.a1 = 1;
        mw->BLKAtom = 26;
        mw->S2DRelAbs2->stat = ABS;
        mw->S2DStartP1->setText("-3");
        mw->CEYHV->setText("850");
        mw->tuningTable->addAPoint(8.0, 200);
        mw->SetUpSFluos[0]->AutoROIsetAll->setChecked(true);
        mw->SetUpSFluos[0]->PresetTime->setText("12");
        mw->MainTab->setCurrentIndex(2);
        if (qxafs) {
            // setChecked() also works on a disabled button, so the mode has to be shown to be
            // available first.
            QVERIFY(mw->QXafsMode->isEnabled());
            mw->QXafsMode->setChecked(true);
            // This replaces the 22 set above after the switch has run, so the restore must end
            // with 33 here too.
            mw->QIntervalCycleBSec->setText("33");
            mw->NSensSelection.modeA2 = 2;
        }
        // The restore ends with this recalculation, which formats the texts.
        mw->ReCalcBLKs();
        mw->FullDump0(file);
        first = fileLines(file);
    }
    QVERIFY(first.size() > 300);
    auto mw = newWindow();
    mw->FullRestore0(file);
    QCOMPARE(mw->EditDFName->text(), QString("run a b.dat"));
    QCOMPARE(mw->EditCMT->text(), QString("two  words "));
    QCOMPARE(mw->GoUnits[1]->currentIndex(), 2);
    QCOMPARE(mw->QIntervalCycleFSec->text(), QString("11"));
    QCOMPARE(mw->QIntervalCycleBSec->text(), qxafs ? QString("33") : QString("22"));
    QCOMPARE(mw->QXafsMode->isChecked(), qxafs);
    // The expected pointer is taken from the second window's own list: the file has to identify
    // the sensor in a way that leads to the new window's object.
    QCOMPARE(mw->ScanInfos[0]->sensor, mw->ASensors[1]);
    QCOMPARE(mw->NExtraSensors, QVector<ASensor *>({mw->ASensors[2]}));
    // In QXAFS mode the list widget is empty while NExtraSensors still holds its sensor, so the
    // widget cannot stand in for the stored selection.
    QCOMPARE(mw->ExtraSensorsList->count(), qxafs ? 0 : 1);
    QCOMPARE(mw->tuningTable->points().size(), 1);
    QVERIFY(mw->SetUpSFluos[0]->AutoROIsetAll->isChecked());
    const QString again = tmp->filePath("again.vmrd");
    mw->FullDump0(again);
    const QStringList second = fileLines(again);
    // The energy texts are read back simplified: the leading blank of the
    // window's own format goes.
    const QStringList simplified = {key("Manually Selected Target Energy (keV)"),
                                    key("Manually Selected Target Energy (deg)")};
    // The loop starts at 1 to pass over the time stamp. Past the end of the shorter list value()
    // gives an empty string, so a lost line is reported as a difference. For the two energy labels
    // " 7.112" against "7.112" passes, but another number does not.
    QStringList differ;
    for (int i = 1; i < qMax(first.size(), second.size()); i++)
        if (first.value(i) != second.value(i)
            && !(simplified.contains(first.value(i).left(46))
                 && first.value(i).mid(46).simplified() == second.value(i).mid(46)))
            differ << first.value(i) + " | " + second.value(i);
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join("\n")));
    // An extra empty line at the end would equal the empty string from value() above, so the sizes
    // are compared as well.
    QCOMPARE(second.size(), first.size());

    // A second restore does not double the extra sensors.
    mw->FullRestore0(file);
    // The restore has to replace the list and not append to it.
    QCOMPARE(mw->NExtraSensors.size(), 1);
}

// A dump toggles nothing: no handler of Auto Set All runs.
void TestFullDump::dumpChangesNoWidget()
{
    auto mw = newWindow();
    QCheckBox *box = mw->SetUpSFluos[0]->AutoROIsetAll;
    box->setChecked(true);
    // The spy is set up after setChecked(), so it counts signals from the dump alone.
    QSignalSpy toggled(box, &QCheckBox::toggled);
    mw->FullDump0("a.vmrd");
    QCOMPARE(toggled.count(), 0);
    // The box was really read: without this line a dump that left it out would pass the signal
    // check too.
    QVERIFY(fileLines("a.vmrd").contains(key("Select Auto ROI Set All") + "0 1"));
}

QTEST_MAIN(TestFullDump)
#include "tst_fulldump.moc"
