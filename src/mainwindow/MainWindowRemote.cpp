// Remote control: the unit that receives the requests of other clients
// and the main window's handlers of run control, queries, blocks, files,
// dwell and dark times, the shutter and the automatic mode. Each acts on
// the page as the user would; the unit answers after it returns.
#include "mainwindow/MainWindow.h"

#include "beamline/SelMC2.h"
#include "core/PathUnderRoot.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "stars/Stars.h"
#include "units/AMotor.h"
#include "units/AUnitRemote.h"
#include "units/Units.h"
#include "units/UsingUnits.h"
#include "xafs/BlockMath.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace {
// Keeps six significant digits, so 12.398424 becomes "12.3984"; the block table and the lattice
// constant answer get their numbers in this form.
QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

int asInt(const QString &t)
{
    return AUnitRemote::intArg(t);
}

double asNumber(const QString &t)
{
    return AUnitRemote::numberArg(t);
}
} // namespace

// Creates the unit and wires each request to its handler in one of two ways. Queries, the stop and
// handlers with checks of their own are connected directly; requests that would disturb a running
// process go through whileIdle. A new request that moves a unit or changes settings belongs to the
// second group, unless its handler calls refusedWhileRunning itself.
void MainWindow::setupRemote()
{
    StartStopByRemote = false;
    remote = new AUnitRemote;
    remote->setParent(this);
    remote->setStartStopAsBlocking(RemoteStartStopAsBlocking);
    remote->setAllowedNodes(RemoteAllowedNodes);
    connect(remote, &AUnit0::LogMsg, this, &MainWindow::NewLogMsg, Qt::UniqueConnection);
    const auto U = Qt::UniqueConnection;
    // This request goes straight to the conditions and not through the window, so conds must exist
    // before this set-up or the request stays unconnected.
    if (conds)
        connect(remote, &AUnitRemote::setMeasBlockF, conds, &Conditions::setMBBChecked, U);
    connect(remote, &AUnitRemote::askedStart, this, &MainWindow::askedStart, U);
    connect(remote, &AUnitRemote::askedStop, this, &MainWindow::askedStop, U);
    connect(remote, &AUnitRemote::askedCurrentEnergy, this, &MainWindow::askedCurrentEnergy, U);
    connect(remote, &AUnitRemote::askedSetCurrentEnergy, this, &MainWindow::askedSetCurrentEnergy,
            U);
    connect(remote, &AUnitRemote::askedCurrentCrystal, this, &MainWindow::askedCurrentCrystal, U);
    connect(remote, &AUnitRemote::askedThetaInfo, this, &MainWindow::askedThetaInfo, U);
    connect(remote, &AUnitRemote::askedGetLatticeConstant, this,
            &MainWindow::askedGetLatticeConstant);
    // Requests that move a unit or change what a running process reads
    // wait for no process: while one runs they are refused.
    auto whileIdle = [this](void (MainWindow::*handler)(const SMsg &)) {
        // Wraps a handler so that it runs only when refusedWhileRunning has let the request pass.
        // Qt's unique connections do not work with functors, so these connections are made without
        // U, and a repeated line would run its handler twice.
        return [this, handler](const SMsg &m) {
            if (!refusedWhileRunning(m))
                (this->*handler)(m);
        };
    };
    connect(remote, &AUnitRemote::askedSetXafsFinishMode, this,
            whileIdle(&MainWindow::askedSetXafsFinishMode));
    connect(remote, &AUnitRemote::askedGetXafsFinishMode, this,
            &MainWindow::askedGetXafsFinishMode);
    connect(remote, &AUnitRemote::askedSetBlockNum, this, whileIdle(&MainWindow::askedSetBlockNum));
    connect(remote, &AUnitRemote::askedGetBlockNum, this, &MainWindow::askedGetBlockNum);
    connect(remote, &AUnitRemote::askedSetBlockUnit, this,
            whileIdle(&MainWindow::askedSetBlockUnit));
    connect(remote, &AUnitRemote::askedSetBlock, this, whileIdle(&MainWindow::askedSetBlock));
    connect(remote, &AUnitRemote::askedSetBlocks, this, &MainWindow::askedSetBlocks);
    connect(remote, &AUnitRemote::askedSetXafsFileName, this,
            whileIdle(&MainWindow::askedSetXafsFileName));
    connect(remote, &AUnitRemote::askedSetXafsMeasComment, this,
            whileIdle(&MainWindow::askedSetXafsMeasComment));
    connect(remote, &AUnitRemote::askedSetXafsFileFolder, this,
            &MainWindow::askedSetXafsFileFolder);
    // Folder and directory requests are the same thing here and share one handler.
    connect(remote, &AUnitRemote::askedSetXafsFileDir, this, &MainWindow::askedSetXafsFileFolder);
    connect(remote, &AUnitRemote::askedSetXafsMode, this, whileIdle(&MainWindow::askedSetXafsMode));
    connect(remote, &AUnitRemote::askedSetXafsRpt, this, whileIdle(&MainWindow::askedSetXafsRpt));
    connect(remote, &AUnitRemote::askedSetMeasTime, this, whileIdle(&MainWindow::askedSetMeasTime));
    connect(remote, &AUnitRemote::askedSetMeasDarkTime, this,
            whileIdle(&MainWindow::askedSetMeasDarkTime));
    connect(remote, &AUnitRemote::askedMeasDark, this, whileIdle(&MainWindow::askedMeasDark));
    connect(remote, &AUnitRemote::askedSetMeasDarkMode, this,
            whileIdle(&MainWindow::askedSetMeasDarkMode));
    connect(remote, &AUnitRemote::askedSetAutoShutter, this,
            whileIdle(&MainWindow::askedSetAutoShutter));
    connect(remote, &AUnitRemote::askedShutterOpen, this, whileIdle(&MainWindow::askedShutterOpen));
    connect(remote, &AUnitRemote::askedSetXafsSensor, this,
            whileIdle(&MainWindow::askedSetXafsSensor));
    connect(remote, &AUnitRemote::askedLoadXafsPrm, this, &MainWindow::askedLoadXafsPrm);
    connect(remote, &AUnitRemote::askedSetAutoModeEnable, this,
            whileIdle(&MainWindow::askedSetAutoModeEnable));
    connect(remote, &AUnitRemote::askedSelectChanger, this,
            whileIdle(&MainWindow::askedSelectChanger));
    connect(remote, &AUnitRemote::askedSetAutoModeParams, this,
            whileIdle(&MainWindow::askedSetAutoModeParams));
    connect(remote, &AUnitRemote::askedSelectAtom, this, whileIdle(&MainWindow::askedSelectAtom));
    connect(remote, &AUnitRemote::askedSelectEdge, this, whileIdle(&MainWindow::askedSelectEdge));
    connect(remote, &AUnitRemote::askedSelectXafsMeasMode, this,
            whileIdle(&MainWindow::askedSelectXafsMeasMode));
    connect(remote, &AUnitRemote::askedSelectXafsMeasType, this,
            whileIdle(&MainWindow::askedSelectXafsMeasType));
    connect(remote, &AUnitRemote::askedMoveSHolderTo, this,
            whileIdle(&MainWindow::askedMoveSHolderTo));
    connect(remote, &AUnitRemote::askedEnabledCheckRangeOut, this,
            whileIdle(&MainWindow::askedEnabledCheckRangeOut));
    connect(remote, &AUnitRemote::askedSetMinForCheckRangeOut, this,
            whileIdle(&MainWindow::askedSetMinForCheckRangeOut));
    connect(remote, &AUnitRemote::askedSetMaxForCheckRangeOut, this,
            whileIdle(&MainWindow::askedSetMaxForCheckRangeOut));
    connect(remote, &AUnitRemote::askedSetActionOnRangeOut, this,
            whileIdle(&MainWindow::askedSetActionOnRangeOut));
}

// The processes that run now, by their owner names.
QStringList MainWindow::runningProcesses() const
{
    // The order matters, as runningProcess reports the first entry. A dark measurement inside an
    // XAFS measurement lists both, the dark one first.
    QStringList p;
    if (inMeasDark)
        p << "Dark Measurement";
    if (inMeas)
        p << "XAFS Measurement";
    // A series between its items, or its axes on their way back.
    else if (AutoMeasStarted || AutoPhase != AutoWaitNone)
        p << "Automatic Measurement";
    if (inScan)
        p << "Scan";
    if (inMonitor)
        p << "Monitor";
    if (inS2D)
        p << "2D Scan";
    // One entry stands for all detector panels, however many of them run.
    for (const SetUpSFluo *panel : SetUpSFluos)
        if (panel && panel->isMCARunning()) {
            p << "MCA Monitor";
            break;
        }
    return p;
}

// The first of them; empty when none runs.
QString MainWindow::runningProcess() const
{
    // value(0) gives an empty string for an empty list, where at(0) would be out of range.
    return runningProcesses().value(0);
}

// Logged, and answered with the reason.
void MainWindow::refuseRemote(const SMsg &msg, const QString &shown, const QString &english)
{
    // The log gets the translated reason and the client the English one. This only records the
    // refusal; the caller must still return without acting.
    NewLogMsg(tr("Remote request [%1] refused: %2").arg(AUnitRemote::shownRequest(msg), shown));
    remote->refuse(english);
}

bool MainWindow::refusedWhileRunning(const SMsg &msg)
{
    // True means that the request has already been refused with its reason, so the caller just
    // returns.
    QString p = runningProcess();
    // While a script runs too.
    if (p.isEmpty() && AutoSequenceRunning)
        p = "Auto Sequence";
    if (p.isEmpty())
        return false;
    refuseRemote(msg, tr("%1 is running.").arg(p), QString("%1 is running.").arg(p));
    return true;
}

// A remote move respects the lock table as the controls of the page do.
bool MainWindow::refusedAsHeld(const SMsg &msg, AUnit0 *unit)
{
    // A unit that does not exist has no owner and is not refused here; its absence is left to the
    // code that moves it.
    const QString owner = unit ? UUnits->ownerOf(unit) : QString();
    if (owner.isEmpty())
        return false;
    refuseRemote(msg, tr("The Motor [%1] is used by the process %2!").arg(unit->Name, owner),
                 QString("The Motor [%1] is used by the process %2!").arg(unit->Name, owner));
    return true;
}

void MainWindow::askedStart()
{
    // This must come before StartMeasurement, which stops a measurement that is running: askedStop
    // uses the same call for that. Without the test a second start request would end the run.
    if (inMeas) {
        refuseRemote(remote->lastRequest, tr("A measurement is running."),
                     "A measurement is running.");
        return;
    }
    if (refusedWhileRunning(remote->lastRequest))
        return;
    // A series is started on the window, where its changer moves are watched.
    if (AutoModeButton->isChecked()) {
        refuseRemote(remote->lastRequest,
                     tr("The automatic mode is on: a series is not started by a remote request."),
                     "The automatic mode is on: a series is not started by a remote request.");
        return;
    }
    // Set before the call, so that StartMeasurement already finds it true.
    StartStopByRemote = true;
    StartMeasurement();
}

// The stop of the process that runs: a dark measurement, the measurement,
// else a 2D map or the detectors' MCA monitor runs, each as its own Stop
// button does.
void MainWindow::askedStop()
{
    // The order of the tests decides what is stopped. A dark measurement is abandoned here only
    // when it stands alone; one within a measurement falls through to the next test and ends with
    // the whole measurement.
    if (inMeasDark && !inMeas) {
        NewLogMsg(tr("Remote request [%1]: the dark measurement is stopped.")
                      .arg(AUnitRemote::shownRequest(remote->lastRequest)));
        AbandonDarkMeasurement();
        return;
    }
    if (inMeas) {
        StartStopByRemote = true;
        StartMeasurement();
        return;
    }
    // Reached only between the measurements of a series, since inMeas was handled above.
    // AutoMeasurement serves as the stop while a series is started.
    if (AutoMeasStarted) {
        NewLogMsg(tr("Remote request [%1]: the automatic measurement is stopped.")
                      .arg(AUnitRemote::shownRequest(remote->lastRequest)));
        AutoMeasurement();
        return;
    }
    if (inS2D) {
        NewLogMsg(tr("Remote request [%1]: the 2D scan is stopped.")
                      .arg(AUnitRemote::shownRequest(remote->lastRequest)));
        S2DStop();
        return;
    }
    // No return inside the loop: every panel whose monitor runs is stopped, each with its own log
    // line. StartMCA acts as the stop on a running panel.
    for (SetUpSFluo *panel : std::as_const(SetUpSFluos))
        if (panel && panel->isMCARunning()) {
            NewLogMsg(tr("Remote request [%1]: the MCA monitor of %2 is stopped.")
                          .arg(AUnitRemote::shownRequest(remote->lastRequest), panel->SFluo()->Name));
            panel->StartMCA();
        }
}

void MainWindow::askedCurrentEnergy()
{
    const double theta = currentDeg();
    // Bragg's law in keV, with the angle in degrees and d in angstroms. For d = 2 and 30 degrees
    // the sine is 0.5, so the energy is 12.398 / 2, about 6.199 keV.
    const double e =
        12.398424360387684 / (2 * std::sin(theta / 180 * 3.1415926535) * units->d);
    remote->AnsCurrentEnergy(e, theta);
}

void MainWindow::askedSetCurrentEnergy(QString energy)
{
    // The running process is tested first, and the lock table only when nothing runs, so one
    // request never gets two refusals.
    if (refusedWhileRunning(remote->lastRequest) || refusedAsHeld(remote->lastRequest, MMainTh))
        return;
    MoveCurThPosKeV(asNumber(energy));
}

// With no crystal or no monochromator motor there is nothing to tell.
void MainWindow::askedCurrentCrystal()
{
    const int sel = selMC ? selMC->selectedIndex() : -1;
    // The selected index comes from another object, so it is checked against Crystals before it is
    // used there.
    if (sel < 0 || sel >= Crystals.size()) {
        if (stars)
            stars->SendAns(remote->lastRequest, "Er:");
        return;
    }
    remote->AnsCurrentCrystal(Crystals[sel].name, Crystals[sel].d);
}

void MainWindow::askedThetaInfo()
{
    if (!MMainTh) {
        if (stars)
            stars->SendAns(remote->lastRequest, "Er:");
        return;
    }
    remote->AnsThetaInfo(MMainTh->Driver, MMainTh->Ch, MMainTh->UPP);
}

void MainWindow::askedGetLatticeConstant(const SMsg &msg)
{
    if (stars)
        stars->SendAns(msg, QString("%1").arg(g6(units->d)));
}

void MainWindow::askedSetXafsFinishMode(const SMsg &msg)
{
    const int n = asInt(msg.Val);
    // An index the list does not have leaves the present choice as it is.
    if (n >= 0 && n < OnFinishP->count())
        OnFinishP->setCurrentIndex(n);
}

int MainWindow::askedGetXafsFinishMode(const SMsg &)
{
    return OnFinishP->currentIndex();
}

void MainWindow::askedSetBlockNum(const SMsg &msg)
{
    const int n = asInt(msg.Val);
    if (n > 0)
        ChangeBLKs(n);
}

int MainWindow::askedGetBlockNum(const SMsg &)
{
    return SelBLKs->value();
}

void MainWindow::askedSetBlockUnit(const SMsg &msg)
{
    const int u = asInt(msg.Val);
    // Units 0 to 3 are accepted, and of these only the ones the box really lists.
    if (u < 0 || u > 3 || u >= SelBLKUnit->count())
        return;
    SelBLKUnit->setCurrentIndex(u);
    ChangeBLKUnit(u);
}

// A block of no step and no points keeps the points it had.
void MainWindow::askedSetBlock(const SMsg &msg)
{
    // The words come in the order block, start, end, step, dwell time, points, with blocks counted
    // from 0. value() gives an empty text for a word that was not sent, so a short request does
    // not read past the list.
    const int n = asInt(msg.Vals.value(0));
    const double s = asNumber(msg.Vals.value(1));
    const double e = asNumber(msg.Vals.value(2));
    const double st = asNumber(msg.Vals.value(3));
    const double dw = asNumber(msg.Vals.value(4));
    const int p = asInt(msg.Vals.value(5));
    // A block's end is stored as the start of the next one, so BLKstart needs an entry at n + 1 as
    // well.
    if (n >= 0 && n + 1 < BLKstart.size() && n < BLKstep.size()) {
        // The points win over the step when both are sent. From 0 to 100, 50 points give a step of
        // 2; a step of 3 alone gives 33 points, as the fraction is cut off. With neither, q is NaN
        // and the points are not checked.
        const double span = e - s;
        QString step, points;
        // The points given, or those the step gives, must be the mode's;
        // the dwell time one the counters take (0 or less stands for 1).
        const double q = p != 0 ? p : (st != 0 ? std::trunc(std::fabs(span / st)) : NAN);
        QString why = p != 0 || st != 0 ? BlockMath::pointsProblem(q, blockPointLimit(), n + 1)
                                        : QString();
        const bool qx = QXafsMode->isChecked();
        // The dwell time is tested only when the points passed, so the client gets the first
        // reason. The block is numbered from 1 in these texts, hence n + 1.
        if (why.isEmpty())
            why = BlockMath::dwellProblem(dw <= 0 ? 1 : dw, qx, n + 1);
        // Nothing has been written to the table yet, so a refused block leaves its row and the
        // next block's start unchanged.
        if (!why.isEmpty()) {
            // The same check is run again for the client's English text. An empty result means
            // that the points were fine and the dwell time was the cause.
            const QString english =
                p != 0 || st != 0 ? BlockMath::pointsProblem(q, blockPointLimit(), n + 1, true)
                                  : QString();
            refuseRemote(msg, why,
                         english.isEmpty() ? BlockMath::dwellProblem(dw, qx, n + 1, true) : english);
            return;
        }
        if (p != 0) {
            points = QString::number(p);
            step = g6(std::fabs(span / p));
        } else {
            step = g6(st);
            // Guards the conversion to int, which is undefined for NaN or a value out of range.
            if (std::isfinite(q) && q < 2147483647.0)
                points = QString::number(int(q));
        }
        BLKstart[n]->setText(g6(s));
        BLKstep[n]->setText(step);
        if (!points.isEmpty())
            BLKpoints[n]->setText(points);
        BLKdwell[n]->setText(g6(dw <= 0 ? 1 : dw));
        // This also moves the start of block n + 1. A client that sends blocks in ascending order
        // has the last word on each start, because the later block writes its own.
        BLKstart[n + 1]->setText(g6(e));
    }
    ReCalcBLKs();
}

void MainWindow::askedSetBlocks(const SMsg &) {}

// A remote name stays under the data root: joined with the platform's
// separator and normalised, and refused when it is absolute, climbs out of
// the root (by "..", or by a link: the longest part of it that exists is
// resolved, the root's too), holds control characters or a component
// longer than a file system takes. The refusal is logged, sent as an error
// event and answered with its reason.
QString MainWindow::remotePathUnderDataRoot(const QString &word, const QString &what)
{
    // Without a data root the names are the program's working folder's.
    const QString root = PathUnderRoot::root(conds ? conds->dataRoot() : QString());
    QString path;
    const PathUnderRoot::Problem problem = PathUnderRoot::check(root, word, &path);
    // An empty return value means refused, with the log, the event and the reason already dealt
    // with. Callers only need to return.
    if (problem != PathUnderRoot::Inside) {
        const bool tooLong = problem == PathUnderRoot::PartTooLong;
        // Control characters are replaced for the log only, so that a line break in the name
        // cannot split the entry; the check above used the word as sent.
        const QString shown = QString(word).replace(QRegularExpression("[\\x00-\\x1f\\x7f]"), "?");
        const QString why = tooLong ? tr("a part of it is longer than a file name may be")
                                    : tr("it must stay under the data folder [%1]").arg(root);
        const QString english = tooLong ? "A part of the name is longer than a file name may be."
                                        : "The name must stay under the data folder.";
        NewLogMsg(tr("Remote %1 [%2] refused: %3.").arg(what, shown, why));
        SignalToStars(QString("%1 %2").arg("ErrRemote", english));
        if (remote)
            remote->refuse(english);
        return QString();
    }
    return path;
}

void MainWindow::askedSetXafsFileName(const SMsg &msg)
{
    const QString word = msg.Vals.value(0);
    // An empty name (also a quoted one, ""), or one that is only an
    // extension, names no file.
    const bool quotedEmpty = word.size() == 2 && word == "\"\"";
    // Backslashes are turned first so that QFileInfo sees the folders on every platform.
    // "run\.dat" and "run/" both have an empty base name and are refused, while "a.b.dat" has the
    // base name "a.b" and passes.
    if (quotedEmpty || QFileInfo(QString(word).replace('\\', '/')).completeBaseName().isEmpty()) {
        refuseRemote(msg, tr("The data file name [%1] has no name before its extension.").arg(word),
                     QString("The data file name [%1] has no name before its extension.").arg(word));
        return;
    }
    const QString path = remotePathUnderDataRoot(word, tr("file name"));
    if (path.isEmpty())
        return;
    // Refused now with the reason a start would give later.
    const QChar c = CheckFileNameChar(path);
    // A null character means that none was found. The full path is tested, not just the word sent,
    // because the full path is what gets selected.
    if (!c.isNull()) {
        refuseRemote(msg, tr("Invalid character [%1] is used for the file name").arg(c),
                     QString("Invalid character [%1] is used for the file name").arg(c));
        return;
    }
    SelectedNDFN(path);
}

void MainWindow::askedSetXafsMeasComment(const SMsg &msg)
{
    EditCMT->setText(msg.Val);
}

void MainWindow::askedSetXafsFileFolder(const SMsg &msg)
{
    const QString path = remotePathUnderDataRoot(msg.Vals.value(0), tr("folder"));
    // Creates missing parent folders too. The data file chosen on the page is not touched, so this
    // request is accepted during a measurement as well.
    if (!path.isEmpty())
        QDir().mkpath(path);
}

void MainWindow::askedSetXafsMode(const SMsg &msg)
{
    // Only 1 switches the mode on; every other number switches it off. The automatic shutter and
    // the automatic mode read their argument in the same way.
    QXafsMode->setChecked(asInt(msg.Vals.value(0)) == 1);
}

void MainWindow::askedSetXafsRpt(const SMsg &msg)
{
    const int n = asInt(msg.Vals.value(0));
    // A negative count becomes 1, while 0 is passed on as sent.
    SelRPT->setValue(n < 0 ? 1 : n);
}

void MainWindow::askedSetMeasTime(const SMsg &msg)
{
    const int i = asInt(msg.Vals.value(0));
    const double t = asNumber(msg.Vals.value(1));
    // Blocks count from 0 and end at 14, or earlier when the table has fewer dwell fields.
    if (i < 0 || i >= 15 || i >= BLKdwell.size())
        return;
    const bool qx = QXafsMode->isChecked();
    // Tests the value that will be written, with 1 in place of 0 or less, against the limits of
    // the present mode.
    const QString why = BlockMath::dwellProblem(t <= 0 ? 1 : t, qx, i + 1);
    if (!why.isEmpty()) {
        refuseRemote(msg, why, BlockMath::dwellProblem(t, qx, i + 1, true));
        return;
    }
    // Two decimals are kept, so 0.123 becomes 0.12; askedSetBlock writes the same field with six
    // significant digits.
    BLKdwell[i]->setText(QString::asprintf("% 5.2f", t <= 0 ? 1.0 : t));
}

void MainWindow::askedSetMeasDarkTime(const SMsg &msg)
{
    const double t = asNumber(msg.Vals.value(0));
    MeasBackTime->setText(g6(t <= 0 ? 1 : t));
}

// Refused with its reason, never left waiting for the window's button.
void MainWindow::askedMeasDark(const SMsg &)
{
    // Both are set before the call: the flag so that MeasureDark finds it, and the reason emptied
    // so that one left from an earlier request is not sent again.
    DarkByRemote = true;
    DarkRefusal.clear();
    if (!MeasureDark())
        remote->refuse(DarkRefusal);
}

void MainWindow::askedSetMeasDarkMode(const SMsg &msg)
{
    // 0 selects a dark measurement before the measurement, 1 the values already measured; other
    // numbers change nothing.
    switch (asInt(msg.Vals.value(0))) {
    case 0:
        MeasBackBeforeMeas->setChecked(true);
        break;
    case 1:
        UseMeasured->setChecked(true);
        break;
    default:
        break;
    }
}

void MainWindow::askedSetAutoShutter(const SMsg &msg)
{
    AutoShutter->setChecked(asInt(msg.Vals.value(0)) == 1);
}

void MainWindow::askedShutterOpen(const SMsg &msg)
{
    // whileIdle has already ruled out a running process; this adds the lock table, since the
    // shutter motor may be held by another owner.
    if (refusedAsHeld(msg, MShutter))
        return;
    shutterOpenClose(asInt(msg.Vals.value(0)) == 1);
}

void MainWindow::askedSetAutoModeEnable(const SMsg &msg)
{
    // While this button is on, askedStart refuses, so a client that switches it on must switch it
    // off again before it can start a measurement.
    AutoModeButton->setChecked(asInt(msg.Vals.value(0)) == 1);
}

void MainWindow::askedSetAutoModeParams(const SMsg &msg)
{
    // Replaces the whole text, whereas setRecordedPositions adds to it.
    AutoMode->setText(msg.Val);
}
