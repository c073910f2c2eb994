// The detector page's attenuator changers and calibration energies: the
// attenuator move to a named position, watched on its base changer's axes
// until they stop, fail or run past their time, and the monochromator's
// move to a calibration energy.
#include "mainwindow/MainWindow.h"

#include "beamline/Changer.h"
#include "beamline/SpecChanger.h"
#include "beamline/SpecName.h"
#include "core/Constants.h"
#include "units/AMotor.h"
#include "units/UsingUnits.h"
#include "xafs/AutoModeParam.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
const char *const AttenOwner = "Attenuator";
}

// Can run again: Qt::UniqueConnection and the test on AttenWatch keep slots from being connected
// twice. Without changers or calibration energies the matching controls are disabled.
void MainWindow::setupAttenAndCalibEnergy()
{
    const auto U = Qt::UniqueConnection;
    if (SpecChangers.isEmpty()) {
        for (QWidget *w : {static_cast<QWidget *>(AttChSelect), static_cast<QWidget *>(AttenSelect),
                           static_cast<QWidget *>(AttenMoveTo), static_cast<QWidget *>(DTAutoCalib)})
            w->setEnabled(false);
    } else {
        AttChSelect->clear();
        for (const SpecChanger *s : std::as_const(SpecChangers))
            AttChSelect->addItem(s->name);
        // On the first set-up the box is not connected yet while it is filled, so the positions
        // are listed by a direct call. The rows of both boxes follow the order of their lists, and
        // NewAttenPos uses them as indices.
        NewAttenCh(0);
    }
    connect(AttChSelect, &QComboBox::currentIndexChanged, this, &MainWindow::NewAttenCh, U);
    connect(AttenMoveTo, &QPushButton::clicked, this, &MainWindow::NewAttenPos, U);
    if (CalibEnergies.isEmpty()) {
        EnergySelect->setEnabled(false);
        EnergyMoveTo->setEnabled(false);
    } else {
        EnergySelect->clear();
        EnergySelect->addItems(CalibEnergies);
    }
    connect(EnergyMoveTo, &QPushButton::clicked, this, &MainWindow::MoveToNewCaribEnergy, U);
    if (!AttenWatch) {
        AttenWatch = new QTimer(this);
        AttenWatch->setInterval(50);
        connect(AttenWatch, &QTimer::timeout, this, &MainWindow::AttenWatchTick);
    }
}

void MainWindow::NewAttenCh(int i)
{
    AttenSelect->clear();
    // value() gives a null pointer for an index outside the list, such as the -1 of a cleared box,
    // and the positions then stay empty.
    if (const SpecChanger *s = SpecChangers.value(i))
        for (const SpecName *p : s->positions())
            AttenSelect->addItem(p->name);
}

// The axes watched are those of the changer the attenuator moves; one held
// by another process refuses the move.
void MainWindow::NewAttenPos()
{
    const SpecChanger *a = SpecChangers.value(AttChSelect->currentIndex());
    const SpecName *pos = a ? a->positions().value(AttenSelect->currentIndex()) : nullptr;
    if (!a || !a->base || !pos)
        return;
    Changer *base = a->base;
    QList<AMotor *> axes;
    for (int k = 0; k < base->axisCount(); k++)
        if (AMotor *m = base->axis(k)->motor)
            axes << m;
    if (axes.isEmpty())
        return;
    double offsets[2] = {0, 0};
    QLineEdit *const edits[2] = {AttDx, AttDy};
    const QList<int> indices = base->holderIndices(pos->position);
    // Both offsets are checked before anything is locked or changed, so a refusal leaves the
    // changer and the page as they were. An axis the changer lacks is passed as null, and its text
    // then only has to be blank or a finite number.
    for (int k = 0; k < 2; k++) {
        QString why;
        if (!attenOffsetOf(edits[k]->text(), k < base->axisCount() ? base->axis(k) : nullptr,
                           indices.value(k), offsets[k], why)) {
            ShowMessageOnSBar(why, 4000);
            return;
        }
    }
    // Every axis is checked before the first is taken, so a refusal never leaves part of them
    // locked.
    for (AMotor *m : std::as_const(axes)) {
        const QString owner = UUnits->ownerOf(m);
        if (!owner.isEmpty()) {
            const QString msg = tr("The attenuator cannot move now: %1 is used by %2.").arg(m->label(), owner);
            NewLogMsg(msg);
            ShowMessageOnSBar(msg, 4000);
            return;
        }
    }
    // Units left from an earlier watch must not report into this one.
    for (AUnit0 *u : std::as_const(ChangerWatchUnits))
        disconnect(u, &AUnit0::ChangedIsBusy1, this, &MainWindow::SChangerReached);
    ChangerWatchUnits.clear();
    for (AMotor *m : std::as_const(axes)) {
        // A fault left from before would make SChangerReached end the new move at once.
        m->clearFault();
        ChangerWatchUnits << m;
        UUnits->addAnUnit(AttenOwner, m);
        connect(m, &AUnit0::ChangedIsBusy1, this, &MainWindow::SChangerReached, Qt::UniqueConnection);
    }
    const double dx = offsets[0], dy = offsets[1];
    AttenMoveTo->setText(tr("Moving"));
    AttenMoveTo->setStyleSheet("background-color: rgb(250,250,180)");
    // AttenMoveEnded enables the button again; until then a second click cannot start another
    // move.
    AttenMoveTo->setEnabled(false);
    // The slowest speed's time of the longest move, plus the margin.
    moveToTarget(base, AutoModeParam(true, pos->position, dx, dy), false);
    double longest = 0;
    // The two lists are read in parallel, unit k with target k, and the loop stops at the shorter
    // one.
    for (int k = 0; k < ChangerMovingUnits.size() && k < ChangerTargets.size(); k++)
        longest = std::max(longest, ChangerMovingUnits[k]->moveSeconds(ChangerTargets[k]));
    AttenGuard.arm(longest);
    // The timer repeats the check every 50 ms, so an end without a signal and a move past its time
    // are noticed too.
    AttenWatch->start();
}

// A typed offset: blank is 0; otherwise a finite number that keeps the axis
// within its holders, half a spacing beyond the outer ones at most.
bool MainWindow::attenOffsetOf(const QString &text, const ChangerAxis *a, int index, double &v, QString &why)
{
    v = 0;
    if (text.trimmed().isEmpty())
        return true;
    bool ok = false;
    v = text.trimmed().toDouble(&ok);
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    if (a && a->spacing != 0) {
        // The limits are relative to the chosen holder. With 5 holders, center 2, spacing 10 and
        // index 1, here is -10 and the holders span -20 .. 20, so v may run from -15 to 35. min
        // and max are needed because a negative spacing swaps first and last.
        const double here = (index - a->center) * a->spacing;
        const double first = (0 - a->center) * a->spacing, last = (qMax(1, a->holders) - 1 - a->center) * a->spacing;
        const double half = std::abs(a->spacing) / 2;
        lo = std::min(first, last) - half - here;
        hi = std::max(first, last) + half - here;
    }
    if (ok && std::isfinite(v) && v >= lo && v <= hi)
        return true;
    const QString name = a && a->motor ? a->motor->label() : QString();
    // lo is finite only when the axis gave limits, which picks the message.
    why = std::isfinite(lo)
        ? tr("The attenuator offset [%1] for %2 is not a number within [%3, %4]: the move is refused.")
              .arg(text.trimmed(), name)
              .arg(lo, 0, 'g', 6)
              .arg(hi, 0, 'g', 6)
        : tr("The attenuator offset [%1] for %2 is not a finite number: the move is refused.")
              .arg(text.trimmed(), name);
    v = 0;
    return false;
}

// The move ends when every watched axis is idle; an "Er:" answer or a lost
// node ends it too, naming the unit and the command.
void MainWindow::SChangerReached(QString)
{
    // The list is empty once a move has ended, so a late signal does nothing.
    if (ChangerWatchUnits.isEmpty())
        return;
    // Faults are looked at before the busy flags: one failed axis ends the move even while another
    // still runs.
    for (const AUnit0 *u : std::as_const(ChangerWatchUnits))
        if (u->Fault.isSet()) {
            AttenMoveEnded(u->Fault.text());
            return;
        }
    for (const AUnit0 *u : std::as_const(ChangerWatchUnits))
        if (u->IsBusy)
            return;
    AttenMoveEnded(QString());
}

void MainWindow::AttenWatchTick()
{
    SChangerReached(QString());
    // SChangerReached may just have ended the move and emptied the list; then there is nothing
    // left to time out.
    if (ChangerWatchUnits.isEmpty() || !AttenGuard.overdue())
        return;
    for (const AUnit0 *u : std::as_const(ChangerWatchUnits))
        if (u->IsBusy || u->IsBusy2) {
            AttenMoveEnded(UnitFault::noAnswer(u->label(), u->LastCmd, AttenGuard.waitedSec()).text());
            return;
        }
    AttenMoveEnded(QString());
}

void MainWindow::AttenMoveEnded(const QString &fault)
{
    // Undoes what NewAttenPos set up: timer, guard, connections, locks and button. Waits are
    // released only after a failure, while faults are cleared either way.
    AttenWatch->stop();
    AttenGuard.disarm();
    for (AUnit0 *u : std::as_const(ChangerWatchUnits)) {
        disconnect(u, &AUnit0::ChangedIsBusy1, this, &MainWindow::SChangerReached);
        if (!fault.isEmpty())
            u->releaseWait();
        u->clearFault();
    }
    ChangerWatchUnits.clear();
    ChangerMoving = false;
    UUnits->removeUnits(AttenOwner);
    if (!fault.isEmpty()) {
        const QString msg = tr("%1: the attenuator move is ended.").arg(fault);
        NewLogMsg(msg);
        ShowMessageOnSBar(msg, 4000);
    }
    AttenMoveTo->setText(tr("GoThere"));
    AttenMoveTo->setStyleSheet(NormalB);
    AttenMoveTo->setEnabled(true);
}

// Refused while the monochromator is held or a process runs whose values a
// move would change; the detector's own MCA monitor is there to watch it.
void MainWindow::MoveToNewCaribEnergy()
{
    if (!MMainTh)
        return;
    // The unit's owner is named first, then the first running process other than the MCA monitor,
    // then the sequence script; one found is enough to refuse.
    QString user = UUnits->ownerOf(MMainTh);
    for (const QString &p : runningProcesses())
        if (user.isEmpty() && p != "MCA Monitor")
            user = p;
    if (user.isEmpty() && isAutoSequenceRunning())
        user = "Sequence Script";
    if (!user.isEmpty()) {
        ShowMessageOnSBar(tr("The Monochromator is used by the process %1!").arg(user), 4000);
        return;
    }
    bool ok = false;
    const double keV = EnergySelect->currentText().toDouble(&ok);
    if (!ok || !std::isfinite(keV)) {
        ShowMessageOnSBar(tr("The monochromator cannot be sent to [%1] keV.").arg(EnergySelect->currentText()),
                          4000);
        return;
    }
    MoveCurThPosKeV(keV);
}
