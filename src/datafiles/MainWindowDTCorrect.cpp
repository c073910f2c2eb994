// The dead-time corrected copy of a stored SSD data file; it comes with the
// dead-time correction.
#include "mainwindow/MainWindow.h"

void MainWindow::DTCorrectAFile(const QString &, bool) {}
