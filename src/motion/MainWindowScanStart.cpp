// The one-axis scan's start and stop, and what its view tells back: a
// double click sends the scan's motor there, the relative display is kept.
#include "mainwindow/MainWindow.h"

#include "core/Constants.h"
#include "core/ExecLog.h"
#include "motion/MonLine.h"
#include "motion/ScanInfo.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"
#include "views/XYView.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

#include <cmath>

namespace {
// UUnits knows the holder of a unit by these texts. The ending stages in SScanSequence() and
// CScanSequence() remove the units by the literal "Scan", so a change here has to be made there
// too.
const char ScanOwner[] = "Scan";
const char XafsOwner[] = "XAFS Measurement";
} // namespace

// Works as a toggle: while a scan runs it orders the stop, otherwise it reads the page, checks
// everything and starts. The stages themselves run later from ScanTimer; what they need is left in
// ScanView->si, ScanUnits and ScanStage. riseUp is handed on to SetUpNewView().
void MainWindow::ScanStart(bool riseUp)
{
    auto trace = [this](const QString &m) { dbgout0(m, true); };
    auto refuse = [this](const QString &msg, bool log) {
        if (log)
            NewLogMsg(msg);
        statusbar->showMessage(msg, 2000);
        execLog->setStatus("Scan_M.", 1);
    };

    trace("SS 1");
    if (inScan) {
        if (ScanView && ScanView->si.motor)
            ScanView->si.motor->Stop();
        // The timer is left running, so the ending stages still put the speed and buttons back and
        // release the units. inScan stays true until they are through.
        ScanStage = 10;
        // The stop waits for no unit longer than the margin.
        ScanStopAsked = true;
        ScanFaultPaused = false;
        ScanGuard.arm(0);
        if (ScanFaultBox)
            ScanFaultBox->hide();
        if (ScanViewC)
            ScanViewC->deletable = true;
        return;
    }
    trace("SS 2");
    execLog->setStatus("Scan_M.", 2);
    if (SPSUseAdditionalSs->isChecked() && inMonitor) {
        statusbar->showMessage(
            tr("Although the 'Additional' button is checked, the monitoring process is running."));
        execLog->setStatus("Scan_M.", 1);
        return;
    }
    trace("SS 3");
    const int tab = SetUpNewView(XYVIEW, D_SCAN, ORIG_MEAS, nullptr, true, riseUp);
    if (tab < 0 || tab >= views.size()) {
        trace("SS 3-i");
        refuse(tr("No drawing screen is available"), false);
        return;
    }
    trace("SS 4");
    ScanViewC = views[tab];
    ScanInfo si;
    trace("SS 5");
    // si is a local description: the one kept for the motor is not touched. The null motor makes
    // ReadScanArea() take the one selected on the page.
    ReadScanArea(&si, nullptr);
    trace("SS 6");
    ScanView = qobject_cast<XYView *>(ScanViewC->view);
    if (!ScanView) {
        refuse(tr("No drawing screen is available"), false);
        return;
    }
    // A view used again keeps one connection of each.
    trace("SS 7");
    connect(ScanView, &XYView::SelectAPoint, this, &MainWindow::SelectedAPointInScanArea,
            Qt::UniqueConnection);
    connect(ScanView, &XYView::changedDispRel, this, &MainWindow::changedDispRelInScanArea,
            Qt::UniqueConnection);

    trace("SS 8");
    // The order of adding fixes the places: with both present, the measured sensor is unit 0 and
    // the normalising one unit 1, as stage 5 of SScanSequence() expects. Additional sensors come
    // after them.
    ScanUnits.clearUnits();
    if (si.sensor)
        ScanUnits.addUnit(si.sensor);
    if (si.normalize && si.sensor0) {
        trace("SS 9");
        ScanUnits.addUnit(si.sensor0);
    }
    if (SPSUseAdditionalSs->isChecked()) {
        trace("SS 10");
        for (const MonLine *l : std::as_const(MonLines)) {
            trace("SS 11");
            if (!l->sel->isChecked())
                continue;
            ASensor *s = ASensors.value(l->dev->currentIndex());
            if (!s || !s->Enable)
                continue;
            // A sensor picked both for the scan and in a monitor line is added once; otherwise its
            // curve would appear twice.
            bool member = false;
            for (int i = 0; i < ScanUnits.count(); i++)
                member = member || ScanUnits.at(i) == s;
            if (!member)
                ScanUnits.addUnit(s);
        }
    }

    // Every check before anything goes to a device: a refused start has
    // sent no dwell time to sensors that others may be using.
    AMotor *am = si.motor;
    trace("SS 15");
    if (!am || !am->Enable) {
        refuse(tr("Scan cannot Start : (%1) is disabled").arg(am ? am->Name : QString()), true);
        return;
    }
    trace("SS 16");
    const QString motorOwner = UUnits->ownerOf(am);
    if (!motorOwner.isEmpty()) {
        // The tuning scan is the one exception to ownership: the XAFS measurement holds the motor
        // while the scan is run on its behalf.
        if (motorOwner == XafsOwner && TuningScan) {
            trace("SS 17");
            trace("SS 18");
        } else {
            trace("SS 19");
            refuse(tr("The Motor [%1] is used by the process %2!").arg(am->Name, motorOwner),
                   false);
            return;
        }
    }
    if (ScanUnits.count() == 0) {
        refuse(tr("Scan cannot Start : no sensor is defined"), true);
        return;
    }
    trace("SS 20");
    bool sharedWithXafs = false;
    for (int i = 0; i < ScanUnits.count(); i++) {
        ASensor *s = ScanUnits.at(i);
        trace(QString("SS 21-%1").arg(i));
        if (!isTypeInList(s, NormalOkTypes)) {
            refuse(tr("The Sensor (%1) can use only in QXafs mode.").arg(s->Name), false);
            return;
        }
        trace(QString("SS 22-%1").arg(i));
        if (SPSContScan->isChecked() && !isTypeInList(s, ContOkTypes)) {
            refuse(tr("Continuous scan is not available for the sensor (%1).").arg(s->Name),
                   false);
            return;
        }
        trace(QString("SS 23-%1").arg(i));
        if (!s->Enable) {
            refuse(tr("Scan cannot Start : (%1) is disabled").arg(s->Name), true);
            return;
        }
        trace(QString("SS 24-%1").arg(i));
        const QString owner = UUnits->ownerOf(s);
        if (!owner.isEmpty()) {
            if (owner == XafsOwner && TuningScan) {
                // The continue skips the refusal for this sensor but lets the remaining ones be
                // checked. The flag later leaves out the SetXUnit() call.
                sharedWithXafs = true;
                continue;
            }
            refuse(tr("The Sensor [%1] is used by the process %2!").arg(s->Name, owner), false);
            return;
        }
    }
    trace("SS 25");
    // A step below one pulse would never leave its point.
    if (si.dx == 0 || (!si.isContinuous && std::abs(si.dx) < 1)) {
        refuse(tr("Error: Scan Step is 0."), false);
        return;
    }
    // The continuous scan runs over the range in the dwell time.
    if (si.isContinuous && !(si.dt > 0)) {
        refuse(tr("Error: Scan Dwell Time should be larger than 0."), false);
        return;
    }

    trace("SS 12");
    ScanUnits.setDwellTimes(si.dt);
    QString leaderMsg, memberMsg;
    ScanUnits.setDwellTime(leaderMsg, memberMsg);
    trace("SS 13");
    if (!leaderMsg.isEmpty())
        ShowMessageOnSBar(leaderMsg, 1000);
    trace("SS 14");
    if (!memberMsg.isEmpty())
        ShowMessageOnSBar(memberMsg, 1000);

    if (!sharedWithXafs) {
        trace("SS 26");
        trace("SS 27");
        ScanView->SetXUnit(am);
    }
    trace("SS 28");
    // Set only after the last refusal: saveScanData() will not write a view whose description is
    // not valid.
    si.valid = true;
    inScan = true;
    trace("SS 29");
    NewLogMsg(tr("Scan Start (%1 %2)").arg(am->Name, si.sensor->Name));
    trace("SS 30");
    // The index comes from a combo box and is -1 when nothing is selected, so it is tested before
    // it is used on the table.
    if (si.speed >= 0 && si.speed < SpeedNameCount)
        am->SetSpeed(SpeedNames[si.speed].speed);
    trace("SS 31");
    SPSScanB->setText(tr("Stop"));
    SPSScanB->setStyleSheet(RunningB);
    GoMotorB->setEnabled(false);

    trace("SS 32");
    XYView *v = ScanView;
    v->Clear();
    v->scaleSide[0] = 0;
    v->scaleType[0] = 0;
    v->leftName = " ";
    trace("SS 33");
    // Unit 0 is on side 0 and the other sensors on side 1, so a normalised ratio and plain counts
    // do not have to share one scale.
    for (int i = 1; i < ScanUnits.count(); i++) {
        v->scaleSide[i] = 1;
        v->scaleType[i] = 0;
    }
    trace("SS 34");
    v->rightName = " ";
    for (int i = 0; i < ScanUnits.count(); i++)
        v->lineName[i] = ScanUnits.at(i)->Name;
    trace("SS 35");
    v->xName.clear();
    v->xUnit = si.showUnit ? si.unitName : QString("Pulse");
    v->title = QString("%1 vs %2").arg(si.sensor->Name, am->Name);
    trace("SS 36");
    v->relAvailable = true;
    v->dispRel = si.relabs == REL;
    emit v->changedDispRel(v->dispRel);
    v->unitActive = si.showUnit;
    v->xFactor = si.upp;
    v->unitOrigin = si.offset;
    v->relOrigin = si.origin;
    v->autoScale = true;
    v->dataReady = true;

    trace("SS 37");
    // Only the data is marked as new. If the name was saved before, the field now warns that the
    // name is old.
    ScanDataNew = 1;
    ShowScanFNameStat();
    SignalToStars(QString("%1 %2").arg("NewSScanStart", ScanRecFileName->text()));
    trace("SS 38");
    UUnits->addAnUnit(ScanOwner, am);
    for (int i = 0; i < ScanUnits.count(); i++)
        UUnits->addAnUnit(ScanOwner, ScanUnits.at(i));
    // The stages read the copy in the view, so later edits on the page do not reach a running
    // scan. It has to be in place before ScanTimer starts, since SScanSequence() takes its motor
    // from it.
    v->si = si;
    trace("SS 39");
    // A fault left from earlier work would otherwise be seen by scanUnitsWait() at the first tick
    // and break into the new scan.
    ScanUnits.clearFaults();
    am->clearFault();
    ScanGuard.disarm();
    ScanStopAsked = ScanFaultPaused = false;
    ScanStage = 0;
    ScanTimer->start(10);
    execLog->setStatus("Scan_M.", 3);
    // The view must outlive the scan that draws into it; the last stage allows its deletion again.
    ScanViewC->deletable = false;
    trace("SS 40");
}

// A double click on a measured scan sends its motor there, unless the
// motor is held or switched off.
void MainWindow::SelectedAPointInScanArea(double x, double)
{
    for (ViewCTRL *vc : std::as_const(views)) {
        // Several scan views may share this slot, so the view that sent the signal is looked up.
        // Views that do not hold a measured scan are passed over.
        if (!vc || vc->view != sender() || vc->dType != D_SCAN || vc->dOrig != ORIG_MEAS)
            continue;
        auto *v = qobject_cast<XYView *>(vc->view);
        AMotor *m = v ? v->si.motor : nullptr;
        if (!m || !AMotors.contains(m))
            continue;
        const QString owner = UUnits->ownerOf(m);
        // A running scan holds its motor under its own name, so a double click cannot pull the
        // motor away during the scan.
        if (!owner.isEmpty()) {
            statusbar->showMessage(
                tr("The Motor [%1] is used by the process %2!").arg(m->Name, owner), 2000);
            continue;
        }
        if (!m->Enable) {
            statusbar->showMessage(tr("The Motor [%1] is disabled!").arg(m->Name), 2000);
            continue;
        }
        m->SetValue(x);
    }
}

// ScanStart() emits the same signal when it sets up the view, so ScanDispRel follows the start of
// a scan as well as the user's choice.
void MainWindow::changedDispRelInScanArea(bool f)
{
    ScanDispRel = f;
}
