// The record units' wait at the start of an XAFS run. A unit's own time-out
// ends it with the empty value and the run goes on; an "Er:" answer, or its
// node or the server lost, pauses the run naming the unit and its command,
// and resuming asks them again.
#include "mainwindow/MainWindow.h"

#include "units/AUnitRecords.h"

bool MainWindow::xafsRecordsWait()
{
    if (!aUnitRecords)
        return false;
    const UnitFault f = aUnitRecords->fault();
    if (f.isSet()) {
        // Failed again while asked anew: the run still measures where it
        // would have.
        const bool again = MeasStage == 97;
        const int resume = MeasResumeStage;
        aUnitRecords->clearAll();
        XafsRunFault(f);
        if (again)
            MeasResumeStage = resume;
        RecordsAskAgain = true;
        return true;
    }
    if (RecordsAskAgain && MeasStage == 97 && !inPause) {
        RecordsAskAgain = false;
        aUnitRecords->askAll();
    }
    if (aUnitRecords->isAsking()) {
        // The units' own time-outs bound this wait.
        MeasGuard.restart();
        return true;
    }
    return false;
}
