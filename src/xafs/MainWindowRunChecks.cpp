// Checks and tuning that a run may make at its points. The I0 check
// before the run and the per-step tuning come with their own controls:
// until then no check is pending and no tuning is needed.
#include "mainwindow/MainWindow.h"

bool MainWindow::checkI0Sequence()
{
    xafsMeasInfo.checkingI0 = false;
    return false;
}

bool MainWindow::DoTuneES()
{
    return true;
}
