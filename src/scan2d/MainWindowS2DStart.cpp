// The 2D scan's start with its checks, the stop, the end, and the map
// file's head, point lines and the spectra of a point while a scan runs.
#include "mainwindow/MainWindow.h"

#include "core/ExecLog.h"
#include "core/HeapTrim.h"
#include "core/Record.h"
#include "core/WidgetHelpers.h"
#include "motion/RelAbs.h"
#include "scan2d/S2DB.h"
#include "scan2d/S2DView.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/ChannelRuns.h"
#include "sfluo/SetUpSFluo.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"

#include <QDir>
#include <QErrorMessage>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>

#include <cmath>

namespace {

const char *const S2DOwner = "2D Scan";

// An integer of a text: 0 when it is none or does not fit in 32 bits.
int intOfText(const QString &t)
{
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? v : 0;
}

// A file that exists can be written without being cut; one that does not
// exist could be made in its folder.
bool writable(const QString &name)
{
    const QFileInfo fi(name);
    if (fi.exists()) {
        QFile f(name);
        return f.open(QIODevice::ReadWrite);
    }
    const QFileInfo dir(fi.absolutePath());
    return dir.isDir() && dir.isWritable();
}

} // namespace

void MainWindow::S2DReadAxes(S2DInfo &d)
{
    for (int i = 0; i < 3; i++) {
        AMotor *m = S2DAxisMotors.value(i, nullptr);
        d.motors[i] = m;
        d.initPos[i] = m ? intOfText(m->Value) : 0;
        const double here = S2DCurPos[i]->text().toDouble();
        d.refPos[i] = here;
        const double off = S2DRelAbs[i]->stat == ABS ? 0 : here;
        d.start[i] = S2DStartP[i]->text().toDouble() + off;
        d.end[i] = S2DEndP[i]->text().toDouble() + off;
        int n = std::abs(intOfText(S2DPoints[i]->text()));
        if (n == 0)
            n = 1;
        d.points[i] = n;
        d.step[i] = (d.end[i] - d.start[i]) / n;
        d.curIdx[i] = 0;
    }
}

// The map view's cells, axis names and value name for a scan of d.
void MainWindow::S2DShowGrid(const S2DInfo &d, const QString &valueName)
{
    AMotor *const mx = d.motors[0], *const my = d.motors[1];
    S2DMapView->freeAspect = mx && my && mx->Unit == my->Unit ? 0 : 1;
    const auto name = [](AMotor *m) { return m ? QString("%1 [%2]").arg(m->Name, m->Unit) : QString(); };
    S2DMapView->xName = name(mx);
    S2DMapView->yName = name(my);
    S2DMapView->zName = valueName;
    S2DMapView->setRange(d.start[0], d.start[1] - 0.5 * d.step[1], d.step[0], d.step[1], d.points[0],
                         d.points[1] + 1);
    S2DMapView->update();
}

void MainWindow::S2DReadPage(S2DInfo &d)
{
    d.fileName = fieldUnderDataRoot(S2DFileName0);
    d.scanMode = 0;
    if (S2DQuasiContScan->isChecked())
        d.scanMode = 1;
    if (S2DRealContScan->isChecked())
        d.scanMode = 2;
    d.energy = ShowCurrentEnergy->text().toDouble() * 1000;
    d.sensor = S2DSensors.value(SelectS2DSensor->currentIndex(), nullptr);
    d.i0Sensor = S2DSensors.value(SelectS2D2ndSensor->currentIndex(), nullptr);
    d.useI0 = S2DWithI0->isChecked();
    d.withEnergy = S2DWithEng->isChecked();
    d.bothDir = S2DScanBothDir->isChecked();
    d.use3rdAx = S2DUse3rdAxF->isChecked();
    d.dwell = S2DTime1->text().toDouble();
    d.used = {true, true, d.use3rdAx};
    S2DReadAxes(d);

    AMotor *m = d.motors[0];
    const double b = d.scanMode == 2 ? d.step[0] * d.points[0] : d.step[0];
    const double u = m && m->UPP != 0 ? m->UPP : 1;
    const double v = std::fabs(b / u / d.dwell);
    int speed = std::isfinite(v) && v < 2e9 ? int(v) : 2000000000;
    if (speed == 0)
        speed = 1;
    const int limit = m ? std::max(1, m->fastestSpeed()) : speed;
    if (speed > limit) {
        ShowMessageOnSBar(tr("The scan speed %1 was limited to %2").arg(speed).arg(limit), 2000);
        speed = limit;
    }
    d.scanSpeed = speed;
    if (d.scanMode != 0)
        d.dwell = std::fabs(d.start[0] - d.end[0]) / u / speed;
}

void MainWindow::S2DScanStart()
{
    if (inS2D) {
        S2DStop();
        return;
    }
    execLog->setStatus("2D_SCAN", 2);
    CheckS2DDwellTime();
    const S2DInfo before = S2DI;
    S2DReadPage(S2DI);

    // The status bar's messages go to the log as well.
    const auto refuse = [&](const QString &msg) {
        ShowMessageOnSBar(msg, 2000);
        S2DI = before;
        execLog->setStatus("2D_SCAN", 1);
    };

    for (int i = 0; i < 3; i++)
        if (S2DI.used[i] && (!S2DI.motors[i] || !S2DI.motors[i]->Enable))
            return refuse(tr("2D Scan cannot Start : (%1) is disabled")
                              .arg(S2DI.motors[i] ? S2DI.motors[i]->Name : QString()));
    if (!(S2DI.dwell > 0))
        return refuse(tr("Meas Time is 0 or less."));
    for (int i = 0; i < 3; i++) {
        if (!S2DI.used[i])
            continue;
        if (S2DI.start[i] == S2DI.end[i])
            return refuse(tr("2D Scan Range Error."));
        if (S2DI.points[i] < 1)
            return refuse(tr("2D Scan Points Error."));
        for (int j = i + 1; j < 3; j++)
            if (S2DI.used[j] && S2DI.motors[j] == S2DI.motors[i])
                return refuse(tr("The same motor was selected for different axis."));
        const QString owner = UUnits->ownerOf(S2DI.motors[i]);
        if (!owner.isEmpty())
            return refuse(tr("The Motor [%1] is used by the process %2!").arg(S2DI.motors[i]->Name, owner));
    }

    S2DMUnits.clearUnits();
    QList<ASensor *> members;
    if (S2DI.sensor)
        members << S2DI.sensor;
    if (S2DI.useI0 && S2DI.i0Sensor)
        members << S2DI.i0Sensor;
    if (members.isEmpty())
        return refuse(tr("2D Scan cannot Start : (%1) is disabled").arg(QString()));
    // Every refusal comes before a command goes to a detector.
    for (int i = 0; i < members.size(); i++) {
        ASensor *s = members[i];
        if (!s->Enable)
            return refuse(tr("2D Scan cannot Start : (%1) is disabled").arg(s->Name));
        for (int j = i + 1; j < members.size(); j++)
            if (members[j] == s)
                return refuse(tr("2D Scan cannot Start : Detectors [%1(%2)] and [%3(%4)] are the same.")
                                  .arg(s->Name, s->Uid, s->Name, s->Uid));
        const QString owner = UUnits->ownerOf(s);
        if (!owner.isEmpty())
            return refuse(tr("The Sensor [%1] is used by the process %2!").arg(s->Name, owner));
        if (S2DI.scanMode != 0 && !isTypeInList(s, ContOkTypes)) {
            refuse(tr("Continuous scan is not available now."));
            ErrMsgDialog->showMessage(
                tr("Continuous scan is not available now: the detector %1 [%2] (type %3) cannot "
                   "be read during a continuous scan on this beamline. Choose the step mode or "
                   "another detector.")
                    .arg(s->Name, s->Uid, s->Type));
            return;
        }
    }
    for (ASensor *s : std::as_const(members))
        S2DMUnits.addUnit(s);
    S2DMUnits.setDwellTimes(S2DI.dwell);
    QString text1, text2;
    S2DMUnits.setDwellTime(text1, text2);
    if (!text1.isEmpty())
        ShowMessageOnSBar(text1, 1000);
    if (!text2.isEmpty())
        ShowMessageOnSBar(text2, 1000);

    S2DI.measFluo = false;
    S2DFluoPanel = indexOfSFluoUnit(members[0]);
    if (S2DFluoPanel >= 0 && S2DFluoPanel < SetUpSFluos.size()) {
        S2DI.measFluo = true;
        showOnesMCAView(SetUpSFluos[S2DFluoPanel], true);
        S2DBase->s2dInfo.mcaLength = int(SFluos[S2DFluoPanel]->MCALength);
        S2DBase->s2dInfo.mcaChs = SFluos[S2DFluoPanel]->SSDChs;
    } else {
        S2DFluoPanel = -1;
    }

    if (fieldUnderDataRoot(S2DFileName0).isEmpty())
        return refuse(tr("Data file name is empty."));
    const QChar bad = CheckFileNameChar(S2DFileName0->text());
    if (!bad.isNull()) {
        const QString msg = tr("Invalid character [%1] is used for the file name").arg(bad);
        ErrMsgDialog->showMessage(msg);
        return refuse(msg);
    }
    // The spectra map's file and whether it is kept on file are those of
    // the start, whatever the page shows while the question is open.
    S2DMCAMapName = S2DMCAMapFileName();
    S2DMCAMapOnFile = S2DSaveMCAsOnFile->isChecked();
    const bool mapOnFile = S2DI.measFluo && S2DMCAMapOnFile;
    if (mapOnFile && !writable(S2DMCAMapName))
        return refuse(tr("The spectra map file [%1] cannot be opened.").arg(S2DMCAMapName));
    // Nothing is written to the map file before the over-write question
    // is answered; a spectra map of neither file is made at once.
    const bool ask
        = QFileInfo::exists(S2DI.fileName) || (mapOnFile && QFileInfo::exists(S2DMCAMapName));
    if (S2DI.measFluo && !ask && !S2DMakeMCAMap())
        return refuse(tr("The spectra map file [%1] cannot be opened.").arg(S2DMCAMapName));
    S2DMCAMapPending = S2DI.measFluo && ask;

    inS2D = true;
    // A new scan makes a new spectra map: the per-point save asked about
    // the one before.
    S2DAskOverWriteMCAs->hide();
    for (int i = 0; i < members.size(); i++)
        NewLogMsg(tr("2D Scan Detector %1 : [%2] [%3]").arg(i).arg(members[i]->Name, members[i]->Uid));
    if (S2DI.measFluo && S2DFluoPanel >= 0)
        NewLogMsg(tr("%1 sums the channels %2")
                      .arg(SFluos[S2DFluoPanel]->Name, ChannelRuns::text(SFluos[S2DFluoPanel]->selectedChs)));
    if (S2DI.use3rdAx)
        NewLogMsg(tr("2D Scan Axis : %1 %2 (%3)").arg(S2DI.motors[0]->Name, S2DI.motors[1]->Name,
                                                      S2DI.motors[2]->Name));
    else
        NewLogMsg(tr("2D Scan Axis : %1 %2").arg(S2DI.motors[0]->Name, S2DI.motors[1]->Name));
    S2DStart->setText(tr("Stop"));
    S2DStart->setStyleSheet("background-color: rgb(250,250,180)");
    S2DDataNew = 1;
    showS2DFileState();

    S2DShowGrid(S2DI, members.isEmpty() ? QString() : members[0]->Name);
    for (int i = 0; i < 3; i++)
        if (S2DI.used[i])
            UUnits->addAnUnit(S2DOwner, S2DI.motors[i]);
    for (ASensor *s : std::as_const(members))
        UUnits->addAnUnit(S2DOwner, s);

    S2DLastVals = QVector<double>(members.size(), 0);
    S2DVals = QVector<double>(members.size(), 0);
    S2DCPSs = QVector<double>(members.size(), 0);
    S2DI.mcaFileBase = S2DI.fileName.isEmpty() ? QString("S2DMCA0000.dat") : S2DI.fileName;
    S2DWriteFailedFile.clear();
    S2DHeadWritten = false;
    S2DFaultPaused = false;
    S2DGuard.disarm();
    S2DMUnits.clearFaults();
    S2DCheckOverWrite();
    S2DMUnits.clearStage();
    S2DStage = 0;
    S2DBackward = 0;
    S2DLineText.clear();
    S2DReadPending = false;
    S2DReadGuard.disarm();
    S2DSkippedReads = 0;
    S2DEnergiesOf = nullptr;
    S2DGotVal = QVector<bool>(members.size(), false);
    S2DTimer->disconnect();
    S2DTimer2->stop();
    if (S2DI.scanMode == 1)
        connect(S2DTimer, &QTimer::timeout, this, &MainWindow::S2DQuasiContinuousScanSequence, Qt::UniqueConnection);
    else if (S2DI.scanMode == 2)
        connect(S2DTimer, &QTimer::timeout, this, &MainWindow::S2DRealContinuousScanSequence, Qt::UniqueConnection);
    else
        connect(S2DTimer, &QTimer::timeout, this, &MainWindow::S2DStepScanSequence, Qt::UniqueConnection);
    S2DWatchUnits(S2DI.scanMode != 0);

    // A counter of the scan's own group is left alone: recording I0 on it
    // would start its counts again in the middle of a cell.
    bool i0Shared = false;
    for (ASensor *s : std::as_const(members))
        if (I0Unit && s->Driver == I0Unit->Driver)
            i0Shared = true;
    if (!i0Shared)
        recordI0atMeasSFluo();

    S2DI.valid = true;
    // The browser keeps its spectra's sizes with its copy.
    const int mcaLength = S2DBase->s2dInfo.mcaLength, mcaChs = S2DBase->s2dInfo.mcaChs;
    S2DBase->s2dInfo = S2DI;
    S2DBase->s2dInfo.mcaLength = mcaLength;
    S2DBase->s2dInfo.mcaChs = mcaChs;
    S2DFirstMCAPoint = true;
    S2DRecordOn = true;
    S2DRecord->Start(true, " " + QString::number(S2DI.dwell, 'g', 6));
    S2DTimer->start(10);
    execLog->setStatus("2D_SCAN", 3);
}

QString MainWindow::S2DMCAMapFileName()
{
    const QFileInfo fi(QFileInfo(S2DFileName0->text()).absoluteFilePath());
    return fi.dir().filePath(fi.baseName() + "-map.dat");
}

bool MainWindow::S2DMakeMCAMap()
{
    S2DMCAMapPending = false;
    if (!S2DI.measFluo || S2DFluoPanel < 0)
        return true;
    const int nx = S2DI.scanMode == 0 ? S2DI.points[0] : S2DI.points[0] + 1;
    AUnitSFluo *u = SFluos[S2DFluoPanel];
    if (S2DBase->newMCAMap(nx, S2DI.points[1] + 1, int(u->MCALength), u->SSDChs, S2DMCAMapOnFile,
                           true, S2DMCAMapName, nullptr))
        return true;
    NewLogMsg(S2DBase->mcaMap.lastError);
    return false;
}

void MainWindow::S2DCheckOverWrite()
{
    const QString mapName = S2DMCAMapName;
    const bool mapFile = QFileInfo::exists(S2DI.fileName);
    // A spectra map made by this start is no file of the user's.
    const bool spectra = S2DMCAMapPending && S2DMCAMapOnFile && QFileInfo::exists(mapName);
    if (!mapFile && !spectra) {
        S2DOkToGo = true;
        return;
    }
    S2DOkToGo = false;
    const QString a = QFileInfo(S2DI.fileName).completeBaseName(), b = QFileInfo(mapName).completeBaseName();
    if (mapFile && spectra)
        S2DAskOverWrite->setText(tr("Files [%1] and [%2] Over Write ?").arg(a, b));
    else
        S2DAskOverWrite->setText(tr("File [%1] Over Write ?").arg(mapFile ? a : b));
    ShowInFront(S2DAskOverWrite);
}

void MainWindow::S2DOkOverWrite()
{
    if (!inS2D || S2DOkToGo)
        return;
    if (S2DMCAMapPending && !S2DMakeMCAMap()) {
        const QString msg = tr("The spectra map file [%1] cannot be opened.").arg(S2DMCAMapName);
        ShowMessageOnSBar(msg, 4000);
        S2DStop();
    }
    S2DOkToGo = true;
}

void MainWindow::S2DScanNotStart()
{
    if (!inS2D || S2DOkToGo)
        return;
    S2DStop();
    S2DOkToGo = true;
}

void MainWindow::S2DStop()
{
    S2DStart->setText(tr("Start"));
    S2DStage = 99;
    S2DDataNew = 0;
    showS2DFileState();
    if (S2DFaultPaused) {
        // Nothing is waited on while the scan ends.
        S2DFaultPaused = false;
        if (S2DFaultBox)
            S2DFaultBox->hide();
    }
    if (inS2D && !S2DOkToGo) {
        // A stop while the over-write question is open is its Cancel.
        S2DAskOverWrite->hide();
        S2DMCAMapPending = false;
        S2DOkToGo = true;
    }
}

void MainWindow::S2DScanEnd()
{
    inS2D = false;
    UUnits->removeUnits(S2DOwner);
    // The status bar's message goes to the log as well.
    ShowMessageOnSBar(tr("2D Scan Finished."), 2000);
    S2DStart->setText(tr("Start"));
    S2DStart->setStyleSheet("background-color: rgb(180,250,250)");
    S2DTimer->stop();
    S2DTimer2->stop();
    S2DWatchUnits(false);
    S2DReadPending = false;
    S2DGuard.disarm();
    S2DFaultPaused = false;
    if (S2DFaultBox)
        S2DFaultBox->hide();
    S2DAskOverWrite->hide();
    execLog->setStatus("2D_SCAN", 1);
    SignalToStars("End2DScan");
    HeapTrim::soon();
}

// The file made anew with its head; a head that cannot be written whole
// leaves the file empty and pauses the map (resumed, it is written again).
bool MainWindow::S2DWriteHead()
{
    if (S2DI.fileName.simplified().isEmpty())
        return true;
    // A device or a pipe of that name would hold the scan for ever.
    const QFileInfo fi(S2DI.fileName);
    if (fi.exists() && !fi.isFile()) {
        S2DFileFault(S2DI.fileName, tr("it is not a plain file"));
        return false;
    }
    QFile f(S2DI.fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        S2DFileFault(S2DI.fileName, f.errorString());
        return false;
    }
    f.close();
    QString head;
    QTextStream out(&head);
    S2DI.writeHead0(out, RingCurrentSensor);
    S2DI.writeHead(out);
    out.flush();
    if (!S2DAppend(head)) {
        QFile::resize(S2DI.fileName, 0);
        return false;
    }
    S2DHeadWritten = true;
    return true;
}

// A continuous line's points wait for the line's end; a step map's point
// line goes out at once, with the row's end after the row's last cell.
bool MainWindow::S2DWritePoint(double value, double value2, int cellX, bool rowEnds)
{
    const QString line = S2DI.pointLine(value, value2, ShowCurrentEnergy->text(), cellX);
    if (S2DI.scanMode != 0) {
        S2DLineText += line;
        return true;
    }
    return S2DAppend(rowEnds ? line + "\n" : line);
}

// False when the spectra could not be kept in the spectra-map file: what
// the failed write added to the file is cut away and the map is paused.
bool MainWindow::S2DStoreMCAsOfPoint(int ix, int iy)
{
    if (!S2DI.measFluo || S2DFluoPanel < 0 || S2DFluoPanel >= SetUpSFluos.size())
        return true;
    if (ix < 0 || ix > S2DI.points[0] || iy < 0 || iy > S2DI.points[1])
        return true;
    aMCAMap &map = S2DBase->mcaMap;
    aMCASet *set = map.aPoint(ix, iy);
    if (!set)
        return true;
    QFile *file = map.onFile ? map.file : nullptr;
    const qint64 before = file ? file->size() : 0;
    if (!SaveMCADataOnMem(set, SetUpSFluos[S2DFluoPanel], false)) {
        const QString why = file ? file->errorString() : QString();
        if (file && file->size() > before)
            file->resize(before);
        set->valid = set->filled = false;
        const QString name = file ? file->fileName() : map.fileName;
        S2DPause(tr("The spectra could not be written to their backing file [%1]: %2").arg(name, why),
                 QString("The spectra could not be written to their backing file [%1]: %2").arg(name, why));
        return false;
    }
    if (S2DFirstMCAPoint) {
        if (map.onFile && !map.writeMapHeader(set))
            NewLogMsg(map.lastError);
        S2DFirstMCAPoint = false;
    }
    return true;
}
