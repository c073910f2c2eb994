// The files of a QXAFS run: the old-format base file at its start, and for
// every sweep its 9809 data file (and the step-scan form of it) with the
// rows built from the readings taken at the timing pulses.
#include "mainwindow/MainWindow.h"

#include "core/Constants.h"
#include "core/DbgOut.h"
#include "datafiles/DataFileNames.h"
#include "datafiles/DataTypeTables.h"
#include "datafiles/WholeAppend.h"
#include "settings/Conditions.h"
#include "stars/Stars.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Units.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <cmath>

// The second encoder is left out because its readings travel separately in QXafsSweepData. The
// order kept here is the order of d.sensors, and callers pair the two lists by index.
QList<ASensor *> MainWindow::qxafsSensorMembers() const
{
    QList<ASensor *> l;
    for (int i = 0; i < XafsMUnits.count(); i++) {
        ASensor *s = XafsMUnits.at(i);
        if (EncMainTh2 && s == EncMainTh2)
            continue;
        l << s;
    }
    return l;
}

// The sweep run in this direction: forward from the start to the end
// pulse, backward from the end to the start.
QXafsSweepData MainWindow::qxafsSweepData(int direction) const
{
    QXafsSweepData d;
    d.fromPls = direction == 0 ? QStartPls : QEndPls;
    d.toPls = direction == 0 ? QEndPls : QStartPls;
    // An interval below 1 is raised to 1. Without a monochromator, the origin is 0 and one pulse
    // counts as one unit.
    d.interval = std::max(1, QInterval);
    d.origin = MMainTh ? int(MMainTh->Center) : 0;
    d.upp = MMainTh ? MMainTh->UPP : 1;
    d.measTime = QMeasTime;
    d.oldStyle = conds && conds->isOldStyleQXAFSData();
    // Having a second encoder is not enough: its readings are used when it is also among the units
    // of this run.
    bool inRun = false;
    for (int i = 0; i < XafsMUnits.count(); i++)
        inRun = inRun || (EncMainTh2 && XafsMUnits.at(i) == EncMainTh2);
    if (inRun) {
        d.hasEncoder = true;
        d.encoder = EncMainTh2->Values;
        // Both were recorded in stage 42, before the forward sweep. A backward sweep does not pass
        // that stage again and uses the same pair.
        d.angleAtStart = QEncAngleAtStart.toDouble();
        d.countAtStart = QEnc2CountAtStart.toDouble();
        d.encoderUpp = EncMainTh2->UPP;
    }
    for (ASensor *s : qxafsSensorMembers()) {
        QXafsSweepData::Sensor x;
        x.readings = s->correctedValues();
        // The dark value is asked for the time of one point, matching the readings it belongs to.
        x.dark = s->GetDark(QMeasTime);
        x.scale = s->displayScale();
        x.checkRange = s->CheckRangeOut;
        x.min = s->RangeMin;
        x.max = s->RangeMax;
        d.sensors << x;
    }
    return d;
}

bool MainWindow::WriteQXafsBaseFile()
{
    dbgout0("Fio35", true);
    // Not wanting the file counts as success, so that the caller goes on with the run; false is
    // kept for a file that could not be opened.
    if (!conds || !conds->isOldFormatInfo()) {
        dbgout0("Fio36", true);
        return true;
    }
    const QString name = DFBaseName + ".dat";
    QFile f(name);
    // A base file of the same name is emptied and written anew.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        DataFileError = f.errorString();
        fileOpenError(name, DataFileError);
        dbgout0("Fio37", true);
        return false;
    }
    const XafsBlockSet &b = xafsBlockSet;
    QTextStream out(&f);
    out << "#" << DataFileHeads.value(5, " 1304     KivraSR QXAFS base file") << "\n";
    out << "#" << " Unit      : "
        << ((b.unit >= 0 && b.unit < UnitFormatCount) ? UnitFormats[b.unit].unit : "") << "\n";
    out << "#" << " Start     : " << b.start[0] << "\n";
    out << "#" << " End       : " << b.start[1] << "\n";
    out << "#" << " Dir       : "
        << (QMeasOnBackward->isChecked() ? "Both(Forward and Backward)" : "Single(Forward)")
        << "\n";
    out << "#" << " Points    : " << b.points[0] << "\n";
    out << "#" << " MeasTime  : " << QString::number(QMeasTime, 'f', 10) << "[s]" << "\n";
    out << "#" << " SweepTime : " << b.dwell[0] << "[s]" << "\n";
    out << "#" << " Repeats   : " << SelRPT->value() << "[cycles]" << "\n";
    out << "#" << " Date      : " << QDateTime::currentDateTime().toString("yy.MM.dd hh:mm")
        << "\n";
    if (RingCurrentSensor)
        out << "#" << " Ring Cur. : " << RingCurrentSensor->Value.toDouble() << "[mA]" << "\n";
    out << "#" << "\n";
    out << "#" << " ---- QXafs PM setting parameters ---- " << "\n";
    out << "#" << " Motion start point : " << QRunUpStartPls << "\n";
    out << "#" << " Motion end point   : " << QOverrunEndPls << "\n";
    out << "#" << " Pulse start point  : " << QStartPls << "\n";
    out << "#" << " Pulse stop point   : " << QEndPls << "\n";
    out << "#" << " Pulse interval     : " << QInterval << "\n";
    out << "#" << " Pulse number       : " << QPoints << "\n";
    out << "#" << " Pulse dwell time   : " << QMeasTime << "\n";
    out << "#" << " Run Up Time        : " << QRunUpTime << "\n";
    out << "#" << "\n";
    for (int i = 0; i < XafsMUnits.count(); i++) {
        const ASensor *s = XafsMUnits.at(i);
        // The index is held within 0 to 99 for the mode table, while the printed number stays the
        // sensor's real place.
        out << "# Used Sensor : " << i << " " << s->Uid << " " << MeasChMode[qBound(0, i, 99)]
            << " " << s->Name << "\n";
    }
    WriteInfoFile(out);
    out.flush();
    f.close();
    dbgout0("Fio38", true);
    return true;
}

void MainWindow::buildStepFormBlockSet()
{
    XafsBlockSet &b = StepFormBlockSet;
    // Everything is reset first, so no block of an earlier table survives in slots that the new
    // one leaves empty.
    b = XafsBlockSet();
    const BlockTableTexts &t = NBlockTable;
    b.stepInDeg = conds && conds->isStepInDegree();
    // At most 15 blocks, because each needs the start of the following one as its end and there
    // are 16 starts.
    b.blocks = std::clamp(t.count, 0, 15);
    b.unit = t.unit;
    for (int i = 0; i < 15; i++) {
        b.start[i] = t.start[i].toDouble();
        b.startDeg[i] = units->toDeg(b.unit, b.start[i]);
        b.step[i] = t.step[i].toDouble();
        bool ok = false;
        const int p = t.points[i].trimmed().toInt(&ok);
        // A text that is no number gives 0 points, and the step of such a block is set to 0 below
        // instead of being divided by zero.
        b.points[i] = ok ? p : 0;
        b.dwell[i] = t.dwell[i].toDouble();
    }
    // The sixteenth entry is just the end of block 15; it has no points or dwell of its own and so
    // stays outside the loop.
    b.start[15] = t.start[15].toDouble();
    b.startDeg[15] = units->toDeg(b.unit, b.start[15]);
    // The step carries a sign: from 14.0 to 13.0 degrees in 100 points it is -0.01. It needs the
    // following start, so it waits until all of them are converted.
    for (int i = 0; i < 15; i++)
        b.stepDeg[i] = b.points[i] != 0 ? (b.startDeg[i + 1] - b.startDeg[i]) / b.points[i] : 0;
    b.stepDeg[15] = 0;
}

bool MainWindow::StartQXafsFile(int cycle, int direction)
{
    dbgout0("Fio39", true);
    // The stamp is taken once per sweep. WriteQXafsSweepData and FinishQXafsFile build the file
    // names from the same DateStamp, so this method has to run before them.
    SetDateStamp();
    QXafsFileName(cycle, direction, DateStamp, 0);
    if (stars)
        stars->SendEvent(QString("%1 %2").arg("DataFileName", DataFileNames::oneLine(DFName)));
    WriteXafsInfoFile(DFName);
    const double dwell = xafsBlockSet.dwell[0];
    // The header is to carry the time of one point, while dwell[0] holds the time of the whole
    // sweep. The old value is put back before the result is looked at, so a failure leaves the
    // block set unchanged too.
    xafsBlockSet.dwell[0] = QMeasTime;
    const bool ok = WriteHeader9809(true);
    xafsBlockSet.dwell[0] = dwell;
    if (!ok) {
        dbgout0("Fio40", true);
        return false;
    }
    if (SaveQAsStepScan) {
        buildStepFormBlockSet();
        // From here DFName is the name of the step form, which is why the later methods set the
        // name again before touching either file.
        QXafsFileName(cycle, direction, DateStamp, 1);
        if (!WriteHeader9809(false)) {
            dbgout0("Fio41", true);
            return false;
        }
    }
    dbgout0("Fio42", true);
    return true;
}

int MainWindow::WriteQXafsSweepData(int cycle, int direction)
{
    dbgout0("Fio43", true);
    QXafsFileName(cycle, direction, DateStamp, 0);
    const int rows = WriteQXafsBody(direction);
    // Without rows in the main file the step form gets none either, so a repeated sweep does not
    // find half of its output written.
    if (rows < 0)
        return rows;
    if (SaveQAsStepScan) {
        QXafsFileName(cycle, direction, DateStamp, 1);
        // The outcome of the step form does not reach the caller: the returned count is that of
        // the main file alone.
        WriteQXafsStepForm(direction);
    }
    dbgout0("Fio44", true);
    return rows;
}

void MainWindow::FinishQXafsFile(int cycle, int direction, int rows)
{
    dbgout0("Fio45", true);
    QXafsFileName(cycle, direction, DateStamp, 0);
    AppendInfoOnEnd(rows);
    PatchHeaderOnEnd(rows);
    if (SaveQAsStepScan) {
        QXafsFileName(cycle, direction, DateStamp, 1);
        // The count in rows belongs to the main file and not to this form, so -1 is passed in its
        // place.
        PatchHeaderOnEnd(-1);
    }
    dbgout0("Fio46", true);
}

int MainWindow::WriteQXafsBody(int direction)
{
    dbgout0("Fio47", true);
    QXafsSweepData d = qxafsSweepData(direction);
    int rows = 0;
    QString problem;
    const QString text = QXafsBody::rows(d, rows, problem);
    // Readings that cannot be turned into rows give 0 and not -1, so writeSweep finishes the file
    // with no rows and does not pause the run.
    if (!problem.isEmpty()) {
        dbgout0(problem, true);
        dbgout0("Fio48", true);
        return 0;
    }
    // The readings raised the range flags of the sensors that check them.
    const QList<ASensor *> sensors = qxafsSensorMembers();
    for (int i = 0; i < sensors.size() && i < d.sensors.size(); i++) {
        // Flags are added and not replaced: one that is already up stays up until
        // clearRangeOutFlags is called for the next sweep.
        sensors[i]->RangeUnder = sensors[i]->RangeUnder || d.sensors[i].rangeUnder;
        sensors[i]->RangeOver = sensors[i]->RangeOver || d.sensors[i].rangeOver;
    }
    const int n = QXafsBody::commonCount(d);
    const long long ne = QXafsBody::encoderCount(d);
    NewLogMsg(tr("QXafs data points [%1] and Encorder Points [%2].").arg(n).arg(ne));
    // The sweep's rows reach the file whole or not at all; not at all
    // pauses the run, which measures the sweep again once resumed.
    if (!WholeAppend::append(DFName, text, &DataFileError)) {
        NewLogMsg(tr("Can't open QXafs data file [%1] to write data body.").arg(DFName));
        reportDataWriteFailure(DFName);
        dbgout0("Fio49", true);
        // The negative value makes writeSweep choose the stage from which the sweep is repeated.
        return -1;
    }
    dbgout0("Fio50", true);
    return rows;
}

void MainWindow::WriteQXafsStepForm(int direction)
{
    dbgout0("Fio51", true);
    const QXafsSweepData d = qxafsSweepData(direction);
    int rows = 0;
    const QString text = QXafsBody::stepFormRows(d, StepFormBlockSet, units->d, rows);
    // With no rows the file keeps the header it was given at the start of the sweep.
    if (rows < 1) {
        dbgout0("Fio52", true);
        return;
    }
    QString why;
    // A failure is logged and noted for the run but does not pause it, since the main file already
    // has this sweep's rows.
    if (!WholeAppend::append(DFName, text, &why)) {
        NewLogMsg(tr("Can't open QXafs data file as Step Scan [%1] to write data body.").arg(DFName));
        runFileFailed(DFName, why, tr("The rows of the data file [%1] could not be written: %2.").arg(DFName, why));
        dbgout0("Fio53", true);
        return;
    }
    dbgout0("Fio57", true);
}
