// The dark measurement: the chosen sensors counted at once with the
// shutter closed, by the program or by the user's confirmations, and the
// dark values set on the sensors; a sensor's dark set by hand.
#include "mainwindow/MainWindow.h"

#include "beamline/CEYModes.h"
#include "core/Constants.h"
#include "core/WidgetHelpers.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"

#include <QLocale>
#include <QMessageBox>
#include <QTimer>

namespace {
const char *MeasuringStyle = "background-color: rgb(250,250,180)";
const char *AttentionStyle = "background-color: rgb(250,200,200)";
// The sensors are claimed and released in UUnits under this one name, so both ends of the
// measurement must use it.
const QString DarkOwner = "Dark Measurement";
} // namespace

// Returns true only when a measurement has been started. While one runs, a press answers the
// shutter question and gives false. A start collects the sensors, checks them all, claims them and
// only then starts the timer.
bool MainWindow::MeasureDark()
{
    MUnits &set = MeasDarkUnits;
    // 1: a press while it runs confirms the shutter.
    if (inMeasDark) {
        if (ceyModes)
            ceyModes->hvOff();
        // MeasDarkSequence does nothing while either Asking flag is set, so clearing the flag is
        // what lets the stages go on.
        if (AskingShutterClose) {
            AskingShutterClose = false;
            MeasBackGround->setText(tr("BG Measuring"));
            MeasBackGround->setStyleSheet(MeasuringStyle);
            return false;
        }
        if (AskingShutterOpen) {
            AskingShutterOpen = false;
            return false;
        }
        ShowMessageOnSBar(tr("Already Measuring Dark!"), 2000);
        return false;
    }
    // 2, 3
    if (inMeas)
        return refuseDark(tr("Measurement is going on!"), "Measurement is going on!", false);
    // Asked from afar, it never waits for the window's button.
    const bool autoShutter = MShutter && MShutter->Enable && AutoShutter->isChecked();
    if (!autoShutter && (DarkByRemote || StartStopByRemote))
        return refuseDark(tr("Dark Measurement cannot Start : the shutter is not automatic"),
                          "Dark Measurement cannot Start : the shutter is not automatic", true);
    double t = MeasBackTime->text().toDouble();
    // Written as a negated test so that NaN fails it too; an empty or unreadable text reads as 0
    // and also becomes 1. The field itself is rewritten because stage 3 reads the time from it
    // again.
    if (!(t >= 1)) {
        MeasBackTime->setText("1");
        t = 1;
    }
    // 4
    set.clearUnits();
    // A combo box without a selection has index -1, which gives a null pointer here and no read
    // outside the list.
    auto at = [](const QVector<ASensor *> &l, int i) { return i >= 0 && i < l.size() ? l[i] : nullptr; };
    set.addUnit(at(I0Sensors, SelectI0->currentIndex()));
    if (UseI1->isChecked())
        set.addUnit(at(I1Sensors, SelectI1->currentIndex()));
    for (int j = 0; j < SFluoUseButtons.size() && j < SFluos.size(); j++) {
        if (!SFluoUseButtons[j]->isChecked())
            continue;
        SetUpSFluo *p = j < SetUpSFluos.size() ? SetUpSFluos[j] : nullptr;
        dbgout0(QString("ssfluos %1").arg(p && p->isMCARunning()));
        if (p && p->isMCARunning())
            p->StartMCA();
        set.addUnit(SFluos[j]);
    }
    if (UseAux1->isChecked())
        set.addUnit(at(A1Sensors, SelectAux1->currentIndex()));
    if (UseAux2->isChecked())
        set.addUnit(at(A2Sensors, SelectAux2->currentIndex()));
    if (UseExtraSensors->isChecked()) {
        for (ASensor *s : std::as_const(QXafsMode->isChecked() ? QExtraSensors : NExtraSensors)) {
            // A sensor already chosen as I0, I1 or an auxiliary may also be in the extra list.
            // Comparing the Uid keeps it from being added, and so counted, twice.
            bool there = false;
            for (int i = 0; i < set.count(); i++)
                there = there || set.at(i)->Uid == s->Uid;
            if (!there)
                set.addUnit(s);
        }
    }
    // 5
    set.setDwellTimes(t);
    QString leaderMsg, memberMsg;
    set.setDwellTime(leaderMsg, memberMsg);
    if (!leaderMsg.isEmpty())
        ShowMessageOnSBar(leaderMsg, 1000);
    if (!memberMsg.isEmpty())
        ShowMessageOnSBar(memberMsg, 1000);
    // 6, 7, and no unit another process holds.
    for (int i = 0; i < set.count(); i++) {
        const ASensor *s = set.at(i);
        if (!s->Enable)
            return refuseDark(tr("Dark Measurement cannot Start : (%1) is disabled").arg(s->Name),
                              QString("Dark Measurement cannot Start : (%1) is disabled").arg(s->Name),
                              true);
    }
    for (int j = 0; j < set.count(); j++) {
        const ASensor *s = set.at(j);
        // These two types name another sensor in Uid2. When that sensor is in the set as well, the
        // two cannot be counted together and the start is refused.
        if (s->Type != "CNT2" && s->Type != "OTC2")
            continue;
        for (int k = 0; k < set.count(); k++) {
            if (s->Uid2 == set.at(k)->Uid)
                return refuseDark(tr("Selected sensors [%1] and [%2] are conflicting.")
                                      .arg(s->Name, set.at(k)->Name),
                                  QString("Selected sensors [%1] and [%2] are conflicting.")
                                      .arg(s->Name, set.at(k)->Name),
                                  true);
        }
    }
    for (int i = 0; i < set.count(); i++) {
        // Ownership is checked for the whole set before the first sensor is claimed below, so a
        // refusal leaves no claim behind.
        ASensor *s = set.at(i);
        const QString owner = UUnits->ownerOf(s);
        if (!owner.isEmpty())
            return refuseDark(tr("The Sensor [%1] is used by the process %2!").arg(s->Name, owner),
                              QString("The Sensor [%1] is used by the process %2!").arg(s->Name, owner),
                              false);
    }
    for (int i = 0; i < set.count(); i++)
        UUnits->addAnUnit(DarkOwner, set.at(i));
    // 8, 9
    DarkAutoShutter = autoShutter;
    if (ceyModes)
        ceyModes->hvOn();
    // From here on a running step scan holds in MeasSequence, and further presses of the button
    // are taken as confirmations.
    inMeasDark = true;
    set.clearFaults();
    DarkGuard.disarm();
    DarkFaultPaused = false;
    // The choice made at the start is kept in DarkAutoShutter for all later stages, so changing
    // the check box meanwhile does not mix the two ways. SetValue(1) closes the shutter here and
    // SetValue(0) opens it at the end.
    if (DarkAutoShutter) {
        MShutter->SetValue(1);
        MeasBackGround->setText(tr("BG Measuring"));
        MeasBackGround->setStyleSheet(MeasuringStyle);
    } else {
        AskingShutterClose = true;
        AskingShutterOpen = false;
        MeasBackGround->setText(tr("Close Shutter!!"));
        MeasBackGround->setStyleSheet(AttentionStyle);
        ShowMessageOnSBar(tr("Make sure that shutte is closed.  Then push the 'red' button."));
    }
    DarkStage = 0;
    MeasDarkTimer->start(100);
    return true;
}

// Told in the status bar (and the log when logged or asked from afar);
// the reason kept for a remote requester. No dark measurement runs.
bool MainWindow::refuseDark(const QString &shown, const QString &english, bool logged)
{
    ShowMessageOnSBar(shown, 2000);
    // DarkByRemote is tested before it is reset below, so a remote request is logged even when the
    // caller passes false for logged. The constant false result lets MeasureDark refuse and return
    // in one statement.
    if (logged || DarkByRemote || StartStopByRemote)
        NewLogMsg(shown);
    DarkRefusal = english;
    DarkByRemote = false;
    return false;
}

// The dark measurement's wait on its sensors and the shutter it moves: a
// failure, or a wait past its time, pauses it. True while it waits.
bool MainWindow::darkUnitsWait()
{
    MUnits &set = MeasDarkUnits;
    // With a shutter worked by hand the pointer stays null, and neither a fault nor a busy state
    // of the motor can hold the measurement.
    AMotor *shutter = DarkAutoShutter ? MShutter : nullptr;
    // A fault of the shutter comes before one of the sensors when both are set.
    UnitFault f = shutter && shutter->Fault.isSet() ? shutter->Fault : set.fault();
    const bool shutterBusy = shutter && (shutter->IsBusy || shutter->IsBusy2);
    if (!f.isSet() && !shutterBusy && !set.isBusy()) {
        DarkGuard.disarm();
        return false;
    }
    // The fault has been told already; returning here keeps it from being told again on each pass
    // while the box waits for its answer.
    if (DarkFaultPaused)
        return true;
    if (!f.isSet()) {
        // The guard starts with the first busy pass and keeps its time on the later ones, so the
        // wait is measured from its beginning.
        DarkGuard.armIfIdle();
        if (!DarkGuard.overdue())
            return true;
        const double sec = DarkGuard.waitedSec();
        // Nothing reported a fault but the time is over, so one is made up from the unit waited
        // for: the shutter if it is busy, else the sensors still out.
        f = shutterBusy ? UnitFault::noAnswer(shutter->label(), shutter->LastCmd, sec)
                        : set.waiting(sec);
    }
    DarkFault(f);
    return true;
}

// Resumed, the darks are measured again from the start; stopped, none of
// them is taken and an automatic shutter is opened again.
void MainWindow::DarkFault(const UnitFault &f)
{
    // Reached from darkUnitsWait and, for the electron-yield units, from CEYFault. It only pauses:
    // inMeasDark stays true and the sensors stay claimed until the box is answered.
    const QString shown = tr("%1: the dark measurement is paused.").arg(f.text());
    NewLogMsg(shown);
    ShowMessageOnSBar(shown);
    SignalToStars(QString("%1 %2").arg("ErrDarkMeas", f.text(true) + ": the dark measurement is paused."));
    MeasDarkUnits.releaseAll({DarkAutoShutter ? MShutter : nullptr});
    // The time spent paused must not count as waiting on a unit.
    DarkGuard.disarm();
    DarkFaultPaused = true;
    // The box is made once and kept, so its two connections are made once as well; a second
    // connection would run the answers twice.
    if (!DarkFaultBox) {
        DarkFaultBox = NewFaultBox(tr("Dark measurement paused"), tr("Stop"));
        connect(DarkFaultBox, &QMessageBox::accepted, this, [this] {
            // The measurement may have ended or gone on by the time the box is answered; a late
            // answer then changes nothing.
            if (!inMeasDark || !DarkFaultPaused)
                return;
            DarkFaultPaused = false;
            NewLogMsg(tr("The dark values are measured again."));
            // Whatever was counted before the fault is dropped: stage 0 leads through the set-up,
            // the dwell time and the count again.
            MeasDarkUnits.clearStage();
            DarkStage = 0;
            if (ceyModes)
                ceyModes->retryFailed();
        });
        connect(DarkFaultBox, &QMessageBox::rejected, this, &MainWindow::AbandonDarkMeasurement);
    }
    DarkFaultBox->setInformativeText(shown);
    ShowInFront(DarkFaultBox);
}

void MainWindow::AbandonDarkMeasurement()
{
    // The box's Stop can arrive after the measurement has ended, and must not reset a later state.
    if (!inMeasDark)
        return;
    MeasDarkTimer->stop();
    inMeasDark = false;
    DarkByRemote = false;
    DarkFaultPaused = false;
    if (DarkFaultBox)
        DarkFaultBox->hide();
    if (ceyModes)
        ceyModes->stopAll();
    AskingShutterClose = AskingShutterOpen = false;
    DarkStage = 0;
    MeasDarkUnits.releaseAll({DarkAutoShutter ? MShutter : nullptr});
    // Only a shutter the program closed is opened by it; one closed by hand is left to the user.
    if (DarkAutoShutter && MShutter)
        MShutter->SetValue(0);
    MeasBackGround->setText(tr("Measure Background"));
    MeasBackGround->setStyleSheet(NormalB);
    // The claims of the dark measurement go first; if a run is waiting behind it, the run's own
    // units are then claimed under the run's name, as at the normal end in stage 6.
    UUnits->removeUnits(DarkOwner);
    if (inMeas)
        for (int i = 0; i < XafsMUnits.count(); i++)
            UUnits->addAnUnit("XAFS Measurement", XafsMUnits.at(i));
    const QString msg = tr("The dark measurement is stopped: no dark value was taken.");
    NewLogMsg(msg);
    ShowMessageOnSBar(msg, 4000);
    SignalToStars(QString("%1 %2").arg("ErrDarkMeas", "The dark measurement is stopped: no dark value was taken."));
}

// One pass does at most one stage. The waits at the top come first, so a stage starts only when
// the units commanded by the one before are idle. Stages: 0 clear, 1 set up, 2 dwell time, 3 start
// of the leading units, 4 count, 5 read and store, 6 finish.
void MainWindow::MeasDarkSequence()
{
    MUnits &set = MeasDarkUnits;
    if (AskingShutterClose || AskingShutterOpen) {
        // The user may take any time to work the shutter, so the guard begins anew and does not
        // take this for a silent unit.
        DarkGuard.restart();
        return;
    }
    // The second test is needed: darkUnitsWait returns false once all units are idle, even while
    // the pause is still unanswered.
    if (darkUnitsWait() || DarkFaultPaused)
        return;
    if (ceyModes && ceyModes->isWaiting())
        return;
    QString leaderMsg, memberMsg;
    switch (DarkStage) {
    case 0:
        ShowMessageOnSBar("");
        set.clearStage();
        DarkStage = 1;
        break;
    case 1:
        // init returns true while it has more to do, and the same stage is run again on the next
        // pass. The stage counters are cleared when it is done, so that the next operation begins
        // at its own first step.
        if (set.init())
            break;
        set.clearStage();
        DarkStage = 2;
        break;
    case 2:
        set.setDwellTime(leaderMsg, memberMsg);
        if (!leaderMsg.isEmpty())
            ShowMessageOnSBar(leaderMsg, 1000);
        if (!memberMsg.isEmpty())
            ShowMessageOnSBar(memberMsg, 1000);
        // Stage 3 serves units that others depend on; without such a unit it is passed over.
        DarkStage = set.parentCount() > 0 ? 3 : 4;
        break;
    case 3:
        // The counting time is given to the guard, so that a long count, say 60 s, is not taken
        // for a unit that does not answer.
        DarkGuard.arm(MeasBackTime->text().toDouble());
        if (set.getValue0(0))
            break;
        set.clearStage();
        DarkStage = 4;
        break;
    case 4:
        if (set.getValue())
            break;
        set.clearStage();
        DarkStage = 5;
        break;
    case 5: {
        QVector<double> cps;
        // The values come in the order of the set, so MeasVals at i belongs to set.at(i) below.
        set.readValues(MeasVals, cps, false);
        for (int i = 0; i < set.count(); i++) {
            ASensor *s = set.at(i);
            double t = s->DwellTime;
            // Zero, negative and NaN times all end here and are replaced by 1, since the reading
            // is handed over together with its time.
            if (!(t > 0)) {
                ShowMessageOnSBar(
                    tr("Invalid dwell time [%1] was set for [%2].However, the background was set as if the time was set at 1sec.")
                        .arg(QString::number(t, 'g', QLocale::FloatingPointShortest), s->Name),
                    2000);
                t = 1;
            }
            // The count goes in with the time it took, for example 500 counts with 10 s; the
            // values typed in by hand go in with 1 s.
            s->setDarkWithUnions(MeasVals.value(i), t);
            if (isSFluoUnit(s))
                s->setDarkWithUnions(1, 1);
        }
        if (ceyModes)
            ceyModes->hvOff();
        // The values are stored by now. Stage 6 waits only for the shutter: for the motor through
        // darkUnitsWait, or for the user through AskingShutterOpen.
        if (DarkAutoShutter) {
            MShutter->SetValue(0);
            DarkGuard.arm(0);
        } else {
            AskingShutterOpen = true;
            MeasBackGround->setText(tr("Open Shutter!!"));
            MeasBackGround->setStyleSheet(AttentionStyle);
            ShowMessageOnSBar(tr("Make sure that shutte is opened.  Then push the 'red' button."));
        }
        DarkStage = 6;
        break;
    }
    case 6:
        AllDarkMeasured = true;
        // Lets a run that holds in MeasSequence go on with its next tick.
        inMeasDark = false;
        DarkByRemote = false;
        ShowMessageOnSBar("");
        MeasBackGround->setText(tr("Measure Background"));
        MeasBackGround->setStyleSheet(NormalB);
        dbgout0(QString("set NormalB in Dark.cpp %1").arg(NormalB));
        DarkStage = 0;
        MeasDarkTimer->stop();
        UUnits->removeUnits(DarkOwner);
        // Measured before a run: the run takes its sensors over.
        if (inMeas)
            for (int i = 0; i < XafsMUnits.count(); i++)
                UUnits->addAnUnit("XAFS Measurement", XafsMUnits.at(i));
        for (int i = 0; i < set.count(); i++) {
            ASensor *s = set.at(i);
            // The dark was set on the sensor with its unions, so their rows are brought up to date
            // too; the cast leaves out union members that are not sensors.
            UpdateDarkTableFor(s);
            for (AUnit0 *u : std::as_const(s->Unions))
                if (auto *us = qobject_cast<ASensor *>(u))
                    UpdateDarkTableFor(us);
        }
        SignalToStars("EndDarkMeas");
        break;
    default:
        DarkStage = 0;
        break;
    }
}

// The dark of the sensor chosen on the set-up page.
void MainWindow::ShowNewDark(double dark)
{
    // Only the signal of the sensor now selected is shown. sender() is null outside a slot called
    // by a signal, so a direct call changes nothing.
    const int i = SelectD3->currentIndex();
    if (i < 0 || i >= ASensors.size() || sender() != ASensors[i])
        return;
    InputDark->setText(QString::number(dark, 'f', 10));
}

void MainWindow::NewDarkChSelected(int i)
{
    if (i < 0 || i >= ASensors.size())
        return;
    // The dark for 1 s, the same time AskedToSetDark passes, so what is shown can be set again
    // unchanged.
    InputDark->setText(QString::number(ASensors[i]->GetDark(1.0), 'f', 10));
}

void MainWindow::AskedToSetDark()
{
    const int i = SelectD3->currentIndex();
    if (i < 0 || i >= ASensors.size())
        return;
    // An empty or unreadable text is taken as 0.
    ASensors[i]->setDarkWithUnions(InputDark->text().toDouble(), 1);
}
