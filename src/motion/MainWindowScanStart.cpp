// The one-axis scan's start and stop, and the continuous scan's reading;
// the scans fill them.
#include "mainwindow/MainWindow.h"

void MainWindow::ScanStart(bool) {}
void MainWindow::CScanMeas() {}
