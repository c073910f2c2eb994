// The sample-changer panel: the choice of changer, the live holder display,
// the new centre, and moves to a holder with fine offsets.
#include "mainwindow/MainWindow.h"

#include "beamline/Changer.h"
#include "core/Constants.h"
#include "core/TextItems.h"
#include "units/AMotor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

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
        ChangerSelect->addItem(c->name);
        ChangerSelect2->addItem(c->name);
    }
    const bool any = !Changers.isEmpty();
    AutoModeButton->setEnabled(any);
    ChangerGo->setEnabled(any);
    SetChangerCenter->setEnabled(any);
    DatumChanger->setEnabled(any);
    if (any)
        NewChangerSelected(ChangerSelect->currentIndex());

    connect(ChangerSelect, &QComboBox::currentIndexChanged, this, &MainWindow::NewChangerSelected);
    connect(ChangerSelect2, &QComboBox::currentIndexChanged, this, &MainWindow::NewChangerSelected);
    connect(SetChangerCenter, &QPushButton::clicked, this, &MainWindow::SetNewChangerCenter);
    connect(ChangerGo, &QPushButton::clicked, this, &MainWindow::ChangerGoToNewPosition);
    connect(DatumChanger, &QPushButton::clicked, this, &MainWindow::StartDatumChanger);
    connect(this, &MainWindow::ChangerNext, this, &MainWindow::AutoXAFSSequence);
    ManualMovingUnits.clear();
}

Changer *MainWindow::selectedChanger() const
{
    return Changers.value(ChangerSelect->currentIndex());
}

void MainWindow::NewChangerSelected(int i)
{
    if (Changers.isEmpty() || i < 0 || i >= ChangerSelect->count())
        return;
    // Each box's own signal comes back here and sets the other one.
    if (sender() != ChangerSelect && ChangerSelect->currentIndex() != i) {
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
            connect(m, &AUnit0::NewValue, this, &MainWindow::ShowChangerPosition,
                    Qt::UniqueConnection);
            m->GetValue();
        }
    }
    ConnectingChangerIndex = i;
    ChangerConnected = true;
}

void MainWindow::ShowChangerPosition(QString)
{
    const Changer *c = selectedChanger();
    if (!c)
        return;
    QList<int> indices;
    QList<double> residuals;
    for (int k = 0; k < c->axisCount(); k++) {
        const ChangerAxis *a = c->axis(k);
        Changer::Place p;
        if (a->motor)
            p = Changer::placeOf(*a, pulsesOf(a->motor), a->motor->UPP, a->motor->Center);
        indices << p.index;
        residuals << p.residual;
    }
    const int holder = c->holderNo(indices);
    ChangerToGoHolderSelect->setValue(holder);
    ChangerCurrentHolder->setValue(holder);
    auto shown = [&residuals](int k) {
        return k < residuals.size() ? QString::number(residuals[k], 'g', 6) : QString();
    };
    ChangerToGoFinePosition1->setText(shown(0));
    ChangerToGoFinePosition2->setText(shown(1));
    QString more;
    for (int k = 2; k < residuals.size(); k++)
        more += QString(k == 2 ? "%1" : " %1").arg(shown(k));
    ChangerToGoFinePositions->setText(more);
}

void MainWindow::SetNewChangerCenter()
{
    const Changer *c = selectedChanger();
    if (!c)
        return;
    const QList<int> indices = c->holderIndices(ChangerCurrentHolder->value());
    for (int k = 0; k < c->axisCount(); k++) {
        const ChangerAxis *a = c->axis(k);
        AMotor *m = a->motor;
        if (!m)
            continue;
        const int p = m->Value.toInt();
        m->Center = p - (indices.value(k) - a->center) * a->spacing / m->UPP * a->direction;
    }
    ShowChangerPosition(QString());
}

void MainWindow::ChangerGoToNewPosition()
{
    Changer *c = selectedChanger();
    if (!c)
        return;
    QString offsets = QString("%1 %2 %3")
                          .arg(ChangerToGoFinePosition1->text(), ChangerToGoFinePosition2->text(),
                               ChangerToGoFinePositions->text());
    QString rest = offsets;
    QList<double> dx;
    for (AMotor *m : std::as_const(ManualMovingUnits))
        disconnect(m, &AUnit0::ChangedIsBusy1, this, &MainWindow::ChangerReached);
    ManualMovingUnits.clear();
    for (int k = 0; k < c->axisCount(); k++) {
        QString item;
        rest = TakeItem(rest, item);
        dx << item.toDouble();
        if (AMotor *m = c->axis(k)->motor) {
            ManualMovingUnits << m;
            connect(m, &AUnit0::ChangedIsBusy1, this, &MainWindow::ChangerReached,
                    Qt::UniqueConnection);
        }
    }
    const int holder = ChangerToGoHolderSelect->value();
    moveToTarget(c, AutoModeParam(true, holder, QList<int>(), dx), false);
    SignalToStars(QString("%1 %2 %3(%4)").arg("ChangerMoving").arg(1).arg(holder).arg(offsets));
    ChangerGo->setText(tr("Moving"));
    ChangerGo->setStyleSheet("background-color: rgb(250,250,180)");
    ChangerGo->setEnabled(false);
}

// The changers have no datum run.
void MainWindow::StartDatumChanger() {}

void MainWindow::ChangerReached(QString)
{
    for (const AMotor *m : std::as_const(ManualMovingUnits)) {
        if (m->IsBusy)
            return;
    }
    for (AMotor *m : std::as_const(ManualMovingUnits))
        disconnect(m, &AUnit0::ChangedIsBusy1, this, &MainWindow::ChangerReached);
    SignalToStars(QString("%1 %2").arg("ChangerMoving").arg(0));
    ChangerGo->setText(tr("MoveTo"));
    ChangerGo->setStyleSheet(NormalB);
    ChangerGo->setEnabled(true);
}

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
            if (!m)
                continue;
            const QString v = one.mid(colon + 1);
            ChangerMovingUnits << m;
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
            double target;
            if (item.normal)
                target = Changer::holderPulse(*a, indices.value(k), dx, m->UPP, m->Center);
            else if (item.relAbs.value(k))
                target = a->direction * dx / m->UPP;
            else
                target = pulsesOf(m) + a->direction * dx / m->UPP;
            ChangerMovingUnits << m;
            ChangerTargets << target;
        }
    }
    for (int k = 0; k < ChangerMovingUnits.size(); k++)
        ChangerMovingUnits[k]->SetValue(ChangerTargets[k]);
    if (inAutomaticSequence)
        AutoModeFileExtra = QString("_%1").arg(AutoMeasIndex, 3, 10, QChar('0'));
}
