// The automatic series over the sample changer. Its items, the changer
// moves and the next start come with the automatic measurement.
#include "mainwindow/MainWindow.h"

#include "units/AMotor.h"

void MainWindow::AutoXAFSSequence()
{
    if (MMainTh)
        disconnect(MMainTh, &AUnit0::ChangedIsBusy1, this, &MainWindow::AutoXAFSSequence);
}
