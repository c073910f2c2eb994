// One second of I0, read while a detector panel integrates, so that the
// spectra saved at the end take their I0 from the same sensor.
#include "mainwindow/MainWindow.h"

#include "units/ASensor.h"
#include "units/UsingUnits.h"

#include <QDebug>
#include <QStatusBar>
#include <QTimer>

namespace {
const char *const RecordI0Owner = "Record I0";
}

void MainWindow::recordI0atMeasSFluo()
{
    // Returns silently when the sensor is missing, held or busy. A recording still under way holds
    // it as RecordI0Owner, so a second request does not restart it.
    if (!I0Unit || !UUnits->ownerOf(I0Unit).isEmpty() || I0Unit->IsBusy || I0Unit->IsBusy2)
        return;
    I0RecUnits.clearUnits();
    I0RecUnits.addUnit(I0Unit);
    I0RecUnits.clearStage();
    I0RecUnits.clearFaults();
    UUnits->addAnUnit(RecordI0Owner, I0Unit);
    I0RecGuard.disarm();
    I0RecStage = 0;
    I0RecTimer->start(10);
}

void MainWindow::stopI0Record(const UnitFault &f)
{
    I0RecTimer->stop();
    I0RecGuard.disarm();
    I0RecUnits.releaseAll({});
    UUnits->removeAnUnit(RecordI0Owner, I0Unit);
    // The timer is already stopped, so stage 6 is not run and no value is logged; the next request
    // starts from 0 again.
    I0RecStage = 6;
    const QString shown = tr("%1: the I0 recording is stopped.").arg(f.text());
    NewLogMsg(shown);
    statusbar->showMessage(shown, 4000);
}

void MainWindow::recordI0Sequence()
{
    // Each tick first settles the last command: a fault or an overdue wait stops the recording,
    // while a busy unit within its time is left until the next tick.
    UnitFault f = I0RecUnits.fault();
    if (f.isSet() || I0RecUnits.isBusy()) {
        if (!f.isSet()) {
            I0RecGuard.armIfIdle();
            if (!I0RecGuard.overdue())
                return;
            f = I0RecUnits.waiting(I0RecGuard.waitedSec());
        }
        stopI0Record(f);
        return;
    }
    // Disarmed when idle, so the next wait is timed afresh.
    I0RecGuard.disarm();
    QString leaderMsg, memberMsg;
    switch (I0RecStage) {
    case 0:
        statusbar->showMessage(tr("Recording I0!"), 1000);
        I0RecStage = 1;
        Q_FALLTHROUGH();
    case 1:
        // The stage repeats on later ticks while init() returns true; getValue0() and getValue()
        // are driven the same way. clearStage() comes before the next such sequence.
        if (!I0RecUnits.init()) {
            I0RecUnits.clearStage();
            I0RecStage = 2;
        }
        break;
    case 2:
        I0RecUnits.setDwellTimes(1.0);
        I0RecUnits.setDwellTime(leaderMsg, memberMsg);
        I0RecStage = 3;
        break;
    case 3:
        I0RecUnits.clearStage();
        // Stage 4, the getValue0() sequence, is skipped when there are no parents.
        I0RecStage = I0RecUnits.parentCount() > 0 ? 4 : 5;
        break;
    case 4:
        I0RecGuard.arm(1.0);
        if (!I0RecUnits.getValue0(0)) {
            I0RecUnits.clearStage();
            I0RecStage = 5;
        }
        break;
    case 5:
        I0RecGuard.arm(1.0);
        if (!I0RecUnits.getValue()) {
            I0RecUnits.clearStage();
            I0RecStage = 6;
        }
        break;
    case 6:
        NewLogMsg(tr("Measured I0 : %1").arg(QString::number(I0Unit->valuePerTime(), 'g')));
        UUnits->removeAnUnit(RecordI0Owner, I0Unit);
        I0RecTimer->stop();
        break;
    default:
        qDebug() << "some thing wrong";
        break;
    }
}
