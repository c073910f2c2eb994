// The shutter button: its state display and the commands it sends.
#include "mainwindow/MainWindow.h"

#include "core/Constants.h"
#include "units/AUnitOnOff.h"

// The shutter's value is 1 when it stands closed.
static bool shutterClosed(const AMotor *m)
{
    return m->Value.toDouble() > 0;
}

void MainWindow::ShowShutter()
{
    if (!MShutter)
        return;
    if (shutterClosed(MShutter)) {
        ShutterOC->setText(tr("Shutter Closed"));
        ShutterOC->setStyleSheet("background-color: rgb(250,200,200)");
    } else {
        ShutterOC->setText(tr("Shutter Opened"));
        ShutterOC->setStyleSheet(NormalB);
    }
}

// A click commands the opposite of the state the shutter reports.
void MainWindow::toggleShutter()
{
    if (MShutter)
        shutterOpenClose(shutterClosed(MShutter));
}

// Open sends the shutter's open (off) value, close its closed (on) value.
void MainWindow::shutterOpenClose(bool f)
{
    if (!MShutter)
        return;
    if (auto *s = qobject_cast<AUnitOnOff *>(MShutter)) {
        if (f)
            s->ShutterOpen();
        else
            s->ShutterClose();
    } else {
        MShutter->SetValue(f ? 0.0 : 1.0);
    }
}
