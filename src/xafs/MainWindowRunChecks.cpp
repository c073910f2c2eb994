// The tuning that a run may make at its points; it comes with its own
// controls: until then no tuning is needed.
#include "mainwindow/MainWindow.h"

bool MainWindow::DoTuneES()
{
    return true;
}
