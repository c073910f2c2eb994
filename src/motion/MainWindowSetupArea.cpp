// The set-up page's scan area and monitor lines: one scan description
// per motor, the area shown and read back, the twenty monitor lines and
// the two data-file selectors.
#include "mainwindow/MainWindow.h"

#include "core/Constants.h"
#include "core/Dialogs.h"
#include "core/LazyFileDialog.h"
#include "datafiles/Data.h"
#include "datafiles/MonInfo.h"
#include "motion/MonLine.h"
#include "motion/RelAbs.h"
#include "motion/ScanInfo.h"
#include "settings/Conditions.h"
#include "sfluo/SetUpSFluo.h"
#include "stars/Stars.h"
#include "units/AMotor.h"
#include "units/AUnit2DD.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

// Fills the scan and monitor parts of the set-up page and moves scan settings between the page and
// one ScanInfo per motor. setupScanArea() builds the lists, sets the starting values and then
// makes the connections; requests to devices wait until the STARS client is connected. ScanInfos
// is index-parallel to AMotors, and ScanMotorIndex tells whose description the page shows. On a
// change of motor NewMotor() stores the page with ReadScanArea() and shows the next description
// with ShowScanArea(). CScanSpeed() and CScanInterval() derive the pace of a continuous scan from
// such a description.
bool MainWindow::isDefUReal(AMotor *am) const
{
    return am && RealUnitMotors.contains(am->Uid);
}

namespace {
// Counts the start and every whole step that fits: 0 to 1000 by 300 gives int(3.33) + 1 = 4
// points, at 0, 300, 600 and 900. A step of 0 counts as one point and is not divided by.
int pointsOf(const ScanInfo &si)
{
    return si.dx != 0 ? int(std::abs(si.ex - si.sx) / std::abs(si.dx)) + 1 : 1;
}
} // namespace

// Wraps the five lines of the form in MonLine objects and adds new ones until there are twenty.
// setupScanArea() calls it before it goes through the sensors, because that loop fills the device
// box of every line.
void MainWindow::setupMonitorLines()
{
    const QList<QRadioButton *> sels = {MonSel0, MonSel1, MonSel2, MonSel3, MonSel4};
    const QList<QComboBox *> devs = {MonDev0, MonDev1, MonDev2, MonDev3, MonDev4};
    const QList<QLabel *> vals = {MonV0, MonV1, MonV2, MonV3, MonV4};
    for (int i = 0; i < 5; i++)
        MonLines << new MonLine(sels[i], devs[i], vals[i]);
    auto *grid = qobject_cast<QGridLayout *>(MonLinesGrid->layout());
    // The lines' area keeps the height of the form's five lines (a scroll
    // area takes its size hint once): the other lines scroll.
    MonLinesBase->sizeHint();
    while (MonLines.size() < 20) {
        // Made and styled where they stay, then laid out.
        auto *l = new MonLine(grid ? MonLinesGrid : nullptr);
        const int row = int(MonLines.size()) + 1; // the k-th line, k = 6 .. 20
        // The form's first line is the model, so the added lines look the same without a style of
        // their own.
        l->copyStyle(MonLines.first());
        if (grid) {
            grid->addWidget(l->sel, row, 0);
            grid->addWidget(l->dev, row, 1);
            grid->addWidget(l->val, row, 2);
        }
        MonLines << l;
    }
    for (MonLine *l : std::as_const(MonLines)) {
        l->setParent(this);
        l->dev->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    // The dialog has no parent widget, so the window does not delete it as a child; it is entered
    // in the global list of dialogs instead.
    MonLinesDialog = new QDialog;
    MonLinesDialog->resize(350, 510);
    new QGridLayout(MonLinesDialog);
    Dialogs::global()->addDialog(MonLinesDialog);
}

// Brings the page to its starting state. The boxes are filled before connectSetupArea() runs, so
// on the first call filling them triggers none of the slots connected there.
void MainWindow::setupScanArea()
{
    SPSScanB->setStyleSheet(ReadyB);
    MStart->setStyleSheet(ReadyB);
    setupMonitorLines();

    lastEditedPuls = true;
    initGoPos = true;
    inScan = false;
    ScanDispRel = false;
    ScanStage = 0;
    ScanView = nullptr;
    inMonitor = false;
    inMonPause = false;
    MonRecording = false;
    MonitorView = nullptr;
    if (!MonElapsed)
        MonElapsed = new QElapsedTimer;

    // One description per motor; its SCAN_RANGE lines, the last one winning.
    qDeleteAll(ScanInfos);
    ScanInfos.clear();
    for (AMotor *m : std::as_const(AMotors)) {
        auto *si = new ScanInfo;
        si->showUnit = isDefUReal(m) ? 1 : 0;
        si->motor = m;
        // Both sensors start as the first one of the list; without sensors they are null, and
        // ShowScanArea() then refuses to show the description.
        si->sensor = si->sensor0 = ASensors.value(0);
        for (const ScanRange &r : std::as_const(ScanRanges)) {
            if (r.uid != m->Uid)
                continue;
            si->speed = r.speed;
            si->showUnit = r.pulse ? 0 : 1;
            si->startText = r.start;
            si->endText = r.end;
            si->stepText = r.step;
            si->dwellText = r.dwell;
        }
        si->upp = si->showUnit ? m->UPP : 1.0;
        si->unitName = m->Unit;
        // The texts and upp have to be set before this call, and pointsOf() needs the numbers it
        // produces.
        si->calcValues();
        si->points = pointsOf(*si);
        ScanInfos << si;
    }
    for (QComboBox *c : {GoMotorS, SPSMotorSpeed}) {
        c->clear();
        for (const SpeedName &s : SpeedNames)
            c->addItem(s.name);
        c->setCurrentIndex(1);
    }
    ScanMotorIndex = SPSMotorSelect->currentIndex();

    // The dark controls: "SelectD3" gets the sensors, their darks are shown.
    setupDarkControls();
    RangeSensors.clear();
    SelSensToSetRange->clear();
    for (ASensor *s : std::as_const(ASensors)) {
        SPSSelectD1->addItem(s->Name);
        SPSSelectD10->addItem(s->Name);
        for (MonLine *l : std::as_const(MonLines))
            l->addItem(s->Name);
        // The sensors whose range is chosen by hand, index-parallel to
        // their box; each starts at its least sensitive range.
        if (s->RangeSelectable) {
            RangeSensors << s;
            SelSensToSetRange->addItem(s->Name);
            s->Range = s->RangeU;
        }
    }
    // Line k starts on sensor k, as far as there are sensors; the rest keep the entry they have.
    // The boxes must have been filled by the loop above.
    for (int l = 0; l < MonLines.size(); l++) {
        if (l < MonLines[l]->dev->count())
            MonLines[l]->dev->setCurrentIndex(l);
        if (l < MonitorDevChecks.size())
            MonLines[l]->sel->setChecked(MonitorDevChecks[l]);
    }
    // The connections are not made yet on the first call, so the panel is set by hand here with
    // the steps newSensSelected() would take.
    if (!RangeSensors.isEmpty()) {
        const ASensor *s = RangeSensors.first();
        RangeSelect->setRange(s->RangeL, s->RangeU);
        RangeSelect->setValue(s->Range);
        SetAutoRangeMode(0);
    }
    if (ASensor *s = ASensors.value(SelectD3->currentIndex()))
        InputDark->setText(QString::number(s->GetDark(1.0), 'f', 5));
    if (AMotor *m = AMotors.value(ScanMotorIndex)) {
        GoMotorUnit->setText(m->Unit);
        SPSUnitSelect->clear();
        // The order is relied on elsewhere: ReadScanArea() takes index 1 for the motor's unit, and
        // NewMotor() renames entry 1.
        SPSUnitSelect->addItems({"Pulse", m->Unit});
        ShowScanArea(ScanInfos[ScanMotorIndex]);
    }

    SelectScale->clear();
    for (const TimeScale &t : TimeScales)
        SelectScale->addItem(t.label);
    SelectScale->setCurrentIndex(0);

    const QString today = QDate::currentDate().toString("yyMMdd");
    // The dialogs have to exist before connectSetupArea(), which connects to them.
    if (!ScanFileDialog)
        ScanFileDialog = LazyFileDialog::dataFileChooser(tr("Select"));
    if (!MonFileDialog)
        MonFileDialog = LazyFileDialog::dataFileChooser(tr("Select"));
    ScanRecFileName->setText(QDir::current().absoluteFilePath(QString("%1-test-1DScan.dat").arg(today)));
    MonRecFile->setText(QDir::current().absoluteFilePath(QString("%1-test-Monitor.dat").arg(today)));
    MPause->setEnabled(false);

    connectSetupArea();
    // The set-up's requests to the drivers: a client that is not logged in
    // yet would drop them (and leave the sensors waiting for answers), so
    // they wait for the log-in, after the units' own initialisation.
    if (stars && stars->state() == Stars::Connected)
        sendSetupAreaRequests();
    else if (stars)
        connect(stars, &Stars::ConnectionIsReady, this, &MainWindow::sendSetupAreaRequests,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    // Only the timer is made here. It is started by stage 3 of CScanSequence(), when a continuous
    // scan is ready to read.
    if (!CScanTimer) {
        CScanTimer = new QTimer;
        connect(CScanTimer, &QTimer::timeout, this, &MainWindow::CScanMeas, Qt::UniqueConnection);
    }
}

// The chosen motor's position, and every hand-set sensor on the range the
// page shows (its least sensitive one at start).
void MainWindow::sendSetupAreaRequests()
{
    if (AMotor *m = AMotors.value(ScanMotorIndex))
        m->GetValue();
    for (ASensor *s : std::as_const(RangeSensors))
        s->SetRange(s->Range);
}

// Every connection of the page is unique: made again, it changes nothing.
void MainWindow::connectSetupArea()
{
    const auto U = Qt::UniqueConnection;
    connect(GoUnit0, &QComboBox::currentIndexChanged, this, &MainWindow::SetAllGoUnits, U);
    for (QComboBox *c : std::as_const(GoUnits))
        connect(c, &QComboBox::currentIndexChanged, this, &MainWindow::ShowAllGos, U);
    for (QLineEdit *e : std::as_const(GoPoss))
        connect(e, &QLineEdit::editingFinished, this, &MainWindow::GetNewGos, U);
    for (QPushButton *b : std::as_const(GoTos))
        connect(b, &QPushButton::clicked, this, &MainWindow::GoToPosKeV, U);
    connect(GoMSpeedH, &QAbstractButton::clicked, this, &MainWindow::SetGoMSpeedH, U);
    connect(GoMSpeedM, &QAbstractButton::clicked, this, &MainWindow::SetGoMSpeedM, U);
    connect(GoMSpeedL, &QAbstractButton::clicked, this, &MainWindow::SetGoMSpeedL, U);
    if (MMainTh)
        connect(MMainTh, &AUnit0::ChangedIsBusy1, this, &MainWindow::ToggleGoToButtons, U);
    if (stars && !AMotors.isEmpty()) {
        connect(stars, &Stars::AnsGetValue, this, &MainWindow::ShowCurMotorPos, U);
        connect(stars, &Stars::EvChangedValue, this, &MainWindow::ShowCurMotorPos, U);
    }
    connect(MMRelAbs, &RelAbs::statChanged, this, &MainWindow::NewMMRelAbs, U);
    connect(SPSMotorSelect, &QComboBox::currentIndexChanged, this, &MainWindow::NewMotor, U);
    connect(GoMotorB, &QAbstractButton::clicked, this, &MainWindow::GoMAtP, U);
    // textEdited fires for typing and not for setText(), so these two slots are not run when the
    // program fills the fields itself.
    connect(GoMotorPosPuls, &QLineEdit::textEdited, this, &MainWindow::NewGoMotorPosPuls, U);
    connect(GoMotorPosUnit, &QLineEdit::textEdited, this, &MainWindow::NewGoMotorPosUnit, U);
    // clicked(bool) would hand its "checked" to riseUp; the start takes the default.
    connect(SPSScanB, SIGNAL(clicked()), this, SLOT(ScanStart()), U);
    connect(ScanRec, &QAbstractButton::clicked, this, &MainWindow::saveScanData, U);
    connect(SelScanRecFile, &QAbstractButton::clicked, ScanFileDialog, &LazyFileDialog::show, U);
    connect(ScanFileDialog, &LazyFileDialog::fileSelected, this, &MainWindow::setSelectedScanFName, U);
    connect(MStart, &QAbstractButton::clicked, this, &MainWindow::Monitor, U);
    connect(MPause, &QAbstractButton::clicked, this, &MainWindow::PauseMonitor, U);
    connect(SelMonRecFile, &QAbstractButton::clicked, MonFileDialog, &LazyFileDialog::show, U);
    connect(MonFileDialog, &LazyFileDialog::fileSelected, this, &MainWindow::setSelectedMonFName, U);
    connect(SaveMonData, &QAbstractButton::clicked, this, &MainWindow::saveMonData, U);
    connect(MovingAvr, &QLineEdit::editingFinished, this, &MainWindow::newMovingAvr, U);
    connect(MonLinesDialog, &QDialog::finished, this, &MainWindow::PopDownMonLines, U);
    connect(MonLinesPop, &QAbstractButton::toggled, this, &MainWindow::PopChangeMonLines, U);
    for (ASensor *s : std::as_const(RangeSensors))
        connect(s, &ASensor::AskedNowRange, this, &MainWindow::GotNowRange, U);
    connect(SelectAutoRange, &QAbstractButton::toggled, this, &MainWindow::SelAutoRange, U);
    connect(SelSensToSetRange, &QComboBox::currentIndexChanged, this,
            &MainWindow::newSensSelected, U);
    connect(RangeSelectSet, &QAbstractButton::clicked, this, &MainWindow::newRangeSelected, U);
    connect(GetRange, &QAbstractButton::clicked, this, &MainWindow::askNowRange, U);
    connect(GetAllRange, &QAbstractButton::clicked, this, &MainWindow::askNowRanges, U);
    connect(SetRange, &QAbstractButton::clicked, this, &MainWindow::askSetRange, U);
    connect(conds, &Conditions::newDataRoot, this, &MainWindow::newDataRoot, U);
    // A bare name typed lies under the data root.
    for (QLineEdit *f : {ScanRecFileName, MonRecFile, S2DFileName0})
        connect(f, &QLineEdit::editingFinished, this, [this, f] { fieldUnderDataRoot(f); });
}

namespace {
// The file name of a field (after its last "/") under a new root.
QString rebased(const QString &root, const QString &path)
{
    // A path "/old/run1.dat" under the root "/new" becomes "/new/run1.dat". Without a slash
    // lastIndexOf() gives -1, so mid(0) keeps the whole text.
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    return QDir(root).absoluteFilePath(name);
}
} // namespace

// Passes a new root to the places that hold a path of their own. File fields keep just their file
// name, so a subfolder chosen under the old root is dropped.
void MainWindow::newDataRoot(QString dataroot)
{
    NewLogMsg(tr("Data root is set at %1").arg(dataroot));
    conds->setDataRoot(dataroot);
    // A check-file folder that is already set stays as it is; only an empty one is derived from
    // the new root.
    if (conds->chkFileRoot().isEmpty())
        conds->setChkFileRoot(dataroot + "/checkFile");
    if (EditDFName)
        EditDFName->setText(rebased(dataroot, EditDFName->text()));
    // Dialogs that have not been made yet are null and are skipped.
    for (LazyFileDialog *d : {ScanFileDialog, MonFileDialog, DataFileDialog, SaveBlockDialog,
                           LoadBlockDialog, logFileDialog, DTCorrectionFileDialog})
        if (d)
            d->setDirectory(dataroot);
    for (SetUpSFluo *p : std::as_const(SetUpSFluos))
        p->setDataRoot(dataroot);
    for (Data *d : {Data001, Data002, Data003, Data004, Data005, Data006, Data007, Data008,
                    Data009, Data010})
        d->setDataRoot(dataroot);
    // The list holds sensors by their base type, so each is cast first; a detector without a file
    // dialog has nothing to change.
    for (ASensor *s : std::as_const(TwoDDetectors))
        if (auto *dd = qobject_cast<AUnit2DD *>(s); dd && dd->SelFileDialog)
            dd->SelFileDialog->setDirectory(dataroot);
    for (QLineEdit *f : {S2DFileName0, ScanRecFileName, MonRecFile})
        f->setText(rebased(dataroot, f->text()));
}

void MainWindow::NewMotor()
{
    // The motor box already shows the new motor, but the fields still hold the old one's settings.
    // They are stored first, under the old index and with the old motor passed in, before
    // ShowScanArea() overwrites them.
    if (ScanMotorIndex >= 0 && ScanMotorIndex < ScanInfos.size())
        ReadScanArea(ScanInfos[ScanMotorIndex], AMotors.value(ScanMotorIndex));
    ScanMotorIndex = SPSMotorSelect->currentIndex();
    AMotor *m = AMotors.value(ScanMotorIndex);
    if (!m || ScanMotorIndex >= ScanInfos.size())
        return;
    m->GetValue();
    GoMotorUnit->setText(m->Unit);
    if (SPSUnitSelect->count() > 1)
        SPSUnitSelect->setItemText(1, m->Unit);
    ShowScanArea(ScanInfos[ScanMotorIndex]);
    // The button follows the new motor: one that some process holds gets the stop form, a free one
    // the normal form.
    if (UUnits->ownerOf(m).isEmpty())
        ResetGoMButton();
    else
        SetGoMButtonStop();
}

// Reads the page into si and returns the number of points. A null am means the motor selected on
// the page; NewMotor() passes the motor itself because the selection has already moved on. If
// there is no motor at all, the remaining fields keep their old values and the old number of
// points is returned.
int MainWindow::ReadScanArea(ScanInfo *si, AMotor *am)
{
    si->motor = am ? am : AMotors.value(SPSMotorSelect->currentIndex());
    si->sensor = ASensors.value(SPSSelectD1->currentIndex());
    si->sensor0 = ASensors.value(SPSSelectD10->currentIndex());
    si->normalize = SPSNormalize->isChecked();
    si->showUnit = SPSUnitSelect->currentIndex() == 1 ? 1 : 0;
    if (!si->motor)
        return si->points;
    si->unitName = si->motor->Unit;
    // In pulses the factor is 1, so the numbers typed are taken as they are. It is set before
    // calcValues() runs.
    si->upp = si->showUnit == 1 ? si->motor->UPP : 1.0;
    si->speed = SPSMotorSpeed->currentIndex();
    si->startText = SPSsP0->text();
    si->endText = SPSeP0->text();
    si->stepText = SPSstep0->text();
    si->dwellText = SPSdwell0->text();
    si->relabs = SPSRelAbsSelect->stat;
    si->isContinuous = SPSContScan->isChecked();
    si->goBackPos = ActionAfterScan->currentIndex();
    si->calcValues();
    // The position at the time of reading is kept as the origin, the place to which the scan can
    // send its motor back at the end.
    si->origin = si->motor->Value.toDouble();
    si->offset = si->motor->Center;
    si->useMonitors = SPSUseAdditionalSs->isChecked();
    if (si->useMonitors)
        SaveMonInfo(&si->monInfo);
    si->goPulsText = GoMotorPosPuls->text();
    si->goUnitText = GoMotorPosUnit->text();
    si->points = pointsOf(*si);
    return si->points;
}

// Puts a description on the page. If its motor or one of its sensors is not in the lists, it
// returns false before anything on the page has changed.
bool MainWindow::ShowScanArea(ScanInfo *si)
{
    const int m = int(AMotors.indexOf(si->motor));
    const int s = int(ASensors.indexOf(si->sensor)), s0 = int(ASensors.indexOf(si->sensor0));
    if (m < 0 || s < 0 || s0 < 0)
        return false;
    // A change of this index runs NewMotor() once the page is connected, and that stores the page
    // into the previous motor's description. The test avoids this when the motor is already
    // selected.
    if (SPSMotorSelect->currentIndex() != m)
        SPSMotorSelect->setCurrentIndex(m);
    SPSSelectD1->setCurrentIndex(s);
    SPSSelectD10->setCurrentIndex(s0);
    SPSNormalize->setChecked(si->normalize);
    SPSUnitSelect->setCurrentIndex(si->showUnit);
    SPSMotorSpeed->setCurrentIndex(si->speed);
    SPSsP0->setText(si->startText);
    SPSeP0->setText(si->endText);
    SPSstep0->setText(si->stepText);
    SPSdwell0->setText(si->dwellText);
    // Setting stat alone does not go through the control's own handling, so ShowStat() is called
    // after it.
    SPSRelAbsSelect->stat = si->relabs;
    SPSRelAbsSelect->ShowStat();
    SPSContScan->setChecked(si->isContinuous);
    ActionAfterScan->setCurrentIndex(si->goBackPos);
    GoMotorPosUnit->setText(si->goUnitText);
    GoMotorPosPuls->setText(si->goPulsText);
    return true;
}

// Records the checked monitor lines whose sensor exists and is enabled. The three lists are
// cleared and filled together, so one index means the same sensor in each. The result is marked
// valid even when no line qualifies.
void MainWindow::SaveMonInfo(MonInfo *set)
{
    set->Sensors.clear();
    set->Names.clear();
    set->MetricUnits.clear();
    for (const MonLine *l : std::as_const(MonLines)) {
        if (!l->sel->isChecked())
            continue;
        ASensor *s = ASensors.value(l->dev->currentIndex());
        if (!s || !s->Enable)
            continue;
        set->Sensors << s;
        set->Names << s->Name;
        set->MetricUnits << s->Unit;
    }
    // A text that is not a number gives a time of 0.
    set->MeasTime = DwellT20->text().toDouble();
    set->valid = true;
}

// Speed in pulses per second that covers the range in the dwell time: 10000 pulses in 4 s ask for
// 2500, and a motor whose fastest speed is 2000 gets 2000. The fraction is cut off, and a result
// of 0, also from a dwell time of 0, is raised to 1 before the motor's limit is applied.
int MainWindow::CScanSpeed(ScanInfo *si) const
{
    int v = si->dt != 0 ? int(std::abs(si->ex - si->sx) / si->dt) : 0;
    if (v == 0)
        v = 1;
    if (si->motor)
        v = std::min(v, si->motor->fastestSpeed());
    return v;
}

// Seconds the motor needs for one step: 50 pulses at 2000 per second take 0.025 s. Because the
// limited speed is used, the readings stay one step apart even when the motor cannot keep to the
// dwell time.
double MainWindow::CScanInterval(ScanInfo *si) const
{
    return std::abs(si->dx) / CScanSpeed(si);
}
