// The 2D maps computed again from their stored spectra; they come with
// the 2D scan.
#include "mainwindow/MainWindow.h"

void MainWindow::ReCalcS2DMap(SetUpSFluo *) {}
