// The time monitor's sampling, one stage per tick of the monitor timer:
// count, read, and the sample into the view, the record file and the
// detectors' channel files.
#include "mainwindow/MainWindow.h"

#include "motion/MonitorDataFile.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "units/ASensor.h"
#include "views/TYView.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QStatusBar>
#include <QTextStream>

// The monitor's wait on its sensors: a failure, or a wait past its time,
// skips the sample and pauses the monitor. True while it waits.
bool MainWindow::monUnitsWait()
{
    // Paused: what happens meanwhile is told once resumed.
    if (MonStage == 99 && inMonPause) {
        MonGuard.disarm();
        return true;
    }
    UnitFault f = MonUnits.fault();
    if (!f.isSet() && !MonUnits.isBusy()) {
        MonGuard.disarm();
        return false;
    }
    if (!f.isSet()) {
        MonGuard.armIfIdle();
        if (!MonGuard.overdue())
            return true;
        f = MonUnits.waiting(MonGuard.waitedSec());
    }
    MonitorFault(f);
    return true;
}

void MainWindow::MonitorFault(const UnitFault &f)
{
    const QString shown = tr("%1: the sample is skipped and the monitor is paused.").arg(f.text());
    NewLogMsg(shown);
    ShowMessageOnSBar(shown);
    SignalToStars(QString("%1 %2").arg(
        "ErrMonitor", f.text(true) + ": the sample is skipped and the monitor is paused."));
    MonUnits.releaseAll({});
    MonGuard.disarm();
    // Resumed, the sensors are set up and given their time again.
    MonResumeStage = 1;
    MonStage = 99;
    if (!inMonPause)
        PauseMonitor();
}

void MainWindow::MonSequence()
{
    if (monUnitsWait())
        return;
    // The readout waits for the interval; the first sample does not.
    const double interval = MonIntT->text().toDouble();
    if (interval > 0 && MonStage == 5 && lastETime > 0
        && interval > (MonElapsed->elapsed() - lastETime) / 1000.0)
        return;
    QString leaderMsg, memberMsg;
    switch (MonStage) {
    case 0:
        MonUnits.clearStage();
        MonStage = 1;
        break;
    case 1:
        if (!MonUnits.init()) {
            MonUnits.clearStage();
            MonStage = 2;
        }
        break;
    case 2:
        MonUnits.setDwellTime(leaderMsg, memberMsg);
        if (!leaderMsg.isEmpty())
            ShowMessageOnSBar(leaderMsg, 1000);
        if (!memberMsg.isEmpty())
            ShowMessageOnSBar(memberMsg, 1000);
        MonStage = MonUnits.parentCount() > 0 ? 3 : 4;
        break;
    case 3:
        MonGuard.arm(DwellT20->text().toDouble());
        if (!MonUnits.getValue0(0)) {
            MonUnits.clearStage();
            MonStage = 4;
        }
        break;
    case 4:
        if (!MonUnits.getValue()) {
            MonUnits.clearStage();
            MonStage = 5;
        }
        break;
    case 5:
        MonitorSample();
        MonResumeStage = 3;
        MonStage = inMonPause ? 99 : 3;
        break;
    case 99:
        if (!inMonPause)
            MonStage = MonResumeStage;
        break;
    default:
        break;
    }
}

void MainWindow::MonitorSample()
{
    MonUnits.readValues(MonVals, MonCPSs, false);
    const int t = int(MonElapsed->elapsed());
    if (MonitorView) {
        MonitorView->NewPoint(t, MonVals.constData(), MonUnits.count());
        MonitorView->newSamplesShown();
    }
    lastETime = t;
    if (conds->isRecordAllSSDChs())
        WriteSSDMonitorLines();
    if (MonRecording)
        WriteMonRecordRow(t);
}

// The record file stays open for the run; each row is flushed.
void MainWindow::WriteMonRecordRow(int t)
{
    if (!MonStream || !MonFile)
        return;
    const QString ring = RingCurrentSensor ? RingCurrentSensor->Value : QString();
    const qint64 before = MonFile->size();
    *MonStream << MonitorDataFile::recordRow(t, MonVals.constData(), MonUnits.count(),
                                             RingCurrentSensor ? &ring : nullptr,
                                             QDateTime::currentDateTime());
    MonStream->flush();
    if (MonStream->status() != QTextStream::Ok || !MonFile->flush()) {
        MonStream->resetStatus();
        // No part of the row stays.
        MonFile->resize(before);
        TellMonWriteFailure(MonFile->fileName());
    }
}

void MainWindow::WriteSSDMonitorLines()
{
    for (int i = 0; i < MonUnits.count(); i++) {
        const int n = indexOfSFluoUnit(MonUnits.at(i));
        if (n < 0)
            continue;
        const AUnitSFluo *d = SFluos[n];
        const QString name = QString("ssd%1.dat").arg(n);
        QFile f(name);
        const QString line = MonitorDataFile::detectorLine(RunTimer->elapsed(), d->countsInROI,
                                                           d->countsAll, d->countsExtra, d->ICRs);
        if (!f.open(QIODevice::Append | QIODevice::Text)
            || f.write(line.toUtf8()) < 0 || !f.flush()) {
            TellMonWriteFailure(name);
            continue;
        }
    }
}

// The first failure of a run is told; the monitor goes on.
void MainWindow::TellMonWriteFailure(const QString &file)
{
    if (MonWriteFailTold)
        return;
    MonWriteFailTold = true;
    const QString msg = tr("Monitor: the file [%1] could not be written; monitoring goes on")
                            .arg(file);
    NewLogMsg(msg);
    statusbar->showMessage(msg, 4000);
}
