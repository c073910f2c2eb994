// Per-step tuning of the second crystal: a maximum search by the
// stabiliser unit, or a one-axis scan of DTh1 read by I0 that ends at the
// maximum. The sequences call the hook until it says the tuning is over.
#include "mainwindow/MainWindow.h"

#include "settings/Conditions.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QComboBox>
#include <QStatusBar>

// One call does one step of the tuning. True means the run may go on, because tuning is off, done
// or impossible; false means call again. TuneStage carries the state between calls: a call that
// does not find it at 1 starts the search or scan and sets it to 1, and later calls wait for the
// end and put it back to 0.
bool MainWindow::DoTuneES()
{
    const XafsMeasInfo &info = xafsMeasInfo;
    if (!info.tuneAtEachStep && !info.tuneAtEachScan)
        return true;
    if (conds && conds->isTuneESbyPZ()) {
        if (!MStab) {
            statusbar->showMessage(tr("can't tune each step as MMStab is not available"));
            return true;
        }
        if (TuneStage == 1) {
            if (MStab->IsBusy)
                return false;
            inTuneES = false;
            TuneStage = 0;
            return true;
        }
        inTuneES = true;
        if (info.tuneESAbs) {
            if (info.quickScanToGoMax)
                MStab->GoMaxAbsQ(info.tuneESStart, info.tuneESEnd, info.tuneESSteps,
                                 info.quickScanTimeToGoMax);
            else
                MStab->GoMaxAbs(info.tuneESStart, info.tuneESEnd, info.tuneESSteps);
        } else {
            // The relative search is given no end value, so tuneESEnd has no effect here.
            if (info.quickScanToGoMax)
                MStab->GoMaxRelQ(info.tuneESStart, info.tuneESSteps, info.quickScanTimeToGoMax);
            else
                MStab->GoMaxRel(info.tuneESStart, info.tuneESSteps);
        }
        TuneStage = 1;
        return false;
    }

    if (!MDTh1 || !I0Sensors.value(SelectI0->currentIndex()))
        return true;
    // This comes before the test for another scan, because in stage 1 a running scan is the
    // tuning's own and has to be waited for.
    if (TuneStage == 1) {
        if (inScan)
            return false;
        inTuneES = TuningScan = false;
        TuneStage = 0;
        return true;
    }
    if (inScan) {
        statusbar->showMessage(tr("Another scan is under executing."), 2000);
        return true;
    }
    if (!SetUpDTh1TuneScan()) {
        statusbar->showMessage(tr("I0 and/or DTh1 can not set for the tuning."), 2000);
        return true;
    }
    // The scan may use the units the run holds.
    inTuneES = TuningScan = true;
    ScanStart(false);
    // inScan tells whether ScanStart really began the scan; if not, both flags are taken back and
    // the run goes on untuned.
    if (inScan) {
        TuneStage = 1;
        return false;
    }
    inTuneES = TuningScan = false;
    statusbar->showMessage(tr("Tuning process can not be started."), 2000);
    return true;
}

bool MainWindow::SetUpDTh1TuneScan()
{
    ASensor *s = I0Sensors.value(SelectI0->currentIndex());
    if (!s)
        return false;
    if (!isTypeInList(s, NormalOkTypes)) {
        ASensor *member = nullptr;
        // When the selected I0 unit is not of a type for normal scans, the first sensor that has
        // it as ParentUnit and is of such a type stands in for it.
        for (ASensor *c : std::as_const(ASensors))
            if (c->ParentUnit == s && isTypeInList(c, NormalOkTypes)) {
                member = c;
                break;
            }
        if (!member)
            return false;
        s = member;
    }
    // The index in ASensors serves as the row of the box, so both must keep the same order. A
    // sensor beyond the box's rows refuses the scan.
    const int d = int(ASensors.indexOf(s));
    if (d < 0 || d >= SPSSelectD1->count())
        return false;
    SPSSelectD1->setCurrentIndex(d);
    const int m = int(AMotors.indexOf(MDTh1));
    if (m < 0 || m >= SPSMotorSelect->count())
        return false;
    SPSMotorSelect->setCurrentIndex(m);
    if (ActionAfterScan->count() > 1)
        ActionAfterScan->setCurrentIndex(1);
    return true;
}
