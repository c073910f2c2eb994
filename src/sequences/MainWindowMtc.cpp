// The measurement-time correction of the time estimates.
#include "mainwindow/MainWindow.h"

#include "sequences/MeasTimeC.h"
#include "settings/Conditions.h"

void MainWindow::setupMtc()
{
    mtcObj = new MeasTimeC;
    if (!conds)
        return;
    connect(conds, &Conditions::loadMtcFile, mtcObj, &MeasTimeC::loadSetup, Qt::UniqueConnection);
    mtcObj->loadSetup(conds->mtcFileName());
    // The estimates shown so far had no correction.
    if (!BLKpoints.isEmpty())
        ShowTotal();
}
