// The sensor range panel of the set-up page; the manual sensor controls
// fill it.
#include "mainwindow/MainWindow.h"

void MainWindow::newSensSelected(int) {}
void MainWindow::SetAutoRangeMode(int) {}
void MainWindow::SelAutoRange(bool) {}
void MainWindow::newRangeSelected() {}
void MainWindow::askNowRange() {}
void MainWindow::askNowRanges() {}
void MainWindow::askSetRange() {}
void MainWindow::GotNowRange(int) {}
