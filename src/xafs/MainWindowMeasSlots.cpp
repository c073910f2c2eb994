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
    if (AutoMeasStarted)
        return;
    ParseAutoMode();
    ItemsForAutoMode->setText(QString::number(AutoModeParams.size()));
}

// The axes come from the changer chosen for the series; without one the
// places are holders without corrections.
bool MainWindow::ParseAutoMode(QString *why)
{
    const Changer *c = Changers.value(ChangerSelect2->currentIndex());
    QString error;
    QList<AutoModeParam> items;
    const bool ok = AutoModeParser::parse(AutoMode->text(), c ? c->axisCount() : 0, items, error);
    // A running series keeps the items it was started with.
    if (!AutoMeasStarted)
        AutoModeParams = items;
    if (ok)
        return true;
    const QString shown = tr(error.toUtf8().constData());
    statusbar->showMessage(shown, 2000);
    if (why)
        *why = shown;
    return false;
}

