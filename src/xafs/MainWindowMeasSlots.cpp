// Slots of the Measurement page that the run control, the dark and QXAFS
// measurements, the block files, the gases and the detector views fill
// in; the page's connections reach them already.
#include "mainwindow/MainWindow.h"

void MainWindow::SelectedWBFN(const QString &) {}
void MainWindow::SelectedRBFN(const QString &) {}

void MainWindow::newI0Range0() {}
void MainWindow::newI1Range0() {}
void MainWindow::newA1Range0() {}
void MainWindow::newA2Range0() {}
void MainWindow::newI0Range2() {}
void MainWindow::newI1Range2() {}
void MainWindow::newA1Range2() {}
void MainWindow::newA2Range2() {}

// Without automatic mode a click starts one measurement.
void MainWindow::AutoMeasurement()
{
    FirstOfSeries = true;
    if (!AutoModeButton->isChecked())
        StartMeasurement();
}



void MainWindow::CheckQXafsParams() {}
void MainWindow::ShowItemsForAutoMode() {}
void MainWindow::noticeNewEnergyToMixedGasSystem(const QString &) {}
void MainWindow::setTheBestGas() {}
void MainWindow::SetNewGases() {}

// The detector selection of each mode follows the switch; the block
// tables and sweep parameters of the two modes come with QXAFS.
void MainWindow::ToggleQXafsMode(bool on)
{
    if (on) {
        SaveNSensSelection();
        FillXafsSensorCombos();
        RestoreQSensSelection();
    } else {
        SaveQSensSelection();
        FillXafsSensorCombos();
        RestoreNSensSelection();
    }
    changedEqInK(true);
    ShowNQMeasModesBoxes();
}
