#include "sfluo/SetUpSFluo.h"

#include "motion/Slider.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/MCAView.h"
#include "sfluo/RoiSetup.h"
#include "sfluo/SelectCh.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QRadioButton>

// The panel becomes a page of the main window's tab widget; until then it
// has no parent widget.
SetUpSFluo::SetUpSFluo(QWidget *mainWindow)
    : mainW(mainWindow)
{
    setupUi(this);
    sfluo = new AUnitSFluo(this, this);
    k2p = new KeV2Pix;
    sfluo->setK2p(k2p);
    roiSetup = new RoiSetup;
    mcaView = new MCAView(nullptr, this, mainWindow);
    // The detector's own settings show on demand.
    ExtParamFrame->setVisible(DispExtParams->isChecked());
    connect(DispExtParams, &QCheckBox::toggled, ExtParamFrame, &QWidget::setVisible);
    connect(SendAck, &QCheckBox::toggled, this, &SetUpSFluo::sendAckToggled);
    connect(EmuDLinkTrouble, &QCheckBox::toggled, this, &SetUpSFluo::emuDLinkTroubleToggled);
    emuDLinkTroubleToggled(EmuDLinkTrouble->isChecked());
    setupChannels();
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
    if (HVControllable)
        HVUnit = unit;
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
    title = tr("Set Up a %1 Channel").arg(name);
    startText = tr("%1 Start").arg(name);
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
