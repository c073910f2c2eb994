// The sample-changer panel: the choice of changer, the live holder display,
// the new centre, and moves to a holder with fine offsets.
#include "mainwindow/MainWindow.h"

#include "beamline/Changer.h"
#include "core/Constants.h"
#include "core/TextItems.h"
#include "units/AMotor.h"
#include "units/UsingUnits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

#include <cmath>

namespace {
// Who holds the axes of a move from the panel until it ends.
const char *const ChangerOwner = "Sample Changer";

// The first axis that is busy or waits for an answer.
AMotor *busyOf(const QList<AMotor *> &motors)
{
    // Entries may be null and are passed over. Null as the result means that every axis is idle.
    for (AMotor *m : motors)
        if (m && (m->IsBusy || m->IsBusy2))
            return m;
    return nullptr;
}
} // namespace

// The motor's value is kept as text. Text that is not a number reads as 0.
static double pulsesOf(const AMotor *m)
{
    return m->Value.toDouble();
}

void MainWindow::setupChanger()
{
    ChangerConnected = false;
    ConnectingChangerIndex = -1;
    for (Changer *c : std::as_const(Changers)) {
        for (int i = 0; i < c->axisCount(); i++) {
            ChangerAxis *a = c->axis(i);
            // Cleared first, so an axis whose unit is not found is left with null. The functions
            // below test for that before they use a motor.
            a->motor = nullptr;
            for (AMotor *m : std::as_const(AMotors)) {
                if (m->Uid == a->motorUid)
                    a->motor = m;
            }
            if (!a->motor) {
                QMessageBox::critical(this, "Error",
                                      tr("For Changer %1 : The Unit of Id %2 is not.")
                                          .arg(c->name, a->motorUid));
            }
        }
        // Both boxes are filled in the order of Changers, so a box index is also the index into
        // that list. selectedChanger and NewChangerSelected depend on this.
        ChangerSelect->addItem(c->name);
        ChangerSelect2->addItem(c->name);
    }
    const bool any = !Changers.isEmpty();
    AutoModeButton->setEnabled(any);
    ChangerGo->setEnabled(any);
    SetChangerCenter->setEnabled(any);
    DatumChanger->setEnabled(any);
    // Called directly because the boxes are not connected yet. The first changer's ranges, units
    // and display are set up once, whatever signals the filling gave.
    if (any)
        NewChangerSelected(ChangerSelect->currentIndex());

    connect(ChangerSelect, &QComboBox::currentIndexChanged, this, &MainWindow::NewChangerSelected);
    connect(ChangerSelect2, &QComboBox::currentIndexChanged, this, &MainWindow::NewChangerSelected);
    connect(SetChangerCenter, &QPushButton::clicked, this, &MainWindow::SetNewChangerCenter);
    connect(ChangerGo, &QPushButton::clicked, this, &MainWindow::ChangerGoToNewPosition);
    connect(DatumChanger, &QPushButton::clicked, this, &MainWindow::StartDatumChanger);
    // Queued: the next item starts once the last measurement's end is done.
    connect(this, &MainWindow::ChangerNext, this, &MainWindow::AutoXAFSSequence,
            Qt::QueuedConnection);
    ManualMovingUnits.clear();
}

Changer *MainWindow::selectedChanger() const
{
    // An empty box has index -1, for which value() returns null, so callers must check the result.
    return Changers.value(ChangerSelect->currentIndex());
}

void MainWindow::NewChangerSelected(int i)
{
    if (Changers.isEmpty() || i < 0 || i >= ChangerSelect->count())
        return;
    // Each box's own signal comes back here and sets the other one.
    if (sender() != ChangerSelect && ChangerSelect->currentIndex() != i) {
        // Setting the other box emits its signal, which enters this function again and does the
        // work, so this call returns. Picking 2 in ChangerSelect2 sets ChangerSelect to 2, and the
        // inner call finds both at 2 and goes on.
        ChangerSelect->setCurrentIndex(i);
        return;
    }
    if (sender() != ChangerSelect2 && ChangerSelect2->currentIndex() != i) {
        ChangerSelect2->setCurrentIndex(i);
        return;
    }
    Changer *c = Changers.value(i);
    if (!c)
        return;
    const int top = c->holderCount();
    // Holders are numbered from 1. The ranges are set before a position is shown, because a spin
    // box clamps a value outside its range.
    ChangerToGoHolderSelect->setRange(1, top);
    ChangerCurrentHolder->setRange(1, top);
    auto unitOf = [c](int k) {
        const ChangerAxis *a = c->axis(k);
        return a && a->motor ? a->motor->Unit : QString();
    };
    ChangerUnit1->setText(unitOf(0));
    ChangerUnit2->setText(unitOf(1));
    QStringList more;
    for (int k = 2; k < c->axisCount(); k++)
        more << unitOf(k);
    ChangerUnits->setText(more.join(","));

    // The old changer's motors are disconnected before the new ones are connected. In the other
    // order a motor used by both changers would end up without its connection.
    if (ChangerConnected) {
        if (const Changer *old = Changers.value(ConnectingChangerIndex)) {
            for (int k = 0; k < old->axisCount(); k++) {
                if (AMotor *m = old->axis(k)->motor)
                    disconnect(m, &AUnit0::NewValue, this, &MainWindow::ShowChangerPosition);
            }
        }
    }
    for (int k = 0; k < c->axisCount(); k++) {
        if (AMotor *m = c->axis(k)->motor) {
            // Choosing the same changer again must not connect a motor twice, or each new value
            // would redraw the display twice. The value is asked for at once so that the display
            // does not wait for the next move.
            connect(m, &AUnit0::NewValue, this, &MainWindow::ShowChangerPosition,
                    Qt::UniqueConnection);
            m->GetValue();
        }
    }
    ConnectingChangerIndex = i;
    ChangerConnected = true;
}

// Called for a new value of any axis; the text passed is not used. The holder depends on all axes
// together, so every one is worked out again from its motor's current value.
void MainWindow::ShowChangerPosition(QString)
{
    const Changer *c = selectedChanger();
    if (!c)
        return;
    QList<int> indices;
    QList<double> residuals;
    for (int k = 0; k < c->axisCount(); k++) {
        const ChangerAxis *a = c->axis(k);
        // An axis without a motor adds a default place, so entry k of both lists still belongs to
        // axis k.
        Changer::Place p;
        if (a->motor)
            p = Changer::placeOf(*a, pulsesOf(a->motor), a->motor->UPP, a->motor->Center);
        indices << p.index;
        residuals << p.residual;
    }
    const int holder = c->holderNo(indices);
    // The holder to go to follows the live position as well, so after a move the panel offers the
    // holder and the residuals where the changer now stands.
    ChangerToGoHolderSelect->setValue(holder);
    ChangerCurrentHolder->setValue(holder);
    auto shown = [&residuals](int k) {
        return k < residuals.size() ? QString::number(residuals[k], 'g', 6) : QString();
    };
    ChangerToGoFinePosition1->setText(shown(0));
    ChangerToGoFinePosition2->setText(shown(1));
    QString more;
    // The offsets from the third axis on share one field, separated by blanks.
    // ChangerGoToNewPosition joins the fields with blanks too and takes them apart item by item.
    for (int k = 2; k < residuals.size(); k++)
        more += QString(k == 2 ? "%1" : " %1").arg(shown(k));
    ChangerToGoFinePositions->setText(more);
}

void MainWindow::SetNewChangerCenter()
{
    const Changer *c = selectedChanger();
    if (!c)
        return;
    QString english;
    // The centre is kept in the motor, so it is not changed while an axis has no motor or its
    // motors are held elsewhere.
    QString refused = changerNoMotor(c);
    if (refused.isEmpty())
        refused = changerAxesHeld(autoRunMotors(c), QString(), english);
    if (!refused.isEmpty()) {
        statusbar->showMessage(refused, 2000);
        return;
    }
    // The user states which holder is in place now. From its index on each axis the centre is
    // worked back, and the motors do not move.
    const QList<int> indices = c->holderIndices(ChangerCurrentHolder->value());
    for (int k = 0; k < c->axisCount(); k++) {
        const ChangerAxis *a = c->axis(k);
        AMotor *m = a->motor;
        if (!m)
            continue;
        const int p = m->Value.toInt();
        // With p = 5000, index 3, centre index 1, spacing 10, UPP 0.01 and direction 1, the holder
        // lies (3 - 1) * 10 / 0.01 = 2000 pulses from the centre, so Center becomes 3000.
        m->Center = p - (indices.value(k) - a->center) * a->spacing / m->UPP * a->direction;
    }
    // No motor has moved, so no new value would bring the display up to date with the new centre.
    ShowChangerPosition(QString());
}

// Why the panel may not move the changer now; empty when it may.
QString MainWindow::changerMoveRefusal(const Changer *c, const QString &offsets,
                                       QString &english) const
{
    QString shown = changerNoMotor(c);
    if (!shown.isEmpty()) {
        // changerNoMotor returns only the text for the screen. The first axis without a motor is
        // looked up again to name its unit in the English one.
        const ChangerAxis *a = nullptr;
        for (int k = 0; k < c->axisCount() && !a; k++)
            if (!c->axis(k)->motor)
                a = c->axis(k);
        english = QString("Changer %1: the axis of unit %2 has no motor; it cannot be moved.")
                      .arg(c->name, a ? a->motorUid : QString());
        return shown;
    }
    // The first match is the one named. An automatic measurement counts also while it waits in one
    // of its phases between two measurements.
    QString running;
    if (inMeas)
        running = "XAFS Measurement";
    else if (inMeasDark)
        running = "Dark Measurement";
    else if (AutoMeasStarted || AutoPhase != AutoWaitNone)
        running = "Automatic Measurement";
    else if (inScan)
        running = "Scan";
    else if (inMonitor)
        running = "Monitor";
    else if (inS2D)
        running = "2D Scan";
    else if (AutoSequenceRunning)
        running = "Auto Sequence";
    if (!running.isEmpty()) {
        english = QString("%1 is running: the changer does not move.").arg(running);
        return tr("%1 is running: the changer does not move.").arg(running);
    }
    shown = changerAxesHeld(autoRunMotors(c), QString(), english);
    if (!shown.isEmpty())
        return shown;
    QString rest = offsets;
    while (!rest.trimmed().isEmpty()) {
        QString item;
        rest = TakeItem(rest, item);
        item = item.trimmed();
        // An empty item is allowed and later counts as 0. "abc" fails the conversion, while "inf"
        // and "nan" convert and are refused by isfinite.
        bool ok = item.isEmpty();
        if (!ok)
            ok = std::isfinite(item.toDouble(&ok)) && ok;
        if (!ok) {
            english = QString("The fine offset [%1] is not a number: the changer does not move.").arg(item);
            return tr("The fine offset [%1] is not a number: the changer does not move.").arg(item);
        }
    }
    return QString();
}

void MainWindow::ChangerGoToNewPosition()
{
    Changer *c = selectedChanger();
    if (!c)
        return;
    QString offsets = QString("%1 %2 %3")
                          .arg(ChangerToGoFinePosition1->text(), ChangerToGoFinePosition2->text(),
                               ChangerToGoFinePositions->text());
    QString english;
    const QString refused = changerMoveRefusal(c, offsets, english);
    if (!refused.isEmpty()) {
        statusbar->showMessage(refused, 2000);
        return;
    }
    QString rest = offsets;
    QList<double> dx;
    // The motors of the previous move are let go before the list is emptied, as afterwards they
    // could no longer be found.
    for (AMotor *m : std::as_const(ManualMovingUnits))
        disconnect(m, &AUnit0::ChangedIsBusy1, this, &MainWindow::ChangerReached);
    ManualMovingUnits.clear();
    for (int k = 0; k < c->axisCount(); k++) {
        QString item;
        rest = TakeItem(rest, item);
        // One entry for each axis, so dx[k] belongs to axis k. Offsets that run out count as 0:
        // "0.5 -0.2" on three axes gives 0.5, -0.2 and 0.
        dx << item.toDouble();
        if (AMotor *m = c->axis(k)->motor) {
            ManualMovingUnits << m;
            // Held before anything is sent, so that no other process takes an axis during the
            // move. ChangerReached gives them all back.
            UUnits->addAnUnit(ChangerOwner, m);
            connect(m, &AUnit0::ChangedIsBusy1, this, &MainWindow::ChangerReached,
                    Qt::UniqueConnection);
        }
    }
    const int holder = ChangerToGoHolderSelect->value();
    moveToTarget(c, AutoModeParam(true, holder, QList<int>(), dx), false);
    // Must follow moveToTarget, which works out LastChangerMoveSec for these targets.
    ManualChangerGuard.arm(LastChangerMoveSec);
    if (!ChangerWatchTimer) {
        ChangerWatchTimer = new QTimer(this);
        ChangerWatchTimer->setInterval(100);
        connect(ChangerWatchTimer, &QTimer::timeout, this, [this] { ChangerReached(QString()); });
    }
    // Started only after all axes have their targets. ChangerReached ignores signals while this
    // timer is stopped, so a busy change during the sending cannot end the move early. Its 100 ms
    // ticks also catch a move that overruns without any signal.
    ChangerWatchTimer->start();
    SignalToStars(QString("%1 %2 %3(%4)").arg("ChangerMoving").arg(1).arg(holder).arg(offsets));
    ChangerGo->setText(tr("Moving"));
    ChangerGo->setStyleSheet("background-color: rgb(250,250,180)");
    ChangerGo->setEnabled(false);
}

// The changers have no datum run.
void MainWindow::StartDatumChanger() {}

// The end of a move from the panel: every axis idle, or one that failed
// ("Er:", its node or the server lost, no end in its time), which ends
// the move with a line naming it.
void MainWindow::ChangerReached(QString)
{
    // Only while a move from the panel is watched.
    if (!ChangerWatchTimer || !ChangerWatchTimer->isActive())
        return;
    // A fault on any axis ends the move even if others are still busy. Without one, a busy axis
    // keeps it waiting until the guard's time is up.
    UnitFault f;
    for (const AMotor *m : std::as_const(ManualMovingUnits))
        if (!f.isSet() && m->Fault.isSet())
            f = m->Fault;
    if (!f.isSet()) {
        const AMotor *busy = busyOf(ManualMovingUnits);
        if (busy && !ManualChangerGuard.overdue())
            return;
        if (busy)
            f = UnitFault::noAnswer(busy->label(), busy->LastCmd, ManualChangerGuard.waitedSec());
    }
    // Stopped first: a busy change caused by the releases below then returns at the top of this
    // function instead of ending the move a second time.
    if (ChangerWatchTimer)
        ChangerWatchTimer->stop();
    ManualChangerGuard.disarm();
    for (AMotor *m : std::as_const(ManualMovingUnits)) {
        disconnect(m, &AUnit0::ChangedIsBusy1, this, &MainWindow::ChangerReached);
        if (f.isSet()) {
            // After a failure the wait is released on every axis, not just the failed one, so none
            // stays busy for the panel's next move.
            m->releaseWait();
            m->clearFault();
        }
    }
    UUnits->removeUnits(ChangerOwner);
    if (f.isSet()) {
        const QString msg = tr("%1: the changer move ends.").arg(f.text());
        NewLogMsg(msg);
        ShowMessageOnSBar(msg, 4000);
        SignalToStars(QString("%1 %2").arg("ErrChangerMove", f.text(true) + ": the changer move ends."));
    }
    // Sent after a failed move as well, so that each ChangerMoving 1 is followed by its 0.
    SignalToStars(QString("%1 %2").arg("ChangerMoving").arg(0));
    ChangerGo->setText(tr("MoveTo"));
    ChangerGo->setStyleSheet(NormalB);
    ChangerGo->setEnabled(true);
}

// The targets of an item, sent to the axes in their order. An axis without
// a motor and a recorded position that names no motor are left out.
void MainWindow::moveToTarget(Changer *changer, AutoModeParam item, bool inAutomaticSequence)
{
    ChangerMoving = true;
    ChangerMovingUnits.clear();
    ChangerTargets.clear();
    if (item.isRecordedPos) {
        for (const QString &one : SplitItems(item.recordedPos)) {
            const int colon = int(one.indexOf(':'));
            if (colon < 0)
                continue;
            AMotor *m = findAMotor(one.left(colon));
            if (!m) {
                NewLogMsg(tr("The recorded position [%1] names no motor: it is skipped.").arg(one));
                continue;
            }
            const QString v = one.mid(colon + 1);
            ChangerMovingUnits << m;
            // A trailing u marks a value in the motor's units, counted from its centre. With UPP
            // 0.5 and Center 1000, "250u" gives 250 / 0.5 + 1000 = 1500, while a plain "1500" is
            // taken as pulses.
            ChangerTargets << (v.endsWith('u') ? v.chopped(1).toDouble() / m->UPP + m->Center
                                               : v.toDouble());
        }
    } else if (changer) {
        const QList<int> indices = changer->holderIndices(item.holderNo);
        for (int k = 0; k < changer->axisCount(); k++) {
            const ChangerAxis *a = changer->axis(k);
            AMotor *m = a->motor;
            if (!m)
                continue;
            const double dx = item.dx.value(k);
            // Three kinds of target: a holder with its offset, an absolute place, or a step from
            // the current value. With direction -1, dx 5 and UPP 0.5 the term is -10, so the
            // absolute target is -10 and a step from 200 ends at 190.
            double target;
            if (item.normal)
                target = Changer::holderPulse(*a, indices.value(k), dx, m->UPP, m->Center);
            else if (item.relAbs.value(k))
                // An absolute place is counted from the motor's zero, not its centre.
                target = a->direction * dx / m->UPP;
            else
                target = pulsesOf(m) + a->direction * dx / m->UPP;
            ChangerMovingUnits << m;
            ChangerTargets << target;
        }
    }
    // The times are worked out and old faults cleared for all axes before the first one starts.
    // The longest time counts, since the axes move together.
    LastChangerMoveSec = 0;
    for (int k = 0; k < ChangerMovingUnits.size(); k++) {
        AMotor *m = ChangerMovingUnits[k];
        LastChangerMoveSec = std::max(LastChangerMoveSec, m->moveSeconds(ChangerTargets[k]));
        m->clearFault();
    }
    AutoChangerGuard.arm(LastChangerMoveSec);
    // The two lists run in parallel: target k belongs to unit k, in the order they were added
    // above.
    for (int k = 0; k < ChangerMovingUnits.size(); k++)
        ChangerMovingUnits[k]->SetValue(ChangerTargets[k]);
    // Moves from the panel leave the sample name alone. In an automatic run the index is padded to
    // three digits: 7 gives "_007" and 1234 gives "_1234".
    if (inAutomaticSequence)
        SampleNoExt = QString("_%1").arg(AutoMeasIndex, 3, 10, QChar('0'));
}
