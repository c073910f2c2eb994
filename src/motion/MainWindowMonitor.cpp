// The time monitor: start and stop, pause, the values beside the lines,
// the time scale and moving average of its view, the pop-out of its lines
// and the saving of a monitored view.
#include "mainwindow/MainWindow.h"

#include "core/Constants.h"
#include "core/ExecLog.h"
#include "core/WidgetHelpers.h"
#include "datafiles/MonInfo.h"
#include "motion/MonLine.h"
#include "motion/MonitorDataFile.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"
#include "views/TYView.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QErrorMessage>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>

namespace {
// StartMonitor locks the sensors under this name and StopMonitor frees them by it, so both must
// use the same text.
const char MonOwner[] = "Monitor";

// The file can be appended to: it exists and is writable, or its
// directory takes a new file. Nothing is created by asking.
bool appendable(const QString &name)
{
    const QFileInfo fi(name);
    if (fi.exists())
        return !fi.isDir() && fi.isWritable();
    // A bare name is taken in the current directory: "mon.dat" asks whether that directory is
    // writable.
    const QFileInfo dir(fi.absolutePath());
    return dir.isDir() && dir.isWritable();
}
} // namespace

// inMonitor turns true only at the end of a successful StartMonitor, so after a refused start the
// next click tries to start again.
void MainWindow::Monitor()
{
    if (inMonitor)
        StopMonitor();
    else
        StartMonitor();
}

// Takes back the status 2 that StartMonitor sets while it checks; 1 is also what StopMonitor
// leaves. A time of 0 keeps the message in the status bar until another replaces it.
void MainWindow::RefuseMonitor(const QString &msg, int time, bool log)
{
    if (log)
        NewLogMsg(msg);
    statusbar->showMessage(msg, time);
    execLog->setStatus("Monitor", 1);
}

// Every check comes before anything is sent or written: a refused start
// has set no dwell time and left no lines in the record file.
void MainWindow::StartMonitor()
{
    // One entry per line, null where no sensor is chosen, so that index i means the same line here
    // and in MonLines. The checks and the connections below both use this list.
    QList<ASensor *> lineSensors;
    for (const MonLine *l : std::as_const(MonLines))
        lineSensors << ASensors.value(l->dev->currentIndex());
    execLog->setStatus("Monitor", 2);
    if (inScan && SPSUseAdditionalSs->isChecked()) {
        // clang-format off
        RefuseMonitor(tr("The monitoring sensors might used for scanning, as 'Additonal' button is checked."), 0, false);
        // clang-format on
        return;
    }
    const int tab = SetUpNewView(TYVIEW, D_MON, ORIG_MEAS, nullptr, true, true);
    if (tab < 0 || tab >= views.size() || !qobject_cast<TYView *>(views[tab]->view)) {
        RefuseMonitor(tr("No drawing area is avairable"), 0, false);
        return;
    }
    MonitorViewC = views[tab];

    // The record file is fixed for the run.
    const bool recording = IsMonRec->isChecked();
    // Read once here, so the name that was checked is also the name that is opened.
    const QString recName = fieldUnderDataRoot(MonRecFile);
    if (recording) {
        if (recName.isEmpty()) {
            RefuseMonitor(tr("No Record file is selected"), 0, false);
            return;
        }
        const QChar c = CheckFileNameChar(recName);
        if (!c.isNull()) {
            RefuseMonitor(tr("Invalid character [%1] is used for the file name").arg(c), 2000,
                          false);
            return;
        }
        if (!appendable(recName)) {
            RefuseMonitor(tr("The file [%1] can not open to record the data").arg(recName), 2000,
                          false);
            return;
        }
    }

    MonitorView = qobject_cast<TYView *>(MonitorViewC->view);
    MonUnits.clearUnits();
    for (int i = 0; i < MonLines.size(); i++) {
        ASensor *s = lineSensors[i];
        // A checked line without a sensor has nothing to read.
        if (!MonLines[i]->sel->isChecked() || !s)
            continue;
        // A single disabled sensor refuses the whole start; it is not quietly left out of the run.
        if (!s->Enable) {
            RefuseMonitor(tr("Scan cannot Start : (%1) is disabled").arg(s->Name), 2000, true);
            return;
        }
        MonUnits.addUnit(s);
    }
    // Also reached when lines are checked but none of them has a sensor.
    if (MonUnits.count() == 0) {
        RefuseMonitor(tr("At least 1 sensor should be selected for the monitor"), 2000, true);
        return;
    }
    for (int i = 0; i < MonUnits.count(); i++) {
        ASensor *s = MonUnits.at(i);
        if (!isTypeInList(s, NormalOkTypes)) {
            RefuseMonitor(tr("The Sensor [%1] can use only in QXafs mode.").arg(s->Name), 2000,
                          false);
            return;
        }
        // A sensor held by another process is refused here; the monitor's own locks are taken
        // further down, once nothing can refuse the start any more.
        const QString owner = UUnits->ownerOf(s);
        if (!owner.isEmpty()) {
            RefuseMonitor(tr("The Sensor [%1] is used by the process %2!").arg(s->Name, owner),
                          2000, false);
            return;
        }
    }

    // The conditions at the start, kept for two uses: the head of the record file now, and
    // v->monInfo, from which WriteMonDataFile writes the head of a later save.
    MonInfo info;
    SaveMonInfo(&info);
    MonRecording = false;
    if (recording) {
        // StopMonitor closes the file but keeps the object, so the former run's file is deleted
        // here. The stream goes first, because it refers to the file and may still write to it
        // when destroyed.
        delete MonStream;
        MonStream = nullptr;
        delete MonFile;
        MonFile = new QFile(recName);
        // Append keeps what earlier runs recorded: a second run into the same file adds its own
        // head and rows after them.
        if (!MonFile->open(QIODevice::Append | QIODevice::Text)) {
            RefuseMonitor(tr("The file [%1] can not open to record the data").arg(recName), 2000,
                          false);
            delete MonFile;
            MonFile = nullptr;
            return;
        }
        MonStream = new QTextStream(MonFile);
        // Cleared before the head is written; a flag left from the former run would silence a
        // failure of the head.
        MonWriteFailTold = false;
        MonitorDataFile::writeHead(*MonStream, info, QDateTime::currentDateTime());
        MonStream->flush();
        // A head that cannot be written is told, but the monitor starts all the same.
        if (MonStream->status() != QTextStream::Ok) {
            MonStream->resetStatus();
            TellMonWriteFailure(recName);
        }
        MonRecording = true;
        MonDataNew = 0;
        MonNameNew = 0;
        ShowMonFNameStat();
    } else {
        MonWriteFailTold = false;
    }

    MonUnits.setDwellTimes(DwellT20->text().toDouble());
    QString leaderMsg, memberMsg;
    MonUnits.setDwellTime(leaderMsg, memberMsg);
    if (!leaderMsg.isEmpty())
        ShowMessageOnSBar(leaderMsg, 1000);
    if (!memberMsg.isEmpty())
        ShowMessageOnSBar(memberMsg, 1000);

    TYView *v = MonitorView;
    v->ClearData();
    for (int k = 0; k < MonUnits.count(); k++)
        v->SetLName(k, MonUnits.at(k)->Name);
    v->SetLines(MonUnits.count());
    v->drawOn = true;
    // Copied by hand because the connection below reports only later changes of the selection.
    v->monScale = SelectScale->currentIndex();
    connect(SelectScale, &QComboBox::currentIndexChanged, v, &TYView::SetMonScale,
            Qt::UniqueConnection);
    // The same sensor may stand on two lines; the unique connection then keeps one signal, and
    // newVs fills both lines from it.
    for (int i = 0; i < MonLines.size(); i++)
        if (MonLines[i]->sel->isChecked() && lineSensors[i])
            connect(lineSensors[i], &AUnit0::NewValue, this, &MainWindow::newVs,
                    Qt::UniqueConnection);
    v->monInfo = info;
    MStart->setText(tr("Stop"));
    MStart->setStyleSheet(RunningB);
    if (!MonRecording) {
        MonDataNew = 1;
        ShowMonFNameStat();
    }
    for (int i = 0; i < MonUnits.count(); i++)
        UUnits->addAnUnit(MonOwner, MonUnits.at(i));
    // MonSequence waits for the interval only when lastETime is above 0, so -1 lets the first
    // sample through at once.
    setLastETime(-1);
    inMonitor = true;
    inMonPause = false;
    // Nothing left from an earlier run, neither a fault nor a running wait, may pause the new one
    // on its first tick.
    MonUnits.clearFaults();
    MonGuard.disarm();
    // The stage to go on from after a pause: 3 begins the next count without a new setup.
    // MonitorFault changes it to 1, so that the sensors are set up again.
    MonResumeStage = 3;
    MonStage = 0;
    MonitorViewC->deletable = false;
    MPause->setEnabled(true);
    // Sample times count from here. The clock, the stage and the flags must be set before the
    // timer starts, as its ticks work on them.
    MonElapsed->restart();
    MonTimer->start(10);
    execLog->setStatus("Monitor", 3);
}

// Undoes StartMonitor: closes the record, stops the ticks, releases the sensors, and removes the
// connections and locks. The view and its data stay, so that they can still be saved.
void MainWindow::StopMonitor()
{
    if (MonRecording) {
        // The stream is deleted while the file is still open, so that text left in its buffer can
        // reach the file.
        delete MonStream;
        MonStream = nullptr;
        if (MonFile)
            MonFile->close();
    }
    MonTimer->stop();
    execLog->setStatus("Monitor", 1);
    inMonitor = false;
    // Nothing waits for an answer that may never come.
    const QStringList left = MonUnits.releaseAll({});
    MonGuard.disarm();
    if (!left.isEmpty())
        NewLogMsg(tr("Left busy at the end of the monitor: %1").arg(left.join(", ")));
    if (MonitorView)
        disconnect(SelectScale, &QComboBox::currentIndexChanged, MonitorView,
                   &TYView::SetMonScale);
    for (const MonLine *l : std::as_const(MonLines))
        if (l->sel->isChecked())
            if (ASensor *s = ASensors.value(l->dev->currentIndex()))
                disconnect(s, &AUnit0::NewValue, this, &MainWindow::newVs);
    UUnits->removeUnits(MonOwner);
    if (MonitorViewC)
        MonitorViewC->deletable = true;
    MPause->setEnabled(false);
    MPause->setText(tr("Pause"));
    MPause->setStyleSheet(NormalB);
    MStart->setText(tr("Mon. Start"));
    MStart->setStyleSheet(ReadyB);
}

// Only flips the flag and the button; it stops no sensor. MonSequence finishes the sample under
// way, then parks at stage 99 until the flag is cleared. As this is a toggle, MonitorFault calls
// it only when the monitor is not paused yet.
void MainWindow::PauseMonitor()
{
    if (inMonPause) {
        inMonPause = false;
        MPause->setText(tr("Pause"));
        MPause->setStyleSheet(NormalB);
    } else {
        inMonPause = true;
        MPause->setText(tr("Resume"));
        MPause->setStyleSheet(RunningB);
    }
}

void MainWindow::setLastETime(int let)
{
    lastETime = let;
}

// The value goes to every line whose chosen sensor sent the signal, so it must be called through a
// connection for sender() to be set. Six significant digits are shown, right-aligned to eight
// characters: 1234567 becomes 1.23457e+06.
void MainWindow::newVs(QString v)
{
    for (const MonLine *l : std::as_const(MonLines))
        if (ASensors.value(l->dev->currentIndex()) == sender())
            l->val->setText(QString("%1").arg(v.toDouble(), 8, 'g', 6));
}

// Steps the shared scale selection up, at most to index 9: from 8 it goes to 9, and from 9 it
// returns. The asking view is also set directly, because the selection is connected to the
// monitor's view only while a run lasts.
void MainWindow::TYVUpScale()
{
    const int i = SelectScale->currentIndex();
    if (i > 8)
        return;
    SelectScale->setCurrentIndex(i + 1);
    if (auto *v = qobject_cast<TYView *>(sender()))
        v->monScale = i + 1;
}

void MainWindow::TYVDownScale()
{
    const int i = SelectScale->currentIndex();
    // Index 0 is the lowest scale, so there is no step below it.
    if (i < 1)
        return;
    SelectScale->setCurrentIndex(i - 1);
    if (auto *v = qobject_cast<TYView *>(sender()))
        v->monScale = i - 1;
}

void MainWindow::newMovingAvr()
{
    // Text that is no number reads as 0, so it becomes 1 like everything below 2. The field is
    // rewritten to show the number in use.
    int n = MovingAvr->text().toInt();
    if (n < 2)
        n = 1;
    MovingAvr->setText(QString::number(n));
    const int tab = ViewTab->currentIndex();
    if (tab >= 0 && tab < views.size() && views[tab] && views[tab]->vewType == TYVIEW)
        if (auto *v = qobject_cast<TYView *>(views[tab]->view)) {
            v->movingAvr = n;
            v->update();
        }
}

// There is one set of line widgets, moved between the main window and the dialog. Adding it to a
// layout gives it a new parent and takes it out of the old place, so the selections on the lines
// are kept.
void MainWindow::PopChangeMonLines(bool f)
{
    if (f) {
        if (auto *g = qobject_cast<QGridLayout *>(MonLinesDialog->layout()))
            g->addWidget(MonLinesBase, 0, 0);
        MonLinesDialog->show();
    } else {
        if (QLayout *l = MonLinesFrame->layout())
            l->addWidget(MonLinesBase);
        MonLinesDialog->hide();
    }
}

void MainWindow::PopDownMonLines()
{
    MonLinesPop->setChecked(false);
}

// The measured monitor view shown now, else the newest one, into the file
// of "MonRecFile"; an existing file is replaced only when the user agrees.
void MainWindow::saveMonData()
{
    TYView *view = nullptr;
    const int tab = ViewTab->currentIndex();
    if (tab >= 0 && tab < views.size() && views[tab] && views[tab]->dType == D_MON
        && views[tab]->dOrig == ORIG_MEAS)
        view = qobject_cast<TYView *>(views[tab]->view);
    else
        view = qobject_cast<TYView *>(findAView(D_MON, ORIG_MEAS));
    if (!view) {
        statusbar->showMessage(tr("Monitor data is not valid"), 2000);
        return;
    }
    const QString fname = fieldUnderDataRoot(MonRecFile);
    if (fname.isEmpty()) {
        statusbar->showMessage(tr("Save file name is not selected"), 2000);
        return;
    }
    const QChar c = CheckFileNameChar(fname);
    if (!c.isNull()) {
        const QString msg = tr("Invalid character [%1] is used for the file name").arg(c);
        ErrMsgDialog->showMessage(msg);
        statusbar->showMessage(msg, 2000);
        return;
    }
    if (RefuseRecordFileSave(fname))
        return;
    if (QFileInfo::exists(fname)) {
        // The box is built once and reused, so its Yes button is connected a single time. It does
        // not block: this method returns with the question open, and a Yes is handled by
        // OkOverwriteMonData.
        if (!MonOverwriteBox) {
            MonOverwriteBox = new QMessageBox(QMessageBox::Question, tr("Warning"), QString(),
                                              QMessageBox::Yes | QMessageBox::No);
            // Pressing Enter by habit keeps the existing file.
            MonOverwriteBox->setDefaultButton(QMessageBox::No);
            MonOverwriteBox->setWindowModality(Qt::NonModal);
            connect(MonOverwriteBox->button(QMessageBox::Yes), &QPushButton::clicked, this,
                    &MainWindow::OkOverwriteMonData);
        }
        MonOverwriteBox->setText(tr("The file [%1] exists. Overwrite it?").arg(fname));
        // The name travels with the question, so that the answer applies to the file asked about
        // even if the field is edited meanwhile.
        MonOverwriteBox->setProperty("file", fname);
        ShowInFront(MonOverwriteBox);
        return;
    }
    WriteMonDataFile(fname, view);
}

// The running monitor's record file is not to be overwritten.
bool MainWindow::RefuseRecordFileSave(const QString &fname)
{
    // Absolute paths are compared, so "mon.dat" matches "/data/mon.dat" when /data is the current
    // directory. MonRecording and MonFile keep their values after a stop, so it is inMonitor that
    // ends the refusal.
    if (!inMonitor || !MonRecording || !MonFile
        || QFileInfo(MonFile->fileName()).absoluteFilePath() != QFileInfo(fname).absoluteFilePath())
        return false;
    statusbar->showMessage(
        tr("The running monitor records into [%1]; select another file name").arg(fname), 2000);
    return true;
}

void MainWindow::OkOverwriteMonData()
{
    const QString fname = MonOverwriteBox->property("file").toString();
    // A monitor may have started recording into it since the question.
    if (RefuseRecordFileSave(fname))
        return;
    // The view may have gone while the question was open.
    auto *view = qobject_cast<TYView *>(findAView(D_MON, ORIG_MEAS));
    // The view is chosen anew by the rule of saveMonData: a measured monitor view shown at the
    // time of the answer goes before the one found.
    const int tab = ViewTab->currentIndex();
    if (tab >= 0 && tab < views.size() && views[tab] && views[tab]->dType == D_MON
        && views[tab]->dOrig == ORIG_MEAS)
        view = qobject_cast<TYView *>(views[tab]->view);
    if (!view) {
        statusbar->showMessage(tr("Monitor data is not valid"), 2000);
        return;
    }
    WriteMonDataFile(fname, view);
}

// Written aside and put in place whole; the name/data state changes only
// when the file is complete.
void MainWindow::WriteMonDataFile(const QString &fname, TYView *view)
{
    QSaveFile f(fname);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        statusbar->showMessage(tr("The file [%1] can not open to record the data").arg(fname),
                               2000);
        return;
    }
    QTextStream out(&f);
    // The head carries the conditions from the start of the view's run, but the time of this save.
    MonitorDataFile::writeHead(out, view->monInfo, QDateTime::currentDateTime());
    MonitorDataFile::writeSamples(out, *view);
    // The stream has its own buffer; without this flush, commit() could put a file in place that
    // lacks its last lines.
    out.flush();
    // Leaving without a successful commit() drops the temporary file, and an existing file of that
    // name stays as it was.
    if (out.status() != QTextStream::Ok || !f.commit()) {
        const QString msg = tr("The file [%1] could not be written").arg(fname);
        NewLogMsg(msg);
        statusbar->showMessage(msg, 2000);
        return;
    }
    MonDataNew = 0;
    MonNameNew = 0;
    ShowMonFNameStat();
}
