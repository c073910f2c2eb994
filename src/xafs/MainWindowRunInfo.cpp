// The description of an XAFS run, read from the page at its start, and
// the checks of the block table that the start makes.
#include "mainwindow/MainWindow.h"

#include "settings/Conditions.h"
#include "units/AUnit0.h"
#include "units/Units.h"
#include "xafs/BlockMath.h"
#include "xafs/StepPlan.h"

// Copies the table into xafsBlockSet, all rows and not just the BlockCount in use. BLKstart needs
// one field more than there are rows, and there may be at most 20 rows, since the boundary after
// the last one also takes one of the 21 slots.
void MainWindow::ReadBLKsForMeas()
{
    XafsBlockSet &b = xafsBlockSet;
    b.stepInDeg = conds && conds->isStepInDegree();
    b.unit = BlockUnit;
    b.blocks = BlockCount;
    const int rows = BLKstep.size();
    for (int i = 0; i < rows; i++) {
        b.start[i] = BLKstart[i]->text().toDouble();
        b.startDeg[i] = units->toDeg(b.unit, b.start[i]);
        b.step[i] = blockStep(i);
        b.points[i] = BLKpoints[i]->text().trimmed().toInt();
        b.dwell[i] = BLKdwell[i]->text().toDouble();
    }
    b.start[rows] = BLKstart[rows]->text().toDouble();
    b.startDeg[rows] = units->toDeg(b.unit, b.start[rows]);
    // A second pass, as each step needs the angle of the next boundary: from 12.0 to 11.5 degrees
    // in 50 points the step is -0.01.
    for (int i = 0; i < rows; i++)
        b.stepDeg[i] = (b.startDeg[i + 1] - b.startDeg[i]) / b.points[i];
    b.stepDeg[rows] = 0;
}

void MainWindow::SetXafsMeasInfo(XafsMeasInfo &info)
{
    info.valid = true;
    info.finished = false;
    info.isQXafs = QXafsMode->isChecked();
    info.tuneAtEachStep = TuneAtEachStep->isChecked();
    info.tuneAtEachScan = TuneAtEachScan->isChecked();
    info.mUnits.clearUnits();
    for (int i = 0; i < XafsMUnits.count(); i++)
        info.mUnits.addUnit(XafsMUnits.at(i));
    info.fileName = EditDFName->text();
    info.clearI0History();
    info.useI1 = UseI1->isChecked();
    info.usedSSDs.clear();
    info.noSSD = true;
    // usedSSDs takes one flag per button in button order, so its index also picks the detector in
    // SFluos.
    for (const QRadioButton *b : std::as_const(SFluoUseButtons)) {
        info.usedSSDs << b->isChecked();
        if (b->isChecked())
            info.noSSD = false;
    }
    info.useAux1 = UseAux1->isChecked();
    info.useAux2 = UseAux2->isChecked();
    // Counts the points of the table alone; equal steps in k change runPoints but not this sum.
    info.totalPoints = 0;
    for (int i = 0; i < BlockCount && i < BLKpoints.size(); i++)
        info.totalPoints += BLKpoints[i]->text().trimmed().toInt();
    info.repeats = SelRPT->value();
    // Without conds the tuning values in info stay as they were.
    if (conds) {
        info.tuneESAbs = conds->isTuneESAbs();
        info.tuneESStart = conds->tuneESStart();
        info.tuneESEnd = conds->tuneESEnd();
        info.tuneESSteps = conds->tuneESSteps();
        info.quickScanToGoMax = conds->isQuickScanToGoMax();
        info.quickScanTimeToGoMax = conds->quickScanTimeToGoMax();
    }
    info.eqInK = EqInK->isChecked();
    info.inKSteps = false;
    info.kCount = 0;
    info.kStep = eqInKStep();
    info.kE0KeV = currentE0keV();
    info.kStartKeV = eqInKFromEkeV();
    info.kMax = maxK();
    info.kTotalPoints = eqInKTotalPoints();
    // Needs xafsBlockSet already filled by ReadBLKsForMeas and the k settings assigned just above,
    // since the plan is built from both and its length is taken here.
    info.runPoints = int(StepPlan::points(xafsBlockSet, StepPlan::eqInKOf(info), units->d).size());
    ShowEqInKCount(0);
    info.i0CheckSensor = conds ? conds->I0CheckSensor() : nullptr;
    // The check needs a sensor as well as the option, so when this sets checkI0, i0CheckSensor is
    // not null.
    info.checkI0 = conds && conds->isCheckI0BeforeMeas() && info.i0CheckSensor;
    info.checkingI0 = false;
    info.checkI0Stage = 0;
}

void MainWindow::ShowEqInKCount(int n)
{
    EqInKCount->setText(QString::number(n));
}

bool MainWindow::CheckBlockRange()
{
    // n blocks have n + 1 boundaries, hence the <=: with 3 blocks, fields 0 to 3 are checked.
    for (int i = 0; i <= BlockCount && i < BLKstart.size(); i++) {
        const double v = BLKstart[i]->text().toDouble();
        const double e = BlockMath::toKeV(BlockUnit, v, units->d) * 1000;
        // Written as a negated range so that a NaN energy, for which both comparisons are false,
        // is refused too.
        if (!(e >= MinEnergy && e <= MaxEnergy)) {
            auto g = [](double x) { return QString::number(x, 'g', QLocale::FloatingPointShortest); };
            ShowMessageOnSBar(tr("The value in block definition [%1]eV is out of range. It should be within [%2]-[%3]eV")
                                  .arg(g(e), g(MinEnergy), g(MaxEnergy)),
                              2000);
            return false;
        }
    }
    return true;
}

bool MainWindow::CheckBlockDwellTimes()
{
    for (int i = 0; i < BlockCount && i < BLKdwell.size(); i++) {
        // Text that is not a number reads as 0 and is refused as well.
        if (BLKdwell[i]->text().toDouble() <= 0) {
            ShowMessageOnSBar(tr("The measurement time of a block is less than 0."), 2000);
            return false;
        }
    }
    return true;
}

bool MainWindow::isUsableInCurrentMode(AUnit0 *unit) const
{
    return isTypeInList(unit, QXafsMode->isChecked() ? QXafsOkTypes : NormalOkTypes);
}

bool MainWindow::isTypeInList(AUnit0 *unit, const QStringList &types)
{
    return unit && types.contains(unit->Type);
}
