// The motor go-to panel of the set-up page: the button states here; the
// position display and the moves come with the manual motor controls.
#include "mainwindow/MainWindow.h"

#include "core/Constants.h"

#include <QPushButton>

void MainWindow::SetGoMButtonStop()
{
    GoMotorB->setText(tr("Stop"));
    GoMotorB->setStyleSheet(RunningB);
    SPSScanB->setEnabled(false);
}

void MainWindow::ShowCurMotorPos(SMsg) {}
void MainWindow::NewGoMotorPosPuls(QString) {}
void MainWindow::NewGoMotorPosUnit(QString) {}
void MainWindow::NewMMRelAbs(RELABS) {}
void MainWindow::GoMAtP() {}
