#include "sfluo/SetUpSFluo.h"

#include "beamline/PeriodicTable.h"
#include "core/ExecLog.h"
#include "core/Victoreen.h"
#include "motion/Slider.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/FluoDBase.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/MCAView.h"
#include "sfluo/RoiSetup.h"
#include "sfluo/SelectCh.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTextStream>

// The panel becomes a page of the main window's tab widget; until then it
// has no parent widget.
SetUpSFluo::SetUpSFluo(QWidget *mainWindow)
    : mainW(mainWindow)
{
    setupUi(this);
    showExtParamFrame();
    sfluo = new AUnitSFluo(this, this);
    setHVUnit(sfluo);
    mcaView = new MCAView(nullptr, this, mainWindow);
    k2p = new KeV2Pix;
    sfluo->setK2p(k2p);
    roiSetup = new RoiSetup;
    connect(ReCalcB, &QPushButton::clicked, this, &SetUpSFluo::clickedReCalc, Qt::UniqueConnection);
    // The detector acknowledges frames only once a measurement asks it to.
    sfluo->setSendAck(false);
    sfluo->setEmuDLinkTrouble(EmuDLinkTrouble->isChecked());
    connect(SendAck, &QCheckBox::toggled, this, &SetUpSFluo::sendAckToggled);
    connect(EmuDLinkTrouble, &QCheckBox::toggled, this, &SetUpSFluo::emuDLinkTroubleToggled);
    connect(sfluo, &AUnitSFluo::dLinkConnectionStatChanged, this,
            [this](AUnitSFluo::DLinkStat st) { newDLinkStat(int(st)); });
    connect(DispExtParams, &QCheckBox::toggled, this, &SetUpSFluo::showExtParamFrame);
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

void SetUpSFluo::setFDBase(FluoDBase *fb)
{
    fdBase = fb;
    emit askSetFDBase(fb);
}

void SetUpSFluo::setupPanel(Stars *s, const QString (*tips)[2])
{
    const auto U = Qt::UniqueConnection;
    stars = s;
    fileStatTips = tips;
    MCAStart->setStyleSheet("background-color: rgb(180,250,250)");
    MaxMCAEnergyInput->setText(QString::number(MaxMCAEnergy, 'g', 6));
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
    SELBs2->setState(0);

    connect(MCAStart, &QPushButton::clicked, this, &SetUpSFluo::StartMCA, U);
    connect(MCACh, &QSpinBox::valueChanged, this, &SetUpSFluo::MCAChSelected, U);
    if (mcaView) {
        connect(MCAKeep, &QPushButton::clicked, mcaView.data(), &MCAView::keepMCA, U);
        connect(MCAClearKeeped, &QPushButton::clicked, mcaView.data(), &MCAView::clearKeepedMCA, U);
    }
    MCARecFile->setText(QDir::current().absoluteFilePath(
        QString("%1-mcaTest.dat").arg(QDate::currentDate().toString("yyMMdd"))));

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

    // A binding of a SET_HV_UNIT line stays.
    if (!hvUnitFromDef)
        setHVUnit(sfluo);
    shownCh = -1;
    MCAChSelected(SelectedCh);
}

// The element chooser is made at its first opening (it has many buttons).
void SetUpSFluo::openElmSelector()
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
    elmSelector->show();
}

// The spectrum buffer and the calibration follow the unit's length and
// channels, which the driver's answer may change after the set-up.
void SetUpSFluo::remakeBuffers()
{
    const int len = int(std::max<qint64>(0, sfluo->MCALength));
    if (mcaView && len != bufLength) {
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
    ExecLogKey = QString("%1:%2").arg(name).arg(no);
    if (execLog)
        execLog->addKey(ExecLogKey);
}

void SetUpSFluo::setExecLogStat(int stat)
{
    if (execLog)
        execLog->setStatus(ExecLogKey, stat);
}

void SetUpSFluo::MCAChSelected(int i)
{
    if (i == shownCh)
        return;
    const int n = std::min(int(sfluo->SSDChs), SELBs1->channels());
    if (n <= 0)
        return;
    if (i < 0) {
        i = n - 1;
        MCACh->setValue(i);
    } else if (i >= n) {
        i = 0;
        MCACh->setValue(i);
    }
    if (i == shownCh)
        return;
    shownCh = i;
    SelectedCh = i;
    sfluo->GetMCASettings(i);
    const QString start = sfluo->ROIStart.value(i).isEmpty() ? "0" : sfluo->ROIStart.value(i);
    const QString end = sfluo->ROIEnd.value(i).isEmpty() ? "0" : sfluo->ROIEnd.value(i);
    ROIStartInput->setText(start);
    ROIEndInput->setText(end);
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

void SetUpSFluo::setMaxROIWidthKeV(double w)
{
    MaxROIWidthKeV->setText(QString::number(w, 'g', 6));
}

void SetUpSFluo::selectedDTParamFile(const QString &fname)
{
    DTParamFile->setText(fname);
}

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

void SetUpSFluo::setupChannels()
{
    const int type = SelectCh::typeOfWord(DType);
    SELBs1->Title->setText(tr("Select a SSD channel (MCA spectrum)"));
    SELBs1->singleSelection = true;
    SELBs1->setDType(type);
    SELBs2->Title->setText(tr("Select SSD channels (XAFS meas.)"));
    SELBs2->setDType(type);
    SELBs2->singleSelection = false;
    mcaBuf = mcaView ? mcaView->MakeUpMCABuf(int(sfluo->MCALength)) : nullptr;
}

SetUpSFluo::~SetUpSFluo()
{
    delete elmSelector;
    delete mcaView;
    delete roiSetup;
    delete k2p;
}

void SetUpSFluo::setHVControllable(bool f)
{
    HVControllable = f;
    qDebug().noquote() << "set hv cont" << f;
}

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
    HVOn->setStyleSheet("background-color: rgb( 190, 190, 190 )");
}

void SetUpSFluo::clickedHVOn()
{
    if (!HVUnit)
        return;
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
        HVOn->setStyleSheet("background-color: rgb( 190, 190, 190 )");
    }
}

// The panel has no file dialogs of its own yet.
void SetUpSFluo::setDataRoot(const QString &) {}

void SetUpSFluo::setupMCAView(MCAView *v)
{
    if (!v)
        return;
    v->k2p = k2p;
    v->setMaxMCAEnergy(MaxMCAEnergy);
    v->setROILocked(ROILocked);
    connect(v, &MCAView::ROILockToggled, this, &SetUpSFluo::toggleROILock, Qt::UniqueConnection);
    v->setShowElements(DispElmNames->isChecked());
    v->setShowElementsAlways(ShowAlwaysSelElm->isChecked());
    v->setShowElementsEnergy(ShowElmEnergy->isChecked());
    v->setLog(SetDisplayLog->isChecked());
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

void SetUpSFluo::selectedNewAE(int atom, int edge)
{
    SelectedAtom = atom;
    SelectedEdge = edge;
}

void SetUpSFluo::loadRoiSetupFile(const QString &fname)
{
    RoiSetupFile = fname;
    roiSetup->loadSetupFromFile(fname);
}

void SetUpSFluo::showCurrentValues(int atCur, int inROI)
{
    cursorCount = atCur;
    roiCount = inROI;
}

void SetUpSFluo::setNewROI(int s, int e)
{
    roiStartPix = s;
    roiEndPix = e;
}

void SetUpSFluo::gotNewPeakList(QList<MCAPeak> *peaks)
{
    lastPeaks = peaks;
}

// The channels' ROIs follow the view's with the detector panel.
void SetUpSFluo::setROIs() {}

void SetUpSFluo::nowFitStat(const QString &stat)
{
    lastFitStat = stat;
    QFile f("MCAPeakFitStat.dat");
    if (!f.open(QIODevice::Append | QIODevice::Text)) {
        if (!fitStatFailTold) {
            fitStatFailTold = true;
            emit LogMsg(tr("Cannot write the peak-fit statistics to [%1].")
                            .arg(QFileInfo(f).absoluteFilePath()));
        }
        return;
    }
    QTextStream(&f) << stat << "\n";
}

void SetUpSFluo::setROILock(bool f)
{
    ROILocked = f;
    if (mcaView)
        mcaView->setROILocked(f);
}
