// The measurement-mode buttons above the sensor selection, their enabling
// and the application of a mode to the Measurement page, with the
// electron-yield parameters tied to the mode's name; and two answers the
// XAFS sequences wait for.
#include "mainwindow/MainWindow.h"

#include "beamline/CEYModes.h"
#include "mainwindow/MeasMode.h"
#include "units/ASensor.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>

// Lays out two rows of mode buttons, one for step scans and one for QXafsMode, and turns a click
// into settings on the page. A click reaches changeMeasMode() without an argument, which finds the
// mode by its button and hands it to the overload that sets the sensor selections, fluorescence
// elements and electron-yield fields. Sensors are matched by Uid against the current sensor lists,
// which also decide which buttons are enabled. The electron-yield fields are a view of the entry
// ceyModes has selected, so that selection must come before they are shown or saved.
void MainWindow::setupMeasModes()
{
    auto row = [this](QWidget *box, const QVector<MeasMode *> &modes) {
        auto *l = new QHBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        for (MeasMode *m : modes) {
            if (!m->button || !m->fitsSSDs(SFluoLineCount))
                continue;
            m->button->setText(TranslateDefNames(m->name));
            l->addWidget(m->button);
            // The empty qOverload picks the slot that takes no mode; it relies on sender() to tell
            // the buttons apart.
            connect(m->button, &QPushButton::clicked, this,
                    qOverload<>(&MainWindow::changeMeasMode), Qt::UniqueConnection);
        }
    };
    row(NMeasModesBox, MeasModes);
    row(QMeasModesBox, QMeasModes);
    checkMeasModes();
}

void MainWindow::ShowNQMeasModesBoxes()
{
    QMeasModesBox->setHidden(!QXafsMode->isChecked());
    NMeasModesBox->setHidden(QXafsMode->isChecked());
}

// The index is used as the row of the matching selection box, so box and list must keep the same
// order. With duplicates the first match wins, and -1 goes to setCurrentIndex unchanged.
int MainWindow::findAUnitIndex(const QVector<ASensor *> &list, const QString &uid)
{
    for (int i = 0; i < list.size(); i++)
        if (list[i]->Uid == uid)
            return i;
    return -1;
}

void MainWindow::checkMeasModes()
{
    // The state follows the sensor lists as they are now; after a change to them this must run
    // again.
    for (const QVector<MeasMode *> *modes : {&MeasModes, &QMeasModes})
        for (MeasMode *m : *modes)
            if (m->button)
                m->button->setEnabled(m->isUsable(I0Sensors, I1Sensors, A1Sensors, A2Sensors));
}

void MainWindow::changeMeasMode()
{
    // Only the modes of the row now shown are searched. Called directly, without a signal,
    // sender() is null and nothing changes.
    const QVector<MeasMode *> &modes = QXafsMode->isChecked() ? QMeasModes : MeasModes;
    for (MeasMode *m : modes) {
        if (!m->button || m->button != sender())
            continue;
        if (CheckBeforeChangeMeasMode
            && QMessageBox::question(this, tr("Caution!"), tr("Changing Meas. Mode"),
                                     QMessageBox::Yes | QMessageBox::No)
                != QMessageBox::Yes)
            continue;
        changeMeasMode(m);
    }
}

void MainWindow::changeMeasMode(MeasMode *m)
{
    if (!m)
        return;
    CurrentMeasMode = m;
    // There is no use box for I0, so a mode without it leaves the selection as it was. The other
    // channels are switched off but keep their sensor.
    if (m->useI0)
        SelectI0->setCurrentIndex(findAUnitIndex(I0Sensors, m->I0uid));
    UseI1->setChecked(m->useI1);
    if (m->useI1)
        SelectI1->setCurrentIndex(findAUnitIndex(I1Sensors, m->I1uid));
    UseAux1->setChecked(m->useA1);
    if (m->useA1) {
        SelectAux1->setCurrentIndex(findAUnitIndex(A1Sensors, m->A1uid));
        ModeA1->setCurrentIndex(m->A1mode);
    }
    UseAux2->setChecked(m->useA2);
    if (m->useA2) {
        SelectAux2->setCurrentIndex(findAUnitIndex(A2Sensors, m->A2uid));
        ModeA2->setCurrentIndex(m->A2mode);
    }
    for (QRadioButton *b : std::as_const(SFluoUseButtons))
        b->setChecked(false);
    // Element numbers count from 0; one without a button is skipped, such as 7 when there are 7
    // buttons.
    for (int n : m->SSDs)
        if (n >= 0 && n < SFluoUseButtons.size())
            SFluoUseButtons[n]->setChecked(true);
    // The selection comes first: both the visibility and the values shown below depend on it.
    ceyModes->selectMode(m->name);
    CEYSetupBox->setVisible(ceyModes->selected() >= 0);
    ShowCEYParams();
}

void MainWindow::ShowCEYParams()
{
    const CEYMode *c = ceyModes->current();
    CEYHV->setText(QString::number(c->hvTarget, 'g', 6));
    CEYHeFlow->setText(QString::number(c->heTarget, 'g', 6));
    CEYHeWait->setText(QString::number(c->heWaitMin, 'g', 6));
}

void MainWindow::SaveCEYParams()
{
    // The two switches belong to all modes, the three values to the current one. Save before
    // another mode is chosen, as ShowCEYParams then overwrites the fields. Text that is no number
    // is stored as 0.
    ceyModes->useTheControl = CEYUseTheControl->isChecked();
    ceyModes->askOnAction = CEYAskOnAction->isChecked();
    CEYMode *c = ceyModes->current();
    c->hvTarget = CEYHV->text().toDouble();
    c->heTarget = CEYHeFlow->text().toDouble();
    c->heWaitMin = CEYHeWait->text().toDouble();
}

void MainWindow::reactOnRangeOutMsgLevel2(int action)
{
    // The answer is stored before the block is lifted, so whoever waits on RangeOutBlock finds it
    // decided.
    RangeOutRetry = action == QMessageBox::Retry;
    RangeOutBlock = false;
}

void MainWindow::clearXafsWaitTimerBlock()
{
    XafsWaitBlock = false;
}
