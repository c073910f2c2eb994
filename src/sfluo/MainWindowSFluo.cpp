// The detector panels' ties to the main window: their set-up, the line
// table they share, their status messages and lock requests.
#include "mainwindow/MainWindow.h"

#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/FluoDBase.h"
#include "sfluo/RoiSetup.h"
#include "sfluo/aMCASet.h"
#include "sfluo/SetUpSFluo.h"
#include "units/UsingUnits.h"

#include <QStatusBar>
#include <QTimer>

void MainWindow::setupSFluo()
{
    const auto U = Qt::UniqueConnection;
    // One line table for every panel: an element chosen in one panel's
    // chooser shows in every view.
    if (!fluoDBase) {
        fluoDBase = new FluoDBase;
        fluoDBase->setParent(this);
    }
    connect(I0RecTimer, &QTimer::timeout, this, &MainWindow::recordI0Sequence, U);
    for (SetUpSFluo *p : std::as_const(SetUpSFluos)) {
        connect(p, &SetUpSFluo::ReCalcXAFSWithMCA, this, &MainWindow::ReCalcXAFSWithMCA, U);
        connect(p, &SetUpSFluo::ReCalcS2DMap, this, &MainWindow::ReCalcS2DMap, U);
        connect(p, &SetUpSFluo::ForceToReCalcS2DMap, this, &MainWindow::ForceToReCalcS2DMap, U);
        connect(p, &SetUpSFluo::LogMsg, this, &MainWindow::NewLogMsg, U);
        connect(p, &SetUpSFluo::ShowMessage, statusbar, &QStatusBar::showMessage, U);
        connect(p, &SetUpSFluo::addAnUsingUnit, this, &MainWindow::addAnUsingUnit, U);
        connect(p, &SetUpSFluo::removeUsingUnits, this, &MainWindow::removeUsingUnits, U);
        connect(p, &SetUpSFluo::showMyMCAView, this, &MainWindow::showOnesMCAView, U);
        connect(p, &SetUpSFluo::askToSaveMCAData, this, &MainWindow::saveMCAData, U);
        connect(p, &SetUpSFluo::askToRecordI0, this, &MainWindow::recordI0atMeasSFluo, U);
        p->setFDBase(fluoDBase);
        p->setupPanel(stars, FNameStatTips);
        p->selectedDTParamFile(DTParamFiles.value(p->SFluo()->Uid));
    }
    setupAttenAndCalibEnergy();
}

// The panel's spectra as they are now, in an MCA file.
void MainWindow::saveMCAData(SetUpSFluo *panel, QString fname)
{
    AUnitSFluo *u = panel->SFluo();
    aMCASet set;
    set.setSize(int(u->MCALength), u->SSDChs);
    SaveMCADataOnMem(&set, panel);
    const bool ok = set.save(fname, "measured by SSD set up", u->Uid, true);
    if (!ok) {
        NewLogMsg(set.lastError);
        statusbar->showMessage(set.lastError, 4000);
    }
    panel->mcaDataSaved(ok);
}

void MainWindow::addAnUsingUnit(QString id, AUnit0 *unit)
{
    UUnits->addAnUnit(id, unit);
}

// The entries of this owner and unit, the latest first.
void MainWindow::removeUsingUnits(QString id, AUnit0 *unit)
{
    while (UUnits->removeAnUnit(id, unit)) {
    }
}

// The automatic ROI rules of the file named on the Conditions page.
void MainWindow::setupRoiSetup()
{
    roiSetup = new RoiSetup;
    connect(roiSetup, &RoiSetup::LogMsg, this, &MainWindow::NewLogMsg);
    if (!conds)
        return;
    connect(conds, &Conditions::loadRoiSetupFile, roiSetup, &RoiSetup::loadSetupFromFile);
    roiSetup->loadSetupFromFile(conds->ROISetupName->text());
}
