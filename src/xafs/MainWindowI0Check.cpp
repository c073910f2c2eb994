// The I0 check before a measurement: one second of counting on the check
// sensor, the result in the status bar and, when too low, in a box that
// may hold the measurement until it is closed.
#include "mainwindow/MainWindow.h"

#include "core/WidgetHelpers.h"
#include "settings/Conditions.h"

#include <QMessageBox>
#include <QStatusBar>

// Runs as a state machine that has to be called again and again: a call handles at most one stage
// and returns true while the check goes on, false once it is over. The stage is kept in
// xafsMeasInfo.checkI0Stage, and no stage is entered while the units are busy or faulty. Stages 1,
// 3 and 4 repeat until their unit call reports nothing left to do. The return value does not tell
// a good I0 from a low one; a low one is only shown and logged.
bool MainWindow::checkI0Sequence()
{
    XafsMeasInfo &info = xafsMeasInfo;
    // Held while the run is paused by a failed check; resumed, the check
    // is made again from its start.
    if (inPause && MeasStage == 97)
        return true;
    UnitFault f = I0CheckUnits.fault();
    if (f.isSet() || I0CheckUnits.isBusy()) {
        if (!f.isSet()) {
            // Armed only if idle, so the wait counts from the first busy call and is not started
            // afresh by each later one.
            I0CheckGuard.armIfIdle();
            if (!I0CheckGuard.overdue())
                return true;
            // A wait that has lasted too long is turned into a fault and takes the same way out as
            // a fault reported by a unit.
            f = I0CheckUnits.waiting(I0CheckGuard.waitedSec());
        }
        I0CheckUnits.releaseAll({});
        I0CheckGuard.disarm();
        info.checkI0Stage = 0;
        XafsRunFault(f);
        return true;
    }
    I0CheckGuard.disarm();
    QString leaderMsg, memberMsg;
    switch (info.checkI0Stage) {
    case 0:
        SignalToStars("CheckingI0Start");
        statusbar->clearMessage();
        I0CheckUnits.clearStage();
        info.checkI0Stage = 1;
        break;
    case 1:
        if (!I0CheckUnits.init()) {
            I0CheckUnits.clearStage();
            info.checkI0Stage = 2;
        }
        break;
    case 2:
        I0CheckUnits.setDwellTime(leaderMsg, memberMsg);
        if (!leaderMsg.isEmpty())
            ShowMessageOnSBar(leaderMsg, 1000);
        if (!memberMsg.isEmpty())
            ShowMessageOnSBar(memberMsg, 1000);
        // Stage 3 serves only units with parents; without parents the check goes straight to stage
        // 4.
        info.checkI0Stage = I0CheckUnits.parentCount() > 0 ? 3 : 4;
        break;
    case 3:
        I0CheckGuard.arm(1.0);
        if (!I0CheckUnits.getValue0(0)) {
            I0CheckUnits.clearStage();
            info.checkI0Stage = 4;
        }
        break;
    case 4:
        if (!I0CheckUnits.getValue()) {
            I0CheckUnits.clearStage();
            info.checkI0Stage = 5;
        }
        break;
    case 5: {
        I0CheckUnits.readValues(MeasVals, MeasCPSs, false);
        const double i0 = MeasCPSs.value(0);
        // The threshold is a percentage of the standard: 20000 with 50 gives a limit of 10000, and
        // an I0 of exactly 10000 passes.
        const double limit = conds->checkI0BeforeMeasStd() * conds->checkI0BeforeMeasTh() / 100;
        const QString a = QString::number(i0), b = QString::number(limit);
        if (i0 >= limit) {
            statusbar->showMessage(tr("I0(%1) is greater than %2. Ok!").arg(a, b), 2000);
        } else {
            statusbar->showMessage(tr("I0(%1) is less than %2. NG!").arg(a, b), 2000);
            NewLogMsg(tr("I0(%1) is less than %2. NG!").arg(a, b));
            if (!StartStopByRemote) {
                I0CheckErrMsgBox->setText("<h1><center>" + tr("I0(%1) is less than %2!").arg(a, b)
                                          + "<br>" + tr("NG Condition!") + "</h1></center>");
                ShowInFront(I0CheckErrMsgBox);
            }
        }
        // A remote start has no box to wait for, so it skips stage 6.
        info.checkI0Stage = StartStopByRemote ? 7 : 6;
        break;
    }
    case 6:
        // Leaves the stage at 6, so the measurement is held until the box is closed; with the lock
        // off or no box showing, the next call goes on to the end.
        if (conds->isCheckI0LockXAFSMeasOnI0False() && I0CheckErrMsgBox->isVisible())
            break;
        info.checkI0Stage = 7;
        break;
    case 7:
        info.checkingI0 = false;
        SignalToStars("CheckingI0End");
        return false;
    default:
        break;
    }
    return true;
}
