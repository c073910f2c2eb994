#include "settings/Conditions.h"

#include "core/Dialogs.h"
#include "core/SelectLoadFileDialog.h"
#include "motion/MoveWith.h"
#include "units/ASensor.h"
#include "xafs/CheckRangeOutSensors.h"

#include <QCheckBox>
#include <QComboBox>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTextEdit>

Conditions::Conditions()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(1);
    grid->setContentsMargins(1, 1, 1, 1);

    ChkFileRoot = new QLineEdit(this);
    ChkFileRoot->setObjectName("ChkFileRoot");
    DialogPosX = new QLineEdit("800", this);
    DialogPosX->setObjectName("DialogPosX");
    DialogPosX->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DialogPosY = new QLineEdit("500", this);
    DialogPosY->setObjectName("DialogPosY");
    DialogPosY->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ShowPilotDialog = new QPushButton(this);
    ShowPilotDialog->setObjectName("ShowPilotDialog");
    ExecLog = new QLineEdit(this);
    ExecLog->setObjectName("ExecLog");
    StepScanLog = new QTextEdit(this);
    StepScanLog->setObjectName("StepScanLog");
    QuickScanLog = new QTextEdit(this);
    QuickScanLog->setObjectName("QuickScanLog");
    moveWith = new MoveWith;
    MoveWithMainThB = new QCheckBox(tr("Move With Main Th"), this);
    MoveWithMainThB->setObjectName("MoveWithMainThB");
    EditMWMTTableB = new QPushButton(tr("Edit Table"), this);
    EditMWMTTableB->setObjectName("EditMWMTTableB");

    grid->addWidget(ChkFileRoot, 0, 0, 1, 3);
    grid->addWidget(DialogPosX, 1, 0);
    grid->addWidget(DialogPosY, 1, 1);
    grid->addWidget(ShowPilotDialog, 1, 2);
    grid->addWidget(ExecLog, 2, 0, 1, 3);
    grid->addWidget(StepScanLog, 3, 0, 1, 3);
    grid->addWidget(QuickScanLog, 4, 0, 1, 3);
    grid->addWidget(MoveWithMainThB, 5, 0);
    grid->addWidget(EditMWMTTableB, 5, 1);

    SelectDiffType1 = new QComboBox(this);
    SelectDiffType1->setObjectName("SelectDiffType1");
    SelectDiffType2 = new QComboBox(this);
    SelectDiffType2->setObjectName("SelectDiffType2");
    for (QComboBox *b : {SelectDiffType1, SelectDiffType2})
        b->addItems({tr("Type 1"), tr("Type 2"), tr("Type 3")});
    SelectDiffType2->setCurrentIndex(1);
    SelectDiffType1->setCurrentIndex(1);
    EditLineColors = new QPushButton(tr("Eidt LCs"), this);
    EditLineColors->setObjectName("EditLineColors");
    grid->addWidget(SelectDiffType1, 6, 0);
    grid->addWidget(SelectDiffType2, 6, 1);
    grid->addWidget(EditLineColors, 6, 2);
    connect(SelectDiffType1, &QComboBox::currentIndexChanged, this, &Conditions::NewDiff1);
    connect(SelectDiffType2, &QComboBox::currentIndexChanged, this, &Conditions::NewDiff2);
    connect(EditLineColors, &QPushButton::clicked, this, &Conditions::editLineColors);
    connect(EditMWMTTableB, &QPushButton::clicked, moveWith, &MoveWith::show);

    Dialogs *keeper = Dialogs::global();
    connect(keeper, &Dialogs::newPos, this, &Conditions::newDialogPos);
    connect(DialogPosX, &QLineEdit::editingFinished, this, &Conditions::updatedDialogPos);
    connect(DialogPosY, &QLineEdit::editingFinished, this, &Conditions::updatedDialogPos);
    connect(ShowPilotDialog, &QPushButton::clicked, keeper, &Dialogs::show);

    connect(ExecLog, &QLineEdit::textChanged, this, &Conditions::ExecLogChanged,
            Qt::UniqueConnection);

    StepScanLog->setPlainText(defaultStepScanLog());
    QuickScanLog->setPlainText(defaultQuickScanLog());

    // The peak fit after a one-axis scan, and the detectors' channels
    // written while monitoring.
    auto *fitTitle = new QLabel(tr("Fitting Conditions to find a peak for Scan"), this);
    SPSFMaxLoop = new QLineEdit("1000", this);
    SPSFDampFact = new QLineEdit("0.5", this);
    SPSFPrec1 = new QLineEdit("0.0002", this);
    SPSFPrec2 = new QLineEdit("1e-6", this);
    const QList<QPair<QLineEdit *, QString>> fits = {{SPSFMaxLoop, "SPSFMaxLoop"},
                                                     {SPSFDampFact, "SPSFDampFact"},
                                                     {SPSFPrec1, "SPSFPrec1"},
                                                     {SPSFPrec2, "SPSFPrec2"}};
    grid->addWidget(fitTitle, 7, 0, 1, 3);
    auto *fitRow = new QHBoxLayout;
    for (const auto &f : fits) {
        f.first->setObjectName(f.second);
        f.first->setMaximumWidth(60);
        f.first->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fitRow->addWidget(f.first);
    }
    grid->addLayout(fitRow, 8, 0, 1, 3);
    RecordAllSSDChs = new QRadioButton(tr("Record All SSD Chs in ssd.dat while Monitoring"), this);
    RecordAllSSDChs->setObjectName("RecordAllSSDChs");
    RecordAllSSDChs->setAutoExclusive(false);
    grid->addWidget(RecordAllSSDChs, 9, 0, 1, 3);
    MixedGasRecommendTheBest =
        new QRadioButton(tr("Recommend the best selection of &gases for selected Edge"), this);
    MixedGasRecommendTheBest->setObjectName("MixedGasRecommendTheBest");
    MixedGasRecommendTheBest->setAutoExclusive(false);
    grid->addWidget(MixedGasRecommendTheBest, 11, 0, 1, 3);
    OldStyleQXAFSData = new QRadioButton(
        tr("Old Style Data Record for Q-XAFS measurement (The recorded angle is shifted by 1/2 "
           "step of measurement)"),
        this);
    OldStyleQXAFSData->setObjectName("OldStyleQXAFSData");
    OldStyleQXAFSData->setAutoExclusive(false);
    grid->addWidget(OldStyleQXAFSData, 12, 0, 1, 3);

    auto *roiTitle = new QLabel(tr("ROI set-up file"), this);
    ROISetupName = new QLineEdit(this);
    ROISetupName->setObjectName("ROISetupName");
    ROISetupSelect = new QPushButton(tr("Select"), this);
    ROISetupSelect->setObjectName("ROISetupSelect");
    ROISetupLoad = new QPushButton(tr("Load"), this);
    ROISetupLoad->setObjectName("ROISetupLoad");
    auto *roiRow = new QHBoxLayout;
    roiRow->addWidget(roiTitle);
    roiRow->addWidget(ROISetupName, 1);
    roiRow->addWidget(ROISetupSelect);
    roiRow->addWidget(ROISetupLoad);
    grid->addLayout(roiRow, 13, 0, 1, 3);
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

void Conditions::addCheckRangeOutSensors(CheckRangeOutSensors *set)
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    if (!rangeOutGrid && grid) {
        rangeOutGrid = new QGridLayout;
        const QStringList heads = {"", tr("Action"), tr("Min"), tr("Max"), tr("List of Sensors")};
        for (int c = 0; c < heads.size(); c++)
            rangeOutGrid->addWidget(new QLabel(heads[c], this), 0, c);
        grid->addLayout(rangeOutGrid, 10, 0, 1, 3);
    }
    RangeOutSets << set;
    if (rangeOutGrid) {
        const int row = int(RangeOutSets.size());
        const QList<QWidget *> cells = {set->Enable, set->Action, set->Min, set->Max, set->List};
        for (int c = 0; c < cells.size(); c++)
            rangeOutGrid->addWidget(cells[c], row, c);
    }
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

void Conditions::setEnableRangeOutCheck(bool f)
{
    EnableRangeOutCheck = f;
}

void Conditions::setMBBChecked(bool f)
{
    MeasBlockB = f;
}

QList<CheckRangeOutSensors *> Conditions::rangeOutRowsOf(const QString &uid) const
{
    QList<CheckRangeOutSensors *> rows;
    if (uid.isEmpty())
        return rows;
    for (CheckRangeOutSensors *r : RangeOutSets)
        for (const ASensor *s : r->sensors())
            if (s->Uid == uid) {
                rows << r;
                break;
            }
    return rows;
}

void Conditions::setEnabledCheckRangeOut(bool f, const QString &uid)
{
    for (CheckRangeOutSensors *r : rangeOutRowsOf(uid)) {
        r->Enable->setChecked(f);
        r->conditionChanged();
    }
}

void Conditions::setMinForCheckRangeOut(double v, const QString &uid)
{
    for (CheckRangeOutSensors *r : rangeOutRowsOf(uid))
        r->setMin(v);
}

void Conditions::setMaxForCheckRangeOut(double v, const QString &uid)
{
    for (CheckRangeOutSensors *r : rangeOutRowsOf(uid))
        r->setMax(v);
}

void Conditions::setActionOnRangeOut(int v, const QString &uid)
{
    for (CheckRangeOutSensors *r : rangeOutRowsOf(uid)) {
        r->Action->setValue(v);
        r->conditionChanged();
    }
}

void Conditions::setS2DTimeCorrection(double f)
{
    S2DEstimatedTimeCorrection = f;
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
