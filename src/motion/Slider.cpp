/*
 * Drives one motor from a typed target or from step and position buttons. GoPosP holds the target
 * that go() sends, and GoPosU is the same target in the motor's unit; editing one rewrites the
 * other. lastEditedUnits remembers which was edited last, so that a switch between relative and
 * absolute keeps that one and recomputes its partner. Every move ends in moveTo.
 */
#include "motion/Slider.h"

#include "core/Constants.h"
#include "core/NumberText.h"
#include "motion/SMButton.h"
#include "units/AMotor.h"

Slider::Slider(QWidget *parent)
    : QFrame(parent)
{
    setupUi(this);
    hide();
    for (QLabel *l : {&stepUnitLabel, &posUnitLabel}) {
        l->setText("[ ]");
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }
    changedBusy(QString());
    MMSpeed->addItems({tr("Low"), tr("Middle"), tr("High")});
    MMSpeed->setCurrentIndex(1);
    connect(Go, &QPushButton::clicked, this, &Slider::go);
    connect(GoPosP, &QLineEdit::editingFinished, this, &Slider::newGoPosP);
    connect(GoPosU, &QLineEdit::editingFinished, this, &Slider::newGoPosU);
    connect(MMRelAbs, &RelAbs::statChanged, this, &Slider::newRelAbs);
}

void Slider::setMotor(AMotor *m)
{
    motor = m;
    setVisible(m != nullptr);
    if (!m)
        return;
    Unit->setText(m->Unit);
    stepUnitLabel.setText(QString("[%1]").arg(m->Unit));
    posUnitLabel.setText(QString("[%1]").arg(m->Unit));
    changedBusy(QString());
    // The slots ignore their argument and read the motor itself, so an empty string is enough for
    // a first refresh.
    newValue(QString());
    newGoPosU();
    connect(m, &AUnit0::ChangedIsBusy1, this, &Slider::changedBusy, Qt::UniqueConnection);
    connect(m, &AUnit0::NewValue, this, &Slider::newValue, Qt::UniqueConnection);
}

void Slider::changedBusy(QString)
{
    Go->setStyleSheet(motor && (motor->IsBusy || motor->IsBusy2) ? RunningB : NormalB);
}

void Slider::newValue(QString)
{
    if (!motor)
        return;
    CurPosP->setText(motor->Value);
    CurPosU->setText(ExactNumberText((motor->Value.toDouble() - motor->Center) * motor->UPP));
}

// With UPP 0.01 and Center 500, a typed 2 becomes 200 pulses when relative and 700 when absolute.
// setText does not emit editingFinished, so the two fields do not set each other off in a loop.
void Slider::newGoPosU()
{
    lastEditedUnits = true;
    if (!motor || motor->UPP == 0)
        return;
    double p = GoPosU->text().toDouble() / motor->UPP;
    if (MMRelAbs->stat == ABS)
        p += motor->Center;
    GoPosP->setText(PulseText(p));
}

void Slider::newGoPosP()
{
    lastEditedUnits = false;
    if (!motor)
        return;
    double p = GoPosP->text().toDouble();
    if (MMRelAbs->stat == ABS)
        p -= motor->Center;
    GoPosU->setText(ExactNumberText(p * motor->UPP));
}

void Slider::newRelAbs(RELABS)
{
    if (lastEditedUnits)
        newGoPosU();
    else
        newGoPosP();
}

// The speed goes first so that it is chosen before the move is asked for. Callers have checked
// that a motor is bound.
void Slider::moveTo(double pulses)
{
    motor->SetSpeed(MMSpeed->currentIndex());
    motor->SetValue(pulses);
}

void Slider::go()
{
    if (!motor)
        return;
    bool ok = false;
    double target = GoPosP->text().trimmed().toDouble(&ok);
    if (!ok) {
        // An empty or wrong field would send the stage to 0.
        emit showMessage(tr("The target [%1] is not a number: %2 does not move.")
                             .arg(GoPosP->text(), motor->Name),
                         2000);
        return;
    }
    // The motor's value is read at the press, so a relative target of 200 from 1000 gives 1200.
    if (MMRelAbs->stat == REL)
        target += motor->Value.toDouble();
    moveTo(target);
}

// Counts from the present position whatever MMRelAbs says: a value of 0.5 at UPP 0.01 adds 50
// pulses. The button is found through sender(), so a direct call does nothing.
void Slider::goStep()
{
    auto *b = qobject_cast<SMButton *>(sender());
    if (!motor || !b || motor->UPP == 0)
        return;
    moveTo(motor->Value.toDouble() + b->value / motor->UPP);
}

void Slider::goPos()
{
    auto *b = qobject_cast<SMButton *>(sender());
    if (!motor || !b || motor->UPP == 0)
        return;
    moveTo(b->value / motor->UPP + motor->Center);
}

// The unit label stays behind the last button: with two buttons present, it moves to column 3 and
// the new button takes column 2.
void Slider::addButton(QGridLayout *row, QLabel &unit, QList<SMButton *> &list, SMButton *b)
{
    const int n = int(list.size());
    row->addWidget(&unit, 0, n + 1);
    row->addWidget(b, 0, n);
    list << b;
}

void Slider::addStepButton(const QString &text, double step)
{
    auto *b = new SMButton(text, step);
    addButton(StepButtonLayout, stepUnitLabel, stepButtons, b);
    connect(b, &SMButton::go, this, &Slider::goStep);
}

void Slider::addPosButton(const QString &text, double position)
{
    auto *b = new SMButton(text, position);
    addButton(PosButtonLayout, posUnitLabel, posButtons, b);
    connect(b, &SMButton::go, this, &Slider::goPos);
}

void Slider::setDefaultSpeed(const QString &speed)
{
    const QString s = speed.toUpper();
    // Anything but 2, H, 0 or L, an empty text included, picks Middle. The index is also the
    // number moveTo gives to SetSpeed, so the order of the items matters.
    MMSpeed->setCurrentIndex(s == "2" || s == "H" ? 2 : s == "0" || s == "L" ? 0 : 1);
}
