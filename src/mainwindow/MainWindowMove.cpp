// Typed edge positions, monochromator moves and the special stage motion.
#include "mainwindow/MainWindow.h"

#include "beamline/TuningTable.h"
#include "motion/MoveWith.h"
#include "settings/Conditions.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Units.h"
#include "units/UsingUnits.h"
#include "core/Constants.h"

#include <QCheckBox>
#include <QTimer>

#include <cmath>

void MainWindow::ManSelTEdeg()
{
    const double e = units->toKeV(ManTEdeg->text().toDouble());
    if (e <= 0) {
        ManTEkeV->setText("---");
        return;
    }
    ManTEkeV->setText(QString::asprintf("% 8.5f", e));
    QRefPoint->setText(QString::asprintf("% 8.2f", e * 1000));
    ShowDeltaAtRefPoint();
    SetNewGos();
}

void MainWindow::ManSelTEkeV()
{
    ManTEdeg->setText(QString::asprintf("% 8.5f", edgeDeg(ManTEkeV->text().toDouble())));
    SetNewGos();
}

// Refuses a target outside the energy range, one without a Bragg angle and
// one the motor cannot be given (no motor, no encoder reading, no UPP).
bool MainWindow::MoveCurThPosKeV(double keV)
{
    const double e = keV * 1000;
    if (e < MinEnergy || e > MaxEnergy) {
        ShowMessageOnSBar(tr("The position to go [%1]eV is out of range. [%2]-[%3]eV")
                              .arg(e, 0, 'g', 6).arg(MinEnergy, 0, 'g', 6).arg(MaxEnergy, 0, 'g', 6),
                          2000);
        return false;
    }
    const double th = edgeDeg(keV);
    const bool byEncoder = SelThEncorder->isChecked();
    if (th <= 0 || !MMainTh || (byEncoder && !EncMainTh) || MMainTh->UPP == 0) {
        ShowMessageOnSBar(tr("The monochromator cannot be sent to [%1] keV.").arg(keV, 0, 'g', 6),
                          2000);
        return false;
    }
    double target;
    if (byEncoder) {
        bool ok = false;
        int p = MMainTh->Value.toInt(&ok);
        if (!ok)
            p = 0;
        target = (th - EncMainTh->Value.toDouble()) / MMainTh->UPP + p;
    } else {
        target = th / MMainTh->UPP + MMainTh->Center;
    }
    if (!std::isfinite(target)) {
        ShowMessageOnSBar(tr("The monochromator cannot be sent to [%1] keV.").arg(keV, 0, 'g', 6),
                          2000);
        return false;
    }
    SignalToStars(QString("%1 %2").arg("MovingCurTh").arg(1));
    GoToPulse = target;
    MMainTh->SetIsBusy(true);
    MMainTh->SetValue(GoToPulse);

    const bool anyTime = conds->isDTh1TuneOnAnyTime();
    const bool onXafs = conds->isDTh1TuneOnXAFSMeas();
    if ((anyTime || (onXafs && inMeas)) && !QXafsMode->isChecked())
        TuneDTh1ByTable(keV);
    if (conds->isMoveWithMainTh())
        conds->moveWith()->MoveMotors(keV);
    return true;
}

// The delta-theta-1 motor is sent only when the table value changes.
void MainWindow::TuneDTh1ByTable(double keV)
{
    if (!tuningTable || !tuningTable->isAvailable() || !MDTh1)
        return;
    const int v = tuningTable->dTh1At(keV);
    if (v == LastDTh1)
        return;
    MDTh1->SetValue(v);
    LastDTh1 = v;
}

void MainWindow::AddNewDTh1TunePoint()
{
    bool ok = false;
    int v = DispDTh1->text().trimmed().toInt(&ok, 10);
    if (!ok)
        v = 0;
    tuningTable->addAPoint(ShowCurrentEnergy->text().toDouble(), v);
}

void MainWindow::changedMainThIsBusy(QString)
{
    if (MMainTh)
        SignalToStars(QString("%1 %2").arg("MovingCurTh").arg(MMainTh->IsBusy ? 1 : 0));
}

namespace {
const char SpecialOwner[] = "Special Move";
const char MotorMotion[] = "Motor Motion";
} // namespace

// Every tick of the go-to move: a motor of the panel that has stopped is
// released. Every held motor is looked at, not only the one chosen now,
// so a move whose motor is no longer chosen does not keep its lock.
void MainWindow::MotorMove()
{
    const int cur = SPSMotorSelect->currentIndex();
    for (int i = 0; i < AMotors.size(); i++) {
        AMotor *m = AMotors[i];
        if (UUnits->ownerOf(m) != MotorMotion || m->IsBusy)
            continue;
        if (!UUnits->removeAnUnit(MotorMotion, m))
            continue;
        if (i == cur)
            ResetGoMButton();
        const QString msg = tr("Setup: %1 : Reached at %2").arg(m->Name, m->Value);
        NewLogMsg(msg);
        statusbar->showMessage(msg, 1000);
    }
    if (!UUnits->isOwner(MotorMotion))
        MMTimer->stop();
}

void MainWindow::ResetGoMButton()
{
    GoMotorB->setText(tr("Go"));
    GoMotorB->setStyleSheet(NormalB);
    SPSScanB->setEnabled(true);
}

// One motion at a time: a second click stops it. The stage is held in the
// lock table while it swings.
void MainWindow::SpecialMove()
{
    if (SpecialTimer && SpecialTimer->isActive()) {
        StopSpecialMove();
        return;
    }
    SpecialStage = nullptr;
    for (AMotor *m : AMotors)
        if (m->ID == "STAGEX" || m->ID == "StageX") {
            SpecialStage = m;
            break;
        }
    if (!SpecialStage)
        return;
    if (!UUnits->addAnUnit(SpecialOwner, SpecialStage)) {
        ShowMessageOnSBar(tr("The Motor [%1] is used by the process %2!")
                              .arg(SpecialStage->Name, UUnits->ownerOf(SpecialStage)),
                          2000);
        SpecialStage = nullptr;
        return;
    }
    if (!SpecialTimer) {
        SpecialTimer = new QTimer(this);
        SpecialTimer->setInterval(100);
        connect(SpecialTimer, &QTimer::timeout, this, &MainWindow::SpecialMoveCore);
    }
    SpecialStep = 0;
    SpecialTimer->start();
}

void MainWindow::StopSpecialMove()
{
    if (!SpecialTimer || !SpecialTimer->isActive())
        return;
    SpecialTimer->stop();
    if (SpecialStage && SpecialStage->IsBusy)
        SpecialStage->Stop();
    if (UUnits)
        UUnits->removeUnits(SpecialOwner);
}

void MainWindow::SpecialMoveCore()
{
    if (!SpecialStage || SpecialStage->IsBusy || SpecialStage->UPP == 0)
        return;
    bool ok = false;
    int p = SpecialStage->Value.toInt(&ok);
    if (!ok)
        p = 0;
    const double upp = SpecialStage->UPP;
    switch (SpecialStep) {
    case 0: SpecialStage->SetValue(p + 2.5 / upp); SpecialStep = 1; break;
    case 1: SpecialStage->SetValue(p - 5 / upp); SpecialStep = 2; break;
    case 2: SpecialStage->SetValue(p + 5 / upp); SpecialStep = 1; break;
    default: break;
    }
}
