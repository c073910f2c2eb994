// What an XAFS run does when a unit it waits on fails: an "Er:" answer, a
// lost node or server, or no answer in the wait's time. The run pauses,
// says which unit and command, and on resume measures the point (or the
// sweep) again; a stop releases what still waits.
#include "mainwindow/MainWindow.h"

#include "beamline/CEYModes.h"
#include "core/WidgetHelpers.h"
#include "units/AMotor.h"
#include "units/ASensor.h"

#include <QMessageBox>

void MainWindow::beginXafsRunWatch()
{
    XafsMUnits.clearFaults();
    for (AMotor *m : {MMainTh, MDTh1})
        if (m)
            m->clearFault();
    MeasGuard.disarm();
    MeasFileOpen = false;
    QSweepFileDir = -1;
    RunFileErrors.clear();
}

UnitFault MainWindow::xafsRunFault() const
{
    for (AMotor *m : {MMainTh, MDTh1})
        if (m && m->Fault.isSet())
            return m->Fault;
    return XafsMUnits.fault();
}

// The run's own wait on its units, with the failures that end it.
bool MainWindow::xafsUnitsWait()
{
    // Paused by a failure: what happens meanwhile is told once resumed.
    if (MeasStage == 97 && inPause) {
        MeasGuard.disarm();
        return true;
    }
    UnitFault f = xafsRunFault();
    if (!f.isSet() && !isMonoBusy() && !XafsMUnits.isBusy()) {
        MeasGuard.disarm();
        return false;
    }
    if (!f.isSet()) {
        MeasGuard.armIfIdle();
        if (!MeasGuard.overdue())
            return true;
        const double s = MeasGuard.waitedSec();
        for (AMotor *m : {MMainTh, MDTh1})
            if (!f.isSet() && m && (m->IsBusy || m->IsBusy2))
                f = UnitFault::noAnswer(m->label(), m->LastCmd, s);
        if (!f.isSet())
            f = XafsMUnits.waiting(s);
    }
    XafsRunFault(f);
    return true;
}

QStringList MainWindow::releaseXafsWaits()
{
    MeasGuard.disarm();
    return XafsMUnits.releaseAll({MMainTh, MDTh1});
}

void MainWindow::XafsRunFault(const UnitFault &f)
{
    const QString shown = tr("%1: the measurement is paused.").arg(f.text());
    tellRunPaused(shown, f.text(true) + ": the measurement is paused.");
    releaseXafsWaits();
    // The sweep's file keeps what it has and is not announced as good.
    if (xafsMeasInfo.isQXafs && QSweepFileDir >= 0) {
        FinishQXafsFile(MeasR, QSweepFileDir, 0);
        QSweepFileDir = -1;
    }
    MeasResumeStage = xafsResumeStage();
    MeasStage = 97;
    showMeasPaused();
    if (ResumeMsgBox)
        ResumeMsgBox->hide();
    if (MeasFaultBox) {
        MeasFaultBox->setInformativeText(shown);
        ShowInFront(MeasFaultBox);
    }
}

// Where a run that failed at the present stage measures again.
int MainWindow::xafsResumeStage()
{
    XafsMeasInfo &info = xafsMeasInfo;
    const int st = MeasStage;
    if (!info.isQXafs) {
        if (st < 3)
            return st;
        // The k of the point in progress is taken again.
        static const QList<int> inPoint{39, 40, 41, 5, 6, 610, 61, 7};
        if (info.inKSteps && inPoint.contains(st))
            info.kCount -= 1;
        return 98;
    }
    switch (st) {
    case 0: case 1: case 2: case 3: case 9: case 25:
        return st;
    case 4:
        return 3;
    case 41: case 42: case 5: case 6: case 7: case 8: case 90:
        MeasR -= 1; // the cycle is measured again under its number
        return 96;
    case 10: case 20: case 21: case 22: case 23: case 24: case 91:
        return 95;
    default:
        return 3;
    }
}

// Stage 97: held until resumed, then on to the stage that measures again.
bool MainWindow::holdAfterFault()
{
    if (inPause)
        return true;
    QStringList gone;
    for (int i = 0; i < XafsMUnits.count(); i++)
        if (!XafsMUnits.at(i)->Enable)
            gone << XafsMUnits.at(i)->label();
    if (MMainTh && !MMainTh->Enable)
        gone << MMainTh->label();
    if (!gone.isEmpty()) {
        const QString msg = tr("%1 not back yet: the measurement stays paused.").arg(gone.join(", "));
        tellRunPaused(msg, QString("%1 not back yet: the measurement is paused.").arg(gone.join(", ")));
        showMeasPaused();
        return true;
    }
    NewLogMsg(xafsMeasInfo.isQXafs ? tr("Meas: the sweep is measured again.")
                                   : tr("Meas: the point is measured again."));
    XafsMUnits.clearStage();
    MeasStage = MeasResumeStage;
    // A failed HV or He change starts again: the run waits for it.
    return ceyModes && ceyModes->retryFailed();
}

void MainWindow::resumeAfterFault()
{
    if (inMeas && inPause)
        PauseMeasurement();
}
