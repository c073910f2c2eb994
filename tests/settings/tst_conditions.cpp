// The settings page: queries and setters on its widgets, its signals, the
// data root and its own lines of the full-condition file.
#include "core/Dialogs.h"
#include "settings/Conditions.h"
#include "units/ASensor.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <functional>

namespace {

// Gives the page's dump as one string, so two pages can be compared whole. The flush matters: the
// stream buffers, and without it the returned text could lack its end.
QString dump(const Conditions &c)
{
    QString text;
    QTextStream out(&text);
    c.FullDump(out);
    out.flush();
    return text;
}

// The page's dialog of that title (the page makes them without parents).
QFileDialog *dialogOf(const QString &title)
{
    // Widgets without a parent are top-level ones, hidden or shown, so a dialog is found as soon
    // as it exists. A null result therefore tells that no dialog of that title has been made yet.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QFileDialog *>(w); d && d->windowTitle() == title)
            return d;
    return nullptr;
}

// One row of the settings table: act changes a fresh page, holds then asks it. The tag becomes the
// row's name in the test output.
struct Case
{
    const char *tag;
    std::function<void(Conditions &)> act;
    std::function<bool(Conditions &)> holds;
};

// The list is built on the first call and then kept, so the index handed out by the _data slot
// names the same case in the body.
const QList<Case> &cases()
{
    static const QList<Case> all = {
        {"count-up needs a prefix", [](Conditions &c) {
             // Both switches go on before the prefix is emptied, so the queries have to take the
             // prefix into account and not just the setters' last values.
             c.setIncrementNo(true);
             c.setIncrementNoOnEachRpt(true);
             c.setIncrementNoPrefix("");
         }, [](Conditions &c) { return !c.isIncrementNo() && !c.isIncrementNoOnEachRpt(); }},
        {"count-up with a prefix", [](Conditions &c) {
             c.setIncrementNo(true);
             c.setIncrementNoOnEachRpt(true);
             c.setIncrementNoPrefix("No");
         }, [](Conditions &c) { return c.isIncrementNo() && c.isIncrementNoOnEachRpt(); }},
        {"MCA cycle unlimited", [](Conditions &c) { c.setLimitMinimumMCAMeasCycle(false, "500"); },
         [](Conditions &c) { return c.minimumMCAMeasCycle() == 0; }},
        {"MCA cycle limited", [](Conditions &c) { c.setLimitMinimumMCACondDispCycle(true, "250"); },
         [](Conditions &c) { return c.minimumMCACondDispCycle() == 250; }},
        {"steps not an integer", [](Conditions &c) { c.TuneESSteps->setText("12.5"); },
         [](Conditions &c) { return c.tuneESSteps() == 0; }},
        {"steps beyond 32 bits", [](Conditions &c) { c.TuneESSteps->setText("4294967296"); },
         [](Conditions &c) { return c.tuneESSteps() == 0; }},
        {"start as a real", [](Conditions &c) { c.TuneESStart->setText("2.0"); },
         [](Conditions &c) { return c.tuneESStart() == 2.0; }},
        {"real that is no number", [](Conditions &c) { c.I0ThresholdInput->setText("abc"); },
         [](Conditions &c) { return c.I0Threshold() == 0; }},
        {"tuning 0 is No", [](Conditions &c) { c.setDTh1TuneMode(1); c.setDTh1TuneMode(0); },
         [](Conditions &c) { return c.DTh1TuneNo->isChecked() && !c.isDTh1TuneOnAnyTime(); }},
        {"tuning 3 is No", [](Conditions &c) { c.setDTh1TuneMode(2); c.setDTh1TuneMode(3); },
         [](Conditions &c) { return c.DTh1TuneNo->isChecked() && !c.isDTh1TuneOnXAFSMeas(); }},
        {"tuning 2 on XAFS", [](Conditions &c) { c.setDTh1TuneMode(2); },
         [](Conditions &c) { return c.isDTh1TuneOnXAFSMeas() && !c.DTh1TuneNo->isChecked(); }},
        {"real setter %g small", [](Conditions &c) { c.setS2DEstimatedTimeCorrection(0.000123456789); },
         [](Conditions &c) { return c.S2DEstimatedTimeCorrection->text() == "0.000123457"; }},
        {"real setter %g large", [](Conditions &c) { c.setDataWaitTimeInSec(1e7); },
         [](Conditions &c) {
             // The setter writes the number as %g does, so 1e7 shows as 1e+07, and the getter must
             // read that form back as the same value.
             return c.SFluoDataWaitTimeInSec->text() == "1e+07" && c.dataWaitTimeInSec() == 1e7;
         }},
        {"info file: unchecking changes nothing", [](Conditions &c) { c.setInfoFileButton(0, false); },
         [](Conditions &c) { return c.isNewFormatInfo(); }},
        {"info file: none", [](Conditions &c) { c.setInfoFileButton(2, true); },
         [](Conditions &c) { return !c.isNewFormatInfo() && !c.isOldFormatInfo(); }},
        {"no piezo", [](Conditions &c) {
             // The piezo is chosen first, so taking it away has to move the choice back to
             // TuneESbyPM as well as disable its own button.
             c.TuneESbyPZ->setChecked(true);
             c.setPZAvailable(false);
         }, [](Conditions &c) {
             return !c.isTuneESbyPZ() && c.TuneESbyPM->isChecked() && !c.TuneESbyPZ->isEnabled();
         }},
        {"piezo back only enables", [](Conditions &c) {
             // After the loss TuneESbyPM holds the choice; getting the piezo back frees the button
             // without selecting it.
             c.setPZAvailable(false);
             c.setPZAvailable(true);
         }, [](Conditions &c) { return c.TuneESbyPZ->isEnabled() && c.TuneESbyPM->isChecked(); }},
        {"mixed gas policy", [](Conditions &c) { c.MixedGasRecommendTheBest->click(); },
         [](Conditions &c) {
             return c.isMixedGasRecommendTheBest() && !c.MixedGasShowTransAsIs->isChecked();
         }},
        {"mixed gas policy back", [](Conditions &c) {
             c.MixedGasRecommendTheBest->click();
             c.MixedGasShowTransAsIs->click();
         }, [](Conditions &c) {
             return !c.isMixedGasRecommendTheBest() && c.MixedGasShowTransAsIs->isChecked();
         }},
        {"time pattern", [](Conditions &c) { c.setTimePattern("yyyy"); },
         [](Conditions &c) {
             return c.extTimePattern() == "yyyy"
                    && c.ShowDefaultExtTimePattern->text() == "Default Pattern : yyyy";
         }},
        {"I0 check values", [](Conditions &c) {
             c.setCheckI0BeforeMeas(false);
             c.setCheckI0Th(75);
             c.setCheckI0Std(2.5e5);
             c.setCheckI0Lock(true);
         }, [](Conditions &c) {
             return !c.isCheckI0BeforeMeas() && c.checkI0BeforeMeasTh() == 75
                    && c.checkI0BeforeMeasStd() == 2.5e5 && c.isCheckI0LockXAFSMeasOnI0False();
         }},
        {"full dump files", [](Conditions &c) {
             c.setFullDumpFile("/tmp/a/full.vmr");
             c.setAutoFullDumpFile("auto.vmr");
             c.setAutoFullDumpCopyFile("auto2.vmr");
         }, [](Conditions &c) {
             return c.fullDumpFile() == "/tmp/a/full.vmr" && c.autoFullDumpFile() == "auto.vmr"
                    && c.autoFullDumpCopyFile() == "auto2.vmr";
         }},
    };
    return all;
}

} // namespace

// Tests the settings page as a live object. Every test builds its own Conditions, drives it
// through setters, clicks or key strokes and watches queries, widget texts and QSignalSpy counts.
// The page thus starts anew each time, but the Dialogs keeper and the current directory belong to
// the whole process, so what a test does to them outlives it unless it is put back.
class TestConditions : public QObject
{
    Q_OBJECT

private slots:
    void queriesAndSetters_data();
    void queriesAndSetters();
    void i0CheckSensor();
    void dialogPosition();
    void signalsOfThePage();
    void dataRoot_data();
    void dataRoot();
    void dataRootFollowsAcceptedDirectories();
    void versionLine();
    void fullConditionLines();
    void restoreRules();
    void noMemberShadowsAWidget();
};

void TestConditions::queriesAndSetters_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); i++)
        QTest::newRow(cases()[i].tag) << i;
}

void TestConditions::queriesAndSetters()
{
    QFETCH(int, index);
    Conditions c;
    cases()[index].act(c);
    QVERIFY(cases()[index].holds(c));
}

void TestConditions::i0CheckSensor()
{
    Conditions c;
    QVERIFY(!c.I0CheckSensor());
    c.setupI0CheckSensors(); // no list: nothing
    QCOMPARE(c.ASensorNames->count(), 0);
    // Without a sensor there is no reading to take, so the standard stays at the form's 1000000.
    c.setCheckingI0BeforeMeasStd();
    QCOMPARE(c.CheckI0BeforeMeasStd->text(), QString("1000000"));

    QVector<ASensor *> empty;
    c.setSensors(&empty);
    QVERIFY(!c.I0CheckSensor());

    ASensor a, b, d;
    a.Uid = "S0", a.Name = "I0";
    b.Uid = "S1", b.Name = "I1";
    d.Uid = "S2", d.Name = "A1";
    QVector<ASensor *> list = {&a, &b, &d};
    c.setSensors(&list);
    // The wanted Uid is given before the box is filled; setupI0CheckSensors then lists the names
    // and selects the one whose sensor has it, here I1 for S1.
    c.setI0CheckSensor("S1");
    c.setupI0CheckSensors();
    QCOMPARE(c.ASensorNames->count(), 3);
    QCOMPARE(c.ASensorNames->currentText(), QString("I1"));
    QCOMPARE(c.I0CheckSensor(), &b);

    // The present reading per second becomes the standard, "%6e".
    b.MIFlag = true;
    b.Value = "2000000";
    // 2000000 over a dwell time of 2 is 1000000 per second. The text 1.000000e+06 differs from the
    // form's 1000000, so it also shows that the field was rewritten.
    b.DwellTime = 2;
    c.setCheckingI0BeforeMeasStd();
    QCOMPARE(c.CheckI0BeforeMeasStd->text(), QString("1.000000e+06"));

    Conditions other;
    other.setSensors(&list);
    // A Uid that no sensor carries falls back to the first of the list.
    other.setI0CheckSensor("nobody");
    other.setupI0CheckSensors();
    QCOMPARE(other.I0CheckSensor(), &a);
}

// The page and the Dialogs keeper pass the position both ways: edited fields go to the keeper, and
// the keeper's newPos comes back into the fields.
void TestConditions::dialogPosition()
{
    Conditions c;
    Dialogs *keeper = Dialogs::global();
    c.DialogPosX->setText("abc");
    c.DialogPosY->setText("240");
    // setText alone does not emit editingFinished, so the test sends it; the signal of one field
    // hands over both coordinates, and the text abc counts as 0.
    emit c.DialogPosX->editingFinished();
    QVERIFY(keeper->isPosSet());
    QCOMPARE(keeper->posX(), 0);
    QCOMPARE(keeper->posY(), 240);
    // The keeper's own change is only shown.
    emit keeper->newPos(300, 200);
    QCOMPARE(c.DialogPosX->text(), QString("300"));
    QCOMPARE(c.DialogPosY->text(), QString("200"));
    // The manual dump's dialog, made when first opened, is registered with
    // the keeper.
    QVERIFY(!dialogOf(QObject::tr("Full dump file")));
    c.setFullDumpFile(QDir::temp().filePath("dump.vmr"));
    c.SelFullDumpF->click();
    QFileDialog *d = dialogOf(QObject::tr("Full dump file"));
    QVERIFY(d && d->isVisible());
    QVERIFY(keeper->registered().contains(d));
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    QCOMPARE(QDir(d->directory()).canonicalPath(), QDir::temp().canonicalPath());
    d->hide();
}

void TestConditions::signalsOfThePage()
{
    Conditions c;
    QSignalSpy execLog(&c, &Conditions::ExecLogChanged);
    c.setExecLogFile("a.log");
    // Setting the same name again is silent: three calls give two signals.
    c.setExecLogFile("a.log");
    c.setExecLogFile("b.log");
    QCOMPARE(execLog.count(), 2);
    QCOMPARE(execLog.last().value(0).toString(), QString("b.log"));

    // The I2 aims go out only when editing is finished.
    QSignalSpy ratio(&c, &Conditions::newI2Ratio), rmin(&c, &Conditions::newI2RatioMin),
        rmax(&c, &Conditions::newI2RatioMax);
    // This setter fills three fields without telling anyone; a Return in one field then sends that
    // field's value alone.
    c.setI1TransmissionToUseI2("55", "45", "65");
    QCOMPARE(ratio.count() + rmin.count() + rmax.count(), 0);
    QTest::keyClick(c.I1TransmissionToUseI2Max, Qt::Key_Return);
    QCOMPARE(rmax.count(), 1);
    QCOMPARE(rmax.last().value(0).toDouble(), 65.0);
    QCOMPARE(ratio.count() + rmin.count(), 0);

    QSignalSpy wait(&c, &Conditions::changedDataWaitTimeInSec);
    c.setDataWaitTimeInSec(2.5);
    QCOMPARE(wait.count(), 0);
    QTest::keyClick(c.SFluoDataWaitTimeInSec, Qt::Key_Return);
    QCOMPARE(wait.count(), 1);
    QCOMPARE(wait.last().value(0).toDouble(), 2.5);

    QSignalSpy measNo(&c, &Conditions::changedCheckDSPMeasNo);
    c.setCheckDSPMeasNo(true);
    c.setCheckDSPMeasNo(true);
    QCOMPARE(measNo.count(), 1);

    // The measuring-time display: every emission carries the present flag.
    QSignalSpy mode(&c, &Conditions::newMeasTimeDisplaySelected);
    // 5 lies beyond the three choices and ends as 2, the last one.
    c.setMeasTimeDisplay(5);
    QCOMPARE(mode.count(), 1);
    QCOMPARE(mode.last().value(0).toInt(), 2);
    // Going from one exclusive button to another may emit more than once, so the number is left
    // open and the value is what counts. Entry 0 still belongs to the call before, hence the loop
    // from 1.
    c.setMeasTimeDisplay(0);
    QVERIFY(mode.count() >= 2);
    for (int i = 1; i < mode.count(); i++)
        QCOMPARE(mode.at(i).value(0).toInt(), 0);
    mode.clear();
    c.ShowKETime->click();
    QVERIFY(!mode.isEmpty());
    for (const QList<QVariant> &m : mode)
        QCOMPARE(m.value(0).toInt(), 1);
    QCOMPARE(c.measTimeDisplay(), 1);

    QSignalSpy load(&c, &Conditions::loadMtcFile);
    c.mtcFileSelected("m.cfg");
    c.MTCLoad->click();
    QCOMPARE(load.count(), 1);
    QCOMPARE(load.last().value(0).toString(), QString("m.cfg"));

    QSignalSpy calib(&c, &Conditions::SetDXMPMC);
    c.CalibDXMPMC->click();
    QCOMPARE(calib.count(), 1);
}

// Rows that cannot become a directory, such as a path below a plain file, have an empty second
// column and fall back to the working folder.
void TestConditions::dataRoot_data()
{
    QTest::addColumn<QString>("given"); // relative to the working folder
    QTest::addColumn<QString>("shown"); // empty: the working folder
    QTest::addColumn<bool>("made");
    QTest::newRow("existing") << "here" << "here" << false;
    QTest::newRow("missing relative") << "new/data" << "new/data" << true;
    QTest::newRow("a file") << "afile" << "" << false;
    QTest::newRow("not creatable") << "afile/sub" << "" << false;
    QTest::newRow("none") << "" << "" << false;
}

void TestConditions::dataRoot()
{
    QFETCH(QString, given);
    QFETCH(QString, shown);
    QFETCH(bool, made);
    QTemporaryDir work;
    const QString old = QDir::currentPath();
    // Relative paths resolve against the current directory, so it is moved into a temporary one
    // that holds a folder and a plain file.
    QVERIFY(QDir::setCurrent(work.path()));
    QVERIFY(QDir().mkdir("here"));
    QFile f("afile");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    Conditions c;
    QSignalSpy root(&c, &Conditions::newDataRoot);
    c.setDataRoot(given);
    QCOMPARE(c.DataRoot->text(), QString()); // shown only by the set-up
    c.setupDataRoot();
    // The fallback is read from QDir::currentPath and not from work, because the system may report
    // the same folder with links resolved.
    const QString expected = shown.isEmpty() ? QDir::currentPath() : shown;
    QCOMPARE(c.DataRoot->text(), expected);
    QCOMPARE(c.dataRoot(), expected);
    // The set-up announces the root once, even when it had to fall back.
    QCOMPARE(root.count(), 1);
    QCOMPARE(root.last().value(0).toString(), expected);
    if (made)
        QVERIFY(QFileInfo(work.filePath(given)).isDir());
    // Set back while work still exists, since its folder is deleted at the end of this function.
    QVERIFY(QDir::setCurrent(old));
}

void TestConditions::dataRootFollowsAcceptedDirectories()
{
    QTemporaryDir work, other;
    Conditions c;
    c.setDataRoot(work.path());
    c.setupDataRoot();
    QSignalSpy root(&c, &Conditions::newDataRoot);
    // Made when first opened.
    QVERIFY(!dialogOf(QObject::tr("Data root")));
    c.SelDataRoot->click();
    QFileDialog *d = dialogOf(QObject::tr("Data root"));
    QVERIFY(d);
    QVERIFY(Dialogs::global()->registered().contains(d));
    // Walking through folders changes nothing; an accepted one is taken.
    emit d->directoryEntered(other.path());
    QCOMPARE(root.count(), 0);
    QCOMPARE(c.DataRoot->text(), work.path());
    emit d->fileSelected(other.path());
    QCOMPARE(root.count(), 1);
    QCOMPARE(c.DataRoot->text(), other.path());
    // Accepting the same folder again is announced again, unlike a repeated log file name.
    emit d->fileSelected(other.path());
    QCOMPARE(root.count(), 2);
}

void TestConditions::versionLine()
{
    Conditions c;
    // The rest of the line holds the compile date, which changes, so just the start is compared.
    QVERIFY(c.VersionInfo->text().startsWith("Ver. 2.1 : 2D scan is ready, Compiled Date : "));
    c.setVersionInfo("9.9", "Jan  2 2027", "04:00:00");
    QCOMPARE(c.VersionInfo->text(),
             QString("Ver. 9.9, Compiled Date : Jan  2 2027, Time : 04:00:00, Branch : develop\n"));
    const QString log = c.ShowGitLogs->toPlainText();
    QVERIFY(!log.isEmpty());
    QVERIFY(!log.contains("  "));
    QCOMPARE(c.ShowGitLogs->textCursor().position(), 0);
}

// Dump, restore onto a page set otherwise, dump again: the same lines.
void TestConditions::fullConditionLines()
{
    // The root must be a real directory, since a restore refuses a missing one.
    QTemporaryDir root;
    Conditions a;
    // From here the settings are moved off the form's initial state, so that a line that fails to
    // restore shows up as a difference between the two dumps.
    a.SelSelAsTh->setChecked(true);
    a.SelStepInDegree->setChecked(true);
    a.setInfoFileButton(1, true);
    a.SelAddInfos->setChecked(true);
    a.TuneESbyPZ->setChecked(true);
    a.TuneESAbs->setChecked(true);
    a.TuneESStart->setText("-3.5");
    a.TuneESEnd->setText("4");
    a.TuneESSteps->setText("21");
    a.QuickScanToGoMax->setChecked(true);
    a.QuickScanTimeToGoMax->setText("0.4");
    a.SPSFMaxLoop->setText("77");
    a.SPSFDampFact->setText("0.25");
    a.SPSFPrec1->setText("0.001");
    a.SPSFPrec2->setText("1e-8");
    a.RecordAllSSDChs->setChecked(true);
    a.setRecordEachMCASpectrum(true);
    a.setDTh1TuneMode(2);
    a.setDTh1TuneOnPassive(true);
    // Both boxes start at index 1; 0 and 2 are thus changes for page b, and each must be told
    // once.
    a.SelectDiffType1->setCurrentIndex(0);
    a.SelectDiffType2->setCurrentIndex(2);
    a.CheckI0BeforeMove->setChecked(false);
    a.I0ThresholdInput->setText("2500");
    a.DataRoot->setText(root.path());
    a.setFullDumpFile(root.filePath("full.vmr"));
    a.setMBBChecked(true);
    a.setI1TransmissionToUseI2("52", "42", "62");
    a.BreakByException->setChecked(true);
    a.setRecordDark(true);
    a.setDarkRecordFile("dark.txt");
    const QString first = dump(a);

    QStringList lines = first.split('\n', Qt::SkipEmptyParts);
    // The count and the indices below hang on the order in FullDump: a key added there shifts
    // them.
    QCOMPARE(lines.size(), 42);
    QCOMPARE(lines[36], QString("Use Print Button to Break Velmar").leftJustified(44) + ": 0");
    QCOMPARE(lines[30], QString("Selected Data Root").leftJustified(44) + ": " + root.path());

    Conditions b;
    QSignalSpy diff1(&b, &Conditions::NewDiff1), diff2(&b, &Conditions::NewDiff2);
    QSignalSpy i2(&b, &Conditions::newI2Ratio);
    // Returning true means the page took the line; a key it does not know gives false, as checked
    // below.
    for (const QString &l : lines)
        QVERIFY2(b.FullRestore(l), qPrintable(l));
    QVERIFY(!b.FullRestore("Some Other Key                              : 1"));
    QCOMPARE(dump(b), first);
    QCOMPARE(diff1.count(), 1);
    QCOMPARE(diff2.count(), 1);
    QCOMPARE(i2.count(), 0);
}

// The value rules of a restore, and the decisions on them.
void TestConditions::restoreRules()
{
    auto line = [](const char *label, const QString &v) {
        return QString(label).leftJustified(44) + ": " + v;
    };
    QTemporaryDir root;
    Conditions c;
    c.setDataRoot(root.path());
    c.setupDataRoot();
    QSignalSpy newRoot(&c, &Conditions::newDataRoot);
    QSignalSpy log(&c, &Conditions::NewLogMsg);

    // An exclusive set changes only through a "1" for another member.
    c.setInfoFileButton(2, true);
    // A 0 for the checked member would leave the set with none, so it is passed over.
    c.FullRestore(line("Select Make No Info File", "0"));
    QVERIFY(c.NoInfoB->isChecked());
    c.FullRestore(line("Select Make New Info File", "1"));
    QVERIFY(c.NewFormatInfoB->isChecked() && !c.NoInfoB->isChecked());
    c.FullRestore(line("Select Record Each MCA on XAFS", "yes"));
    QVERIFY(!c.isRecordEachMCASpectrum());

    // Two tuning lines of 0 mean "No", which has no line of its own.
    c.setDTh1TuneMode(1);
    // One line alone cannot decide: two zeros select No, while a 0 followed by a 1 selects the
    // XAFS choice.
    c.FullRestore(line("Select Use DTh1 Tune Table On Any Time", "0"));
    c.FullRestore(line("Select Use DTh1 Tune Table On XAFS Meas.", "0"));
    QVERIFY(c.DTh1TuneNo->isChecked());
    c.FullRestore(line("Select Use DTh1 Tune Table On Any Time", "0"));
    c.FullRestore(line("Select Use DTh1 Tune Table On XAFS Meas.", "1"));
    QVERIFY(c.isDTh1TuneOnXAFSMeas());

    // A restore never arms the debug break.
    c.FullRestore(line("Use Print Button to Break Velmar", "1"));
    QVERIFY(!c.isUsePrintBAsBreak());

    // An index the box lacks keeps the present one.
    c.FullRestore(line("Select Diff Type 1", "7"));
    QCOMPARE(c.diffType1(), 1);

    // A restored root is taken when it is a directory, else logged.
    QTemporaryDir other;
    c.FullRestore(line("Selected Data Root", other.path()));
    QCOMPARE(newRoot.count(), 1);
    QCOMPARE(c.DataRoot->text(), other.path());
    c.FullRestore(line("Selected Data Root", root.filePath("missing")));
    QCOMPARE(newRoot.count(), 1);
    QCOMPARE(c.DataRoot->text(), other.path());
    QCOMPARE(log.count(), 1);
    // Unlike setupDataRoot, a restore does not create the folder it is given.
    QVERIFY(!QFileInfo::exists(root.filePath("missing")));

    // The name is taken over as it is, and the line adds a second log message.
    c.FullRestore(line("Selected Full Dump Data File", "/x/full.vmr"));
    QCOMPARE(c.fullDumpFile(), QString("/x/full.vmr"));
    QCOMPARE(log.count(), 2);
}

// No member of the page hides a widget of its form: every widget is read
// through the form's own member.
void TestConditions::noMemberShadowsAWidget()
{
    // The check reads the header's source at run time, because hiding an inherited member is legal
    // C++ and would compile without an error.
    QFile h(VELMAR_SUPPORT_DIR "/../../src/settings/Conditions.h");
    QVERIFY(h.open(QIODevice::ReadOnly | QIODevice::Text));
    QString text = QString::fromUtf8(h.readAll());
    // Comments go first, or words in them could be taken for declarations.
    text.remove(QRegularExpression("//[^\n]*"));
    QSet<QString> declared;
    // Catches a name followed by a bracket, an initialiser or a semicolon: from int count = 3; it
    // takes count. Names of called functions land in the set too, which makes the check stricter,
    // not looser.
    static const QRegularExpression member(
        "\\b([A-Za-z_]\\w*)\\s*(?:\\(|=[^;]*;|;|\\{|\\[)");
    for (auto it = member.globalMatch(text); it.hasNext();)
        declared << it.next().captured(1);
    Conditions c;
    int widgets = 0;
    for (QObject *o : c.findChildren<QObject *>()) {
        const QString name = o->objectName();
        // Helpers that Qt creates inside its widgets have no name or one starting with qt_, and
        // are not the form's.
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;
        widgets++;
        QVERIFY2(!declared.contains(name), qPrintable(name));
    }
    // Keeps the test from passing on an empty loop.
    QVERIFY(widgets > 100);
}

QTEST_MAIN(TestConditions)
#include "tst_conditions.moc"
