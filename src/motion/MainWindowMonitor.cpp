// The time monitor's start, stop, pause and save, and the pop-out of its
// lines; the monitor fills them.
#include "mainwindow/MainWindow.h"

void MainWindow::Monitor() {}
void MainWindow::PauseMonitor() {}
void MainWindow::saveMonData() {}
void MainWindow::newMovingAvr() {}
void MainWindow::PopDownMonLines() {}
void MainWindow::PopChangeMonLines(bool) {}
