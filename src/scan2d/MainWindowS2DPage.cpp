// The 2D-scan page: its map browser.
#include "mainwindow/MainWindow.h"

#include "scan2d/S2DB.h"
#include "scan2d/S2DView.h"

void MainWindow::setup2DScan()
{
    S2DBase->ui->LoadMCAsBFrame->hide();
    S2DBase->ui->S2DV->title = tr("2D Scan map");
    S2DBase->homeLayout = S2DVFrame->layout();
    S2DBase->setMainWindow(this);
}
