// The sensor range panel of the set-up page: ranges set, asked for and
// switched to automatic, with the Measurement page's role spin boxes kept
// in step.
#include "mainwindow/MainWindow.h"

#include "units/ASensor.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

// Keeps a sensor's range and automatic flag, the controls of the panel and the spin boxes of the
// I0, I1, A1 and A2 roles in agreement. The sensor box is index-parallel to RangeSensors, so its
// current index picks the sensor that a slot acts on. Requests go out through SetRange() and
// GetRange(); an answer arrives in GotNowRange(), which finds its sensor by sender().
// rangeBoxesShowing() names the role boxes that have to follow.
QList<QSpinBox *> MainWindow::rangeBoxesShowing(const ASensor *s) const
{
    const QList<std::tuple<const QVector<ASensor *> *, QComboBox *, QSpinBox *>> roles = {
        {&I0Sensors, SelectI0, I0Range},
        {&I1Sensors, SelectI1, I1Range},
        {&A1Sensors, SelectAux1, A1Range},
        {&A2Sensors, SelectAux2, A2Range}};
    QList<QSpinBox *> boxes;
    for (const auto &r : roles) {
        if (std::get<0>(r)->value(std::get<1>(r)->currentIndex()) == s)
            boxes << std::get<2>(r);
    }
    return boxes;
}

void MainWindow::newSensSelected(int index)
{
    const ASensor *s = RangeSensors.value(index);
    if (!s)
        return;
    // The limits go in before the value: a QSpinBox clamps to the limits it has, so the other
    // order could cut this sensor's range to those of the previous one.
    RangeSelect->setRange(s->RangeL, s->RangeU);
    RangeSelect->setValue(s->Range);
    SetAutoRangeMode(index);
}

void MainWindow::SetAutoRangeMode(int i)
{
    ASensor *s = RangeSensors.value(i);
    if (!s)
        return;
    if (!s->canSetRange()) {
        SelectAutoRange->setEnabled(false);
        return;
    }
    SelectAutoRange->setEnabled(true);
    // A changed check mark runs SelAutoRange(), which writes the same flag back as long as i is
    // the current entry of the sensor box.
    SelectAutoRange->setChecked(s->AutoRange);
    RangeSelect->setEnabled(!s->AutoRange);
}

void MainWindow::SelAutoRange(bool Auto)
{
    ASensor *s = RangeSensors.value(SelSensToSetRange->currentIndex());
    if (!s)
        return;
    s->AutoRange = Auto;
    RangeSelect->setEnabled(!Auto);
    for (QSpinBox *b : rangeBoxesShowing(s))
        b->setEnabled(!Auto);
}

void MainWindow::newRangeSelected()
{
    ASensor *s = RangeSensors.value(SelSensToSetRange->currentIndex());
    if (!s)
        return;
    const int r = RangeSelect->value();
    s->SetRange(r);
    for (QSpinBox *b : rangeBoxesShowing(s))
        b->setValue(r);
}

void MainWindow::askNowRange()
{
    if (ASensor *s = RangeSensors.value(SelSensToSetRange->currentIndex()))
        s->GetRange();
}

void MainWindow::askNowRanges()
{
    for (ASensor *s : std::as_const(RangeSensors))
        s->GetRange();
}

void MainWindow::askSetRange()
{
    const int i = SelSensToSetRange->currentIndex();
    if (i < 0 || i >= RangeSensors.size())
        return;
    RangeSensors[i]->SetRange(RangeSelect->text().toInt());
}

void MainWindow::GotNowRange(int r)
{
    inGotNowRange = true;
    auto *s = qobject_cast<ASensor *>(sender());
    if (s && RangeSensors.contains(s)) {
        // After askNowRanges() answers also come from sensors that are not selected; those change
        // their role boxes but not the panel's own.
        if (RangeSensors.value(SelSensToSetRange->currentIndex()) == s)
            RangeSelect->setValue(r);
        for (QSpinBox *b : rangeBoxesShowing(s))
            b->setValue(r);
    }
    inGotNowRange = false;
    UpdateDarkTable();
}
