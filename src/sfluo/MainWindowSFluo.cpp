// The detector panels' ties to the main window. The panels' own set-up,
// their lock requests and their saving come with the detector panel.
#include "mainwindow/MainWindow.h"

#include "sfluo/SetUpSFluo.h"

void MainWindow::setupSFluo()
{
    for (SetUpSFluo *p : std::as_const(SetUpSFluos))
        connect(p, &SetUpSFluo::ReCalcXAFSWithMCA, this, &MainWindow::ReCalcXAFSWithMCA,
                Qt::UniqueConnection);
}
