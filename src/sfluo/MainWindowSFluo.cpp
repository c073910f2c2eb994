// The detector panels' ties to the main window. The panels' own set-up,
// their lock requests and their saving come with the detector panel.
#include "mainwindow/MainWindow.h"

#include "settings/Conditions.h"
#include "sfluo/RoiSetup.h"
#include "sfluo/SetUpSFluo.h"

void MainWindow::setupSFluo()
{
    for (SetUpSFluo *p : std::as_const(SetUpSFluos)) {
        connect(p, &SetUpSFluo::ReCalcXAFSWithMCA, this, &MainWindow::ReCalcXAFSWithMCA,
                Qt::UniqueConnection);
        connect(p, &SetUpSFluo::LogMsg, this, &MainWindow::NewLogMsg, Qt::UniqueConnection);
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
