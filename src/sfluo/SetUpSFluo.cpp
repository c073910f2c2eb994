/*
 * Drives the set-up panel of one fluorescence detector: channel choice, ROI display, high voltage,
 * the MCA monitor run, and the saving and converting of spectra. The constructor makes the unit,
 * view, calibration and dialogs, and setupPanel wires the widgets once the definitions are known.
 * StartMCA both starts and stops a run; between the two, mcaTimer ticks MCASequence through its
 * stages, and frames come back through ShowNewMCAStat, which fills the view's buffer and checks
 * the preset. Writing a file is left to the main window, asked by signal, which answers through
 * mcaDataSaved.
 */
#include "sfluo/SetUpSFluo.h"

#include "beamline/PeriodicTable.h"
#include "core/Dialogs.h"
#include "core/ExecLog.h"
#include "core/PathNames.h"
#include "core/SmallTextFile.h"
#include "settings/Conditions.h"
#include "core/Victoreen.h"
#include "motion/Slider.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/FluoDBase.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/MCAView.h"
#include "sfluo/RoiSetup.h"
#include "sfluo/SelectCh.h"
#include "sfluo/aMCASet.h"
#include "stars/Stars.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>
#include <QMessageBox>
#include <QTimer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <utility>

// The panel becomes a page of the main window's tab widget: made in that
// page's place, or without a parent widget until it is put there.
SetUpSFluo::SetUpSFluo(QWidget *mainWindow, QWidget *parent)
    : QWidget(parent)
    , mainW(mainWindow)
{
    setupUi(this);
    showExtParamFrame();
    sfluo = new AUnitSFluo(this, this);
    setHVUnit(sfluo);
    mcaView = new MCAView(nullptr, this, mainWindow);
    k2p = new KeV2Pix;
    sfluo->setK2p(k2p);
    roiSetup = new RoiSetup;
    mcaTimer = new QTimer(this);
    convTimer = new QTimer(this);
    convTimer->setInterval(50);
    // A single shot lets the file dialog's signal return first; the conversion then runs from the
    // event loop in one go.
    convTimer->setSingleShot(true);
    overWriteBox = new QMessageBox;
    overWriteBox->addButton(tr("Don't over write"), QMessageBox::RejectRole);
    QPushButton *ok = overWriteBox->addButton(tr("OK Over write"), QMessageBox::AcceptRole);
    Q_UNUSED(ok);
    overWriteBox->setWindowTitle(tr("Over Write ?"));
    overWriteBox->setText(tr("<h1><center>Over Write on Finish Meas.?</center></h1>"));
    overWriteBox->setDefaultButton(qobject_cast<QPushButton *>(overWriteBox->buttons().value(0)));
    // The box does not block: the run starts while the question is open, and overWriteAsks holds
    // its stages back until okOverWrite or noOverWrite is called.
    overWriteBox->setModal(false);
    Dialogs::global()->addDialog(overWriteBox);
    connect(overWriteBox, &QMessageBox::accepted, this, &SetUpSFluo::okOverWrite);
    connect(overWriteBox, &QMessageBox::rejected, this, &SetUpSFluo::noOverWrite);
    // Asked before a save replaces a file that the run's start did not ask about.
    recOverWriteBox = new QMessageBox(this);
    recOverWriteBox->setDefaultButton(
        recOverWriteBox->addButton(tr("Don't over write"), QMessageBox::RejectRole));
    recOverWriteBox->addButton(tr("OK Over write"), QMessageBox::AcceptRole);
    recOverWriteBox->setWindowTitle(tr("Over Write ?"));
    recOverWriteBox->setModal(false);
    Dialogs::global()->addDialog(recOverWriteBox);
    connect(recOverWriteBox, &QMessageBox::accepted, this,
            [this] { writeMCAData(recOverWriteBox->property("file").toString()); });
    connect(mcaTimer, &QTimer::timeout, this, &SetUpSFluo::MCASequence, Qt::UniqueConnection);
    connect(convTimer, &QTimer::timeout, this, &SetUpSFluo::ConvertMCAFiles, Qt::UniqueConnection);
    connect(ReCalcB, &QPushButton::clicked, this, &SetUpSFluo::clickedReCalc, Qt::UniqueConnection);
    // The detector acknowledges frames only once a measurement asks it to.
    sfluo->setSendAck(false);
    sfluo->setEmuDLinkTrouble(EmuDLinkTrouble->isChecked());
    connect(SendAck, &QCheckBox::toggled, this, &SetUpSFluo::sendAckToggled);
    connect(EmuDLinkTrouble, &QCheckBox::toggled, this, &SetUpSFluo::emuDLinkTroubleToggled);
    connect(sfluo, &AUnitSFluo::dLinkConnectionStatChanged, this,
            [this](AUnitSFluo::DLinkStat st) { newDLinkStat(int(st)); });
    connect(SendROI, &QPushButton::clicked, this, &SetUpSFluo::sendROI);
    roiRangeBox = new QMessageBox;
    roiRangeBox->addButton(tr("ROI Range is OK?"), QMessageBox::AcceptRole);
    roiRangeBox->setWindowTitle(tr("ROI Range Check"));
    roiRangeBox->setModal(false);
    Dialogs::global()->addDialog(roiRangeBox);
    connect(roiRangeBox, &QMessageBox::accepted, this, &SetUpSFluo::okROIChecked);
    // Closing the box with Escape counts as the same acknowledgement as its button, so whatever
    // waits for the check goes on either way.
    connect(roiRangeBox, &QMessageBox::rejected, this, &SetUpSFluo::okROIChecked);
    connect(LockUnlock, &QPushButton::clicked, this, &SetUpSFluo::changedROILock);
    if (mcaView)
        connect(mcaView.data(), &MCAView::ROILockToggled, this, &SetUpSFluo::changedROILock,
                Qt::UniqueConnection);
    connect(MaxROIWidthKeV, &QLineEdit::editingFinished, this, &SetUpSFluo::newMaxROIWidthKeV);
    connect(DispExtParams, &QCheckBox::toggled, this, &SetUpSFluo::showExtParamFrame);
    connect(SaveROI, &QPushButton::clicked, this, &SetUpSFluo::openROISaveDialog);
    connect(LoadROI, &QPushButton::clicked, this, &SetUpSFluo::openROILoadDialog);
    connect(sfluo, &AUnitSFluo::mcaSizeChanged, this, &SetUpSFluo::mcaSizeChanged);
    // Before the main window hears the selector: its sums read the unit's.
    connect(SELBs2, &SelectCh::selectedACh, this, &SetUpSFluo::mirrorSelection);
    // The keV fields show the ROI; the pixel fields take it.
    for (QLineEdit *e : {ROIStartInKeV, ROIEndInKeV})
        e->setReadOnly(true);
    // Without Real or Live the run has no preset and goes on until Stop.
    connect(SelRealTime, &QAbstractButton::toggled, this, &SetUpSFluo::showPresetState);
    connect(SelLiveTime, &QAbstractButton::toggled, this, &SetUpSFluo::showPresetState);
    showPresetState();
    setROILock(false);
    setMaxROIWidthKeV(2.0);
    clearExROI();
    setupChannels();
}

void SetUpSFluo::showExtParamFrame()
{
    ExtParamFrame->setVisible(DispExtParams->isChecked());
}

void SetUpSFluo::clickedReCalc()
{
    emit ForceToReCalcS2DMap(this);
}

void SetUpSFluo::applySendAck()
{
    sendAckToggled(SendAck->isChecked());
}

// The element chooser is wired to this table when it is first made, so the table has to be set
// before the chooser is opened for its clicks to reach it.
void SetUpSFluo::setFDBase(FluoDBase *fb)
{
    fdBase = fb;
    emit askSetFDBase(fb);
}

void SetUpSFluo::setupPanel(Stars *s, const QString (*tips)[2])
{
    // Unique connections let the set-up run again without a slot being called twice per signal. Qt
    // supports this for member functions, not for lambdas, so a lambda must not be connected with
    // U.
    const auto U = Qt::UniqueConnection;
    stars = s;
    fileStatTips = tips;
    MCAStart->setStyleSheet("background-color: rgb(180,250,250)");
    roiLenDone = false;
    MaxMCAEnergyInput->setText(QString::number(MaxMCAEnergy, 'g', 6));
    connect(MaxMCAEnergyInput, &QLineEdit::editingFinished, this, &SetUpSFluo::newMaxMCAEnergy, U);
    const int type = SelectCh::typeOfWord(DType);
    SELBs1->Title->setText(tr("Select a SSD channel (MCA spectrum)"));
    SELBs1->singleSelection = true;
    SELBs1->setState(0);
    SELBs1->setDType(type);
    remakeBuffers();
    connect(SELBs1, &SelectCh::selectedSingleCh, MCACh, &QSpinBox::setValue, U);
    connect(SELBs1, &SelectCh::selectedSingleCh, this, &SetUpSFluo::MCAChSelected, U);
    SELBs2->Title->setText(tr("Select SSD channels (XAFS meas.)"));
    SELBs2->setDType(type);
    SELBs2->singleSelection = false;
    // With several channels selectable this changes no check mark: it restyles channel 0 to match
    // its state and emits that state.
    SELBs2->setState(0);
    mirrorSelection();
    if (stars) {
        connect(stars, &Stars::AnsGetPeakingTime, this, &SetUpSFluo::showPeakingTime, U);
        connect(stars, &Stars::AnsGetThreshold, this, &SetUpSFluo::showThreshold, U);
        connect(stars, &Stars::AnsGetCalibration, this, &SetUpSFluo::showCalibration, U);
        connect(stars, &Stars::AnsGetDynamicRange, this, &SetUpSFluo::showDynamicRange, U);
        connect(stars, &Stars::AnsGetPreAMPGain, this, &SetUpSFluo::showPreAMPGain, U);
    }
    setROILen();

    connect(MCAStart, &QPushButton::clicked, this, &SetUpSFluo::StartMCA, U);
    connect(MCACh, &QSpinBox::valueChanged, this, &SetUpSFluo::MCAChSelected, U);
    connect(ROIStartInput, &QLineEdit::textEdited, this, &SetUpSFluo::newROIStart, U);
    connect(ROIEndInput, &QLineEdit::textEdited, this, &SetUpSFluo::newROIEnd, U);
    if (mcaView) {
        connect(MCAKeep, &QPushButton::clicked, mcaView.data(), &MCAView::keepMCA, U);
        connect(MCAClearKeeped, &QPushButton::clicked, mcaView.data(), &MCAView::clearKeepedMCA, U);
    }
    MCARecFile->setText(QDir::current().absoluteFilePath(
        QString("%1-mcaTest.dat").arg(QDate::currentDate().toString("yyMMdd"))));

    connect(GainInput, &QLineEdit::editingFinished, this, &SetUpSFluo::newGain, U);
    connect(SelectElmNames, &QPushButton::clicked, this, &SetUpSFluo::openElmSelector, U);

    connect(SetDisplayLog, &QRadioButton::clicked, this, &SetUpSFluo::SignalMCAViewSetDisplayLog, U);
    connect(DispElmNames, &QRadioButton::toggled, this, &SetUpSFluo::SignalMCAViewSetShowElements, U);
    connect(ShowAlwaysSelElm, &QRadioButton::toggled, this, &SetUpSFluo::SignalMCAViewShowAlwaysSelElm, U);
    connect(ShowElmEnergy, &QRadioButton::toggled, this, &SetUpSFluo::SignalMCAViewShowElmEnergy, U);
    connect(ShowDiff, &QRadioButton::toggled, this, &SetUpSFluo::askSetShowDiff, U);
    connect(ShowSmoothed, &QRadioButton::toggled, this, &SetUpSFluo::askSetShowSmoothed, U);
    connect(FitToRaw, &QRadioButton::toggled, this, &SetUpSFluo::askSetFitToRaw, U);
    connect(MCAReFit, &QPushButton::clicked, this, &SetUpSFluo::askDoPeakFitWCPoints, U);
    connect(ClearMCAPeaks, &QPushButton::clicked, this, &SetUpSFluo::askClearMCAPeaks, U);
    connect(PeakCalibrate, &QLineEdit::editingFinished, this, &SetUpSFluo::newCalibration, U);
    connect(MaxLoop, &QLineEdit::editingFinished, this, &SetUpSFluo::newMaxLoop, U);
    connect(DampFact, &QLineEdit::editingFinished, this, &SetUpSFluo::newDampFact, U);
    connect(Prec1, &QLineEdit::editingFinished, this, &SetUpSFluo::newPrec1, U);
    connect(Prec2, &QLineEdit::editingFinished, this, &SetUpSFluo::newPrec2, U);
    connect(ROIsetAll, &QPushButton::clicked, this, &SetUpSFluo::setAllROIs, U);

    connect(MCAClear, &QPushButton::clicked, this, &SetUpSFluo::clearMCA, U);
    connect(SelRealTime, &QRadioButton::clicked, this, &SetUpSFluo::RealTimeIsSelected, U);
    connect(SelLiveTime, &QRadioButton::clicked, this, &SetUpSFluo::LiveTimeIsSelected, U);
    connect(MCARec, &QPushButton::clicked, this, &SetUpSFluo::saveMCAData, U);
    connect(SelMCARecFile, &QToolButton::clicked, this, &SetUpSFluo::openMCARecFileDialog, U);
    connect(SelMCAFilesToConvertEnergy, &QPushButton::clicked, this, &SetUpSFluo::openConvFilesDialog, U);
    connect(DTParamFileSelectB, &QPushButton::clicked, this, &SetUpSFluo::openDTParamFileDialog, U);
    connect(sfluo, &AUnitSFluo::NewMCAsAvailable, this, &SetUpSFluo::ShowNewMCAStat, U);
    connect(sfluo, &AUnitSFluo::ReceivedNewMCARealTime, this, &SetUpSFluo::ShowNewMCARealTime, U);
    connect(sfluo, &AUnitSFluo::ReceivedNewMCALiveTime, this, &SetUpSFluo::ShowNewMCALiveTime, U);
    connect(sfluo, &AUnitSFluo::ReceivedNewMCAICR, this, &SetUpSFluo::ShowNewMCAICR, U);
    inMCAMeas = false;
    inXafsMeas = false;
    lastMCADisp = QDateTime::currentDateTimeUtc();

    // A binding of a SET_HV_UNIT line stays.
    if (!hvUnitFromDef)
        setHVUnit(sfluo);
    // MCAChSelected returns early for the channel already shown; -1 matches no channel, so the
    // fields and the view are filled even when SelectedCh has not changed.
    shownCh = -1;
    MCAChSelected(SelectedCh);
}

// The buffer and the calibration follow a new length or channel count;
// copies from a frame are bounded by both.
void SetUpSFluo::mcaSizeChanged()
{
    remakeBuffers();
    k2p->MakeUpAB(int(sfluo->MCALength), sfluo->SSDChs, 2, KeV2PixFile);
    mirrorSelection();
}

// The unit sums the channels the selector shows active and no others (a
// channel without a button is not active).
void SetUpSFluo::mirrorSelection()
{
    // Both bounds are needed because the channel count and the list can differ in size while the
    // unit is being resized.
    for (int i = 0; i < sfluo->SSDChs && i < sfluo->selectedChs.size(); i++)
        sfluo->selectedChs[i] = SELBs2->isSelected(i);
}

// The element chooser is made at its first use (it has many buttons).
PeriodicTable *SetUpSFluo::elmChooser()
{
    if (!elmSelector) {
        elmSelector = new PeriodicTable(VictoreenTable);
        elmSelector->pickMode = 2;
        elmSelector->closeMode = 0;
        elmSelector->setCheckable(true);
        elmSelector->ShowAllNoneBs(true);
        for (int i = 0; i < elmSelector->buttonCount(); i++)
            elmSelector->setAtomColor(i, elmButtonColor);
        // Checked before it is heard: the line table keeps its choice.
        elmSelector->setAll();
        if (fdBase)
            connect(elmSelector, &PeriodicTable::AtomToggled, fdBase, &FluoDBase::ElementSelected,
                    Qt::UniqueConnection);
    }
    return elmSelector;
}

void SetUpSFluo::openElmSelector()
{
    elmChooser()->show();
}

// The spectrum buffer and the calibration follow the unit's length and
// channels, which the driver's answer may change after the set-up; the
// unit keeps its length within the MCA file reader's bounds.
void SetUpSFluo::remakeBuffers()
{
    const int len = int(std::clamp<qint64>(sfluo->MCALength, 0, aMCASet::MaxLength));
    if (!mcaView) {
        // The view went with the window: no buffer is left to fill.
        mcaBuf = nullptr;
        bufLength = -1;
        return;
    }
    // An unchanged length keeps the buffer and its counts. This is called for every displayed
    // frame, so a buffer made anew each time would blank the spectrum.
    if (len != bufLength) {
        mcaBuf = mcaView->MakeUpMCABuf(len);
        if (mcaBuf)
            std::fill(mcaBuf, mcaBuf + len, 0u);
        bufLength = len;
    }
}

void SetUpSFluo::setExecLog(ExecLog *log, int no, const QString &name)
{
    execLog = log;
    execLogNo = no;
    // The key joins name and number, so panels with the same name stay apart in the log: name "A"
    // with number 3 gives "A:3".
    ExecLogKey = QString("%1:%2").arg(name).arg(no);
    if (execLog)
        execLog->addKey(ExecLogKey);
}

void SetUpSFluo::setExecLogStat(int stat)
{
    if (execLog)
        execLog->setStatus(ExecLogKey, stat);
}

// Shows channel i everywhere: unit settings, ROI fields in pixels and keV, the view and the
// selector. The spin box, the selector and setupPanel all lead here, and the slot's own changes to
// those widgets call it again; shownCh is what ends that loop.
void SetUpSFluo::MCAChSelected(int i)
{
    if (i == shownCh)
        return;
    const int n = std::min(int(sfluo->SSDChs), SELBs1->channels());
    if (n <= 0)
        return;
    // The number wraps round at both ends: with 19 channels, -1 goes to 18 and 19 goes to 0. The
    // count is the smaller of the unit's channels and the selector's buttons, so a channel without
    // a button is not shown.
    if (i < 0) {
        i = n - 1;
        MCACh->setValue(i);
    } else if (i >= n) {
        i = 0;
        MCACh->setValue(i);
    }
    // Setting the spin box above emits valueChanged, whose nested call has by then shown the
    // wrapped channel in full. Without this test the unit would be asked for everything twice.
    if (i == shownCh)
        return;
    // Set before any signal goes out: setState at the end emits selectedSingleCh, which comes back
    // here and must find the channel already shown.
    shownCh = i;
    SelectedCh = i;
    sfluo->GetMCASettings(i);
    const QString start = sfluo->ROIStart.value(i).isEmpty() ? "0" : sfluo->ROIStart.value(i);
    const QString end = sfluo->ROIEnd.value(i).isEmpty() ? "0" : sfluo->ROIEnd.value(i);
    ROIStartInput->setText(start);
    ROIEndInput->setText(end);
    // Pixels are whole numbers, so the fraction is cut off: "12.7" is looked up as pixel 12. Text
    // that is no number reads as 0.
    const auto pix = [](const QString &t) { return int(std::trunc(t.toDouble())); };
    ROIStartInKeV->setText(QString::number(k2p->pix2keV(i, pix(start)), 'g', 6));
    ROIEndInKeV->setText(QString::number(k2p->pix2keV(i, pix(end)), 'g', 6));
    emit askSetMCACh(i);
    emit askSetROI(ROIStartInput->text().toInt(), ROIEndInput->text().toInt());
    sfluo->GetRealTime(i);
    sfluo->GetLiveTime(i);
    SELBs1->setState(i);
}

void SetUpSFluo::newDLinkStat(int stat)
{
    static const char *const texts[] = {QT_TR_NOOP("DisConnected"), QT_TR_NOOP("Connecting"),
                                        QT_TR_NOOP("Connected"), QT_TR_NOOP("No Response")};
    if (stat < 0 || stat > 3) {
        qDebug() << "unknown dlink stat" << stat;
        return;
    }
    dLinkStat->setText(tr(texts[stat]));
}

void SetUpSFluo::sendAckToggled(bool f)
{
    sfluo->setSendAck(f);
}

void SetUpSFluo::emuDLinkTroubleToggled(bool f)
{
    sfluo->setEmuDLinkTrouble(f);
}

// Keeps the Real and Live choice in one pair of fields, so a second save before restoreModeChecks
// overwrites the first.
void SetUpSFluo::saveModeChecks()
{
    savedCheck1 = SelRealTime->isChecked();
    savedCheck2 = SelLiveTime->isChecked();
}

void SetUpSFluo::restoreModeChecks()
{
    SelRealTime->setChecked(savedCheck1);
    SelLiveTime->setChecked(savedCheck2);
}

void SetUpSFluo::setLeftSideIs(bool up)
{
    LeftSideIsUp = up;
    SELBs1->setLeftSideIs(up);
    SELBs2->setLeftSideIs(up);
}

// Gives both selectors the layout of DType before the buffers and the mirrored selection are made,
// since these depend on which channels have buttons. The left selector picks one channel for the
// spectrum, the other any number for the sums.
void SetUpSFluo::setupChannels()
{
    const int type = SelectCh::typeOfWord(DType);
    SELBs1->Title->setText(tr("Select a SSD channel (MCA spectrum)"));
    SELBs1->singleSelection = true;
    SELBs1->setDType(type);
    SELBs2->Title->setText(tr("Select SSD channels (XAFS meas.)"));
    SELBs2->setDType(type);
    SELBs2->singleSelection = false;
    mirrorSelection();
    remakeBuffers();
}

SetUpSFluo::~SetUpSFluo()
{
    // These were made without a parent, so no widget deletes them. Those made with the panel as
    // parent, such as the timers and recOverWriteBox, go with it and must not be deleted here.
    delete mcaRecFileDialog;
    delete convFilesDialog;
    delete dtParamFileDialog;
    delete overWriteBox;
    delete roiRangeBox;
    delete roiSaveDialog;
    delete roiLoadDialog;
    delete elmSelector;
    // The pointer turns null when the window has already destroyed the view, and deleting null
    // does nothing.
    delete mcaView;
    delete roiSetup;
    delete k2p;
}

void SetUpSFluo::setHVControllable(bool f)
{
    HVControllable = f;
    qDebug().noquote() << "set hv cont" << f;
}

// Binds the HV button to a unit, which may belong to another panel. The old unit is disconnected
// first, or its reports would go on changing the button. A null unit leaves the panel unbound, and
// clickedHVOn then does nothing.
void SetUpSFluo::setHVUnit(AUnitSFluo *unit)
{
    if (!HVControllable) {
        HVOn->hide();
        return;
    }
    if (HVUnit) {
        qDebug().noquote() << "Disconnect Old HV unit" << HVUnit->Uid << HVUnit->Name;
        disconnect(HVUnit, &AUnitSFluo::NewHVStat, this, &SetUpSFluo::showHVStat);
    }
    HVUnit = unit;
    if (unit && unit != sfluo)
        hvUnitFromDef = true;
    if (!unit)
        return;
    qDebug().noquote() << "Set New HV unit" << unit->Uid << unit->Name;
    connect(unit, &AUnitSFluo::NewHVStat, this, &SetUpSFluo::showHVStat, Qt::UniqueConnection);
    connect(HVOn, &QPushButton::clicked, this, &SetUpSFluo::clickedHVOn, Qt::UniqueConnection);
    HVOn->show();
    // Grey stands for a state not known yet; the unit's first NewHVStat report gives the button
    // its colour and text.
    HVOn->setStyleSheet("background-color: rgb( 190, 190, 190 )");
}

void SetUpSFluo::clickedHVOn()
{
    if (!HVUnit)
        return;
    // hvIsOn changes when the unit reports state 0 or 2, not on the click. A second click during
    // the transition therefore repeats the same request instead of reversing it.
    HVUnit->SetHV(!hvIsOn);
    showHVStat(1);
}

// The button names what a click will do.
void SetUpSFluo::showHVStat(int stat)
{
    switch (stat) {
    case 0:
        HVOn->setStyleSheet("background-color: rgb( 190, 190, 230 )");
        HVOn->setText(tr("HV-On"));
        hvIsOn = false;
        break;
    case 1:
        HVOn->setStyleSheet("background-color: rgb( 250, 210, 180 )");
        HVOn->setText(tr("Trans."));
        break;
    case 2:
        HVOn->setStyleSheet("background-color: rgb( 255, 255, 180 )");
        HVOn->setText(tr("HV-Off"));
        hvIsOn = true;
        break;
    default:
        // An unknown state greys the button but keeps its text and hvIsOn, so a click still acts
        // on the last known state.
        HVOn->setStyleSheet("background-color: rgb( 190, 190, 190 )");
    }
}

// The panel's file dialogs start in the data root; they are made at their
// first opening.
void SetUpSFluo::setDataRoot(const QString &dir)
{
    dataRoot = dir;
    // Dialogs already made are moved to the new directory; the others are still null and pick up
    // dataRoot when panelDialog makes them.
    for (QFileDialog *d : {mcaRecFileDialog, convFilesDialog, dtParamFileDialog})
        if (d)
            d->setDirectory(dir);
}

// Takes the member pointer by reference, so the dialog made here is stored in the panel and found
// again at the next opening. Mode, filter and directory are set at the first call for that
// pointer; the openers connect uniquely because they run at every click.
QFileDialog *SetUpSFluo::panelDialog(QFileDialog *&d, QFileDialog::AcceptMode mode,
                                     QFileDialog::FileMode files, const QString &filter)
{
    if (!d) {
        d = new QFileDialog;
        d->setOption(QFileDialog::DontUseNativeDialog);
        d->setAcceptMode(mode);
        d->setFileMode(files);
        d->setDirectory(dataRoot.isEmpty() ? QDir::currentPath() : dataRoot);
        if (!filter.isEmpty())
            d->setNameFilter(filter);
        Dialogs::global()->addDialog(d);
    }
    return d;
}

void SetUpSFluo::openMCARecFileDialog()
{
    QFileDialog *d = panelDialog(mcaRecFileDialog, QFileDialog::AcceptSave, QFileDialog::AnyFile, "*.dat");
    d->setLabelText(QFileDialog::Accept, tr("Select"));
    connect(d, &QFileDialog::fileSelected, this, &SetUpSFluo::setSelectedMCAFName, Qt::UniqueConnection);
    d->show();
}

void SetUpSFluo::openConvFilesDialog()
{
    QFileDialog *d = panelDialog(convFilesDialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles, "*.dat");
    connect(d, &QFileDialog::filesSelected, this, &SetUpSFluo::MCAFNamesSelected, Qt::UniqueConnection);
    d->show();
}

void SetUpSFluo::openDTParamFileDialog()
{
    QFileDialog *d = panelDialog(dtParamFileDialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFile, QString());
    connect(d, &QFileDialog::fileSelected, this, &SetUpSFluo::selectedDTParamFile, Qt::UniqueConnection);
    d->show();
}

// Brings a view into line with the panel: the widgets' signals report later changes, so a view
// handed over now has to be told the present state of each option once. The calibration is shared,
// not copied, and stays owned by the panel.
void SetUpSFluo::setupMCAView(MCAView *v)
{
    if (!v)
        return;
    v->k2p = k2p;
    v->setMaxMCAEnergy(MaxMCAEnergy);
    v->setROILocked(ROILocked);
    connect(v, &MCAView::ROILockToggled, this, &SetUpSFluo::changedROILock, Qt::UniqueConnection);
    v->setShowElements(DispElmNames->isChecked());
    v->setShowElementsAlways(ShowAlwaysSelElm->isChecked());
    v->setShowElementsEnergy(ShowElmEnergy->isChecked());
    v->setShowDiff(ShowDiff->isChecked());
    v->setShowSmoothed(ShowSmoothed->isChecked());
    v->setFitToRaw(FitToRaw->isChecked());
    v->setLog(SetDisplayLog->isChecked());
    v->setMaxLoop(MaxLoop->text().toInt());
    v->setDampFact(DampFact->text().toDouble());
    v->setPrec1(Prec1->text().toDouble());
    v->setPrec2(Prec2->text().toDouble());
    if (fdBase)
        v->setFDBase(fdBase);
}

void SetUpSFluo::setName(QString name)
{
    MainTitle->setText(tr("Set Up a %1 Channel").arg(name));
    MCAStart->setText(tr("%1 Start").arg(name));
}

void SetUpSFluo::GetMCASettings(int ch)
{
    sfluo->GetMCASettings(ch);
}

void SetUpSFluo::loadRoiSetupFile(const QString &fname)
{
    RoiSetupFile = fname;
    // The rules of this file join those loaded earlier, so loading a second file does not forget
    // the first.
    roiSetup->loadSetupFromFile(fname);
}

void SetUpSFluo::showCurrentValues(int atCur, int inROI)
{
    // Every paint of the view tells them: a line edit lays its text out
    // again even when it is the same.
    for (const auto &[edit, v] : {std::pair {ValAtCurDisp, atCur}, std::pair {ValInROIDisp, inROI}}) {
        const QString t = QString::number(v);
        if (edit->text() != t)
            edit->setText(t);
    }
}

// ---- the MCA monitor run ----

void SetUpSFluo::logState(int stat)
{
    setExecLogStat(stat);
}

void SetUpSFluo::showFileState()
{
    static const char *const styles[2][2] = {
        {"background-color: rgb(250,255,240)", "background-color: rgb(250,250,190)"},
        {"background-color: rgb(255,200,200)", "background-color: rgb(220,240,255)"}};
    // Both flags are used as indexes and must be 0 or 1. A run started after a save gives [1][0],
    // the reddish warning that new data faces an old name; picking a name gives [1][1], and a
    // finished save returns to [0][0].
    MCARecFile->setStyleSheet(styles[dataIsNew][nameIsNew]);
    if (fileStatTips)
        MCARecFile->setToolTip(fileStatTips[dataIsNew][nameIsNew]);
}

// Works as a toggle: ends the run when one is on, else checks the unit and starts one. Callers
// that mean to stop, such as checkTimeUp and stopToQuit, must make sure that a run is on, or they
// would start one.
void SetUpSFluo::StartMCA()
{
    if (inMCAMeas) {
        // The spectra are saved before the unit is stopped and its ROIs are sent again below.
        // Clearing the flag first keeps the same run from being saved twice.
        if (saveAtEnd) {
            saveAtEnd = false;
            // The file agreed to at the start; another that has come to be
            // there since is asked about.
            if (runFileAgreed)
                writeMCAData(runFile);
            else
                saveMCADataTo(runFile);
        }
        // A question still open at the stop has nothing left to decide.
        overWriteBox->hide();
        overWriteAsks = 0;
        inMCAMeas = false;
        sfluo->setSendAck(false);
        emit removeUsingUnits("MCA Monitor", sfluo);
        for (QLineEdit *e : {GainInput, PeakCalibrate}) {
            e->setReadOnly(false);
            e->setStyleSheet("background-color: rgb(255,255,255)");
        }
        sfluo->cancelFrameRequest();
        sfluo->RunStop();
        // The run may have left "LIVE" or "NONE" here; later users of the unit find "REAL" again.
        sfluo->presetType = "REAL";
        logState(1);
        // Puts back the value kept at the start, where the check is switched off for the length of
        // the run.
        sfluo->CheckMeasId = savedMeasIdCheck;
        if (!inXafsMeas)
            emit SignalToStars("EndMCAIntegrate");
        mcaTimer->stop();
        MCAStart->setText(tr("%1 Start").arg(sfluo->Name));
        MCAStart->setStyleSheet("background-color: rgb(180,250,250)");
        sfluo->SetROIs();
        return;
    }
    logState(2);
    // The refusals come before any change to the panel, so a refused start leaves the fields, the
    // timer and the flags untouched and sets the log back to state 1.
    if (!sfluo->Enable) {
        emit ShowMessage(tr("SSD is disabled"), 2000);
        logState(1);
        return;
    }
    if (sfluo->InUse && sfluo->User != "MCA Monitor") {
        emit ShowMessage(tr("The Sensor [%1] is used by the process %2!").arg(sfluo->Name, sfluo->User),
                         2000);
        logState(1);
        return;
    }
    saveAtEnd = false;
    // The run saves into the file named now, whatever the field shows at
    // its end.
    runFile = recFileUnderRoot();
    runFileAgreed = false;
    overWriteAsks = 0;
    recOverWriteBox->hide();
    // A run with a preset is the one that saves itself at its end. A new file name needs no
    // question; an existing one opens the box, and saveAtEnd stays false until the answer.
    if ((SelRealTime->isChecked() || SelLiveTime->isChecked()) && !inXafsMeas) {
        if (QFileInfo::exists(runFile)) {
            overWriteBox->setText(tr("File [%1] Over Write ?").arg(QFileInfo(runFile).fileName()));
            overWriteBox->show();
            overWriteAsks++;
        } else {
            saveAtEnd = true;
        }
    }
    for (QLineEdit *e : {GainInput, PeakCalibrate}) {
        e->setReadOnly(true);
        e->setStyleSheet("background-color: rgb(230,230,230)");
    }
    MCAStart->setText(tr("Stop"));
    MCAStart->setStyleSheet("background-color: rgb(250,250,180)");
    inMCAMeas = true;
    sfluo->setSendAck(SendAck->isChecked());
    emit showMyMCAView(this, true);
    dataIsNew = 1;
    showFileState();
    emit addAnUsingUnit("MCA Monitor", sfluo);
    emit askToRecordI0();
    // Makes the first tick clear the buffer and choose the preset, the same path that clearMCA
    // takes during a run.
    restartMCA = true;
    // A fault left from earlier would end the new run at its first tick.
    sfluo->clearFault();
    mcaGuard.disarm();
    savedMeasIdCheck = sfluo->CheckMeasId;
    sfluo->CheckMeasId = false;
    sfluo->RunStop();
    mcaStage = 0;
    logState(3);
    mcaTimer->start(100);
}

// A wait on the detector that gets no answer, an "Er:" answer or loses the
// node ends the run, saying which unit and command; nothing is saved.
void SetUpSFluo::stopForFault()
{
    // A copy is taken because the unit's fault is cleared below. When the unit reports no fault,
    // the wait ran out, and the message names the frame command still pending or else the last
    // command sent.
    const UnitFault f = sfluo->Fault.isSet() ? sfluo->Fault
        : UnitFault::noAnswer(sfluo->label(), sfluo->framePending() ? sfluo->frameCmd() : sfluo->LastCmd,
                              mcaGuard.waitedSec());
    const QString msg = tr("%1: the MCA monitor is stopped.").arg(f.text());
    emit LogMsg(msg);
    emit ShowMessage(msg, 10000);
    mcaGuard.disarm();
    sfluo->releaseWait();
    // Cleared before StartMCA, which would otherwise save the incomplete spectra while stopping.
    // The run is still on here, so that call stops it.
    saveAtEnd = false;
    StartMCA();
    sfluo->clearFault();
}

// Ends a run when the program closes, without opening a question. An open question or a refused
// overwrite means no save. A run without a preset is saved too if its file does not exist yet.
void SetUpSFluo::stopToQuit()
{
    if (!inMCAMeas)
        return;
    // Nobody is left to answer a question: the run's file is written when
    // it was agreed to or is still new, else nothing is.
    const bool asking = overWriteAsks > 0;
    const bool agreed = saveAtEnd && runFileAgreed;
    // The file is looked up again now, so one that has appeared since the start is not replaced
    // unless the user agreed to it.
    const bool fresh = !asking && !runFile.isEmpty() && !QFileInfo::exists(runFile);
    saveAtEnd = agreed || fresh;
    // Marking the file as agreed makes StartMCA write it directly instead of showing the overwrite
    // box.
    runFileAgreed = saveAtEnd;
    if (saveAtEnd)
        emit LogMsg(tr("The spectra of %1 are saved in [%2].").arg(sfluo->Name, runFile));
    else
        emit LogMsg(tr("The spectra of %1 are not saved: no new file is named or agreed to.")
                        .arg(sfluo->Name));
    StartMCA();
}

void SetUpSFluo::okOverWrite()
{
    // The count can be back at 0 already, because stopping the run resets it; it must not go
    // negative, as MCASequence holds the run while it is above 0.
    if (overWriteAsks > 0)
        overWriteAsks--;
    saveAtEnd = true;
    runFileAgreed = true;
}

void SetUpSFluo::noOverWrite()
{
    if (overWriteAsks > 0)
        overWriteAsks--;
    // The run itself goes on; it just ends without a save.
    saveAtEnd = false;
}

// One switch over the run's stages, every 100 ms.
void SetUpSFluo::MCASequence()
{
    if (overWriteAsks > 0) {
        // The user's answer is no wait on the detector.
        mcaGuard.disarm();
        return;
    }
    // A frame asked for is waited on until a new one comes, whatever ends
    // the unit's busy marks meanwhile: old frames sent again count as none.
    const bool waiting = (sfluo->IsBusy && mcaStage <= 1) || sfluo->IsBusy2
        || (mcaStage == 4 && sfluo->framePending());
    if (sfluo->Fault.isSet() || (waiting && mcaGuard.overdue())) {
        stopForFault();
        return;
    }
    if (waiting) {
        // The guard is armed at the first waiting tick and left running by the next ones, so it
        // measures the whole wait; the first tick that need not wait disarms it.
        mcaGuard.armIfIdle();
        return;
    }
    mcaGuard.disarm();
    // Overrides the stage set just before its call: with Real or Live the next tick is stage 2,
    // which sends the preset time, and without either it is stage 3. Real is tested first and wins
    // if both are checked.
    const auto presetChoice = [this] {
        if (SelRealTime->isChecked()) {
            sfluo->presetType = "REAL";
            mcaStage = 2;
        } else if (SelLiveTime->isChecked()) {
            sfluo->presetType = "LIVE";
            mcaStage = 2;
        } else {
            sfluo->presetType = "NONE";
            mcaStage = 3;
        }
    };
    // Comes before the switch so that a clear asked for during counting leaves stage 4 and goes
    // through preset, initialisation and start again.
    if (restartMCA) {
        restartMCA = false;
        if (mcaBuf && bufLength > 0)
            std::fill(mcaBuf, mcaBuf + bufLength, 0u);
        sfluo->Stage = 0;
        mcaStage = 1;
        presetChoice();
        return;
    }
    switch (mcaStage) {
    case 0:
        sfluo->Stage = 0;
        mcaStage = 1;
        presetChoice();
        break;
    case 1:
        presetChoice();
        break;
    case 2:
        // Tested again because the user may have cleared the choice since the last tick; no time
        // is sent then.
        if (SelRealTime->isChecked() || SelLiveTime->isChecked())
            sfluo->SetTime(PresetTime->text().toDouble());
        mcaStage = 3;
        break;
    case 3:
        // While this returns true the initialisation needs more ticks: the stage stays 3 and the
        // call is repeated 100 ms later. The run starts at the first false.
        if (sfluo->InitSensor())
            break;
        sfluo->RunStart();
        sfluo->Stage = 0;
        // The first frame is asked for one full cycle after the start, when there is something to
        // show.
        lastMCAReq = QDateTime::currentDateTimeUtc();
        mcaStage = 4;
        break;
    case 4: {
        const double least = conds ? conds->minimumMCAMeasCycle() : 0;
        // The cycle is in milliseconds and is tested at each 100 ms tick: a minimum of 250 lets a
        // request out at about every third tick. Without conditions the minimum is 0 and the
        // answers alone set the pace.
        if (least > lastMCAReq.msecsTo(QDateTime::currentDateTimeUtc()))
            break;
        lastMCAReq = QDateTime::currentDateTimeUtc();
        sfluo->GetMCAs();
        break;
    }
    default:
        break;
    }
}

// Takes a new frame to the screen: copies the shown channel's counts and times, repaints the view,
// colours the selector and sums the ROIs. The preset is checked last because it may stop the run.
void SetUpSFluo::ShowNewMCAStat(char *)
{
    // The run's wait counts from its last new frame.
    if (inMCAMeas)
        mcaGuard.disarm();
    if (conds) {
        const double least = conds->minimumMCACondDispCycle();
        // A frame arriving too soon after the last displayed one is passed over, with everything
        // below it, so fast frames do not keep the panel busy redrawing. The guard has been
        // disarmed by then, since the detector did answer.
        if (least > lastMCADisp.msecsTo(QDateTime::currentDateTimeUtc()))
            return;
    }
    lastMCADisp = QDateTime::currentDateTimeUtc();
    remakeBuffers();
    const quint32 *counts = shownCh >= 0 && shownCh < sfluo->SSDChs ? sfluo->getAMCA(shownCh) : nullptr;
    // The smaller length bounds the copy on both sides. The buffer stops at the reader's maximum
    // even if the unit is longer, and a missing view gives -1, so nothing is copied.
    const int n = int(std::min<qint64>(bufLength, sfluo->MCALength));
    if (mcaBuf && counts && n > 0)
        std::copy(counts, counts + n, mcaBuf);
    if (shownCh >= 0) {
        const MCAHead h = sfluo->getAMCAHead(shownCh);
        viewRealTime = h.realTime;
        viewLiveTime = h.liveTime;
        viewICR = h.ICR;
    }
    showViewTimes();
    if (mcaView)
        mcaView->update();
    setDeadTimeColors();
    showTotalCount();
    checkTimeUp();
}

void SetUpSFluo::showViewTimes()
{
    if (!mcaView)
        return;
    mcaView->realTime = viewRealTime;
    // The times are kept in the panel and handed on together, so an answer that brings just one of
    // them does not disturb the others.
    mcaView->liveTime = viewLiveTime;
    mcaView->icr = viewICR;
}

void SetUpSFluo::setDeadTimeColors()
{
    for (int i = 0; i < sfluo->SSDChs; i++) {
        const MCAHead h = sfluo->getAMCAHead(i);
        // The share of real time in which the channel was not counting: 10 s real and 9 s live
        // give 10 percent. A channel without real time yet shows 0 instead of dividing by zero.
        const double percent = h.realTime != 0 ? (h.realTime - h.liveTime) / h.realTime * 100 : 0;
        SELBs2->setDeadTimeColor(i, percent);
    }
}

void SetUpSFluo::showDeadTimeByColor()
{
    setDeadTimeColors();
}

void SetUpSFluo::ShowNewMCARealTime(int ch)
{
    // Answers for other channels are dropped; the view and the preset check follow the shown
    // channel alone.
    if (ch != shownCh)
        return;
    viewRealTime = sfluo->realTime(ch);
    showViewTimes();
    checkTimeUp();
}

void SetUpSFluo::ShowNewMCALiveTime(int ch)
{
    if (ch != shownCh)
        return;
    viewLiveTime = sfluo->liveTime(ch);
    showViewTimes();
    checkTimeUp();
}

void SetUpSFluo::ShowNewMCAICR(int ch)
{
    if (ch != shownCh)
        return;
    viewICR = sfluo->ICR(ch);
    showViewTimes();
}

void SetUpSFluo::checkTimeUp()
{
    // StartMCA is a toggle, so a late time answer after the stop would otherwise start a new run.
    if (!inMCAMeas)
        return;
    // The preset is read only when the run counts to one.
    const bool real = SelRealTime->isChecked();
    const bool live = SelLiveTime->isChecked();
    if (!real && !live)
        return;
    const double preset = PresetTime->text().toDouble();
    // The comparison uses the shown channel's times. An empty or unreadable preset reads as 0,
    // which any time reaches, so the run ends at the first check.
    if ((real && viewRealTime >= preset) || (live && viewLiveTime >= preset))
        StartMCA();
}

// Each ROI's end pixel counts, as in the unit's sums, and in 64 bits, so
// that the total agrees with the measured value.
void SetUpSFluo::showTotalCount()
{
    if (!ShowTotalCount->isChecked() || !sfluo->hasValidMCAs())
        return;
    quint64 total = 0;
    double rate = 0;
    for (int i = 0; i < sfluo->SSDChs; i++) {
        const quint32 *c = sfluo->getAMCA(i);
        // Both ends are cut to the spectrum, so a ROI reaching past it stays inside the array.
        // Start 100 and end 102 add three pixels; a channel without ROI entries runs from 0 to 0
        // and adds pixel 0.
        const qint64 s = std::max<qint64>(0, sfluo->ROIStart.value(i, "0").toLongLong());
        const qint64 e = std::min<qint64>(sfluo->MCALength - 1, sfluo->ROIEnd.value(i, "0").toLongLong());
        quint64 sum = 0;
        for (qint64 j = s; c && j <= e; j++)
            sum += c[j];
        total += sum;
        const double real = sfluo->getAMCAHead(i).realTime;
        // Each channel is divided by its own real time before adding, because the channels need
        // not have counted equally long.
        if (real > 0)
            rate += sum / real;
    }
    TotalCount->setText(QString::number(total));
    TotalCPS->setText(QString::number(rate, 'g', 6));
}

void SetUpSFluo::clearMCA()
{
    if (inMCAMeas) {
        // During a run the clearing is left to the next tick of MCASequence, which also restarts
        // the counting; emptying the buffer alone would last until the next frame.
        restartMCA = true;
        return;
    }
    if (mcaBuf && bufLength > 0)
        std::fill(mcaBuf, mcaBuf + bufLength, 0u);
    mcaStage = 0;
    if (mcaView)
        mcaView->update();
}

void SetUpSFluo::showPresetState()
{
    const bool preset = SelRealTime->isChecked() || SelLiveTime->isChecked();
    PresetTime->setEnabled(preset);
    PresetTime->setToolTip(preset ? QString()
                                  : tr("No preset (neither Real nor Live): the run goes on until Stop."));
}

void SetUpSFluo::RealTimeIsSelected()
{
    // The two buttons exclude each other by hand, so both can be off for a run without preset.
    // setChecked emits toggled but not clicked: showPresetState hears it, while the other slot
    // does not answer back.
    if (SelRealTime->isChecked())
        SelLiveTime->setChecked(false);
}

void SetUpSFluo::LiveTimeIsSelected()
{
    if (SelLiveTime->isChecked())
        SelRealTime->setChecked(false);
}

void SetUpSFluo::saveMCAData()
{
    saveMCADataTo(recFileUnderRoot());
}

// A relative record-file name lies under the data root, as the dialog's
// pick does; the field shows where.
QString SetUpSFluo::recFileUnderRoot()
{
    const QString name = MCARecFile->text();
    // A blank name is returned unchanged and not joined to the root, since the result would be the
    // directory itself.
    if (name.trimmed().isEmpty() || QDir::isAbsolutePath(name))
        return name;
    // With a data root of /data, "run/../a.dat" becomes /data/a.dat. Without a root the current
    // directory takes its place.
    const QString full = QDir::cleanPath(QDir(dataRoot.isEmpty() ? QDir::currentPath() : dataRoot).absoluteFilePath(name));
    MCARecFile->setText(full);
    return full;
}

// An existing file is replaced only when the user agrees.
void SetUpSFluo::saveMCADataTo(const QString &fname)
{
    if (fname.isEmpty()) {
        emit ShowMessage(tr("Save file name is not selected"), 2000);
        return;
    }
    if (QFileInfo::exists(fname)) {
        recOverWriteBox->setText(tr("File [%1] Over Write ?").arg(QFileInfo(fname).fileName()));
        // Asking again before the answer replaces the name, so the box writes the file asked about
        // last.
        recOverWriteBox->setProperty("file", fname);
        recOverWriteBox->show();
        recOverWriteBox->raise();
        return;
    }
    writeMCAData(fname);
}

void SetUpSFluo::writeMCAData(const QString &fname)
{
    // Nothing is marked as saved yet: the flags turn in mcaDataSaved, and a failed write leaves
    // the field in its unsaved colour.
    emit askToSaveMCAData(this, fname);
}

// Called by the main window when the file is written: the name turns saved.
void SetUpSFluo::mcaDataSaved(bool ok)
{
    if (!ok)
        return;
    dataIsNew = nameIsNew = 0;
    showFileState();
}

void SetUpSFluo::setSelectedMCAFName(const QString &fname)
{
    // The extension is added first, so that the field shows the name that will really be written.
    MCARecFile->setText(AddExtIfNeeded(fname, "dat"));
    nameIsNew = 1;
    showFileState();
}

void SetUpSFluo::MCAFNamesSelected(const QStringList &files)
{
    // A new choice made before the timer fires replaces the waiting list and starts from its first
    // file.
    convFiles = files;
    convIndex = 0;
    convTimer->start();
    emit ShowMessage("Converting MCA Files", 0);
}

void SetUpSFluo::ConvertMCAFiles()
{
    while (convIndex < convFiles.size())
        ConvertAMCAFile(convFiles.value(convIndex++));
    emit ShowMessage("Finish Converting", 1000);
}

// Writes a copy named "Conv_" plus the file's name into the same directory, with each channel's
// energy column worked out anew from the present calibration. An earlier copy is replaced. A file
// that fails is reported and left, and ConvertMCAFiles goes on to the next.
void SetUpSFluo::ConvertAMCAFile(const QString &fname)
{
    const QFileInfo in(fname);
    const QString outName = in.dir().filePath("Conv_" + in.fileName());
    // Read within the bounds of an MCA file.
    QString why;
    QFile fin(fname);
    if (!SmallTextFile::check(fname, aMCASet::MaxFileBytes, &why)
        || !fin.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The size check gives its own reason; an empty one means that the check passed and
        // opening failed, so the file's error text is used.
        if (why.isEmpty())
            why = fin.errorString();
        const QString msg = tr("Cannot read the MCA file [%1] to convert it: %2").arg(fname, why);
        emit LogMsg(msg);
        emit ShowMessage(msg, 4000);
        return;
    }
    QFile fout(outName);
    if (!fout.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        const QString msg = tr("Cannot write the converted MCA file [%1]").arg(outName);
        emit LogMsg(msg);
        emit ShowMessage(msg, 4000);
        return;
    }
    emit ShowMessage(QString("Converting %1").arg(in.fileName()), 0);
    QTextStream src(&fin);
    QTextStream out(&fout);
    static const QRegularExpression blanks("\\s+");
    // One allowance is shared by all lines, so the total read stays bounded even if the file grows
    // after the size check.
    qint64 budget = aMCASet::MaxFileBytes;
    QString line;
    while (SmallTextFile::readLine(src, line, aMCASet::MaxLine, &budget)) {
        const QString simple = line.simplified();
        if (line.startsWith('#') || simple.isEmpty()) {
            out << line << "\n";
            continue;
        }
        const QStringList f = simple.split(blanks);
        // A line holds a pixel, then an energy and a count per channel: five fields make two
        // channels, with the counts in fields 2 and 4. A spare last field of an even number is
        // dropped, and the highest index used, 2c, stays inside the list.
        const int c = int((f.size() - 1) * 0.5);
        // One or two fields make no full pair, so the line is copied as it stands.
        if (c < 1) {
            out << line << "\n";
            continue;
        }
        const int p = f[0].toInt();
        out << p;
        // The old energy in field 2k+1 is skipped and a new one written in its place; the count is
        // copied as text, so it keeps its exact form.
        for (int k = 0; k < c; k++)
            out << "\t" << k2p->pix2keV(k, p) << "\t" << f[2 * k + 2];
        out << "\n";
    }
    // The stream buffers its output, so a full disk may show up only when the rest is pushed out;
    // the error is read after that.
    out.flush();
    if (fout.error() != QFileDevice::NoError) {
        const QString msg = tr("Cannot write the converted MCA file [%1]").arg(outName);
        emit LogMsg(msg);
        emit ShowMessage(msg, 4000);
    }
}
