// The data files as a run writes them through the main window: fixture
// runs with fake sensor values, whole files compared with stored ones
// (dates masked), every repetition mode, the count-up, both information
// files, an SSD run with its spectra, write failures, and a run killed
// after some rows.
#include "datafiles/DataTypeTables.h"
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/aMCAMap.h"
#include "sfluo/aMCASet.h"
#include "support/TextFiles.h"
#include "support/WindowWorkDir.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QErrorMessage>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include "support/ExpectedFiles.h"

#include <QtTest>

#include <csignal>
#include <memory>

namespace {
// Dates and times vary from run to run.
QByteArray masked(QByteArray text)
{
    // Two patterns cover the two ways dates are written. With dots the seconds are optional but
    // need milliseconds, so "24.05.17 09:30" and "24.05.17 09:30:12.345" both become one mark;
    // with slashes the seconds are required.
    QString t = QString::fromUtf8(text);
    t.replace(QRegularExpression("\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d(:\\d\\d\\.\\d\\d\\d)?"), "<date>");
    t.replace(QRegularExpression("\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d"), "<date>");
    return t.toUtf8();
}

// A file that cannot be opened reads as empty, so an absent file and an empty one look the same
// here. Tests that care about the difference ask QFileInfo::exists as well.
QByteArray fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A transmission run of two blocks with I0 and I1 on the built-in beamline.
void prepareRun(MainWindow *mw, const QString &file, int rpts, int mode)
{
    // Everything a run takes from the widgets is set before ReadBLKsForMeas and SetXafsMeasInfo
    // below. Settings made after them need another SetXafsMeasInfo, as the SSD run does.
    mw->SelBLKUnit->setCurrentIndex(0);
    mw->ChangeBLKs(2);
    // Two blocks need three energies: the end of one block is the start of the next.
    const QStringList starts = {"8900", "8950", "9000"};
    for (int i = 0; i < 3; i++)
        mw->BLKstart[i]->setText(starts[i]);
    // Five points each, ten in all, with dwell 1 in the first block and 2 in the second.
    // measureRepetition repeats this split, so change both together.
    for (int i = 0; i < 2; i++) {
        mw->BLKstep[i]->setText("0");
        mw->BLKpoints[i]->setText("5");
        mw->BLKdwell[i]->setText(i == 0 ? "1" : "2");
    }
    mw->ReCalcBLKs();
    mw->SelRPT->setValue(rpts);
    mw->EditCMT->setText("fixture run");
    mw->EditDFName->setText(file);
    // QVERIFY leaves only the function it stands in. After a failure here the calling test still
    // goes on, with a half-prepared run.
    QVERIFY(mw->setDataFileBaseName(mw->EditDFName->text()));
    // The mode picks how repetitions are named: 0 gives Fe.dat then Fe.001, 1 gives Fe-000.dat, 2
    // puts the time into the name.
    mw->FileExtType = mode;
    // The old-format info test sets this extension after calling prepareRun, because a value set
    // earlier would be lost here.
    mw->SampleNoExt.clear();
    // The order of the units is the order of the channels: MeasChMode[0] belongs to I0 and
    // MeasChMode[1] to I1.
    mw->XafsMUnits.clearUnits();
    mw->XafsMUnits.addUnit(mw->I0Unit);
    mw->XafsMUnits.addUnit(mw->I1Unit);
    mw->MeasChMode[0] = 1;
    mw->MeasChMode[1] = 2;
    mw->MeasFileMode = 2;
    mw->InitialKeV = 8.9;
    // The window is shared by all tests, so a detector chosen by an earlier one must not join a
    // transmission run.
    for (QRadioButton *b : std::as_const(mw->SFluoUseButtons))
        b->setChecked(false);
    mw->ReadBLKsForMeas();
    mw->SetXafsMeasInfo(mw->xafsMeasInfo);
    // Fixed darks, dwell and encoder angle keep the output the same from run to run, which the
    // comparison with stored files needs.
    mw->I0Unit->setDark(100, 1);
    mw->I1Unit->setDark(20, 1);
    mw->I1Unit->DwellTime = 1;
    mw->EncMainTh->Value = "13.0";
}

// Plays one repetition without hardware: create the files, set the members for each point, record
// the row, then finish the file. The loop counts in MeasP itself, since RecordData takes no
// arguments and finds its point in the window.
void measureRepetition(MainWindow *mw, int rpt, int points)
{
    mw->MeasR = rpt;
    QVERIFY(mw->CreateDataFiles(rpt));
    for (mw->MeasP = 0; mw->MeasP < points; mw->MeasP++) {
        mw->GoToKeV = 8.9 + 0.01 * mw->MeasP;
        // The dwell changes at point 5, where the second block begins.
        mw->NowDwell = mw->MeasP < 5 ? 1 : 2;
        // The repetition number is added to I0 so that rows differ between files: point 3 of
        // repetition 0 gives 100030, of repetition 2 gives 100032.
        mw->MeasVals = {100000.0 + 10 * mw->MeasP + rpt, 0};
        // Odd points get a half, so point 3 gives "40021.5". That is just the six significant
        // digits QString::number keeps by default; a larger base would lose the fraction.
        mw->I1Unit->Value = QString::number(40000 + 7 * mw->MeasP + 0.5 * (mw->MeasP % 2));
        mw->RecordData();
    }
    mw->FinishDataFile(rpt);
}

int childRun(const QString &dir, int rows);
} // namespace

// The tests share one window, built once. init() puts back the conditions and run flags before
// each test, prepareRun() sets the run itself, and a test that changes anything else restores it
// at its end.
class TestDataFilesWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void transmissionRun();
    void repetitionModes_data();
    void repetitionModes();
    void countUpBetweenRepetitions();
    void oldFormatInfo();
    void newFormatInfoPerFile();
    void failedInfoCreationLeavesTheOldFile();
    void ssdRunWithSpectra();
    void rowThatCannotBeWritten();
    void patchFailureKeepsTheFile();
    void killedRunKeepsItsRows();

private:
    std::unique_ptr<WindowWorkDir> tmp;
    // Owned by hand: made in initTestCase and deleted in cleanupTestCase, after the window.
    QTemporaryDir *config = nullptr;
    std::unique_ptr<MainWindow> mw;
};

void TestDataFilesWindow::initTestCase()
{
    // Drops the Qt messages, so that the output holds only the test results.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    config = new QTemporaryDir;
    // Must come before the window is built: settings then go to a temporary folder, and the user's
    // own are neither read nor changed.
    qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
    tmp = std::make_unique<WindowWorkDir>();
    SetupDataTypeTables();
    mw = std::make_unique<MainWindow>("Velmar", tmp->path(), false);
    QVERIFY(mw->I0Unit && mw->I1Unit && mw->EncMainTh);
}

// Runs before every test and every data row. The information file tests choose button 0 for the
// new format or 1 for the old after this. The pause flag matters because the failed-row test
// leaves it set.
void TestDataFilesWindow::init()
{
    mw->conds->setInfoFileButton(2, true);
    mw->conds->setRecordEachMCASpectrum(false);
    mw->inMeas = false;
    mw->inPause = false;
}

void TestDataFilesWindow::cleanupTestCase()
{
    // The window goes first, since its working folder is the one removed next.
    mw.reset();
    tmp.reset();
    delete config;
}

void TestDataFilesWindow::transmissionRun()
{
    prepareRun(mw.get(), tmp->filePath("Cu.dat"), 1, 0);
    measureRepetition(mw.get(), 0, 10);
    QCOMPARE(mw->DFName, tmp->filePath("Cu.dat"));
    compareWithExpected("window-transmission.dat", masked(fileText(mw->DFName)));
    // The end patch filled the end time and the ring current.
    QVERIFY(!fileText(mw->DFName).contains("%00"));
}

void TestDataFilesWindow::repetitionModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("files");
    QTest::newRow(".dat/num") << 0 << QStringList{"Fe.dat", "Fe.001", "Fe.002"};
    QTest::newRow("-num.dat") << 1 << QStringList{"Fe-000.dat", "Fe-001.dat", "Fe-002.dat"};
    // These names depend on the clock, so the list stays empty and the test matches a pattern
    // instead.
    QTest::newRow("-time.dat") << 2 << QStringList{};
}

void TestDataFilesWindow::repetitionModes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    // The typed name ends in .txt, yet the expected files end in .dat or a number: the typed
    // extension is not kept.
    prepareRun(mw.get(), dir.filePath("Fe.txt"), 3, mode);
    QStringList made;
    for (int r = 0; r < 3; r++) {
        measureRepetition(mw.get(), r, 2);
        // DFName still names the file just finished, so it can be read after the repetition ends.
        made << QFileInfo(mw->DFName).fileName();
    }
    if (files.isEmpty()) {
        for (const QString &f : made)
            QVERIFY2(QRegularExpression("^Fe-\\d{6}-\\d{6}_\\d{3}\\.dat$").match(f).hasMatch(), qPrintable(f));
    } else {
        QCOMPARE(made, files);
    }
    // Each file its own header with its repetition, and its own rows.
    const QStringList last = QString::fromUtf8(fileText(mw->DFName)).split('\n');
    // The repetition is written as MeasR holds it, from 0: the third file says 2.
    QVERIFY(last[5].contains("Repetition=  2"));
    // Fifteen header lines, two rows, and the empty string that split() gives after the last
    // newline. Rows of another repetition in the same file would make it longer.
    QCOMPARE(last.size(), 15 + 2 + 1);
}

void TestDataFilesWindow::countUpBetweenRepetitions()
{
    mw->conds->setIncrementNo(true);
    mw->conds->setIncrementNoOnEachRpt(true);
    mw->conds->setIncrementNoPrefix("No");
    QTemporaryDir dir;
    // The folder name holds the prefix and a number too. Only the file's own number may count up:
    // No1/Zn_No007 becomes No1/Zn_No008, with its zeros kept.
    prepareRun(mw.get(), dir.filePath("No1/Zn_No007.dat"), 1, 0);
    // Preparing the run only sets names; the folder has to exist by the time CreateDataFiles runs.
    QVERIFY(QDir().mkpath(dir.filePath("No1")));
    measureRepetition(mw.get(), 0, 1);
    mw->EditDFName->setText(mw->IncrementFNameSerial(mw->EditDFName->text()));
    QVERIFY(mw->setDataFileBaseName(mw->EditDFName->text()));
    measureRepetition(mw.get(), 0, 1);
    QCOMPARE(mw->DFName, dir.filePath("No1/Zn_No008.dat"));
    QVERIFY(QFileInfo::exists(dir.filePath("No1/Zn_No007.dat")));
    // init() does not reset these two, so later tests would count up as well.
    mw->conds->setIncrementNo(false);
    mw->conds->setIncrementNoOnEachRpt(false);
}

void TestDataFilesWindow::oldFormatInfo()
{
    mw->conds->setInfoFileButton(1, true);
    QTemporaryDir dir;
    prepareRun(mw.get(), dir.filePath("Ni.dat"), 1, 0);
    mw->SampleNoExt = "_002";
    QVERIFY(mw->MakeInfoFile());
    // Without a fluorescence detector this succeeds and adds nothing, as the last check on the
    // body shows.
    QVERIFY(mw->WriteFinalSSDChannels());
    QString body = QString::fromUtf8(fileText(dir.filePath("Ni_002.info")));
    QVERIFY(body.startsWith("Version : 1303\nChannel Names: \"I0\" \"I1\"\n"));
    QVERIFY(body.contains("Used Sensor : 1 S001 2 I1\n"));
    QVERIFY(body.contains("# Position of all motors\nMotor : 0 M000 Theta"));
    QVERIFY(body.contains("Selected Atom Name : Cu\n"));
    QVERIFY(!body.contains("Finally Used SSD Channels"));
    // No other info file, and none for the new format.
    QCOMPARE(QDir(dir.path()).entryList({"*.info"}), QStringList{"Ni_002.info"});
    mw->SampleNoExt.clear();
}

void TestDataFilesWindow::newFormatInfoPerFile()
{
    mw->conds->setInfoFileButton(0, true);
    QTemporaryDir dir;
    prepareRun(mw.get(), dir.filePath("Co.dat"), 3, 0);
    for (int r = 0; r < 3; r++)
        measureRepetition(mw.get(), r, 1);
    // entryList sorts by name, and digits come before letters, so Co.info is last although it was
    // written first.
    QCOMPARE(QDir(dir.path()).entryList({"*.info"}),
             (QStringList{"Co.001.info", "Co.002.info", "Co.info"}));
    const QString info = QString::fromUtf8(fileText(dir.filePath("Co.002.info")));
    QVERIFY(info.startsWith("# 2007  XAFS Measurement Info File : Ver. 1.00\n"));
    QVERIFY(info.contains("Repeats                       : 3 [cycles]\n"));
    // The end time changes, so the file's own last 22 characters stand in for it. What is checked
    // is that exactly that many characters follow the label, and that nothing comes after them.
    QVERIFY(info.endsWith("#\n# Record on End of Measurement\n#\n"
                          "End Date                      : " + info.right(22)));
    QCOMPARE(mw->XafsInfoFileName, dir.filePath("Co.002.info"));
}

void TestDataFilesWindow::failedInfoCreationLeavesTheOldFile()
{
    mw->conds->setInfoFileButton(0, true);
    QTemporaryDir dir;
    prepareRun(mw.get(), dir.filePath("Mn.dat"), 1, 0);
    measureRepetition(mw.get(), 0, 1);
    const QByteArray before = fileText(dir.filePath("Mn.info"));
    // The base name is accepted although its folder does not exist; the failure comes when the
    // files are created.
    QVERIFY(mw->setDataFileBaseName(dir.filePath("gone/Mn2.dat")));
    QVERIFY(!mw->CreateDataFiles(0));
    QVERIFY(mw->XafsInfoFileName.isEmpty());
    // With the information file name emptied, finishing has no file to add an end record to. Had
    // the old name stayed, the record would have gone into Mn.info a second time.
    mw->FinishDataFile(0);
    QCOMPARE(fileText(dir.filePath("Mn.info")), before);
}

void TestDataFilesWindow::ssdRunWithSpectra()
{
    QVERIFY(!mw->SFluos.isEmpty());
    AUnitSFluo *u = mw->SFluos[0];
    u->setSSDChs(3);
    u->DwellTime = 2;
    for (int c = 0; c < 3; c++) {
        u->darkCountsInROI[c] = 0.5 * c;
        u->darkICRs[c] = 1 + c;
        u->ROIStart[c] = QString::number(100 + c);
        u->ROIEnd[c] = QString::number(200 + c);
    }
    mw->conds->setRecordEachMCASpectrum(true);
    QTemporaryDir dir;
    prepareRun(mw.get(), dir.filePath("Pt.dat"), 1, 0);
    // prepareRun unchecks every detector, so the choice comes after it, and the measurement info
    // is then taken again.
    mw->UseSFluo0->setChecked(true);
    mw->SetXafsMeasInfo(mw->xafsMeasInfo);
    mw->XafsMUnits.clearUnits();
    mw->XafsMUnits.addUnit(mw->I0Unit);
    mw->XafsMUnits.addUnit(u);
    mw->XafsMUnits.addUnit(mw->I1Unit);
    mw->MeasChMode[0] = 1;
    mw->MeasChMode[1] = 3;
    mw->MeasChMode[2] = 2;
    mw->MeasFileMode = 3;
    // Room for ten points in one repetition, with spectra of 4 pixels on 3 channels. The two
    // recorded points use only the first two places.
    mw->MeasMCAMaps[0]->New(10, 1, 4, 3);
    QVERIFY(mw->CreateDataFiles(0));
    for (mw->MeasP = 0; mw->MeasP < 2; mw->MeasP++) {
        mw->GoToKeV = 11.5 + 0.001 * mw->MeasP;
        mw->NowDwell = 2;
        mw->MeasVals = {5000.0 + mw->MeasP};
        for (int c = 0; c < 3; c++) {
            // Each channel and point has its own count, so swapped columns show: channel 2 at
            // point 1 holds 1021.
            u->countsInROI[c] = 1000 + 10 * c + mw->MeasP;
            u->ICRs[c] = 500.25 + c;
        }
        mw->I1Unit->Value = "777";
        // The spectra's I0 is the I0 sensor's count per second.
        mw->I0Unit->Value = QString::number(5000 + 2 * mw->MeasP);
        mw->I0Unit->DwellTime = 2;
        mw->RecordData();
    }
    mw->FinishDataFile(0);
    compareWithExpected("window-ssd.dat", masked(fileText(mw->DFName)));
    // Spectrum files are numbered by point and repetition: 0001(0) is the second point of the
    // first repetition.
    compareWithExpected("window-ssd-spectrum", masked(fileText(mw->DFName + "-MCA/0001(0)")));
    QVERIFY(mw->MeasMCAMaps[0]->aPoint(1, 0)->valid);
    // The detector is shared with the other tests, so its channel count is put back.
    u->setSSDChs(19);
    mw->UseSFluo0->setChecked(false);
}

// A row that cannot be written pauses the run, with one message box.
void TestDataFilesWindow::rowThatCannotBeWritten()
{
    QTemporaryDir dir;
    prepareRun(mw.get(), dir.filePath("Au.dat"), 1, 0);
    QVERIFY(mw->CreateDataFiles(0));
    // A directory under the same name makes the write fail for every user. Taking away write
    // permission would not stop a test run as root.
    QVERIFY(QFile::remove(mw->DFName));
    QVERIFY(QDir().mkdir(mw->DFName)); // a directory where the file was
    mw->inMeas = true;
    mw->MeasVals = {1, 0};
    mw->RecordData();
    QVERIFY(mw->inPause);
    QVERIFY(mw->statusBar()->currentMessage().contains("Au.dat"));
    QVERIFY(mw->DataWriteErrBox && mw->DataWriteErrBox->isVisible());
    // Hidden by hand, so that the second failed row would show if it opened the box again.
    mw->DataWriteErrBox->hide();
    mw->RecordData();
    QVERIFY(!mw->DataWriteErrBox->isVisible()); // once per file
    mw->inMeas = false;
}

void TestDataFilesWindow::patchFailureKeepsTheFile()
{
    QTemporaryDir dir;
    prepareRun(mw.get(), dir.filePath("Ag.dat"), 1, 0);
    // Set directly, without CreateDataFiles, so the name points at nothing. The patch must report
    // failure and must not create the file.
    mw->DFName = dir.filePath("none.dat");
    QVERIFY(!mw->PatchHeaderOnEnd(-1));
    QVERIFY(!QFileInfo::exists(dir.filePath("none.dat")));
    // An empty file stays empty.
    writeFile(dir.filePath("empty.dat"), {});
    mw->DFName = dir.filePath("empty.dat");
    // Having nothing to patch counts as success, unlike a missing file.
    QVERIFY(mw->PatchHeaderOnEnd(5));
    QCOMPARE(fileText(mw->DFName), QByteArray());
}

// The run's process ends without warning after some rows: the header and
// every row are in the file.
void TestDataFilesWindow::killedRunKeepsItsRows()
{
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child is this same program; main() sees the variable and writes rows instead of running
    // the tests.
    env.insert("VELMAR_WRITER_CHILD", dir.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QByteArray out;
    // Output can arrive in pieces, so it is gathered until the line is complete. The loop also
    // ends when nothing comes for 20 seconds or the child exits, and the next check then shows
    // what was read.
    while (!out.contains("rows 7") && child.waitForReadyRead(20000))
        out += child.readAllStandardOutput();
    QVERIFY2(out.contains("rows 7"), out.constData());
    ::kill(child.processId(), SIGKILL);
    // SIGKILL cannot be caught, so no destructor or buffer flush runs in the child. Rows still
    // held in its memory would be lost; only what was already written is found below.
    QVERIFY(child.waitForFinished(5000));
    const QStringList lines = QString::fromUtf8(fileText(dir.filePath("killed.dat"))).split('\n');
    QCOMPARE(lines.size(), 15 + 7 + 1);
    QVERIFY(lines[0].startsWith("   9809     KivraSR"));
    // The mark is still there because the run never reached FinishDataFile, which fills it in a
    // finished file.
    QVERIFY(lines[1].endsWith("- %001%"));
    for (int i = 15; i < 22; i++)
        QVERIFY2(lines[i].split(' ', Qt::SkipEmptyParts).size() == 5, qPrintable(lines[i]));
}

namespace {
// Runs in the child process: builds its own window in the given folder, records the rows and waits
// to be killed. It returns only if the files cannot be created; the parent then sees the output
// end without its line.
int childRun(const QString &dir, int rows)
{
    QDir::setCurrent(dir);
    writeFile("SSVHistory.dat", {"A: 127.0.0.1", "P: 1"});
    SetupDataTypeTables();
    MainWindow w("Velmar", dir, false);
    prepareRun(&w, dir + "/killed.dat", 1, 0);
    if (!w.CreateDataFiles(0))
        return 1;
    for (w.MeasP = 0; w.MeasP < rows; w.MeasP++) {
        w.GoToKeV = 8.9;
        w.MeasVals = {1000.0, 0};
        w.I1Unit->Value = "500";
        w.RecordData();
    }
    // Printed after the last RecordData has returned, so the parent cannot kill too early. The
    // flush is needed because stdout into a pipe is held back in a buffer.
    std::printf("rows %d\n", rows);
    std::fflush(stdout);
    // Never returns, so the file is not finished and the window is not destroyed: the state on
    // disk is that of a run cut off.
    for (;;)
        QThread::sleep(1);
}
} // namespace

// Written out in place of QTEST_MAIN because the program has two roles. The application object
// comes first, as both roles build widgets, and the child leaves before any test starts.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString child = qEnvironmentVariable("VELMAR_WRITER_CHILD");
    if (!child.isEmpty()) {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        return childRun(child, 7);
    }
    TestDataFilesWindow t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_datafiles_window.moc"
