// The window's close: the state it leaves for the next start, and a close
// while a run goes on, which asks first and stops the runs as their Stop
// buttons do before the program ends.
#include "mainwindow/MainWindow.h"

#include "core/WidgetHelpers.h"
#include "core/WindowState.h"
#include "sfluo/SetUpSFluo.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {
// How long the stopped runs may take to end before the program goes anyway.
const int QuitWaitLimitTicks = 300; // of 100 ms
} // namespace

// The runs a close stops: a sequence script too, as for the remote guards.
QStringList MainWindow::processesToStop() const
{
    QStringList p = runningProcesses();
    if (AutoSequenceRunning)
        p << "Auto Sequence";
    return p;
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    const QStringList running = processesToStop();
    if (!running.isEmpty() && !QuitAnyway) {
        e->ignore();
        if (!QuitWhenStopped)
            askToStopAndQuit(running);
        return;
    }
    if (QuitTimer)
        QuitTimer->stop();
    // Data files' ends still kept: a last try, and those left are named.
    retryHeadPatches();
    for (const QString &f : PendingHeadPatches.files())
        NewLogMsg(tr("The end of the data file [%1] is not written: the program quits.").arg(f));
    StopSpecialMove();
    // The graph is popped out when its window holds it.
    popUp = popDocBase && popDocBase->isVisible() && popDocBase->isAncestorOf(GraphBase);
    SaveWindowState(this, "MainWindow", true);
    SaveWindowState(popDocBase, "GPopDocBase", popUp);
    emit finishing();
    e->accept();
}

// The default answer keeps the runs going.
void MainWindow::askToStopAndQuit(const QStringList &running)
{
    if (!QuitRunBox) {
        QuitRunBox = new QMessageBox(this);
        QuitRunBox->setWindowTitle(tr("Quit"));
        QuitRunBox->setIcon(QMessageBox::Question);
        QuitRunBox->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        QuitRunBox->setDefaultButton(QMessageBox::No);
        QuitRunBox->setEscapeButton(QMessageBox::No);
        QuitRunBox->setModal(false);
        connect(QuitRunBox->button(QMessageBox::Yes), &QAbstractButton::clicked, this,
                &MainWindow::stopRunsAndQuit);
    }
    QuitRunBox->setText(tr("Running now: %1.\nStop and quit the program?").arg(running.join(", ")));
    ShowInFront(QuitRunBox);
}

void MainWindow::stopRunsAndQuit()
{
    const QStringList running = processesToStop();
    if (running.isEmpty()) {
        close();
        return;
    }
    NewLogMsg(tr("Stopped to quit: %1.").arg(running.join(", ")));
    QuitWhenStopped = true;
    stopEveryRun();
    if (!QuitTimer) {
        QuitTimer = new QTimer(this);
        connect(QuitTimer, &QTimer::timeout, this, &MainWindow::quitOnceStopped);
    }
    QuitWaitTicks = 0;
    QuitTimer->start(100);
    quitOnceStopped();
}

// Each run as its own Stop button ends it: the files are finished, the
// detectors told to stop.
void MainWindow::stopEveryRun()
{
    for (SetUpSFluo *panel : std::as_const(SetUpSFluos))
        if (panel && panel->isMCARunning())
            panel->stopToQuit();
    if (inMeas)
        SurelyStop();
    else if (AutoMeasStarted)
        endAutoMeasurement(true);
    else if (inMeasDark)
        AbandonDarkMeasurement();
    if (inScan && ScanStage != 10)
        ScanStart();
    if (inMonitor)
        StopMonitor();
    if (inS2D && S2DStage != 99)
        S2DStop();
    // Its units released; a move it started ends by itself.
    if (AutoSequenceRunning)
        StopAutoSequence();
}

void MainWindow::quitOnceStopped()
{
    if (!QuitWhenStopped)
        return;
    const QStringList running = processesToStop();
    if (!running.isEmpty() && ++QuitWaitTicks < QuitWaitLimitTicks)
        return;
    QuitTimer->stop();
    if (!running.isEmpty()) {
        NewLogMsg(tr("%1 did not end in %2 s: the program quits.")
                      .arg(running.join(", "))
                      .arg(QuitWaitLimitTicks / 10));
        QuitAnyway = true;
    }
    close();
}
