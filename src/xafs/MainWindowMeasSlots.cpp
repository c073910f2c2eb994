// Slots of the Measurement page that the run control, the dark and QXAFS
// measurements, the block files, the gases and the detector views fill
// in; the page's connections reach them already.
#include "mainwindow/MainWindow.h"

#include "beamline/Changer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>



void MainWindow::ShowItemsForAutoMode()
{
    ParseAutoMode();
    ItemsForAutoMode->setText(QString::number(AutoModeParams.size()));
}

// The axes come from the changer chosen for the series; without one the
// places are holders without corrections.
bool MainWindow::ParseAutoMode()
{
    const Changer *c = Changers.value(ChangerSelect2->currentIndex());
    QString error;
    if (AutoModeParser::parse(AutoMode->text(), c ? c->axisCount() : 0, AutoModeParams, error))
        return true;
    statusbar->showMessage(tr(error.toUtf8().constData()), 2000);
    return false;
}

