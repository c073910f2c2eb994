// The detectors of the Measurement page: the sensors each role offers in
// the current mode, the default choice of each mode, the range controls
// that follow the chosen sensor, the extra sensors and the SSDs.
#include "mainwindow/MainWindow.h"

#include "mainwindow/MeasMode.h"
#include "sfluo/AUnitSFluo.h"
#include "units/ASensor.h"

namespace {
ASensor *entry(const QVector<ASensor *> &list, int index)
{
    return (index >= 0 && index < list.size()) ? list[index] : nullptr;
}
} // namespace

void MainWindow::FillXafsSensorCombos()
{
    // While this is set applyRange returns at once, so the notices sent during the refill set no
    // range on a sensor.
    FillingSensorCombos = true;
    const QList<QComboBox *> roles = {SelectI0, SelectI1, SelectAux1, SelectAux2};
    for (QComboBox *c : roles)
        c->setCurrentIndex(0);
    I0Sensors.clear();
    I1Sensors.clear();
    A1Sensors.clear();
    A2Sensors.clear();
    ExtraSensorCandidates.clear();
    for (QComboBox *c : roles)
        c->clear();
    SelExtraSensor->clear();

    // Each combo box and its vector are filled side by side, so an index in the box is also the
    // index of the sensor. Whoever adds to one must add to the other.
    const QStringList &allowed = QXafsMode->isChecked() ? QXafsOkTypes : NormalOkTypes;
    bool haveQI0 = false, haveQI1 = false;
    for (ASensor *s : std::as_const(ASensors)) {
        // Looked for before the type filter, so that the presence of the QXAFS chambers does not
        // depend on the mode now chosen.
        haveQI0 = haveQI0 || s->ID == "QXAFS-I0";
        haveQI1 = haveQI1 || s->ID == "QXAFS-I1";
        if (!isTypeInList(s, allowed))
            continue;
        // The list first, so that a selection notice finds its sensor.
        I0Sensors << s;
        SelectI0->addItem(s->Name);
        I1Sensors << s;
        SelectI1->addItem(s->Name);
        // An SSD can serve as I0 or I1 but not as an auxiliary or extra sensor. From there on the
        // indices differ: with an ion chamber, an SSD and a counter, the counter is 2 in the I0
        // box and 1 in the A1 box.
        if (isSFluoUnit(s))
            continue;
        A1Sensors << s;
        SelectAux1->addItem(s->Name);
        A2Sensors << s;
        SelectAux2->addItem(s->Name);
        ExtraSensorCandidates << s;
        SelExtraSensor->addItem(s->Name);
    }
    ExtraSensorsList->clear();
    for (ASensor *s : std::as_const(QXafsMode->isChecked() ? QExtraSensors : NExtraSensors))
        ExtraSensorsList->addItem(s->Name);
    FillingSensorCombos = false;

    // QXAFS needs both of its chambers; if one is absent the mode is switched off and can no
    // longer be chosen.
    if (!haveQI0 || !haveQI1) {
        QXafsAvailable = false;
        QXafsMode->setChecked(false);
        QXafsMode->setEnabled(false);
    }
    checkMeasModes();
}

void MainWindow::setDefaultSensSelections()
{
    auto fill = [this](SensSelection &sel, const QStringList &types, const QString &prefix) {
        // The position counts only sensors of the allowed types, with the filter and order that
        // fill the I0 and I1 boxes. If an ID occurs twice, the later sensor is taken.
        int pos = 0;
        for (ASensor *s : std::as_const(ASensors)) {
            if (!isTypeInList(s, types))
                continue;
            if (s->ID == prefix + "I0")
                sel.i0 = pos;
            else if (s->ID == prefix + "I1")
                sel.i1 = pos;
            else if (s->ID == prefix + "I2")
                sel.a1 = pos;
            else if (s->ID == prefix + "I3")
                sel.a2 = pos;
            pos++;
        }
        sel.modeA1 = 3;
        sel.modeA2 = 1;
        sel.useI1 = true;
        sel.useAux1 = true;
        sel.useAux2 = false;
    };
    // Both are reset first, so a role whose ID is not found keeps the default of SensSelection.
    NSensSelection = SensSelection();
    QSensSelection = SensSelection();
    fill(NSensSelection, NormalOkTypes, "");
    NSensSelection.blocks = 4;
    // The prefix makes the same search look for QXAFS-I0 to QXAFS-I3.
    fill(QSensSelection, QXafsOkTypes, "QXAFS-");
    QSensSelection.blocks = 1;
}

// A box without a selection (its list was shorter than the saved index)
// keeps the saved index.
void MainWindow::saveSensSelection(SensSelection &s) const
{
    auto keep = [](int &saved, const QComboBox *c) {
        if (c->currentIndex() >= 0)
            saved = c->currentIndex();
    };
    s.blocks = SelBLKs->value();
    keep(s.i0, SelectI0);
    keep(s.i1, SelectI1);
    keep(s.a1, SelectAux1);
    keep(s.a2, SelectAux2);
    keep(s.modeA1, ModeA1);
    keep(s.modeA2, ModeA2);
    s.useI1 = UseI1->isChecked();
    s.useAux1 = UseAux1->isChecked();
    s.useAux2 = UseAux2->isChecked();
}

// The saved block count is not applied here. An index beyond a shorter list leaves its box without
// a selection, the case saveSensSelection allows for.
void MainWindow::restoreSensSelection(const SensSelection &s)
{
    SelectI0->setCurrentIndex(s.i0);
    SelectI1->setCurrentIndex(s.i1);
    SelectAux1->setCurrentIndex(s.a1);
    SelectAux2->setCurrentIndex(s.a2);
    ModeA1->setCurrentIndex(s.modeA1);
    ModeA2->setCurrentIndex(s.modeA2);
    UseI1->setChecked(s.useI1);
    UseAux1->setChecked(s.useAux1);
    UseAux2->setChecked(s.useAux2);
    UseAux1->setEnabled(true);
    UseAux2->setEnabled(true);
}

void MainWindow::SaveNSensSelection()
{
    saveSensSelection(NSensSelection);
}

void MainWindow::RestoreNSensSelection()
{
    restoreSensSelection(NSensSelection);
}

void MainWindow::SaveQSensSelection()
{
    saveSensSelection(QSensSelection);
}

void MainWindow::RestoreQSensSelection()
{
    restoreSensSelection(QSensSelection);
}

namespace {
// The range controls follow a sensor whose range is chosen by hand.
void showRange(ASensor *s, const QVector<ASensor *> &rangeSensors, QSpinBox *box, QWidget *set)
{
    // A null sensor, one without selectable ranges and one that picks its range itself all end in
    // the other branch, with the box locked at 0.
    if (s && rangeSensors.contains(s) && !s->AutoRange) {
        box->setEnabled(true);
        set->setEnabled(true);
        // Signals are held back so that filling the box does not pass for a change made by the
        // user.
        const QSignalBlocker block(box);
        // The limits come before the value, since a spin box cuts a value to the limits it has at
        // that moment.
        box->setRange(s->RangeL, s->RangeU);
        s->SetRange(s->Range);
        box->setValue(s->Range);
    } else {
        box->setEnabled(false);
        set->setEnabled(false);
        const QSignalBlocker block(box);
        box->setRange(0, 0);
        box->setValue(0);
    }
}
} // namespace

void MainWindow::newSensSelectedForI0(int index)
{
    // An index of -1, as sent by a box being cleared, gives a null sensor and so locks the
    // controls.
    showRange(entry(I0Sensors, index), RangeSensors, I0Range, I0RangeSet);
}

void MainWindow::newSensSelectedForI1(int index)
{
    showRange(entry(I1Sensors, index), RangeSensors, I1Range, I1RangeSet);
}

void MainWindow::newSensSelectedForA1(int index)
{
    showRange(entry(A1Sensors, index), RangeSensors, A1Range, A1RangeSet);
}

void MainWindow::newSensSelectedForA2(int index)
{
    showRange(entry(A2Sensors, index), RangeSensors, A2Range, A2RangeSet);
}

void MainWindow::addExtraSensor()
{
    ASensor *s = entry(ExtraSensorCandidates, SelExtraSensor->currentIndex());
    if (!s)
        return;
    // Each mode keeps its own extra sensors, and ExtraSensorsList shows those of the current mode
    // in the same order. That is why both are extended together.
    QVector<ASensor *> &target = QXafsMode->isChecked() ? QExtraSensors : NExtraSensors;
    if (target.contains(s))
        return;
    target << s;
    ExtraSensorsList->addItem(s->Name);
    ExtraSensorsList->setCurrentIndex(ExtraSensorsList->count() - 1);
}

void MainWindow::delExtraSensor()
{
    const int i = ExtraSensorsList->currentIndex();
    if (ExtraSensorsList->count() == 0 || i < 0 || i >= ExtraSensorsList->count())
        return;
    QVector<ASensor *> &target = QXafsMode->isChecked() ? QExtraSensors : NExtraSensors;
    // The index to delete was read above, because this line changes the current one.
    ExtraSensorsList->setCurrentIndex(0);
    ExtraSensorsList->removeItem(i);
    // The same position is removed from the vector, which keeps it in step with the box.
    if (i < target.size())
        target.removeAt(i);
}

bool MainWindow::isAnySFluoUsed() const
{
    for (const QRadioButton *b : SFluoUseButtons)
        if (b->isChecked())
            return true;
    return false;
}

bool MainWindow::isSFluoUnit(AUnit0 *unit) const
{
    return indexOfSFluoUnit(unit) >= 0;
}

int MainWindow::indexOfSFluoUnit(AUnit0 *unit) const
{
    // The cast brings both pointers to the same base class, so that they can be compared as the
    // same object.
    for (int i = 0; i < SFluos.size(); i++)
        if (static_cast<AUnit0 *>(SFluos[i]) == unit)
            return i;
    return -1;
}

int MainWindow::countUsedSSDChannels() const
{
    // Counts by the SSDs noted in xafsMeasInfo, not by the buttons on the page. Used SSDs with 19
    // and 7 channels give 26.
    int n = 0;
    for (int i = 0; i < xafsMeasInfo.usedSSDs.size() && i < SFluos.size(); i++)
        if (xafsMeasInfo.usedSSDs[i])
            n += SFluos[i]->SSDChs;
    return n;
}
