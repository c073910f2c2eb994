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
    , sfluo(new AUnitSFluo(this, this))
{
    k2p = new KeV2Pix;
    sfluo->setK2p(k2p);
    roiSetup = new RoiSetup;
    StageSlider = new Slider(this);
    StageSlider->setObjectName("StageSlider");
    auto makeSwitch = [this](const char *name, const QString &text, bool on) {
        auto *b = new QRadioButton(text, this);
        b->setObjectName(name);
        b->setAutoExclusive(false);
        b->setChecked(on);
        b->hide();
        return b;
    };
    SetDisplayLog = makeSwitch("SetDisplayLog", tr("Lo&g  "), false);
    DispElmNames = makeSwitch("DispElmNames", tr("&Disp. Elm. Names"), true);
    ShowAlwaysSelElm = makeSwitch("ShowAlwaysSelElm", tr("Show Alwa&ys"), false);
    ShowElmEnergy = makeSwitch("ShowElmEnergy", tr("Show E&nergy"), false);
    SelRealTime = makeSwitch("SelRealTime", tr("Real"), false);
    SelLiveTime = makeSwitch("SelLiveTime", tr("Live"), false);
    mcaView = new MCAView(nullptr, this, mainWindow);
    SELBs2 = new SelectCh(this);
    SELBs2->setObjectName("SELBs2");
    SELBs2->hide();
    setupChannels();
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
    SELBs2->setLeftSideIs(up);
}

void SetUpSFluo::setupChannels()
{
    SELBs2->setDType(SelectCh::typeOfWord(DType));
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
