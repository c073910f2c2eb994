// The electron-yield control seen from the runs: a reading or a set of the
// HV or He unit that fails, or its unit lost while its change is pending,
// pauses the step scan or the dark measurement that waits for it; resumed,
// the change starts again.
#include "mainwindow/MainWindow.h"

#include "beamline/CEYModes.h"

void MainWindow::setupCEYControl()
{
    if (!ceyModes)
        return;
    connect(ceyModes, &CEYModes::fault, this, &MainWindow::CEYFault, Qt::UniqueConnection);
    ceyModes->setBoxParent(this);
}

void MainWindow::CEYFault(const UnitFault &f)
{
    if (inMeasDark) {
        DarkFault(f);
    } else if (inMeas && MeasStage == 97) {
        // Paused already: resuming starts the change again.
        ShowMessageOnSBar(tr("%1: the measurement is paused.").arg(f.text()), 10000);
    } else if (inMeas) {
        XafsRunFault(f);
    } else {
        const QString msg = tr("%1: the change of the electron-yield control is not made.").arg(f.text());
        ShowMessageOnSBar(msg, 10000);
    }
}
