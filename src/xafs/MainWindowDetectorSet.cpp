// The detector set of a run: the page's detector choice as the ordered
// members of the run's measuring-unit set, each column's display mode and
// sign, the SSD lines of the graph and its select buttons, then the
// checks of every member.
#include "mainwindow/MainWindow.h"

#include "core/DbgOut.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"
#include "units/ASensor.h"
#include "units/UsingUnits.h"

#include <QLocale>

namespace {
ASensor *entryAt(const QVector<ASensor *> &list, int i)
{
    // An empty combo box has the index -1, which ends up here as a null pointer.
    return i >= 0 && i < list.size() ? list[i] : nullptr;
}
} // namespace

// The order of the add calls fixes the order of the columns, and the mode and sign arrays are
// filled by the same position. The graph buttons grow alongside. A refusal carries its sentence
// both translated and untranslated, and may come after the set has already been rebuilt.
MainWindow::StartRefusal MainWindow::SetUpDetectorSet(QList<aGSB> &buttons)
{
    auto g = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
    const bool qxafs = QXafsMode->isChecked();
    int i = 0;
    bool missing = false;
    auto add = [this, &i, &missing](ASensor *s, int mode, int sign, bool withSign = true) {
        if (!s) {
            // A missing sensor is only noted and takes no position; the refusal follows once all
            // roles have been gone through.
            missing = true;
            return;
        }
        XafsMUnits.addUnit(s);
        // The arrays are written for the first 100 members only. The counter i goes on, so it
        // stays equal to the member's position in the set.
        if (i < 100) {
            MeasChMode[i] = mode;
            // Without withSign the sign stored at this position is left as it was.
            if (withSign)
                MeasChSign[i] = sign;
        }
        i++;
    };

    // 18, 19
    XafsMUnits.clearUnits();
    // Units, graph buttons and the button list are emptied together, since all are built up again
    // from the first position.
    clearGSBs();
    buttons.clear();
    for (int j = 0; j < SFluoUseButtons.size() && j < SetUpSFluos.size(); j++)
        if (SFluoUseButtons[j]->isChecked())
            SetUpSFluos[j]->saveModeChecks();
    FileExtType = SelFileExtType->currentIndex();

    // 20, 21
    add(entryAt(I0Sensors, SelectI0->currentIndex()), 1, 1);
    buttons << aGSB{"I0", false};
    if (UseI1->isChecked()) {
        add(entryAt(I1Sensors, SelectI1->currentIndex()), 2, 1);
        buttons << aGSB{tr("I1"), true} << aGSB{tr("mu"), false};
    }
    // 22, 23
    XafsSSDLines.clear();
    // Every SSD button gets an entry in XafsSSDLines, -1 when it is not used, so that the list can
    // be indexed by SSD number.
    for (int j = 0; j < SFluoUseButtons.size(); j++) {
        if (!SFluoUseButtons[j]->isChecked() || j >= SFluos.size()) {
            XafsSSDLines << -1;
            continue;
        }
        AUnitSFluo *u = SFluos[j];
        add(u, 3, 1);
        // Taken before the append, so it is the index of this SSD's FL button. With I0, I1 and mu
        // already there it is 3, and channel k follows at 4 + k.
        XafsSSDLines << buttons.size();
        buttons << aGSB{"FL", false};
        for (int k = 0; k < u->SSDChs; k++)
            buttons << aGSB{QString("%1:%2").arg(j).arg(k), true};
        u->presetType = "REAL";
        // The set-up page's two time choices are brought in line with the preset type just set.
        if (j < SetUpSFluos.size()) {
            SetUpSFluos[j]->SelRealTime->setChecked(true);
            SetUpSFluos[j]->SelLiveTime->setChecked(false);
        }
    }
    // 24 - 31
    if (UseAux1->isChecked()) {
        // Choice 0 gives display mode 3 and the others mode 2; choices 2 and 4 turn the sign
        // around.
        const int m = ModeA1->currentIndex();
        add(entryAt(A1Sensors, SelectAux1->currentIndex()), m == 0 ? 3 : 2,
            (m == 2 || m == 4) ? -1 : 1);
        buttons << aGSB{"A1", true} << aGSB{"mu2", false};
    }
    if (UseAux2->isChecked()) {
        // As for A1, but here choice 6 reverses the sign as well.
        const int m = ModeA2->currentIndex();
        add(entryAt(A2Sensors, SelectAux2->currentIndex()), m == 0 ? 3 : 2,
            (m == 2 || m == 4 || m == 6) ? -1 : 1);
        buttons << aGSB{"A2", true} << aGSB{"mu3", false};
    }
    // A role whose box offers no sensor has nothing to measure with.
    if (missing)
        return {tr("Delectors are not Selected Properly"),
                QString("Delectors are not Selected Properly"), false};
    // 32 - 34
    if (qxafs) {
        // The dwell is that of the whole sweep: 10 s over 2000 points leaves 0.005 s per point. It
        // is compared with the limits of the detectors added so far, as the encoder, the ring
        // current monitor and the extras join later.
        const double t = BLKdwell[0]->text().toDouble() / BLKpoints[0]->text().toDouble();
        for (int n = 0; n < XafsMUnits.count(); n++) {
            const ASensor *s = XafsMUnits.at(n);
            if (s->HasMaxIntTime && t > s->MaxIntTime)
                return {tr("Too long acquisition time per point (%1>%2) for [%3]. Decrease acquisition time or Increase data points.")
                            .arg(g(t), g(s->MaxIntTime), s->Name),
                        QString("Too long acquisition time per point (%1>%2) for [%3]. Decrease acquisition time or Increase data points.")
                            .arg(g(t), g(s->MaxIntTime), s->Name),
                        false};
        }
        // The counting encoder records the sweep's angles; it is no column
        // and is found by itself, wherever it stands in the set. A ring
        // current monitor that cannot record at the timing pulses would
        // leave every sweep without rows, so it is measured only when it can.
        if (EncMainTh2)
            add(EncMainTh2, 5, 0, false);
        if (RingCurrentSensor && isUsableInCurrentMode(RingCurrentSensor))
            add(RingCurrentSensor, 5, 0, false);
        XafsMUnits.OneByOne = false;
    }
    // 35, 36
    if (UseExtraSensors->isChecked()) {
        // An extra sensor that already has a role is skipped by its Uid. Added again, it would be
        // refused further down as an identical sensor.
        for (ASensor *s : std::as_const(qxafs ? QExtraSensors : NExtraSensors)) {
            bool there = false;
            for (int n = 0; n < XafsMUnits.count(); n++)
                there = there || XafsMUnits.at(n)->Uid == s->Uid;
            if (!there)
                add(s, 5, 0, false);
        }
    }
    // 37 - 41
    for (int n = 0; n < XafsMUnits.count(); n++) {
        // This loop runs after the last add, so the encoder, the ring current monitor and the
        // extras are checked too.
        ASensor *m = XafsMUnits.at(n);
        dbgout0(QString("SM 38-%1").arg(n));
        if (!isUsableInCurrentMode(m)) {
            if (qxafs)
                return {tr("The sensor [%1] can not use for the QXafs.").arg(m->Name),
                        QString("The sensor [%1] can not use for the QXafs.").arg(m->Name), true};
            return {tr("The sensor [%1] can not use for the Normal Xafs.").arg(m->Name),
                    QString("The sensor [%1] can not use for the Normal Xafs.").arg(m->Name), true};
        }
        dbgout0(QString("SM 39-%1").arg(n));
        // A name here means that another process holds the sensor.
        const QString owner = UUnits->ownerOf(m);
        if (!owner.isEmpty())
            return {tr("The Sensor [%1] is used by the process %2!").arg(m->Name, owner),
                    QString("The Sensor [%1] is used by the process %2!").arg(m->Name, owner),
                    false};
        dbgout0(QString("SM 40-%1").arg(n));
        if (!m->Enable)
            return {tr("Meas cannot Start (3): (%1) is disabled").arg(m->Name),
                    QString("Meas cannot Start (3): (%1) is disabled").arg(m->Name), true};
        dbgout0(QString("SM 41-%1").arg(n));
        // The flag can only fall in this loop, so the value it has on entry counts as well.
        AllDarkMeasured = AllDarkMeasured && m->isDarkMeasured();
    }
    // 42
    for (int j = 0; j < XafsMUnits.count(); j++)
        for (int k = j + 1; k < XafsMUnits.count(); k++)
            if (XafsMUnits.at(j) == XafsMUnits.at(k)) {
                // Pointers are compared, and k starts behind j, so each pair is looked at once and
                // no member is compared with itself.
                const QString a = XafsMUnits.at(j)->Name, b = XafsMUnits.at(k)->Name;
                return {tr("Identical sensor [%1:%2,%3:%4] is used as different inputs, like I0 and I1.")
                            .arg(j).arg(a).arg(k).arg(b),
                        QString("Identical sensor [%1:%2,%3:%4] is used as different inputs, like I0 and I1.")
                            .arg(j).arg(a).arg(k).arg(b),
                        true};
            }
    // 43
    for (int j = 0; j < XafsMUnits.count(); j++) {
        // Sensors of these two types name a second unit in Uid2. If that unit is itself a member,
        // the two conflict, whichever of them comes first in the set.
        const ASensor *s = XafsMUnits.at(j);
        if (s->Type != "CNT2" && s->Type != "OTC2")
            continue;
        for (int k = 0; k < XafsMUnits.count(); k++)
            if (s->Uid2 == XafsMUnits.at(k)->Uid)
                return {tr("Selected sensors [%1] and [%2] are conflicting.")
                            .arg(s->Name, XafsMUnits.at(k)->Name),
                        QString("Selected sensors [%1] and [%2] are conflicting.")
                            .arg(s->Name, XafsMUnits.at(k)->Name),
                        true};
    }
    // The default result stands for a set that passed every check.
    return {};
}
