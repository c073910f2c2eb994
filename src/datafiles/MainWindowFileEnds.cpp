// The ends of a run's files that could not be written: told with the
// system's reason, the run's end told as one with an error, and a data
// file's end kept aside until the file can be written again.
#include "mainwindow/MainWindow.h"

#include "stars/Stars.h"

#include <QErrorMessage>
#include <QTimer>

void MainWindow::fileOpenError(const QString &file, const QString &why)
{
    QString msg = tr("Can't open %1").arg(file);
    if (!why.isEmpty())
        msg += " (" + why + ")";
    NewLogMsg(msg);
    if (ErrMsgDialog)
        ErrMsgDialog->showMessage(msg);
}

// Told at once; the run, when one ends with it, ends with an error.
void MainWindow::runFileFailed(const QString &file, const QString &why, const QString &shown)
{
    NewLogMsg(shown);
    ShowMessageOnSBar(shown, 4000);
    if (ErrMsgDialog)
        ErrMsgDialog->showMessage(shown);
    if (inMeas)
        RunFileErrors << QString("[%1] (%2)").arg(file, why);
}

bool MainWindow::tellRunFileErrors()
{
    if (RunFileErrors.isEmpty())
        return false;
    const QString files = RunFileErrors.join(", ");
    RunFileErrors.clear();
    const QString shown = tr("The Measurement has ended with an error: not finished: %1").arg(files);
    NewLogMsg(shown);
    ShowMessageOnSBar(shown);
    SignalToStars(QString("%1 %2").arg(
        "ErrXafsMeas", QString("The Measurement has ended with an error: not finished: %1").arg(files)));
    return true;
}

void MainWindow::tellRunPaused(const QString &shown, const QString &english)
{
    NewLogMsg(shown);
    ShowMessageOnSBar(shown);
    SignalToStars(QString("%1 %2").arg("ErrXafsMeas", english));
}

void MainWindow::keepHeadPatch(const HeadPatches::Patch &p)
{
    PendingHeadPatches.keep(p);
    if (!HeadPatchTimer) {
        HeadPatchTimer = new QTimer(this);
        HeadPatchTimer->setInterval(5000);
        connect(HeadPatchTimer, &QTimer::timeout, this, &MainWindow::retryHeadPatches);
    }
    HeadPatchTimer->start();
}

void MainWindow::retryHeadPatches()
{
    if (PendingHeadPatches.isEmpty())
        return;
    for (const QString &f : PendingHeadPatches.retry()) {
        const QString msg = tr("The end of the data file [%1] is written now.").arg(f);
        NewLogMsg(msg);
        ShowMessageOnSBar(msg, 4000);
    }
    if (PendingHeadPatches.isEmpty() && HeadPatchTimer)
        HeadPatchTimer->stop();
}
