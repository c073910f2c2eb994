// The start of an XAFS run: a start during a run, the numbered checks and
// their refusals, the questions, and the preparation before the timer.
#include "mainwindow/MainWindow.h"

#include "beamline/Alarm2.h"
#include "beamline/Alarm2s.h"
#include "beamline/CEYModes.h"
#include "core/Constants.h"
#include "core/DataFileCheck.h"
#include "core/ElementTables.h"
#include "core/ExecLog.h"
#include "core/PathUnderRoot.h"
#include "core/WidgetHelpers.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/ChannelRuns.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCAMap.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/AUnitRecords.h"
#include "units/AUnitRemote.h"
#include "units/Units.h"
#include "units/UsingUnits.h"
#include "views/XYView.h"
#include "xafs/XafsRunFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {
// Takes a start from the button or a remote request through its checks to a running timer, or to a
// refusal that puts the file names back. StartMeasurement() checks first, then notes the open
// questions in the Asking flags and their box texts, and only then reserves the units and starts
// the timer. The questions do not hold the method up: the graph waits in StartViewPending for
// showStartedRun(), which is called at once only if nothing is to be asked. A remote start is not
// asked; it is refused, logs the matter or goes on.
const char *RunningStyle = "background-color: rgb(250,250,180)";
// The units of a run are registered in UUnits under this name. While the monochromator has an
// owner there, another start is refused.
const QString Owner = "XAFS Measurement";

// The files a start of this name would write, as the page sets them now.
XafsRunFiles::Run runFilesOf(const MainWindow &w, const QString &named, bool qxafs,
                             const QString &known)
{
    XafsRunFiles::Run r;
    r.named = named;
    r.sample = w.SampleNoExt;
    r.extType = w.FileExtType;
    r.repeats = w.SelRPT->value();
    // The marker stays empty unless the conditions ask for a new number on each repeat.
    if (w.conds && w.conds->isIncrementNoOnEachRpt())
        r.countUpMarker = w.conds->incrementNoPrefix();
    r.qxafs = qxafs;
    r.backward = w.QMeasOnBackward->isChecked();
    r.stepForm = w.SaveQDataAsStepScan->isChecked();
    r.oldInfo = w.conds && w.conds->isOldFormatInfo();
    r.newInfo = w.conds && w.conds->isNewFormatInfo();
    // Spectrum files are expected only from a step scan that records each MCA spectrum, and only
    // from the detectors in use. Buttons and detectors are two lists, so the index is held inside
    // both.
    if (!qxafs && w.conds && w.conds->isRecordEachMCASpectrum())
        for (int j = 0; j < w.SFluoUseButtons.size() && j < w.SFluos.size(); j++)
            if (w.SFluoUseButtons[j]->isChecked())
                r.ssds << j;
    // A path that counts as used even if no such file is there; empty if there is none.
    r.known = known;
    return r;
}
} // namespace

// Status bar, log, execution state, event: in this order. A refused remote
// start leaves no remote flag behind.
void MainWindow::RefuseStart(const StartRefusal &r)
{
    ShowMessageOnSBar(r.shown, 2000);
    if (r.log)
        NewLogMsg(r.shown);
    if (execLog)
        execLog->setStatus("Xafs_M.", 1);
    // The event and the remote requester get the English text, while the status bar and the log
    // get the translated one.
    SignalToStars(QString("%1 %2").arg("ErrStartXAFSMeas", r.english));
    // A remote requester is answered with the refusal too.
    if (StartStopByRemote && remote)
        remote->refuse(r.english);
    // Cleared last, because the answer to the requester above depends on it.
    StartStopByRemote = false;
}

// Serves as start and stop, as inMeas decides. The order of the checks matters: MMainTh is tested
// for null before it is used, DFBaseName is set before the file checks read it, and the units are
// reserved only after the last possible refusal, so a refusal has no reservation to undo.
void MainWindow::StartMeasurement()
{
    dbgout0("SM 1");
    if (inMeas) {
        // A remote stop cannot answer the box, so it stops the run without asking.
        if (StartStopByRemote) {
            SurelyStop();
            return;
        }
        XafsWaitBlock = false;
        ShowInFront(StopMsgBox);
        // Has to be saved before inPause is set below; afterwards a run that was already paused
        // could not be told from one paused by this question.
        inPauseBeforeStopAsk = inPause;
        NewLogMsg(measPositionLine("Meas: Break %1 keV (%2 deg) [enc] %3 keV (%4 deg) [PM]"));
        inPause = true;
        MeasPause->setText(tr("Resume"));
        MeasPause->setStyleSheet(RunningStyle);
        // With both buttons off, the run can be neither resumed nor stopped a second time from
        // them while the question is open.
        MeasPause->setEnabled(false);
        MeasStart->setEnabled(false);
        return;
    }

    if (execLog)
        execLog->setStatus("Xafs_M.", 2);
    MeasAngleSource = SelThEncorder->isChecked() ? 0 : 1;
    XafsSSDLines.clear();
    AllDarkMeasured = true;
    // A refused start leaves the file name as it was.
    const QString oldBaseName = DFBaseName;
    const QString typedName = EditDFName->text();
    // Holds copies of both names from before the start, since the checks change DFBaseName and the
    // end of the start rewrites the field. It also drops the questions noted so far. It returns
    // nothing, so "return refuse(...)" reports and leaves in one statement.
    auto refuse = [this, oldBaseName, typedName](const QString &shown, const QString &english,
                                                 bool log = false) {
        DFBaseName = oldBaseName;
        EditDFName->setText(typedName);
        clearStartQuestions();
        RefuseStart({shown, english, log});
    };

    dbgout0("SM 3");
    if (inMeasDark)
        return refuse(tr("The process to measure backgound level is going on!"),
                      "The process to measure backgound level is going on!");
    dbgout0("SM 4");
    if (!MMainTh)
        return refuse(tr("XAFS Measurement cannot Start (1) : (%1) is disabled").arg("THETA"),
                      QString("XAFS Measurement cannot Start (1) : (%1) is disabled").arg("THETA"));
    // Ownership and movement are tested apart: another process may hold the monochromator while it
    // stands still, and it may be moving without any owner.
    const QString monoOwner = UUnits->ownerOf(MMainTh);
    if (!monoOwner.isEmpty())
        return refuse(tr("Monochromator is used by the process %1!").arg(monoOwner),
                      QString("Monochromator is used by the process %1!").arg(monoOwner));
    dbgout0("SM 5");
    if (MMainTh->IsBusy)
        return refuse(tr("Monochromator is moving!"), "Monochromator is moving!");
    dbgout0("SM 6");
    if (!MMainTh->Enable)
        return refuse(tr("XAFS Measurement cannot Start (1) : (%1) is disabled").arg(MMainTh->Name),
                      QString("XAFS Measurement cannot Start (1) : (%1) is disabled")
                          .arg(MMainTh->Name));
    dbgout0("SM 7");
    if (!CheckBlockRange())
        return refuse(tr("The block parameter is out of range."),
                      "The block parameter is out of range.");
    dbgout0("SM 71");
    if (!CheckBlockDwellTimes())
        return refuse(tr("Measurement time of a block is less than 0."),
                      "Measurement time of a block is less than 0.");
    dbgout0("SM 8");
    if (BLKTotalPoints < 1 || BLKTotalTime <= 0)
        return refuse(tr("Invalid block data."), "Invalid block data.");
    dbgout0("SM 9");
    // The field takes the next serial number once the start is not refused.
    QString named = underDataRoot(EditDFName->text());
    if (conds && conds->isIncrementNo())
        named = IncrementFNameSerial(named);
    // Only an extension names no file (it would be made beside its folder).
    if (!named.isEmpty() && QFileInfo(named).completeBaseName().isEmpty())
        return refuse(
            tr("The data file name [%1] has no name before its extension.").arg(named),
            QString("The data file name [%1] has no name before its extension.").arg(named));
    if (!setDataFileBaseName(named))
        return refuse(tr("Data File is not Selected!"), "Data File is not Selected!");
    dbgout0("SM 10");
    if (!CheckSelectedDetectors())
        return refuse(tr("Delectors are not Selected Properly"),
                      "Delectors are not Selected Properly");
    dbgout0("SM 11");
    for (int j = 0; j < SFluoUseButtons.size() && j < SetUpSFluos.size(); j++)
        if (SFluoUseButtons[j]->isChecked() && SetUpSFluos[j]->isMCARunning())
            SetUpSFluos[j]->StartMCA();
    dbgout0("SM 12");
    // Summed in 64 bits, as a few large int fields could overflow an int: two blocks of 2000000000
    // points make 4000000000. Text that is no number counts as 0.
    qint64 P = 0;
    for (int i = 0; i < BlockCount && i < BLKpoints.size(); i++)
        P += BLKpoints[i]->text().trimmed().toInt();
    const bool qxafs = QXafsMode->isChecked();
    if (qxafs) {
        dbgout0("SM 13");
        // Looks at the first block alone, not at the sum P.
        if (BLKpoints[0]->text().trimmed().toInt() > QXafsPointLimit)
            return refuse(
                tr("Measured points are too many. It should be less than %1 in QXAFS mode.")
                    .arg(QXafsPointLimit),
                QString("Measured points are too many. It should be less than %1 in QXAFS mode.")
                    .arg(QXafsPointLimit));
        dbgout0("SM 15");
        if (isAnySFluoUsed())
            return refuse(tr("F-Detector can not be used for QXAFS"),
                          "F-Detector can not be used for QXAFS");
        dbgout0("SM 16");
        // Saving in step form needs the step-scan blocks as well, so they have to be valid
        // although the scan itself is a QXAFS one.
        if (SaveQDataAsStepScan->isChecked() && !StepBlocksValid)
            return refuse(tr("Block parameters for step scan has not been set normally"),
                          "Block parameters for step scan has not been set normally");
    } else {
        dbgout0("SM 17");
        // Here the sum over all blocks in use counts, and a sum equal to the limit is already
        // refused.
        if (P >= NXafsPointLimit)
            return refuse(tr("Measured points (%1) are too many. It should be less than %2 in normal XAFS mode.")
                              .arg(P)
                              .arg(NXafsPointLimit),
                          QString("Measured points (%1) are too many. It should be less than %2 in normal XAFS mode.")
                              .arg(P)
                              .arg(NXafsPointLimit));
    }
    // Every block in use: points the mode takes, a dwell time the counters take.
    const QString blocksBad = blockTableProblem(false);
    if (!blocksBad.isEmpty())
        return refuse(blocksBad, blockTableProblem(true));
    dbgout0("SM 17.1");
    if (alarm2s) {
        for (const Alarm2 *a : alarm2s->alarms()) {
            // An alarm without an entry in MeasDenyLevels does not stop a start. With an entry of
            // 3, level 2 passes and level 3 refuses; the first such alarm is the one reported.
            if (!MeasDenyLevels.contains(a->id()) || a->level() < MeasDenyLevels.value(a->id()))
                continue;
            return refuse(tr("Alert level (%1) of (%2) is too high to start measurement.")
                              .arg(a->level())
                              .arg(a->name()),
                          QString("Alert level (%1) of (%2) is too high to start measurement.")
                              .arg(a->level())
                              .arg(a->name()));
        }
    }
    dbgout0("SM 18");
    // Filled by SetUpDetectorSet() and kept for the graph, which may be made only after this
    // method has returned.
    QList<aGSB> buttons;
    const StartRefusal set = SetUpDetectorSet(buttons);
    if (set.refused())
        return refuse(set.shown, set.english, set.log);

    QString title;
    // Done for the first run of a series only. The files of the later items are looked up here
    // too, so the series need not stop for questions between its runs.
    if (FirstOfSeries) {
        dbgout0("SM 45");
        const QString file = DFBaseName + ".dat";
        const QChar c = CheckFileNameChar(file);
        // A null character means that nothing invalid was found.
        if (!c.isNull())
            return refuse(tr("Invalid character [%1] is used for the file name").arg(c),
                          QString("Invalid character [%1] is used for the file name").arg(c));
        dbgout0("SM 46");
        const QString folder = QFileInfo(file).absolutePath();
        if (!QDir(folder).exists())
            return refuse(tr("The folder for data files [%1] not exist.").arg(folder),
                          QString("The folder for data files [%1] not exist.").arg(folder), true);
        title = QFileInfo(file).fileName();
        // A remote start writes under the data folder only, as remote names do.
        const QString root = PathUnderRoot::root(conds ? conds->dataRoot() : QString());
        if (StartStopByRemote && !PathUnderRoot::contains(root, file))
            return refuse(
                tr("The data file [%1] is not under the data folder [%2]: a remote start does not write there.")
                    .arg(file, root),
                QString("The data file [%1] is not under the data folder [%2]: a remote start does not write there.")
                    .arg(file, root),
                true);
        // Nobody at the remote end could answer the question of a block set
        // made for another element or edge (asked before the file is
        // marked as used).
        if (StartStopByRemote && (BLKAtom != SelectedAtom || BLKEdge != SelectedEdge)) {
            // An index outside its table is moved to the nearest entry, so the message can be
            // built from any stored number.
            auto atom = [](int i) { return AtomList[qBound(0, i, AtomCount - 1)].symbol; };
            auto edge = [](int i) { return EdgeNames[qBound(0, i, EdgeNameCount - 1)]; };
            const QString t = "Block Parameters were generated for %1(%2) But %3(%4) is seleced now";
            return refuse(
                tr("Block Parameters were generated for %1(%2) But %3(%4) is seleced now")
                    .arg(atom(BLKAtom), edge(BLKEdge), atom(SelectedAtom), edge(SelectedEdge)),
                t.arg(atom(BLKAtom), edge(BLKEdge), atom(SelectedAtom), edge(SelectedEdge)), true);
        }
        dbgout0("SM 47");
        AskingOverwrite = false;
        // Used: there already, or known to the check folder (the data file).
        const bool known = conds && IsKnownDataFile(QDir(conds->ChkFileRoot->text()), QFileInfo(file), "XAFS");
        // Set only for a name the check folder does not know yet; otherwise it is empty and there
        // is no new file to mark.
        StartCheckFile = conds && !known ? file : QString();
        // A series writes the files of all its items: all are asked about now.
        XafsRunFiles::Found used;
        const QStringList samples = autoRunSamples();
        for (int i = 0; i < samples.size(); i++) {
            // Only the first item gets the known path, because the check folder was asked about
            // that item's data file alone.
            XafsRunFiles::Run run = runFilesOf(*this, named, qxafs, known && i == 0 ? file : QString());
            run.sample = samples[i];
            const XafsRunFiles::Found one = XafsRunFiles::existing(run);
            // At most three names are kept for the message while count goes on. With 5 files found
            // and 3 listed, the text below reads "a, b, c and 2 more".
            for (const QString &l : one.listed)
                if (used.listed.size() < 3)
                    used.listed << l;
            used.count += one.count;
            for (const QString &f : one.folders)
                if (!used.folders.contains(f))
                    used.folders << f;
        }
        if (StartStopByRemote) {
            // The data file's own path was tested above; this covers the folders found for the
            // files of all items.
            for (const QString &f : used.folders)
                if (!PathUnderRoot::contains(root, f))
                    return refuse(
                        tr("The folder [%1] is not under the data folder [%2]: a remote start does not write there.")
                            .arg(f, root),
                        QString("The folder [%1] is not under the data folder [%2]: a remote start does not write there.")
                            .arg(f, root),
                        true);
        }
        if (used.count > 0) {
            auto names = [&used](bool english) {
                const QString l = used.listed.join(", ");
                const int more = used.count - int(used.listed.size());
                if (more <= 0)
                    return l;
                return english ? QString("%1 and %2 more").arg(l).arg(more)
                               : tr("%1 and %2 more").arg(l).arg(more);
            };
            // Nobody at the remote end could answer: no file is replaced.
            if (StartStopByRemote) {
                // value(0) gives an empty string for an empty list, so the comparison needs no
                // size check. The three refusals tell the data file itself, one other file and
                // several files apart.
                if (used.listed.value(0) == file)
                    return refuse(
                        tr("The data file [%1] exists: a remote start does not replace it.").arg(file),
                        QString("The data file [%1] exists: a remote start does not replace it.")
                            .arg(file),
                        true);
                if (used.count == 1)
                    return refuse(
                        tr("The file [%1] exists: a remote start does not replace it.")
                            .arg(used.listed.value(0)),
                        QString("The file [%1] exists: a remote start does not replace it.")
                            .arg(used.listed.value(0)),
                        true);
                return refuse(
                    tr("The files [%1] exist: a remote start does not replace them.").arg(names(false)),
                    QString("The files [%1] exist: a remote start does not replace them.")
                        .arg(names(true)),
                    true);
            }
            // Only the text and the flag are prepared here; the questions are put one after
            // another by askNextStartQuestion() once the run is set up.
            OverwriteMsgBox->setText(used.count == 1
                                         ? tr("File [%1] Over Write ?").arg(used.listed.value(0))
                                         : tr("Files [%1] Over Write ?").arg(names(false)));
            AskingOverwrite = true;
        }
        dbgout0("SM 48");
        AskingDifferentBlock = false;
        // A remote start with a mismatch was refused above, so only a local one can get this
        // question.
        if (BLKAtom != SelectedAtom || BLKEdge != SelectedEdge) {
            auto atom = [](int i) { return AtomList[qBound(0, i, AtomCount - 1)].symbol; };
            auto edge = [](int i) { return EdgeNames[qBound(0, i, EdgeNameCount - 1)]; };
            BlockCheckMsgBox->setText(
                tr("<center><h1>Check Block Parametes</h1><br>Block Parameters were generated for %1(%2)<br>But %3(%4) is seleced now</center>")
                    .arg(atom(BLKAtom), edge(BLKEdge), atom(SelectedAtom), edge(SelectedEdge)));
            AskingDifferentBlock = true;
        }
        dbgout0("SM 48.1");
        // Unlike the refusal levels, which stop at the first alarm, this gathers a line for each
        // alarm at or above its warning level.
        QString warn;
        if (alarm2s) {
            for (const Alarm2 *a : alarm2s->alarms())
                if (MeasWarnLevels.contains(a->id()) && a->level() >= MeasWarnLevels.value(a->id()))
                    warn += tr("Warning Level %1 of %2 is too high.\n").arg(a->level()).arg(a->name());
        }
        AskingXafsWarning = false;
        // A remote start goes on without the question; the log keeps it.
        if (!warn.isEmpty() && StartStopByRemote)
            NewLogMsg(warn.trimmed());
        if (!warn.isEmpty() && !StartStopByRemote) {
            XafsWarningMsgBox->setText(warn + tr("Continue Measurement ?"));
            AskingXafsWarning = true;
        }
        dbgout0("SM 49");
        AskingNoDark = false;
        // There is nothing to ask if the dark values are about to be measured anyway.
        if (!AllDarkMeasured && !StartStopByRemote && !MeasBackBeforeMeas->isChecked())
            AskingNoDark = true;
    }
    dbgout0("SM 50");
    // Emptied first, so a reason in the refusal below belongs to this attempt; with no reason,
    // trimmed() removes the space left at the end.
    DarkRefusal.clear();
    if (MeasBackBeforeMeas->isChecked() && !MeasureDark())
        return refuse(tr("Background level could not be measured."),
                      QString("Background level could not be measured. %1").arg(DarkRefusal).trimmed(),
                      true);
    // The field gets the new name only here. Should the graph fail below, refuse() puts the typed
    // name back.
    EditDFName->setText(named);
    // 60, 61, 62
    if (qxafs)
        CheckQXafsParams();
    ReadBLKsForMeas();
    // The rest of the start and showStartedRun() read the mode, the number of points and the I0
    // check from this record, so it has to be filled before them.
    SetXafsMeasInfo(xafsMeasInfo);
    // 51 - 55 and 65: the graph and the times, once the questions are answered.
    StartViewTitle = title;
    StartViewButtons = buttons;
    StartViewPending = true;
    // With a question open, the second half is not evaluated and StartViewPending stays set for
    // later. Without one, the graph is made now, while a failure can still be refused before any
    // unit is reserved.
    if (!startQuestionsPending() && !showStartedRun())
        return refuse(tr("A graph area can not be prepared."), "A graph area can not be prepared.",
                      true);
    // 56, 57
    NewLogMsg(measPositionLine("Meas: Start %1 keV (%2 deg) [enc] %3 keV (%4 deg) [PM]"));
    // The encoder's reading; before its first report, the pulse motor's.
    double startDeg = SelectedCurPosDeg(0);
    // An angle of 0 or below is taken as no report from the encoder; the motor is used instead
    // only if it has a value itself.
    if (startDeg <= 0 && MMainTh && !MMainTh->Value.isEmpty())
        startDeg = SelectedCurPosDeg(1);
    MeasStartKeV = units->toKeV(startDeg);
    InitialKeV = MeasStartKeV;
    QPlotStarted = false;
    MeasStart->setText(tr("Stop"));
    MeasStart->setStyleSheet(RunningStyle);
    MeasPause->setEnabled(true);
    // 58, 59
    MeasColumns = XafsMUnits.count();
    // A detector is already counted once among the units, so only its further channels are added:
    // 3 units, one of them with 19 channels, make 3 + 18 = 21 columns.
    for (int j = 0; j < SFluoUseButtons.size() && j < SFluos.size(); j++)
        if (SFluoUseButtons[j]->isChecked())
            MeasColumns += SFluos[j]->SSDChs - 1;
    // In QXAFS mode a usable ring current sensor takes no column of its own, so one is taken off.
    if (qxafs && RingCurrentSensor && isUsableInCurrentMode(RingCurrentSensor))
        MeasColumns -= 1;
    SaveQAsStepScan = SaveQDataAsStepScan->isChecked();
    // True only for one block holding a single point; two blocks of one point each do not count.
    OnePointMeas = xafsBlockSet.blocks == 1 && BLKpoints[0]->text().trimmed().toInt() == 1;
    // 63, 64: the detectors' per-point spectra, as many as the run measures.
    // A detector that this run leaves out lets an earlier run's spectra go:
    // the graph shows them only for the run that took them.
    for (int j = 0; j < SFluoUseButtons.size() && j < SetUpSFluos.size(); j++) {
        if (!SFluoUseButtons[j]->isChecked()) {
            if (j < MeasMCAMaps.size() && MeasMCAMaps[j])
                MeasMCAMaps[j]->New(0, 0, 0, 0);
            continue;
        }
        SetUpSFluo *p = SetUpSFluos[j];
        if (j < SFluos.size())
            NewLogMsg(tr("%1 sums the channels %2").arg(SFluos[j]->Name, ChannelRuns::text(SFluos[j]->selectedChs)));
        p->inXafsMeas = true;
        p->setROILockedOnPolicy();
        p->checkROIRange(SelectedAtom, SelectedEdge);
        // A remote start has no one to answer the warning: it is logged and
        // the run goes on, as with the other questions of a remote start.
        if (StartStopByRemote && p->roiCheckPending) {
            NewLogMsg(p->roiRangeBox->text());
            p->roiRangeBox->hide();
            p->roiCheckPending = false;
        }
        p->applySendAck();
        showOnesMCAView(p, false);
        // Room is made for the larger of the table's sum and the run's own count: with 300 in the
        // table and 340 in the run, 340 points. Repeats get room of their own only if all spectra
        // can be kept; otherwise there is room for one.
        if (j < MeasMCAMaps.size() && MeasMCAMaps[j] && j < SFluos.size())
            MeasMCAMaps[j]->New(int(std::max<qint64>(P, xafsMeasInfo.runPoints)),
                                MCACanSaveAll ? SelRPT->value() : 1, int(SFluos[j]->MCALength),
                                SFluos[j]->SSDChs, false, false, QString(), nullptr);
    }
    // 65-1
    SaveCEYParams();
    // Nothing of an earlier run's off questions reaches this run; the He
    // and the HV are asked after the start's questions.
    if (ceyModes)
        ceyModes->cancelOff();
    // Only noted here, since the questions of the start come first.
    CEYOnPending = ceyModes != nullptr;
    // 66 - 68
    RecordsAskAgain = false;
    if (aUnitRecords)
        aUnitRecords->askAll();
    // From here on the units belong to the run, and ownerOf() names it to anyone else who asks.
    // The second axis is optional.
    UUnits->addAnUnit(Owner, MMainTh);
    if (MDTh1)
        UUnits->addAnUnit(Owner, MDTh1);
    for (int i = 0; i < XafsMUnits.count(); i++) {
        ASensor *s = XafsMUnits.at(i);
        UUnits->addAnUnit(Owner, s);
        NewLogMsg(QString("Dark Value of %1 : %2").arg(s->Name).arg(s->GetDark(1.0), 0, 'g'));
    }
    // 680: the I0 check comes with the run aids.
    if (xafsMeasInfo.checkI0) {
        // Prepares checkI0Sequence() with a single sensor and a count of one second. Old faults
        // have to be cleared, because that method looks for a fault first and would end the new
        // check on its first call.
        I0CheckUnits.clearUnits();
        I0CheckUnits.addUnit(xafsMeasInfo.i0CheckSensor);
        I0CheckUnits.clearFaults();
        I0CheckGuard.disarm();
        I0CheckUnits.setDwellTimes(1.0);
        xafsMeasInfo.checkI0Stage = 0;
        xafsMeasInfo.checkingI0 = true;
    }
    // 69 - 71
    inMeas = true;
    MeasPause->show();
    SignalToStars("StartMeas");
    if (qxafs)
        SignalToStars("StartQMeas");
    // The stages and flags are reset before the timer starts, so its first tick finds no state of
    // an earlier run.
    MeasStage = 0;
    TuneStage = 0;
    XafsWaitBlock = false;
    RangeOutBlock = RangeOutRetry = false;
    beginXafsRunWatch();
    MeasSerial += 1;
    // Ticks every 30 ms. It is started before the first question is put, so ticks can arrive while
    // a question is still open.
    MeasTimer->start(30);
    if (execLog)
        execLog->setStatus("Xafs_M.", 3);
    askNextStartQuestion();
    dbgout0("SM 72");
}

// The run's graph, its lines and its times. A start stopped at one of its
// questions never gets here and leaves the last run's plot as it was.
// False when no graph area is free.
bool MainWindow::showStartedRun()
{
    // Cleared before anything can fail, so one start does not ask for its graph twice.
    StartViewPending = false;
    // Taken from the run's record and not from the page, whose button may have been changed while
    // the questions were open.
    const bool qxafs = xafsMeasInfo.isQXafs;
    const int tab = SetUpNewView(XYVIEW, D_XAFS, ORIG_MEAS, nullptr, true, true);
    // Any index outside the list of views counts as no free area, and nothing of the last run's
    // graph has been replaced yet.
    if (tab < 0 || tab >= views.size())
        return false;

    // 51, 52: the graph.
    XafsViewC = views[tab];
    ViewTab->setTabText(ViewTab->currentIndex(), qxafs ? tr("QXAFS") : tr("XAFS"));
    // Null if the area holds another kind of view, hence the tests before each use below.
    XafsView = qobject_cast<XYView *>(XafsViewC->view);
    InitXafsView(XafsView);
    if (XafsView) {
        XafsView->title = StartViewTitle;
        XafsView->e0 = ManTEkeV->text().toDouble();
        XafsView->e0Valid = true;
        XafsView->showXANES = ShowXANES->isChecked();
        // 53
        XafsView->groupMode = qxafs;
        // Three lines for a scan and two more for each auxiliary channel: 5 with one of them, 7
        // with both.
        if (qxafs)
            XafsView->linesPerGroup =
                3 + (UseAux1->isChecked() ? 2 : 0) + (UseAux2->isChecked() ? 2 : 0);
        XafsView->update();
        // 54, 55
        for (int j = 0; j < GSBs.size(); j++)
            XafsView->ChooseAG(j, !GSBs[j]->isChecked());
    }
    XafsViewC->setGSBs(StartViewButtons);
    ShowButtonsForCurrentTab();
    // Unique, so a view that serves several runs still calls MoveInMeasView() once per move.
    if (XafsView)
        connect(XafsView, &XYView::MovedToNewX, this, &MainWindow::MoveInMeasView,
                Qt::UniqueConnection);
    SetXafsViewLines();
    if (XafsView)
        XafsView->SetXUnit(MMainTh, monoPulseToKeVCB);
    // The run goes on using XafsViewC and XafsView, so this view must not be deleted under it.
    XafsViewC->deletable = false;
    // 65
    const QDateTime now = QDateTime::currentDateTime();
    const QString fmt = "yy.MM.dd hh:mm:ss";
    StartTimeDisp->setText(now.toString(fmt));
    NowTimeDisp->setText(now.toString(fmt));
    // Counted from the moment the graph is made, so time spent on the questions is not included:
    // 90 seconds from 10:00:00 give 10:01:30.
    EndTimeDisp->setText(now.addSecs(BLKTotalTimeSec).toString(fmt));
    // Fractions of a second are cut off, so 75.8 adds 75; a QXAFS run shows no such time.
    KEEndTimeDisp->setText(qxafs ? QString() : now.addSecs(qint64(KETotalTime)).toString(fmt));
    return true;
}
