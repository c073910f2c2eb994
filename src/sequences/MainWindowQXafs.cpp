// The QXAFS energy step at the reference point.
#include "mainwindow/MainWindow.h"

#include "units/Units.h"

#include <cmath>

// The energy step that one angular step of the first block gives at the
// reference energy; nothing is shown when the block gives no step.
void MainWindow::ShowDeltaAtRefPoint()
{
    const int u = SelBLKUnit->currentIndex();
    const double eref = QRefPoint->text().toDouble();
    const double ts = edgeDeg(toKeV(u, BLKs01->text().toDouble()));
    const double te = edgeDeg(toKeV(u, BLKs02->text().toDouble()));
    bool ok = false;
    const int points = BLKpoints01->text().toInt(&ok);
    const double tr = edgeDeg(eref / 1000);
    if (!ok || points <= 0 || !(ts > 0) || !(te > 0) || !(tr > 0)) {
        QDeltaAtRefPoint->clear();
        return;
    }
    const double e = units->toKeV(tr + std::fabs(te - ts) / points) * 1000;
    if (!(e > 0)) {
        QDeltaAtRefPoint->clear();
        return;
    }
    QDeltaAtRefPoint->setText(QString("%1").arg(std::fabs(e - eref), 5, 'f', 3));
}

// The QXAFS sweeps come with the QXAFS sequence.
void MainWindow::ShowQXafsProgress() {}
void MainWindow::QXafsMeasSequence() {}
void MainWindow::AfterQXafsMeas() {}
