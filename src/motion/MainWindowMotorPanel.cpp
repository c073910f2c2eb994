// The motor go-to panel of the set-up page: the chosen motor's position,
// its target in pulses or in its unit, relative or absolute, and the move
// under the lock owner "Motor Motion".
#include "mainwindow/MainWindow.h"

#include "core/Constants.h"
#include "core/NumberText.h"
#include "stars/MsgCodes.h"
#include "units/AMotor.h"
#include "units/UsingUnits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {
// The lock name shared by GoMAtPuls, which takes the motor, and GoMStop, which gives it back.
const QString MotorMotionOwner = "Motor Motion";
} // namespace

void MainWindow::SetGoMButtonStop()
{
    GoMotorB->setText(tr("Stop"));
    GoMotorB->setStyleSheet(RunningB);
    SPSScanB->setEnabled(false);
}

static AMotor *chosenMotor(const QVector<AMotor *> &motors, int i)
{
    // An index outside the list, such as -1 for no choice, gives null; the callers test for it.
    return motors.value(i);
}

// Messages from other devices than the chosen motor are dropped. The unit value is (pulses -
// Center) * UPP: with Center 1000 and UPP 0.002, 1500 pulses show as 1.0000000.
void MainWindow::ShowCurMotorPos(const SMsg &msg)
{
    AMotor *m = chosenMotor(AMotors, SPSMotorSelect->currentIndex());
    if (!m || msg.From != m->DevCh)
        return;
    static const int getValue = MsgCodes::find("@GetValue");
    static const int changedValue = MsgCodes::find("_ChangedValue");
    if (msg.Code != getValue && msg.Code != changedValue)
        return;
    const QString t = (m->Type == "SC" && msg.Code == getValue) ? msg.Vals.value(0) : msg.Val;
    const QString unit = QString::number((t.toDouble() - m->Center) * m->UPP, 'f', 7);
    MCurPosPuls->setText(t);
    MCurPosUnit->setText(unit);
    // The target fields are filled from the first position only; doing it on each message would
    // overwrite what the user is typing. A relative target starts at 0, which means no move.
    if (initGoPos) {
        if (MMRelAbs->stat == ABS) {
            GoMotorPosPuls->setText(t);
            GoMotorPosUnit->setText(unit);
        } else {
            GoMotorPosPuls->setText("0");
            GoMotorPosUnit->setText("0");
        }
        initGoPos = false;
    }
    if (m->isNewValue())
        NewLogMsg(tr("Current Position of [%1] : [%2] %3").arg(m->Name, unit, m->Unit));
}

// Derives the unit field from the pulse field. A relative target is a distance, so Center plays no
// part: with Center 1000 and UPP 0.002, 1500 pulses give 1 as a position but 3 as a distance.
void MainWindow::NewGoMotorPosPuls(QString val)
{
    lastEditedPuls = true;
    const AMotor *m = chosenMotor(AMotors, SPSMotorSelect->currentIndex());
    if (!m)
        return;
    const double p = val.toDouble();
    const double u = MMRelAbs->stat == ABS ? (p - m->Center) * m->UPP : p * m->UPP;
    GoMotorPosUnit->setText(ExactNumberText(u));
}

void MainWindow::NewGoMotorPosUnit(QString val)
{
    lastEditedPuls = false;
    const AMotor *m = chosenMotor(AMotors, SPSMotorSelect->currentIndex());
    // A motor with 0 units per pulse has no way back from unit to pulses, and the division below
    // would fail.
    if (!m || m->UPP == 0)
        return;
    const double u = val.toDouble();
    const double p = MMRelAbs->stat == ABS ? u / m->UPP + m->Center : u / m->UPP;
    GoMotorPosPuls->setText(PulseText(p));
}

// The number typed last stays and the other field is worked out again under the new mode, so a
// switch does not change what the user entered.
void MainWindow::NewMMRelAbs(RELABS)
{
    if (lastEditedPuls)
        NewGoMotorPosPuls(GoMotorPosPuls->text());
    else
        NewGoMotorPosUnit(GoMotorPosUnit->text());
}

// The same button starts and stops. A motor that has an owner is passed to GoMStop, which acts
// only if the lock is the panel's own. The target is read from the pulse field, even when the unit
// was typed.
void MainWindow::GoMAtP()
{
    AMotor *m = chosenMotor(AMotors, SPSMotorSelect->currentIndex());
    if (!m)
        return;
    if (!UUnits->ownerOf(m).isEmpty()) {
        GoMStop();
        return;
    }
    bool ok = false;
    const double target = GoMotorPosPuls->text().trimmed().toDouble(&ok);
    if (!ok) {
        // An empty or wrong field would send the motor to 0.
        statusbar->showMessage(
            tr("The target [%1] is not a number: %2 does not move.").arg(GoMotorPosPuls->text(), m->Name),
            2000);
        return;
    }
    GoMAtPuls(target);
}

void MainWindow::GoMAtPuls(double target)
{
    AMotor *m = chosenMotor(AMotors, SPSMotorSelect->currentIndex());
    if (!m)
        return;
    UUnits->addAnUnit(MotorMotionOwner, m);
    SetGoMButtonStop();
    if (!MMTimer->isActive())
        MMTimer->start(100);
    // The distance is added to the present position before the cut below, so that it is the final
    // target that becomes whole.
    if (MMRelAbs->stat == REL)
        target += m->Value.toDouble();
    if (m->Type == "PM")
        target = std::trunc(target);
    const int speed = GoMotorS->currentIndex();
    // The speed is set ahead of the target, so that it is in place when the move is asked for.
    m->SetSpeed(speed);
    m->SetValue(target);
    m->SetIsBusy(true);
    bool whole = false;
    const int typed = GoMotorPosPuls->text().toInt(&whole);
    const QString msg = tr("Setup: %1 : GoTo %2 : Speed %3")
                            .arg(m->Name)
                            .arg(whole ? typed : 0)
                            .arg(GoMotorS->currentText());
    NewLogMsg(msg);
    statusbar->showMessage(msg, 1000);
}

void MainWindow::GoMStop()
{
    AMotor *m = chosenMotor(AMotors, SPSMotorSelect->currentIndex());
    // Giving back the lock is also the test: if the panel does not hold this motor, nothing is
    // removed and the motor is not stopped.
    if (!m || !UUnits->removeAnUnit(MotorMotionOwner, m))
        return;
    m->Stop();
    ResetGoMButton();
    const QString msg = tr("Setup: %1 : Stopped at %2").arg(m->Name, m->Value);
    NewLogMsg(msg);
    statusbar->showMessage(msg, 1000);
}
