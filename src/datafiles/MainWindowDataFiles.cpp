// The data files of an XAFS measurement: names, the 9809 header, rows and
// end patch, the per-point spectra and the two kinds of information file.
// The files themselves are made by Xafs9809 and InfoFiles from what the run
// and its units hold now.
#include "mainwindow/MainWindow.h"

#include "beamline/SelMC2.h"
#include "core/Constants.h"
#include "core/DbgOut.h"
#include "core/ElementTables.h"
#include "core/PathUnderRoot.h"
#include "core/Victoreen.h"
#include "core/WidgetHelpers.h"
#include "datafiles/DataFileNames.h"
#include "datafiles/DataTypeTables.h"
#include "datafiles/InfoFiles.h"
#include "datafiles/WholeAppend.h"
#include "datafiles/Xafs9809.h"
#include "mainwindow/MeasMode.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/MCAView.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCAMap.h"
#include "sfluo/aMCASet.h"
#include "stars/Stars.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/AUnitRecord.h"
#include "units/AUnitRecords.h"
#include "units/Units.h"

#include <QDateTime>
#include <QDir>
#include <QErrorMessage>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QVarLengthArray>

#include <cmath>

// A blank or absolute name comes back unchanged; a relative one is joined to the root and cleaned,
// so "run/../a.dat" under /data becomes /data/a.dat. The result is absolute, so passing it through
// a second time changes nothing.
QString MainWindow::underDataRoot(const QString &name) const
{
    if (name.trimmed().isEmpty() || QDir::isAbsolutePath(name))
        return name;
    const QString root = PathUnderRoot::root(conds ? conds->dataRoot() : QString());
    return QDir::cleanPath(QDir(root).absoluteFilePath(name));
}

QString MainWindow::fieldUnderDataRoot(QLineEdit *field)
{
    const QString name = underDataRoot(field->text());
    // The field is written back only when the name really changed, since setText moves the cursor
    // and sends textChanged.
    if (name != field->text())
        field->setText(name);
    return name;
}

// The base name is stored even when the answer is false, so the caller must look at the result
// before using DFBaseName. An empty name fails, and so does one with nothing before its last dot:
// "run.dat" passes, ".dat" does not.
bool MainWindow::setDataFileBaseName(const QString &name)
{
    DFBaseName = DataFileNames::baseName(name);
    return !name.isEmpty() && !QFileInfo(name).completeBaseName().isEmpty();
}

// Only DFName changes here. DFBaseName stays as set, because the companion info file and the next
// repetition's name are built from it again.
void MainWindow::MakeDataFileName(int rpt, int rptCount, const QString &stamp,
                                  const QString &extra)
{
    DFName = DataFileNames::repetitionName(DFBaseName, SampleNoExt, FileExtType, rpt, rptCount,
                                           stamp, extra);
}

QString MainWindow::IncrementFNameSerial(const QString &name) const
{
    return DataFileNames::incrementSerial(name, conds ? conds->incrementNoPrefix() : QString("No"));
}

QString MainWindow::FixWidth(const QString &text, int n)
{
    return Xafs9809::fixWidth(text, n);
}

void MainWindow::SetDateStamp()
{
    DateStamp = QDateTime::currentDateTime().toString(conds ? conds->extTimePattern()
                                                            : QString("yyMMdd-hhmmss_zzz"));
}

void MainWindow::TouchDataFile()
{
    // Append mode makes the file if it is absent and leaves the content of an existing one alone.
    // A file that cannot be opened is passed over without a message.
    QFile f(DFBaseName + ".dat");
    if (f.open(QIODevice::Append))
        f.close();
}

// The order matters: the stamp goes into the name, and the name must stand in DFName before the
// units, the info file and the header use it. The result is the header's alone; an info file that
// could not be made is reported on its own and does not stop the run.
bool MainWindow::CreateDataFiles(int rpt)
{
    dbgout0("CDF 0");
    SetDateStamp();
    MakeDataFileName(rpt, SelRPT->value(), DateStamp, "");
    XafsMUnits.setDataFileName(DFName);
    XafsMUnits.sendFileNames();
    if (stars)
        stars->SendEvent(QString("DataFileName %1").arg(DataFileNames::oneLine(DFName)));
    WriteXafsInfoFile(DFName);
    const bool ok = WriteHeader9809(true);
    dbgout0(ok ? "CDF End" : "CDF Fail");
    return ok;
}

// The list ends at the shorter of the two sources, so a selection made for more detectors than
// exist is harmless. Header and rows both take their SSD columns from this list, in rising index
// order, which keeps them aligned.
QList<int> MainWindow::usedSSDIndexes() const
{
    QList<int> l;
    for (int j = 0; j < SFluos.size() && j < xafsMeasInfo.usedSSDs.size(); j++)
        if (xafsMeasInfo.usedSSDs[j])
            l << j;
    return l;
}

// The second angle encoder of a QXAFS run is recorded, but is no column.
QList<int> MainWindow::dataColumnMembers() const
{
    QList<int> l;
    for (int i = 0; i < XafsMUnits.count(); i++) {
        // The members keep their own index instead of being renumbered: with three units and the
        // encoder at 1 the list is 0, 2. MeasChMode and XafsMUnits can therefore still be indexed
        // with the entries.
        if (xafsMeasInfo.isQXafs && EncMainTh2 && XafsMUnits.at(i) == EncMainTh2)
            continue;
        l << i;
    }
    return l;
}

namespace {
Xafs9809::SSDColumns ssdColumns(AUnitSFluo *u)
{
    // The values are those the unit holds at the moment of the call. The header and each row build
    // this anew, so a row must be written before the unit's next reading replaces them.
    Xafs9809::SSDColumns c;
    c.chs = u->SSDChs;
    c.dwell = u->DwellTime;
    c.countsInROI = u->countsInROI;
    c.icrs = u->ICRs;
    c.darkCountsInROI = u->darkCountsInROI;
    c.darkICRs = u->darkICRs;
    return c;
}
} // namespace

// With measBlocks the header describes the run's own block set and BLKTotalPoints, otherwise the
// step form's table. On false, DataFileError holds the reason and the failure has already been
// told to the user.
bool MainWindow::WriteHeader9809(bool measBlocks)
{
    dbgout0("WH9809 0");
    Xafs9809::Header h;
    h.headLine = DataFileHeads.value(0, "  9809     KivraSR");
    h.beamline = BeamlineName;
    h.fileName = QFileInfo(DFBaseName).fileName();
    h.comment = EditCMT->text();
    h.start = QDateTime::currentDateTime();
    h.ringCurrent = RingCurrentSensor ? RingCurrentSensor->Value.toDouble() : 0;
    const int sel = selMC ? selMC->selectedIndex() : -1;
    if (sel >= 0 && sel < Crystals.size()) {
        h.crystalName = Crystals[sel].name;
        h.crystalD = Crystals[sel].d;
    }
    // The angle uses the lattice spacing in units, while the crystal's name and spacing come from
    // the entry selected in the crystal table, and stay at their defaults when none is selected.
    h.initialAngle = Xafs9809::braggDeg(InitialKeV, units->d);
    h.measType = MeasFileMode;
    // The name list starts at mode 2, so mode 3 takes entry 1. Modes outside 2 to 7 are pulled to
    // the nearer end (0 takes entry 0, 9 takes entry 5), and a list too short gives an empty name.
    h.modeName = MeasModeNames.value(qBound(2, MeasFileMode, 7) - 2);
    h.repetition = MeasR;
    // The step-scan form of a QXAFS sweep has the step table's points.
    h.points = BLKTotalPoints;
    h.blocks = xafsBlockSet;
    if (!measBlocks) {
        h.blocks = StepFormBlockSet;
        h.points = 0;
        // A negative point count adds nothing: blocks of 10, -1 and 20 points give 30. The Slots
        // bound keeps the loop inside the array whatever the block count says.
        for (int i = 0; i < StepFormBlockSet.blocks && i < XafsBlockSet::Slots; i++)
            h.points += std::max(0, StepFormBlockSet.points[i]);
    }
    for (int i : dataColumnMembers()) {
        h.modes << MeasChMode[qBound(0, i, 99)];
        // The dark value is asked for a dwell of 1.0 here, whereas RecordData asks for it at the
        // sensor's own dwell time before subtracting it.
        h.darks << XafsMUnits.at(i)->GetDark(1.0);
    }
    h.columns = h.modes.size();
    const QList<int> used = usedSSDIndexes();
    // The SSD section needs both file mode 3 and at least one detector in use; the detectors'
    // columns are handed over in either case.
    h.ssdSection = MeasFileMode == 3 && !used.isEmpty();
    for (int j : used)
        h.ssds << ssdColumns(SFluos[j]);
    h.i0Dark = XafsMUnits.count() > 0 ? XafsMUnits.at(0)->GetDark(1.0) : 0;

    DataFileWriteFailed = false;
    DataFileError.clear();
    // An earlier file's end goes first; this file's own older end, if it
    // is one made anew, is not written into it.
    retryHeadPatches();
    if (PendingHeadPatches.drop(DFName))
        NewLogMsg(tr("The end of the data file [%1] is not written: the file is made anew.").arg(DFName));
    // Errors noted for an earlier file of this name are forgotten, as they no longer describe the
    // new one. They are recognised by the "[name] " prefix, so entries of other files stay.
    RunFileErrors.removeIf([this](const QString &e) { return e.startsWith("[" + DFName + "] "); });
    QByteArray bytes;
    for (const QString &l : Xafs9809::headerLines(h))
        bytes += l.toUtf8() + '\n';
    // This flag separates the two failures. A file that never opened is reported as an open error
    // and DataFileWriteFailed stays false; one that opened but could not be written sets the flag
    // and goes through the report that pauses a run.
    bool opened = false;
    if (!WholeAppend::create(DFName, bytes, &DataFileError, &opened)) {
        if (!opened) {
            fileOpenError(DFName, DataFileError);
            dbgout0("WH9809 Can't open");
            return false;
        }
        // No part of a header stays: the file is made anew.
        DataFileWriteFailed = true;
        reportDataWriteFailure(DFName);
        dbgout0("WH9809 Can't write");
        return false;
    }
    dbgout0("WH9809 End");
    return true;
}

// Builds a header with only the SSD parts filled in and passes on its last four lines. This rests
// on headerLines putting the SSD section at the very end, so a change to that layout has to be
// followed here.
void MainWindow::WriteSSDHeader(QTextStream &out, double i0Dark)
{
    Xafs9809::Header h;
    h.ssdSection = true;
    for (int j : usedSSDIndexes())
        h.ssds << ssdColumns(SFluos[j]);
    h.i0Dark = i0Dark;
    const QStringList l = Xafs9809::headerLines(h);
    for (int i = std::max(0, int(l.size()) - 4); i < l.size(); i++)
        out << l[i] << "\n";
}

// First stores the spectra of the detectors in use, then appends the point's row. Trouble with the
// spectra is only logged or shown; the result tells whether the row reached the file.
bool MainWindow::RecordData()
{
    const QList<int> used = usedSSDIndexes();
    for (int j : used) {
        if (j >= MeasMCAMaps.size() || !MeasMCAMaps[j])
            continue;
        // When not every repetition can be held, each one asks for repetition index 0, so they all
        // share the point's one place.
        aMCASet *set = MeasMCAMaps[j]->aPoint(MeasP, MCACanSaveAll ? MeasR : 0);
        if (!set)
            continue;
        // The set must be filled from the detector before it is saved below, or the file would get
        // what the set held earlier.
        SaveMCADataOnMem(set, j < SetUpSFluos.size() ? SetUpSFluos[j] : nullptr);
        if (conds && conds->isRecordEachMCASpectrum()) {
            const QString dir = DataFileNames::mcaFolder(DFName);
            QDir().mkpath(dir);
            if (!set->save(dir + "/" + DataFileNames::mcaPointFile(MeasP, j),
                           "measured while XAFS measurement", SFluos[j]->Uid, true)) {
                NewLogMsg(set->lastError);
                statusbar->showMessage(set->lastError, 4000);
            }
        }
    }

    const double d = units->d;
    Xafs9809::Row r;
    r.calcAngle = Xafs9809::braggDeg(GoToKeV, d);
    r.obsAngle = SelectedCurPosDeg((conds && conds->isEncAsTh()) ? 0 : MeasAngleSource);
    r.dwell = NowDwell;
    r.i0 = MeasVals.value(0);
    for (int j : used)
        r.ssds << ssdColumns(SFluos[j]);
    for (int i : dataColumnMembers()) {
        // The first member is left out because its reading already stands in the row as i0.
        if (i == 0)
            continue;
        ASensor *s = XafsMUnits.at(i);
        if (isSFluoUnit(s) || (!used.isEmpty() && s == I0Unit))
            continue;
        // The dark part for the sensor's dwell time is taken off: a reading of 1050 with a dark
        // value of 50 is written as 1000.
        r.further << s->Value.toDouble() - s->GetDark(s->DwellTime);
    }
    if (conds && conds->isAddInfos()) {
        const double enc = SelectedCurPosDeg(0);
        const double pm = SelectedCurPosDeg(1);
        r.addInfo = true;
        // Limited before the cast, since converting a double outside the range of int is
        // undefined. A target of 3e9 pulses gives 2147483647 here, while thTargetPulse below keeps
        // the full value.
        r.thPulse = static_cast<int>(qBound(-2147483648.0, GoToPulse, 2147483647.0));
        r.keV = GoToKeV;
        r.encDeg = enc;
        r.encKeV = Xafs9809::keVOfDeg(enc, d);
        r.pmDeg = pm;
        r.pmKeV = Xafs9809::keVOfDeg(pm, d);
        r.thTargetPulse = GoToPulse;
    }

    // Each row reaches the file at once and whole: a lost run keeps its
    // rows, and a row that failed half-way leaves nothing of itself.
    const bool ok = WholeAppend::append(DFName, Xafs9809::rowText(r) + "\n", &DataFileError);
    if (!ok)
        reportDataWriteFailure(DFName);
    return ok;
}

// Logged and shown once per file, and the run waits for the user.
void MainWindow::reportDataWriteFailure(const QString &file)
{
    QString msg = tr("Can't write the data file [%1]. The measurement is paused.").arg(file);
    if (!DataFileError.isEmpty())
        msg += " (" + DataFileError + ")";
    // The pause button resumes once the file can be written.
    if (inMeas) {
        tellRunPaused(msg, QString("Can't write the data file [%1] (%2): the measurement is paused.")
                               .arg(file, DataFileError));
        showMeasPaused();
    } else {
        NewLogMsg(msg);
        ShowMessageOnSBar(msg, 2000);
    }
    // Only the message box is held back for a file already told. The last file alone is
    // remembered, so failures on A, B and then A again show it three times.
    if (DataWriteErrFile == file)
        return;
    DataWriteErrFile = file;
    // The box is made once and reused with new text. It is not modal, so the main window stays
    // usable while it is open.
    if (!DataWriteErrBox) {
        DataWriteErrBox = new QMessageBox(QMessageBox::Critical, tr("Data File"), QString(),
                                          QMessageBox::Ok);
        DataWriteErrBox->setModal(false);
    }
    DataWriteErrBox->setText(msg);
    ShowInFront(DataWriteErrBox);
}

// The info file's end record goes first and its failure does not affect the result, which is that
// of the header patch alone.
bool MainWindow::FinishDataFile(int)
{
    AppendInfoOnEnd(-1);
    return PatchHeaderOnEnd(-1);
}

// The whole file is written anew beside the old one and replaces it, so a
// failure leaves the old file as it was. An end that cannot be written is
// kept with the facts of now and written once the file can be.
bool MainWindow::PatchHeaderOnEnd(int points)
{
    HeadPatches::Patch p;
    p.file = DFName;
    p.end = QDateTime::currentDateTime();
    p.ringCurrent = RingCurrentSensor ? RingCurrentSensor->Value.toDouble() : 0;
    p.points = points;
    QString why;
    const HeadPatches::Result r = HeadPatches::apply(p, &why);
    if (r == HeadPatches::Done)
        return true;
    DataFileError = why;
    // Only a failed write is kept for a later try. Any other failure is just reported, yet both
    // return false.
    if (r == HeadPatches::Failed) {
        keepHeadPatch(p);
        runFileFailed(DFName, why,
                      tr("The end of the data file [%1] could not be written: %2. It is kept and "
                         "written as soon as the file can be written.")
                          .arg(DFName, why));
    } else {
        runFileFailed(DFName, why, tr("Can't open %1").arg(DFName) + " (" + why + ")");
    }
    return false;
}

// Fills one point's set with the beam values, spectra and headers of this moment. False means that
// a backing file could not be written; a null set counts as success, and without a panel the
// channels keep the counts they had. With tell false such a failure shows no message, leaving that
// to the caller.
bool MainWindow::SaveMCADataOnMem(aMCASet *set, SetUpSFluo *panel, bool tell)
{
    if (!set)
        return true;
    set->date = QDateTime::currentDateTime().toString("yy/MM/dd hh:mm:ss");
    // -1: no such sensor.
    set->ringCurrent = RingCurrentSensor ? RingCurrentSensor->Value.toDouble() : -1;
    set->I0 = I0Unit ? I0Unit->valuePerTime() : -1;
    set->monoDeg = SelectedCurPosDeg(SelThEncorder->isChecked() ? 0 : 1);
    // The file's own value of pi. An angle or a crystal that gives no
    // energy gives 0, not an infinity in the file.
    const double d = units ? units->d : 0;
    const double below = 2 * std::sin(set->monoDeg / 180 * 3.1415926535) * d;
    // With a spacing of 3.13553 and an angle of 30 degrees, below is 3.13553 and the energy about
    // 3.954. An angle of 0 or less than 0, or a spacing of 0, makes below fail the test and gives
    // 0.
    set->I0Energy = below > 0 && std::isfinite(below) ? 12.398424360387684 / below : 0;

    AUnitSFluo *u = panel ? panel->SFluo() : nullptr;
    // A 2D scan keeps its detector's energies for the whole scan.
    const bool cached = u && inS2D && S2DFluoPanel >= 0 && SetUpSFluos.value(S2DFluoPanel) == panel;
    // The table is worked out at the first point and again only when the detector is another one,
    // which saves a calibration call for each pixel of each point.
    if (cached && S2DEnergiesOf != u) {
        S2DEnergies = QVector<QVector<double>>(u->SSDChs);
        for (int c = 0; c < u->SSDChs; c++) {
            S2DEnergies[c].resize(int(std::max<qint64>(0, u->MCALength)));
            // Without a calibration the energy is simply 0.01 per pixel, so pixel 500 gets 5.0.
            // The uncached path below uses the same rule and must stay equal to it.
            for (int j = 0; j < S2DEnergies[c].size(); j++)
                S2DEnergies[c][j] = panel->k2p ? panel->k2p->pix2keV(c, j) : j * 0.01;
        }
        S2DEnergiesOf = u;
    }
    // Each channel's energies from the panel's calibration, its counts and
    // header from the detector's last frame; as many channels and pixels
    // as both the set and the detector have.
    const int chs = u ? std::min(set->chs, int(u->SSDChs)) : set->chs;
    bool backingFailed = false;
    for (int c = 0; c < chs; c++) {
        aCH &ch = set->channel(c);
        // The channel's arrays must exist before they are written to: a channel kept on file is
        // read back in, any other gets its memory.
        if (ch.onFile)
            ch.load();
        else
            ch.ensure();
        if (u) {
            const int n = int(std::min<qint64>(ch.length, u->MCALength));
            const quint32 *counts = u->getAMCA(c);
            const double *e = cached && c < S2DEnergies.size() ? S2DEnergies[c].constData() : nullptr;
            for (int j = 0; j < n; j++) {
                ch.energy[j] = e ? e[j] : panel->k2p ? panel->k2p->pix2keV(c, j) : j * 0.01;
                // A detector with no frame for this channel gives zeros, so counts of an earlier
                // use of the set do not remain.
                ch.counts[j] = counts ? counts[j] : 0;
            }
        }
        if (ch.onFile) {
            // Only the first failing channel is told, but the loop goes on so that the remaining
            // channels are still stored. Each channel on file is released before the next is
            // loaded.
            if (!ch.save() && !backingFailed) {
                backingFailed = true;
                if (!tell) {
                    ch.release();
                    continue;
                }
                const QString msg = tr("The spectra could not be written to their backing file [%1]")
                                        .arg(ch.file ? ch.file->fileName() : QString());
                NewLogMsg(msg);
                statusbar->showMessage(msg, 4000);
            }
            ch.release();
        }
    }
    set->releaseChannels();
    // The frame's headers and ROI texts, shared with the last point's
    // where they are alike.
    if (u) {
        // Room for MaxChannels headers lies on the stack, so the usual frame needs no allocation;
        // the lower bound guards against a negative channel count.
        QVarLengthArray<MCAHead, aMCASet::MaxChannels> frame(std::max(0, chs));
        for (int c = 0; c < chs; c++)
            frame[c] = u->getAMCAHead(c);
        set->setChannelHeaders(chs, frame.data(), u->ROIStart, u->ROIEnd);
    }
    if (panel && panel->mcaView && panel->ShowAlwaysSelElm->isChecked())
        set->elements = panel->mcaView->getSelectedElms();
    set->valid = true;
    set->filled = true;
    return !backingFailed;
}

namespace {
InfoFiles::Motor infoMotor(const AMotor *m)
{
    InfoFiles::Motor i;
    i.uid = m->Uid;
    i.name = m->Name;
    i.value = m->Value;
    i.unit = m->Unit;
    i.center = m->Center;
    i.upp = m->UPP;
    return i;
}

// Gives one string per unit that has something to add, in the order of the set; a string may hold
// several lines.
QStringList additionalInfos(MUnits &set)
{
    QStringList l;
    for (int i = 0; i < set.count(); i++) {
        ASensor *s = set.at(i);
        if (!s->hasAdditionalInfo())
            continue;
        QString t;
        QTextStream out(&t);
        s->writeAdditionalInfo(out);
        out.flush();
        l << t;
    }
    return l;
}
} // namespace

void MainWindow::WriteInfoFile(QTextStream &out)
{
    InfoFiles::Companion c;
    for (int i : dataColumnMembers()) {
        const ASensor *s = XafsMUnits.at(i);
        InfoFiles::Detector d;
        d.name = s->Name;
        d.uid = s->Uid;
        d.mode = MeasChMode[qBound(0, i, 99)];
        c.detectors << d;
    }
    for (const QPushButton *b : std::as_const(GSBs))
        c.buttons << InfoFiles::Button{b->text(), b->isChecked()};
    for (const AMotor *m : std::as_const(AMotors))
        c.motors << infoMotor(m);
    for (const AMotor *m : std::as_const(HiddenAMotors))
        c.hiddenMotors << infoMotor(m);
    c.additional = additionalInfos(xafsMeasInfo.mUnits);
    if (aUnitRecords)
        for (const AUnitRecord *r : aUnitRecords->records())
            c.records << InfoFiles::Record{r->Uid, r->Name, r->RecordedValue, r->Unit};
    c.atom = SelectedAtom;
    c.atomName = (SelectedAtom >= 0 && SelectedAtom < AtomCount) ? AtomList[SelectedAtom].symbol : QString();
    c.edge = SelectedEdge;
    c.edgeName = (SelectedEdge >= 0 && SelectedEdge < EdgeNameCount) ? EdgeNames[SelectedEdge] : QString();
    // The table is read only for an atom within its rows and one of the first four edges; anything
    // else gives 0. The measurement info file takes its edge energy from the ManTEkeV field
    // instead, so the two files can differ.
    c.edgeKeV = (SelectedAtom >= 0 && SelectedAtom < VictoreenRows && SelectedEdge >= 0 && SelectedEdge < 4)
        ? VictoreenTable[SelectedAtom].edge[SelectedEdge]
        : 0;
    c.d = units->d;
    for (const QString &l : InfoFiles::companionBody(c))
        out << l << "\n";
}

// True when this format is switched off, as there is then nothing to fail. The text is completed
// in memory before the file is touched.
bool MainWindow::MakeInfoFile()
{
    if (!conds || !conds->isOldFormatInfo())
        return true;
    // One companion file per measurement; each sample of a series its own.
    const QString name = DFBaseName + SampleNoExt + ".info";
    QString text;
    QTextStream out(&text);
    WriteInfoFile(out);
    out.flush();
    if (!WholeAppend::create(name, text.toUtf8(), &DataFileError)) {
        fileOpenError(name, DataFileError);
        return false;
    }
    return true;
}

bool MainWindow::WriteFinalSSDChannels()
{
    if (!conds || !conds->isOldFormatInfo())
        return true;
    // This must be the same expression as in MakeInfoFile, or the record would land in a file of
    // its own.
    const QString name = DFBaseName + SampleNoExt + ".info";
    const QList<int> used = usedSSDIndexes();
    QString text;
    if (!used.isEmpty()) {
        QVector<QVector<bool>> sel;
        for (int j : used)
            sel << SFluos[j]->selectedChs;
        text = InfoFiles::finalSSDChannels(sel) + "\n";
    }
    QString why;
    if (!WholeAppend::append(name, text, &why)) {
        runFileFailed(name, why, tr("The end record of the info file [%1] could not be written: %2.").arg(name, why));
        return false;
    }
    return true;
}

// Made for each data file, unlike the companion file, which all repetitions of a sample share.
// Nothing is returned: a failure is reported and shows later as an empty XafsInfoFileName.
void MainWindow::WriteXafsInfoFile(const QString &dataFile)
{
    if (!conds || !conds->isNewFormatInfo())
        return;
    // A file that cannot be made leaves no name, so that the end record
    // never goes to another run's file.
    XafsInfoFileName.clear();
    InfoFiles::Measurement m;
    m.start = QDateTime::currentDateTime();
    m.hasRing = RingCurrentSensor != nullptr;
    m.ring = RingCurrentSensor ? RingCurrentSensor->Value.toDouble() : 0;
    m.initialKeV = InitialKeV;
    m.initialDeg = Xafs9809::braggDeg(InitialKeV, units->d);
    const int sel = selMC ? selMC->selectedIndex() : -1;
    if (sel >= 0 && sel < Crystals.size()) {
        m.crystalName = Crystals[sel].name;
        m.crystalD = Crystals[sel].d;
    }
    m.qxafs = xafsMeasInfo.isQXafs;
    m.modeName = CurrentMeasMode ? CurrentMeasMode->name : QString();
    m.atomSymbol = (SelectedAtom >= 0 && SelectedAtom < AtomCount) ? AtomList[SelectedAtom].symbol : QString();
    m.edgeName = (SelectedEdge >= 0 && SelectedEdge < EdgeNameCount) ? EdgeNames[SelectedEdge] : QString();
    m.edgeKeV = ManTEkeV->text().toDouble();
    m.blocks = xafsBlockSet;
    m.unitName = (xafsBlockSet.unit >= 0 && xafsBlockSet.unit < UnitFormatCount)
        ? UnitFormats[xafsBlockSet.unit].unit
        : QString();
    m.repeats = SelRPT->value();
    m.eqInK = xafsMeasInfo.eqInK;
    m.eqInKFromKeV = xafsMeasInfo.kStartKeV;
    m.eqInKE0keV = xafsMeasInfo.kE0KeV;
    m.eqInKDeltaK = xafsMeasInfo.kStep;
    m.eqInKMaxK = xafsMeasInfo.kMax;
    m.eqInKPoints = xafsMeasInfo.kTotalPoints;
    const QXafsParams &q = qxafsParams;
    // The values are matched to the members of QXafs by position only. Swapping two of the same
    // type, such as PulseStart and PulseStop, would still compile and put wrong figures in the
    // file.
    m.q = {QMeasOnBackward->isChecked(), q.MeasTime, q.SweepTime, q.MotionStart, q.PulseStart,
           q.PulseStop, q.MotionEnd, q.PulseInterval, q.PulseNumber, q.DwellTime, q.RunUpTime};
    for (int i : dataColumnMembers()) {
        const ASensor *s = XafsMUnits.at(i);
        InfoFiles::Detector d;
        d.name = s->Name;
        d.uid = s->Uid;
        d.unit = s->Unit;
        d.mode = MeasChMode[qBound(0, i, 99)];
        d.rangeSelectable = s->RangeSelectable;
        d.range = s->Range;
        d.rangeMin = s->RangeL;
        d.rangeMax = s->RangeU;
        m.detectors << d;
    }
    for (const QPushButton *b : std::as_const(GSBs))
        m.buttons << InfoFiles::Button{b->text(), b->isChecked()};
    for (const AMotor *mo : std::as_const(AMotors))
        m.motors << infoMotor(mo);
    m.additional = additionalInfos(xafsMeasInfo.mUnits);
    if (aUnitRecords)
        for (const AUnitRecord *r : aUnitRecords->records())
            m.records << InfoFiles::Record{r->Uid, r->Name, r->RecordedValue, r->Unit};

    const QString name = DataFileNames::xafsInfoName(dataFile);
    QByteArray bytes;
    for (const QString &l : InfoFiles::measurementInfo(m))
        bytes += l.toUtf8() + '\n';
    // This file's own older end is not written into the one made anew.
    if (PendingHeadPatches.drop(name))
        NewLogMsg(tr("The end of the data file [%1] is not written: the file is made anew.").arg(name));
    QString why;
    if (!WholeAppend::create(name, bytes, &why)) {
        fileOpenError(name, why);
        return;
    }
    // Set only now that the file exists; AppendInfoOnEnd does nothing while the name is empty.
    XafsInfoFileName = name;
}

void MainWindow::AppendInfoOnEnd(int points)
{
    if (!conds || !conds->isNewFormatInfo() || XafsInfoFileName.isEmpty())
        return;
    QString text;
    for (const QString &l : InfoFiles::endRecord(QDateTime::currentDateTime(), points))
        text += l + "\n";
    HeadPatches::Patch p;
    p.file = XafsInfoFileName;
    // Only the tail is filled in, so this patch adds lines at the end, whereas PatchHeaderOnEnd
    // hands over the end time, ring current and points.
    p.tail = text;
    QString why;
    const HeadPatches::Result r = HeadPatches::apply(p, &why);
    if (r == HeadPatches::Done)
        return;
    // Nothing in this method sets startLine, so the patch is kept only if apply has filled it in.
    // Otherwise the failure is reported without the promise of a later try.
    if (r == HeadPatches::Failed && !p.startLine.isEmpty()) {
        keepHeadPatch(p);
        runFileFailed(XafsInfoFileName, why,
                      tr("The end record of the info file [%1] could not be written: %2. It is kept "
                         "and written as soon as the file can be written.")
                          .arg(XafsInfoFileName, why));
    } else {
        runFileFailed(XafsInfoFileName, why,
                      tr("The end record of the info file [%1] could not be written: %2.")
                          .arg(XafsInfoFileName, why));
    }
}
