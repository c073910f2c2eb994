#include "settings/Conditions.h"

#include "core/Dialogs.h"
#include "core/SelectLoadFileDialog.h"
#include "motion/MoveWith.h"
#include "units/ASensor.h"
#include "xafs/CheckRangeOutSensors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Conditions::Conditions()
{
    setupUi(this);
    StepScanLog->setPlainText(defaultStepScanLog());
    QuickScanLog->setPlainText(defaultQuickScanLog());

    moveWith = new MoveWith;
    connect(EditMWMTTableB, &QPushButton::clicked, moveWith, &MoveWith::show);
    connect(SelectDiffType1, &QComboBox::currentIndexChanged, this, &Conditions::NewDiff1);
    connect(SelectDiffType2, &QComboBox::currentIndexChanged, this, &Conditions::NewDiff2);
    connect(EditLineColors, &QPushButton::clicked, this, &Conditions::editLineColors);
    connect(ShowDTh1TTable, &QPushButton::clicked, this, &Conditions::AskToShowDTh1TTable);
    connect(SaveDTh1TTable, &QPushButton::clicked, this, &Conditions::AskToSaveDTh1TTable);
    connect(LoadDTh1TTable, &QPushButton::clicked, this, &Conditions::AskToLoadDTh1TTable);

    Dialogs *keeper = Dialogs::global();
    connect(keeper, &Dialogs::newPos, this, &Conditions::newDialogPos);
    connect(DialogPosX, &QLineEdit::editingFinished, this, &Conditions::updatedDialogPos);
    connect(DialogPosY, &QLineEdit::editingFinished, this, &Conditions::updatedDialogPos);
    connect(ShowPilotDialog, &QPushButton::clicked, keeper, &Dialogs::show);

    connect(ExecLog, &QLineEdit::textChanged, this, &Conditions::ExecLogChanged,
            Qt::UniqueConnection);

    connect(ROISetupSelect, &QPushButton::clicked, this, [this] {
        auto *d = new SelectLoadFileDialog(tr("ROI set-up file"));
        d->setFileMode(QFileDialog::ExistingFile);
        d->setAttribute(Qt::WA_DeleteOnClose);
        connect(d, &QFileDialog::fileSelected, this, &Conditions::roiSetupFileSelected);
        d->show();
    });
    connect(ROISetupLoad, &QPushButton::clicked, this, &Conditions::roiSetupFileLoad);
}

void Conditions::roiSetupFileSelected(const QString &name)
{
    ROISetupName->setText(name);
}

void Conditions::roiSetupFileLoad()
{
    emit loadRoiSetupFile(ROISetupName->text());
}

int Conditions::scanFitMaxLoop() const
{
    return SPSFMaxLoop->text().toInt(nullptr, 10);
}

double Conditions::scanFitDampFact() const
{
    return SPSFDampFact->text().toDouble();
}

double Conditions::scanFitPrec1() const
{
    return SPSFPrec1->text().toDouble();
}

double Conditions::scanFitPrec2() const
{
    return SPSFPrec2->text().toDouble();
}

bool Conditions::isOldStyleQXAFSData() const
{
    return OldStyleQXAFSData->isChecked();
}

bool Conditions::isRecordAllSSDChs() const
{
    return RecordAllSSDChs->isChecked();
}

Conditions::~Conditions()
{
    delete moveWith;
    qDeleteAll(RangeOutSets);
}

int Conditions::diffType1() const
{
    return SelectDiffType1->currentIndex();
}

int Conditions::diffType2() const
{
    return SelectDiffType2->currentIndex();
}

QString Conditions::defaultStepScanLog()
{
    return QStringList({"", "-------------", "Date       : %DATE%", "Time       : %TIME%",
                        "File Name  : %FNAME%", "Comment    : %COMMENT%", "Block Params : %UNIT%",
                        "%BLOCK%", "-------------", ""})
        .join("\n");
}

QString Conditions::defaultQuickScanLog()
{
    return QStringList({"", "-------------", "Date       : %DATE%", "Time       : %TIME%",
                        "File Name  : %FNAME%", "Comment    : %COMMENT%", "Start Eng. : %QSTART%",
                        "End Eng.   : %QEND%", "Step Eng.  : %QSTEP%", "Points     : %QPOINTS%",
                        "Meas Time  : %QDWELL%", "-------------", ""})
        .join("\n");
}

QString Conditions::chkFileRoot() const
{
    return ChkFileRoot->text();
}

QString Conditions::stepScanLogTemplate() const
{
    return StepScanLog->toPlainText();
}

QString Conditions::quickScanLogTemplate() const
{
    return QuickScanLog->toPlainText();
}

void Conditions::setChkFileRoot(QString dir)
{
    ChkFileRoot->setText(dir);
}

void Conditions::setExecLogFile(QString fname)
{
    ExecLog->setText(fname);
}

void Conditions::setDialogPos(QString x, QString y)
{
    DialogPosX->setText(x);
    DialogPosY->setText(y);
}

void Conditions::setStepScanLogTemplate(QString text)
{
    StepScanLog->setPlainText(text);
}

void Conditions::setQuickScanLogTemplate(QString text)
{
    QuickScanLog->setPlainText(text);
}

void Conditions::newDialogPos(int x, int y)
{
    DialogPosX->setText(QString::number(x));
    DialogPosY->setText(QString::number(y));
}

void Conditions::updatedDialogPos()
{
    Dialogs::global()->setXY(DialogPosX->text().toInt(), DialogPosY->text().toInt());
}

void Conditions::setDataRoot(QString path)
{
    if (path == DataRoot)
        return;
    DataRoot = path;
    emit newDataRoot(path);
}

void Conditions::setFullDumpFile(QString fname)
{
    FullDumpF = fname;
}

void Conditions::setAutoFullDumpFile(QString fname)
{
    AutoFullDump = fname;
}

void Conditions::setAutoFullDumpCopyFile(QString fname)
{
    AutoFullDump2 = fname;
}

void Conditions::setMBBChecked(bool f)
{
    MeasBlockB = f;
}

void Conditions::setS2DEstimatedTimeCorrection(double f)
{
    S2DEstimatedTimeCorrection->setText(QString::number(f, 'g', 6));
}

double Conditions::s2DLowerLDT() const
{
    return S2DLowerLDT->text().toDouble();
}

double Conditions::s2DEstimatedTimeCorrection() const
{
    return S2DEstimatedTimeCorrection->text().toDouble();
}

void Conditions::setDTh1TuneMode(int mode)
{
    DTh1TuneMode = mode;
}

void Conditions::setDTh1TuneOnPassive(bool f)
{
    DTh1TuneOnPassive = f;
}

void Conditions::setLimitMinimumMCAMeasCycle(bool f, QString time)
{
    LimitMinimuMCAMeasCycle = f;
    MinimumMCAMeasCycle = time;
}

void Conditions::setLimitMinimumMCACondDispCycle(bool f, QString time)
{
    LimitMinimuMCACondDispCycle = f;
    MinimumMCACondDispCycle = time;
}

void Conditions::setRecordEachMCASpectrum(bool f)
{
    RecordEachMCASpectrum = f;
}

void Conditions::setCheckDSPMeasNo(bool f)
{
    CheckDSPMeasNo = f;
}

void Conditions::setCheckDSPMeasId(bool f)
{
    CheckDSPMeasId = f;
}

void Conditions::setDataWaitTimeInSec(double sec)
{
    SFluoDataWaitTimeInSec = sec;
}

void Conditions::setI0CheckSensor(QString uid)
{
    I0CheckSensorUid = uid;
}

void Conditions::setCheckI0BeforeMeas(bool f)
{
    CheckI0BeforeMeas = f;
}

void Conditions::setCheckI0Th(double th)
{
    CheckI0BeforeMeasTh = th;
}

void Conditions::setCheckI0Std(double std)
{
    CheckI0BeforeMeasStd = std;
}

void Conditions::setCheckI0Lock(bool f)
{
    CheckI0LockXAFSMeasOnI0False = f;
}

void Conditions::mtcFileSelected(QString fname)
{
    MTCName = fname;
}

void Conditions::setMeasTimeDisplay(int n)
{
    MeasTimeDisplay = (n == 0) ? 0 : (n == 1) ? 1 : 2;
    emit newMeasTimeDisplaySelected(MeasTimeDisplay);
}

void Conditions::setRecordDark(bool f)
{
    RecordDark = f;
}

void Conditions::setDarkRecordFile(QString base)
{
    DarkRecordFile = base;
}

void Conditions::setInfoFileButton(int kind, bool f)
{
    // One of three exclusive buttons: only checking one changes the choice.
    if (f)
        InfoFileKind = kind;
}

void Conditions::setIncrementNo(bool f)
{
    IncrementNo = f;
}

void Conditions::setIncrementNoOnEachRpt(bool f)
{
    IncrementNoOnEachRpt = f;
}

void Conditions::setIncrementNoPrefix(QString prefix)
{
    IncrementNoPrefix = prefix;
}

void Conditions::setTimePattern(QString pattern)
{
    ExtTimePuttern = pattern;
    setDefaultTimePattern(pattern);
}

void Conditions::setDefaultTimePattern(QString pattern)
{
    ShowDefaultExtTimePattern = tr("Default Pattern : %1").arg(pattern);
}

void Conditions::setDialogPosTexts(QString x, QString y)
{
    DialogPosX->setText(x);
    DialogPosY->setText(y);
}

void Conditions::setI1TransmissionToUseI2(QString ideal, QString min, QString max)
{
    I1TransmissionToUseI2 = ideal;
    I1TransmissionToUseI2Min = min;
    I1TransmissionToUseI2Max = max;
}

void Conditions::setPZAvailable(bool f)
{
    PZAvailable = f;
    if (!f)
        TuneESbyPZ = false;
}

ASensor *Conditions::I0CheckSensor() const
{
    if (!sensors || I0CheckSensorUid.isEmpty())
        return nullptr;
    for (ASensor *s : *sensors)
        if (s->Uid == I0CheckSensorUid)
            return s;
    return nullptr;
}
