// The region of equal steps in k at the end of the block table.
#include "mainwindow/MainWindow.h"

#include "sequences/MeasTimeC.h"
#include "xafs/BlockMath.h"
#include "units/Units.h"

// Keeps the region's start energy and start k in step with each other for the current E0, and
// works out the points and time again after each change. An edit of the energy rewrites k, an edit
// of k rewrites the energy, and both then call calcEqInKTotalPoints(). That method gathers the
// block table, lets BlockMath::eqInK() compute, greys the start fields the region takes over and
// stores the totals before ShowTotal().
void MainWindow::newEqInKFromEkeV()
{
    setEqInKFromK(BlockMath::kOf(eqInKFromEkeV(), currentE0keV()));
    calcEqInKTotalPoints();
}

void MainWindow::newEqInKFromK()
{
    setEqInKFromEkeV(BlockMath::keVOfK(eqInKFromK(), currentE0keV()));
    calcEqInKTotalPoints();
}

void MainWindow::newEqInK(double fromEkeV, double e0keV)
{
    setEqInKFromEkeV(fromEkeV);
    setEqInKE0keV(e0keV);
    setEqInKFromK(BlockMath::kOf(eqInKFromEkeV(), currentE0keV()));
    calcEqInKTotalPoints();
}

void MainWindow::changedEqInK(bool)
{
    EqInKFrame->setVisible(EqInK->isChecked() && !QXafsMode->isChecked());
    calcEqInKTotalPoints();
}

void MainWindow::calcEqInKTotalPoints()
{
    // Cleared before the return for QXAFS, so no time of an earlier step scan stays behind in that
    // mode.
    EqInKTotalTime = 0;
    // n blocks have n + 1 start fields: with 3 blocks and enough fields, starts 0 to 3 are read
    // but only steps 0 to 2.
    const int n = qBound(0, BlockCount, BLKstart.size() - 1);
    for (int i = 0; i <= n; i++)
        BLKstart[i]->setStyleSheet("background-color: rgb(255, 255, 255);");
    if (QXafsMode->isChecked())
        return;
    BlockMath::EqInKInput in;
    in.unit = SelBLKUnit->currentIndex();
    in.d = units->d;
    for (int i = 0; i <= n; i++)
        in.starts << BLKstart[i]->text().toDouble();
    for (int i = 0; i < n; i++) {
        in.steps << blockStep(i);
        in.points << BLKpoints[i]->text().trimmed().toInt();
        in.dwells << BLKdwell[i]->text().toDouble();
    }
    in.fromKeV = eqInKFromEkeV();
    in.fromK = eqInKFromK();
    in.e0KeV = currentE0keV();
    in.kStep = eqInKStep();
    in.kMax = maxK();
    if (mtcObj) {
        const QStringList ids = SelectedSensorIds();
        in.mtc = [this, ids](double deg) { return mtcObj->mtc(deg, ids); };
    }
    const BlockMath::EqInKResult r = BlockMath::eqInK(in);
    if (EqInK->isChecked()) {
        // With n = 4 and regionBlock = 2, field 2 turns light grey and fields 3 and 4 darker; with
        // regionBlock = 4 no field is greyed.
        if (r.regionBlock < n)
            BLKstart[r.regionBlock]->setStyleSheet("background-color: rgb(240, 240, 240);");
        for (int i = r.regionBlock + 1; i <= n; i++)
            BLKstart[i]->setStyleSheet("background-color: rgb(200, 200, 200);");
    }
    EqInKTotalTime = r.time;
    setEqInKTotalPoints(r.totalPoints);
    ShowTotal();
}
