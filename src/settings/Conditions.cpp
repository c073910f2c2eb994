/*
 * Runs the settings page: the form's widgets hold the settings, the setters write into them and
 * the getters parse their text anew at each call. The data root path and the I0 sensor's Uid are
 * instead stored first and take effect when setupDataRoot and setupI0CheckSensors run. Edits by
 * the user go out as signals, and the file dialogs feed their fields. One table ties the keys of
 * the full-condition file to widgets and drives both dump and restore, so a setting added there is
 * saved and read back alike.
 */
#include "settings/Conditions.h"

#include "core/Dialogs.h"
#include "core/LazyFileDialog.h"
#include "core/KeyLine.h"
#include "core/NumberText.h"
#include "core/Version.h"
#include "motion/MoveWith.h"
#include "settings/CheckKeyLine.h"
#include "units/ASensor.h"
#include "xafs/CheckRangeOutSensors.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextStream>

namespace {

// Qt refuses a second identical connection made with this flag, so a set-up function can run again
// without its slots firing twice. It works for member functions, not for lambdas.
constexpr auto U = Qt::UniqueConnection;

// Text that is no number, an empty field included, reads as 0.
double realOf(const QLineEdit *e)
{
    return e->text().toDouble();
}

int intOf(const QLineEdit *e)
{
    return Int32OrZero(e->text().trimmed());
}

// Six significant digits: 0.123456789 is shown as 0.123457 and 1234567 as 1.23457e+06, so a value
// set and read back may differ slightly.
QString gText(double v)
{
    return QString::number(v, 'g', 6);
}

// The page's lines of the full-condition file, in their order.
enum class Kind { Flag, Text, Index };
// The widget is found by its object name in the form, and kind decides the cast made on it. Both
// must fit the form, since the compiler checks neither.
struct KeyRow
{
    const char *label;
    const char *widget;
    Kind kind;
};
// The labels are matched letter by letter, so a changed spelling no longer reads lines saved under
// the earlier one. The DTh1 "Any Time" row must stay ahead of the "XAFS Meas." row, because
// FullRestore judges the pair when the second one arrives.
const KeyRow KeyRows[] = {
    {"Select Read Theta Allways from Encorder", "SelEncAsTh", Kind::Flag},
    {"Select Read Theta from Selected", "SelSelAsTh", Kind::Flag},
    {"Select Step in Selected Unit for XAFS", "SelStepInSelectedUnit", Kind::Flag},
    {"Select Step in Degree for XAFS", "SelStepInDegree", Kind::Flag},
    {"Select Make New Info File", "NewFormatInfoB", Kind::Flag},
    {"Select Make Old Info File", "OldFormatInfoB", Kind::Flag},
    {"Select Make No Info File", "NoInfoB", Kind::Flag},
    {"Select Additional Info XAFS Data File", "SelAddInfos", Kind::Flag},
    {"Select When Tune Each Step by PM", "TuneESbyPM", Kind::Flag},
    {"Select When Tune Each Step by PZ", "TuneESbyPZ", Kind::Flag},
    {"Select When Tune Each Step Absolutory", "TuneESAbs", Kind::Flag},
    {"Select When Tune Each Step Relatively", "TuneESRel", Kind::Flag},
    {"Scan Start of Tune Each Step", "TuneESStart", Kind::Text},
    {"Scan End of Tune Each Step", "TuneESEnd", Kind::Text},
    {"Scan Steps of Tune Each Step", "TuneESSteps", Kind::Text},
    {"Select Quick Scan to Go Max", "QuickScanToGoMax", Kind::Flag},
    {"Quick Scan Time to Go Max", "QuickScanTimeToGoMax", Kind::Text},
    {"Scan-Fit Max Loop", "SPSFMaxLoop", Kind::Text},
    {"Scan-Fit Damping Factor", "SPSFDampFact", Kind::Text},
    {"Scan-Fit Prec 1", "SPSFPrec1", Kind::Text},
    {"Scan-Fit Prec 2", "SPSFPrec2", Kind::Text},
    {"Select Record All SSD Chs in ssd.dat", "RecordAllSSDChs", Kind::Flag},
    {"Select Record Each MCA on XAFS", "RecordEachMCASpectrum", Kind::Flag},
    {"Select Use DTh1 Tune Table On Any Time", "DTh1TuneOnAnyTime", Kind::Flag},
    {"Select Use DTh1 Tune Table On XAFS Meas.", "DTh1TuneOnXAFSMeas", Kind::Flag},
    {"Select Use DTh1 Tune Table On Passive", "DTh1TuneOnPassive", Kind::Flag},
    {"Select Diff Type 1", "SelectDiffType1", Kind::Index},
    {"Select Diff Type 2", "SelectDiffType2", Kind::Index},
    {"Select Check I0 Before Move on XAFS", "CheckI0BeforeMove", Kind::Flag},
    {"Threshold I0 Value", "I0ThresholdInput", Kind::Text},
    {"Selected Data Root", "DataRoot", Kind::Text},
    {"Selected Full Dump Data File", "FullDumpF", Kind::Text},
    {"Select Do Block at XAFS Meas.", "MeasBlockB", Kind::Flag},
    {"I1 Transmission to use I2", "I1TransmissionToUseI2", Kind::Text},
    {"I1 Transmission to use I2 Min", "I1TransmissionToUseI2Min", Kind::Text},
    {"I1 Transmission to use I2 Max", "I1TransmissionToUseI2Max", Kind::Text},
    {"Use Print Button to Break Velmar", "UsePrintBAsBreak", Kind::Flag},
    {"Break by exit with Print button", "BreakByExit", Kind::Flag},
    {"Break by exception with Print button", "BreakByException", Kind::Flag},
    {"Break by divied by allocate big memory", "BreakByAllocateBig", Kind::Flag},
    {"Record Dark when measured", "RecordDark", Kind::Flag},
    {"Base File Name to Record Dark", "DarkRecordFile", Kind::Text},
};

QString keyOf(const char *label)
{
    // The label is padded on the right to 44 characters, which makes the key 46 long with its
    // colon and blank. The padding also keeps keys apart: "I1 Transmission to use I2" followed by
    // blanks does not match the line of "I1 Transmission to use I2 Min".
    return QString("%1: ").arg(QString::fromLatin1(label), -44);
}

// The program's history, newest last.
const char *const ChangeLog = R"(2026-12-31  The message-server client, the simulated beamline and the build.
2026-12-31  Units and drivers, the definition file, the main window and its pages.
2026-12-31  Step-scan XAFS with its data files, graph views and the periodic table.
2027-01-01  Quick XAFS, scans, monitors, remote control and the set-up page.
2027-01-01  The fluorescence detector, its panel and the per-point spectra.
2027-01-01  Step and continuous 2D maps with their browser and view.
2027-01-02  Guards for maps, the detector and files; faster spectra and maps.
2027-01-02  The settings page reads its widgets and keeps its own dump lines.
)";

} // namespace

// setupUi comes first because it creates the widgets that all later steps connect or fill. The
// data root's dialog is not made here but in setupDataRoot.
Conditions::Conditions(QWidget *parent)
    : QFrame(parent)
{
    // 1. The form.
    setupUi(this);

    // 2. The place of dialogs.
    Dialogs *keeper = Dialogs::global();
    // The position travels both ways without a loop: newDialogPos fills the fields with setText,
    // which does not emit editingFinished, so updatedDialogPos runs for the user's edits and not
    // for the keeper's.
    connect(keeper, &Dialogs::newPos, this, &Conditions::newDialogPos);
    connect(DialogPosX, &QLineEdit::editingFinished, this, &Conditions::updatedDialogPos);
    connect(DialogPosY, &QLineEdit::editingFinished, this, &Conditions::updatedDialogPos);
    connect(ShowPilotDialog, &QPushButton::clicked, keeper, &Dialogs::show);

    // 3, 4. The line colours and the move-with table.
    connect(EditLineColors, &QPushButton::clicked, this, &Conditions::editLineColors);
    // Made without a parent, so that it is a window of its own; the destructor has to delete it.
    moveWithWindow = new MoveWith;
    connect(EditMWMTTableB, &QPushButton::clicked, moveWithWindow, &MoveWith::show);

    // 5. The manual dump's dialog, at the keeper's place.
    fullDumpDialog = newFileDialog(tr("Full dump file"), [](QFileDialog *d) {
        d->setNameFilters({tr("Backup of Velmar full conditions (*.vmr)"), tr("All files (*)")});
        d->setFileMode(QFileDialog::AnyFile);
        Dialogs::global()->addDialog(d);
    });

    // 6. The version line until the main window gives its own.
    VersionInfo->setText(QString("Ver. %1, Compiled Date : %2, Time : %3")
                             .arg(VelmarVersion(), __DATE__, __TIME__));

    // 7. Relays.
    connect(CalibDXMPMC, &QPushButton::clicked, this, &Conditions::SetDXMPMC, U);
    connect(SaveDTh1TTable, &QPushButton::clicked, this, &Conditions::AskToSaveDTh1TTable, U);
    connect(LoadDTh1TTable, &QPushButton::clicked, this, &Conditions::AskToLoadDTh1TTable, U);
    connect(ShowDTh1TTable, &QPushButton::clicked, this, &Conditions::AskToShowDTh1TTable, U);
    connect(SelectDiffType1, &QComboBox::currentIndexChanged, this, &Conditions::NewDiff1, U);
    connect(SelectDiffType2, &QComboBox::currentIndexChanged, this, &Conditions::NewDiff2, U);
    connect(ExecLog, &QLineEdit::textChanged, this, &Conditions::ExecLogChanged, U);

    // 8. Gases and the detector.
    connect(MixedGasShowTransAsIs, &QAbstractButton::toggled, this, &Conditions::newMixedGasPolicy);
    connect(MixedGasRecommendTheBest, &QAbstractButton::toggled, this,
            &Conditions::newMixedGasPolicy);
    connect(I1TransmissionToUseI2, &QLineEdit::editingFinished, this,
            &Conditions::newI1TransmissionToUseI2);
    connect(I1TransmissionToUseI2Min, &QLineEdit::editingFinished, this,
            &Conditions::newI1TransmissionToUseI2Min);
    connect(I1TransmissionToUseI2Max, &QLineEdit::editingFinished, this,
            &Conditions::newI1TransmissionToUseI2Max);
    connect(CheckDSPMeasNo, &QAbstractButton::toggled, this, &Conditions::changedCheckDSPMeasNo);
    connect(CheckDSPMeasId, &QAbstractButton::toggled, this, &Conditions::changedCheckDSPMeasId);
    connect(SFluoDataWaitTimeInSec, &QLineEdit::editingFinished, this,
            &Conditions::newDataWaitTimeInSec);

    // 9, 10. The ROI set-up and measuring-time correction files.
    auto existingFile = [](QFileDialog *d) { d->setFileMode(QFileDialog::ExistingFile); };
    roiSetupDialog = newFileDialog(tr("ROI set-up file"), existingFile);
    connect(ROISetupSelect, &QPushButton::clicked, roiSetupDialog, &LazyFileDialog::show);
    connect(roiSetupDialog, &LazyFileDialog::fileSelected, this, &Conditions::roiSetupFileSelected);
    connect(ROISetupLoad, &QPushButton::clicked, this, &Conditions::roiSetupFileLoad);
    mtcDialog = newFileDialog(tr("Measuring-time correction file"), existingFile);
    connect(MTCSelect, &QPushButton::clicked, mtcDialog, &LazyFileDialog::show);
    connect(mtcDialog, &LazyFileDialog::fileSelected, this, &Conditions::mtcFileSelected);
    connect(MTCLoad, &QPushButton::clicked, this, &Conditions::mtcFileLoad);

    // 11. The I0 standard from the present reading.
    connect(SetCheckI0Std, &QPushButton::clicked, this, &Conditions::setCheckingI0BeforeMeasStd);

    // 12 to 15. The exclusive sets, the log templates and the time display;
    // the display's buttons are connected after the first choice.
    auto group = [this](std::initializer_list<QAbstractButton *> buttons, QAbstractButton *on) {
        // A QButtonGroup is exclusive by default: checking one button unchecks the others, and the
        // checked one cannot be unchecked directly. The page owns the group as its parent.
        auto *g = new QButtonGroup(this);
        for (QAbstractButton *b : buttons)
            g->addButton(b);
        on->setChecked(true);
    };
    group({TuneESbyPM, TuneESbyPZ}, TuneESbyPM);
    group({TuneESAbs, TuneESRel}, TuneESRel);
    StepScanLog->setPlainText(defaultStepScanLog());
    QuickScanLog->setPlainText(defaultQuickScanLog());
    group({ShowTTime, ShowKETime, ShowBothTime}, ShowBothTime);
    for (QAbstractButton *b : {ShowTTime, ShowKETime, ShowBothTime})
        connect(b, &QAbstractButton::toggled, this, &Conditions::selectedNewMeasTimeDisplay);
    group({DTh1TuneOnAnyTime, DTh1TuneOnXAFSMeas, DTh1TuneNo}, DTh1TuneNo);
}

// The move-with window and the dialogs have no parent to free them. dataRootDialog may still be
// null when setupDataRoot was not called, and deleting null does nothing.
Conditions::~Conditions()
{
    delete moveWithWindow;
    for (LazyFileDialog *d : {fullDumpDialog, dataRootDialog, roiSetupDialog, mtcDialog})
        delete d;
    qDeleteAll(RangeOutSets);
}

// A dialog made when first opened, with the modes that setup gives it.
LazyFileDialog *Conditions::newFileDialog(const QString &caption,
                                          const std::function<void(QFileDialog *)> &setup)
{
    // Caption and setup are captured by value because the inner function runs after this one has
    // returned.
    return new LazyFileDialog([caption, setup] {
        auto *d = new QFileDialog(nullptr, caption);
        d->setOption(QFileDialog::DontUseNativeDialog);
        // Non-modal, so the rest of the program stays usable while the dialog is open.
        d->setModal(false);
        setup(d);
        return d;
    });
}

// The empty first and last items make the joined text begin and end with a line break, which keeps
// the dashed rules on lines of their own.
QString Conditions::defaultStepScanLog()
{
    return QStringList({"", "-------------", "Date       : %DATE%", "Time       : %TIME%",
                        "File Name  : %FNAME%", "Comment    : %COMMENT%", "Block Params : %UNIT%",
                        "%BLOCK%", "-------------", ""})
        .join("\n");
}

// Uses the same frame as the step-scan template, with the energy range, points and time in place
// of the block lines.
QString Conditions::defaultQuickScanLog()
{
    return QStringList({"", "-------------", "Date       : %DATE%", "Time       : %TIME%",
                        "File Name  : %FNAME%", "Comment    : %COMMENT%", "Start Eng. : %QSTART%",
                        "End Eng.   : %QEND%", "Step Eng.  : %QSTEP%", "Points     : %QPOINTS%",
                        "Meas Time  : %QDWELL%", "-------------", ""})
        .join("\n");
}

QString Conditions::changeLog()
{
    return QString::fromUtf8(ChangeLog);
}

void Conditions::setVersionInfo(const QString &version, const QString &date, const QString &time)
{
    VersionInfo->setText(QString("Ver. %1, Compiled Date : %2, Time : %3, Branch : %4\n")
                             .arg(version, date, time, "develop"));
    ShowGitLogs->clear();
    // simplified() reduces the two blanks after each date to one.
    for (const QString &line : changeLog().split('\n'))
        ShowGitLogs->append(line.simplified());
    // Appending leaves the view at the end of the log; putting the cursor at the start brings the
    // first entry into view again.
    QTextCursor c = ShowGitLogs->textCursor();
    c.movePosition(QTextCursor::Start);
    ShowGitLogs->setTextCursor(c);
}

// Fills the box in the order of the sensor list, so that an index in the box is also an index in
// the list; I0CheckSensor relies on this. A Uid set through setI0CheckSensor must be there before
// this call to be preselected, and without a match the first sensor is chosen.
void Conditions::setupI0CheckSensors()
{
    if (!sensors)
        return;
    ASensorNames->clear();
    int current = 0;
    for (int i = 0; i < sensors->size(); i++) {
        ASensorNames->addItem(sensors->at(i)->Name);
        if (current == 0 && !i0Uid.isEmpty() && sensors->at(i)->Uid == i0Uid)
            current = i;
    }
    if (ASensorNames->count() > 0)
        ASensorNames->setCurrentIndex(current);
}

ASensor *Conditions::I0CheckSensor() const
{
    if (!sensors || sensors->isEmpty())
        return nullptr;
    const int i = ASensorNames->currentIndex();
    // The box reports -1 while nothing is selected; the bounds turn that into the first sensor and
    // keep an index beyond a shorter list on its last one.
    return sensors->at(qBound(0, i, int(sensors->size()) - 1));
}

void Conditions::setCheckingI0BeforeMeasStd()
{
    ASensor *s = I0CheckSensor();
    if (!s)
        return;
    // Exponent form with six decimals: 123456.789 becomes 1.234568e+05, which checkI0BeforeMeasStd
    // can parse back.
    CheckI0BeforeMeasStd->setText(QString::asprintf("%6e", s->valuePerTime()));
}

// Without a PZ the choice falls back to PM, since a disabled button would otherwise stay checked.
// When the PZ becomes available again the choice is left at PM.
void Conditions::setPZAvailable(bool available)
{
    TuneESbyPZ->setEnabled(available);
    if (!available)
        TuneESbyPM->setChecked(true);
}

// Settles the root stored by setDataRoot: a missing directory is created with its parents, and a
// path that is a file or cannot be created gives way to the current directory. The text field is
// connected before it is filled, so that listeners hear of the first root as well.
void Conditions::setupDataRoot()
{
    if (!dataRootDialog)
        dataRootDialog = newFileDialog(tr("Data root"), [](QFileDialog *d) {
            d->setFileMode(QFileDialog::Directory);
            d->setOption(QFileDialog::ShowDirsOnly);
            Dialogs::global()->addDialog(d);
        });
    connect(DataRoot, &QLineEdit::textChanged, this, &Conditions::newDataRoot, U);

    if (!dataRootPath.isEmpty()) {
        const QFileInfo fi(dataRootPath);
        if (!fi.exists()) {
            if (!QDir().mkpath(dataRootPath))
                dataRootPath.clear();
        } else if (!fi.isDir()) {
            dataRootPath.clear();
        }
    }
    if (dataRootPath.isEmpty())
        dataRootPath = QDir::currentPath();
    dataRootDialog->setDirectory(dataRootPath);
    // setText emits textChanged when the text differs, and that signal is relayed as newDataRoot.
    // With equal text nothing would be sent, so the signal is emitted by hand; either way it goes
    // out once.
    if (DataRoot->text() == dataRootPath)
        emit newDataRoot(dataRootPath);
    else
        DataRoot->setText(dataRootPath);

    connect(SelDataRoot, &QPushButton::clicked, dataRootDialog, &LazyFileDialog::show, U);
    // The root follows a directory only when the dialog accepts it.
    connect(dataRootDialog, &LazyFileDialog::fileSelected, this, &Conditions::dataRootAccepted, U);
}

// An empty choice is ignored. Choosing the present root again still announces it, by the same
// two-way split as in setupDataRoot.
void Conditions::dataRootAccepted(const QString &dir)
{
    if (dir.isEmpty())
        return;
    if (DataRoot->text() == dir)
        emit newDataRoot(dir);
    else
        DataRoot->setText(dir);
}

// Stores the path and leaves the field alone; it is checked and shown when setupDataRoot runs.
void Conditions::setDataRoot(QString path)
{
    dataRootPath = path;
}

void Conditions::setChkFileRoot(QString dir)
{
    ChkFileRoot->setText(dir);
}

void Conditions::setFullDumpFile(QString fname)
{
    FullDumpF->setText(fname);
    const QFileInfo fi(fname);
    // absolutePath resolves a bare file name against the current directory, so the dialog opens
    // where the file would be written.
    fullDumpDialog->setDirectory(fi.absolutePath());
    fullDumpDialog->selectFile(fi.fileName());
    connect(SelFullDumpF, &QPushButton::clicked, fullDumpDialog, &LazyFileDialog::show, U);
    // The chosen name goes into the field, and the field is what the full dump records.
    connect(fullDumpDialog, &LazyFileDialog::fileSelected, FullDumpF, &QLineEdit::setText, U);
}

void Conditions::setAutoFullDumpFile(QString fname)
{
    AutoFullDump->setText(fname);
}

void Conditions::setAutoFullDumpCopyFile(QString fname)
{
    AutoFullDump2->setText(fname);
}

void Conditions::setExecLogFile(QString fname)
{
    ExecLog->setText(fname);
}

void Conditions::setLimitMinimumMCAMeasCycle(bool f, QString time)
{
    LimitMinimuMCAMeasCycle->setChecked(f);
    MinimumMCAMeasCycle->setText(time);
}

void Conditions::setLimitMinimumMCACondDispCycle(bool f, QString time)
{
    LimitMinimuMCACondDispCycle->setChecked(f);
    MinimumMCACondDispCycle->setText(time);
}

void Conditions::setRecordEachMCASpectrum(bool f)
{
    RecordEachMCASpectrum->setChecked(f);
}

void Conditions::setS2DEstimatedTimeCorrection(double f)
{
    S2DEstimatedTimeCorrection->setText(gText(f));
}

// The given pattern becomes the field's text and is also shown as the default, whereas
// setDefaultExtTimePattern alone changes the label and leaves the user's pattern.
void Conditions::setTimePattern(QString pattern)
{
    ExtTimePuttern->setText(pattern);
    setDefaultExtTimePattern(pattern);
}

void Conditions::setDefaultExtTimePattern(QString pattern)
{
    ShowDefaultExtTimePattern->setText(tr("Default Pattern : %1").arg(pattern));
}

void Conditions::setStepScanLogTemplate(QString text)
{
    StepScanLog->setPlainText(text);
}

void Conditions::setQuickScanLogTemplate(QString text)
{
    QuickScanLog->setPlainText(text);
}

void Conditions::setRecordDark(bool f)
{
    RecordDark->setChecked(f);
}

void Conditions::setDarkRecordFile(QString base)
{
    DarkRecordFile->setText(base);
}

void Conditions::setCheckDSPMeasNo(bool f)
{
    CheckDSPMeasNo->setChecked(f);
}

void Conditions::setCheckDSPMeasId(bool f)
{
    CheckDSPMeasId->setChecked(f);
}

// Kind 0 is the new format, 1 the old one and any other number no file. A false f leaves the
// buttons as they are, so a caller can pass the three flags in turn and the true one decides.
void Conditions::setInfoFileButton(int kind, bool f)
{
    QAbstractButton *b = kind == 0 ? NewFormatInfoB : kind == 1 ? OldFormatInfoB : NoInfoB;
    if (f)
        b->setChecked(true);
}

// Changes the fields alone: setText does not emit editingFinished, so the keeper of the dialogs is
// not told.
void Conditions::setDialogPos(QString x, QString y)
{
    DialogPosX->setText(x);
    DialogPosY->setText(y);
}

void Conditions::setIncrementNo(bool f)
{
    IncrementNo->setChecked(f);
}

void Conditions::setIncrementNoOnEachRpt(bool f)
{
    IncrementNoOnEachRpt->setChecked(f);
}

void Conditions::setIncrementNoPrefix(QString prefix)
{
    IncrementNoPrefix->setText(prefix);
}

// changedDataWaitTimeInSec is not emitted here, because it hangs on editingFinished, which setText
// does not raise.
void Conditions::setDataWaitTimeInSec(double sec)
{
    SFluoDataWaitTimeInSec->setText(gText(sec));
}

void Conditions::mtcFileSelected(QString fname)
{
    MTCName->setText(fname);
}

// 0 and 1 name the first two displays and any other number selects both. The signal is emitted by
// hand so that listeners are told even when the button was checked already; after a real change
// they hear the same value more than once.
void Conditions::setMeasTimeDisplay(int n)
{
    (n == 0 ? ShowTTime : n == 1 ? ShowKETime : ShowBothTime)->setChecked(true);
    emit newMeasTimeDisplaySelected(measTimeDisplay());
}

// The inverse of setMeasTimeDisplay: 2 for both, 1 for the second button, 0 otherwise.
int Conditions::measTimeDisplay() const
{
    return ShowBothTime->isChecked() ? 2 : ShowKETime->isChecked() ? 1 : 0;
}

// A change toggles two buttons, the one going off and the one going on, so this runs twice with
// the same new choice.
void Conditions::selectedNewMeasTimeDisplay()
{
    emit newMeasTimeDisplaySelected(measTimeDisplay());
}

// Remembers the Uid; the box follows when setupI0CheckSensors fills it next.
void Conditions::setI0CheckSensor(QString uid)
{
    i0Uid = uid;
}

void Conditions::setCheckI0BeforeMeas(bool f)
{
    CheckI0BeforeMeas->setChecked(f);
}

void Conditions::setCheckI0Lock(bool f)
{
    CheckI0LockXAFSMeasOnI0False->setChecked(f);
}

void Conditions::setCheckI0Th(double th)
{
    CheckI0BeforeMeasTh->setText(gText(th));
}

void Conditions::setCheckI0Std(double std)
{
    CheckI0BeforeMeasStd->setText(gText(std));
}

// Mode 1 is any time, 2 is XAFS measurements, and any other number means no tuning. The exclusive
// group clears the former choice.
void Conditions::setDTh1TuneMode(int mode)
{
    (mode == 1 ? DTh1TuneOnAnyTime : mode == 2 ? DTh1TuneOnXAFSMeas : DTh1TuneNo)->setChecked(true);
}

void Conditions::setDTh1TuneOnPassive(bool f)
{
    DTh1TuneOnPassive->setChecked(f);
}

// The three values are kept as text, and the newI2Ratio signals are not sent, since they follow
// editingFinished.
void Conditions::setI1TransmissionToUseI2(QString ideal, QString min, QString max)
{
    I1TransmissionToUseI2->setText(ideal);
    I1TransmissionToUseI2Min->setText(min);
    I1TransmissionToUseI2Max->setText(max);
}

void Conditions::setMBBChecked(bool f)
{
    MeasBlockB->setChecked(f);
}

void Conditions::newDialogPos(int x, int y)
{
    DialogPosX->setText(QString::number(x));
    DialogPosY->setText(QString::number(y));
}

// Both coordinates are sent even when one was edited; an empty field therefore moves its
// coordinate to what intOf makes of empty text.
void Conditions::updatedDialogPos()
{
    Dialogs::global()->setXY(intOf(DialogPosX), intOf(DialogPosY));
}

// Keeps the two buttons opposite. Setting the other one calls this slot again with the roles
// swapped, but the first button already has the wanted state, so Qt emits no further toggled and
// the exchange ends. It must be reached through a signal, as sender() is null in a direct call.
void Conditions::newMixedGasPolicy(bool f)
{
    QAbstractButton *other =
        sender() == MixedGasShowTransAsIs ? MixedGasRecommendTheBest : MixedGasShowTransAsIs;
    other->setChecked(!f);
}

void Conditions::newI1TransmissionToUseI2()
{
    // The signal carries the parsed number, so text that is no number is announced as 0.
    emit newI2Ratio(I1TransToUseI2());
}

void Conditions::newI1TransmissionToUseI2Min()
{
    emit newI2RatioMin(i1TransmissionToUseI2Min());
}

void Conditions::newI1TransmissionToUseI2Max()
{
    emit newI2RatioMax(i1TransmissionToUseI2Max());
}

void Conditions::newDataWaitTimeInSec()
{
    emit changedDataWaitTimeInSec(dataWaitTimeInSec());
}

void Conditions::roiSetupFileSelected(const QString &name)
{
    ROISetupName->setText(name);
}

void Conditions::roiSetupFileLoad()
{
    emit loadRoiSetupFile(ROISetupName->text());
}

void Conditions::mtcFileLoad()
{
    emit loadMtcFile(MTCName->text());
}

double Conditions::tuneESStart() const
{
    return realOf(TuneESStart);
}

double Conditions::tuneESEnd() const
{
    return realOf(TuneESEnd);
}

int Conditions::tuneESSteps() const
{
    return intOf(TuneESSteps);
}

double Conditions::quickScanTimeToGoMax() const
{
    return realOf(QuickScanTimeToGoMax);
}

double Conditions::I0Threshold() const
{
    return realOf(I0ThresholdInput);
}

double Conditions::checkI0BeforeMeasStd() const
{
    return realOf(CheckI0BeforeMeasStd);
}

double Conditions::checkI0BeforeMeasTh() const
{
    return realOf(CheckI0BeforeMeasTh);
}

double Conditions::I1TransToUseI2() const
{
    return realOf(I1TransmissionToUseI2);
}

double Conditions::i1TransmissionToUseI2Min() const
{
    return realOf(I1TransmissionToUseI2Min);
}

double Conditions::i1TransmissionToUseI2Max() const
{
    return realOf(I1TransmissionToUseI2Max);
}

double Conditions::minimumMCAMeasCycle() const
{
    // A cleared check box gives 0 whatever the field holds; the typed time stays there for when
    // the limit is switched on again.
    return LimitMinimuMCAMeasCycle->isChecked() ? realOf(MinimumMCAMeasCycle) : 0;
}

double Conditions::minimumMCACondDispCycle() const
{
    return LimitMinimuMCACondDispCycle->isChecked() ? realOf(MinimumMCACondDispCycle) : 0;
}

double Conditions::dataWaitTimeInSec() const
{
    return realOf(SFluoDataWaitTimeInSec);
}

double Conditions::s2DLowerLDT() const
{
    return realOf(S2DLowerLDT);
}

double Conditions::s2DEstimatedTimeCorrection() const
{
    return realOf(S2DEstimatedTimeCorrection);
}

int Conditions::scanFitMaxLoop() const
{
    return intOf(SPSFMaxLoop);
}

double Conditions::scanFitDampFact() const
{
    return realOf(SPSFDampFact);
}

double Conditions::scanFitPrec1() const
{
    return realOf(SPSFPrec1);
}

double Conditions::scanFitPrec2() const
{
    return realOf(SPSFPrec2);
}

// Writes one line per table row in the table's order, taking the values straight from the widgets.
// The restore reads the same table, so the two stay matched.
void Conditions::FullDump(QTextStream &out) const
{
    for (const KeyRow &r : KeyRows) {
        QWidget *w = findChild<QWidget *>(QString::fromLatin1(r.widget));
        // Q_ASSERT vanishes in builds with QT_NO_DEBUG, so a renamed widget shows up here in a
        // debug build.
        Q_ASSERT(w);
        QString value;
        switch (r.kind) {
        case Kind::Flag:
            value = static_cast<QAbstractButton *>(w)->isChecked() ? "1" : "0";
            break;
        case Kind::Text:
            value = static_cast<QLineEdit *>(w)->text();
            break;
        case Kind::Index:
            // A box with nothing selected writes -1, which FullRestore leaves aside.
            value = QString::number(static_cast<QComboBox *>(w)->currentIndex());
            break;
        }
        WriteKeyLine(out, keyOf(r.label), value);
    }
}

// Takes one line at a time and returns true when its key belongs to this page, even if the value
// was then turned down; false means that no row has this key. The lines may come in any order
// apart from the two DTh1 tuning lines.
bool Conditions::FullRestore(const QString &line)
{
    for (const KeyRow &r : KeyRows) {
        QString rest;
        if (!CheckKeyLine(line, keyOf(r.label), rest))
            continue;
        const QString name = QString::fromLatin1(r.widget);
        QWidget *w = findChild<QWidget *>(name);
        switch (r.kind) {
        case Kind::Flag: {
            // Just the value 1 switches a flag on; any other number switches it off.
            const bool on = Int32OrZero(rest.trimmed()) == 1;
            // A restore never arms the debug break.
            if (w == UsePrintBAsBreak)
                break;
            static_cast<QAbstractButton *>(w)->setChecked(on);
            // The file has no line for "No": two tuning lines of 0 mean it.
            if (w == DTh1TuneOnAnyTime)
                restoredAnyTimeOff = !on;
            // The checked button of an exclusive group ignores setChecked(false), so two lines of
            // 0 would leave an earlier choice standing. "Any Time" 0 followed by "XAFS Meas." 0
            // therefore checks "No", while 1 followed by 0 keeps "Any Time".
            if (w == DTh1TuneOnXAFSMeas) {
                if (!on && restoredAnyTimeOff)
                    DTh1TuneNo->setChecked(true);
                // Cleared after the pair, so that a later tuning line is not judged by an older
                // one.
                restoredAnyTimeOff = false;
            }
            break;
        }
        case Kind::Text: {
            auto *e = static_cast<QLineEdit *>(w);
            // A root from another machine may not exist here. The present root is then kept and
            // the line still counts as read, unlike in setupDataRoot, which would create the
            // directory.
            if (e == DataRoot && !QFileInfo(rest).isDir()) {
                emit NewLogMsg(tr("Restored data root %1 is not a directory: the data root stays %2")
                                   .arg(rest, DataRoot->text()));
                break;
            }
            if (e == FullDumpF && e->text() != rest)
                emit NewLogMsg(tr("Full dump file restored: %1").arg(rest));
            // The text is taken untrimmed, blanks included. For the data root the change also goes
            // out as newDataRoot once setupDataRoot has made the connection.
            e->setText(rest);
            break;
        }
        case Kind::Index: {
            auto *c = static_cast<QComboBox *>(w);
            // When the index changes, the box's own signal passes it on as NewDiff1 or NewDiff2,
            // just as for a choice by hand.
            const int i = Int32OrZero(rest.trimmed());
            // An index the box does not have keeps the present one.
            if (i >= 0 && i < c->count())
                c->setCurrentIndex(i);
            break;
        }
        }
        return true;
    }
    return false;
}
