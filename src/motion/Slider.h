#ifndef SLIDER_H
#define SLIDER_H

#include "motion/RelAbs.h"
#include "ui_Slider.h"

#include <QFrame>
#include <QLabel>
#include <QList>

class AMotor;
class SMButton;

// The stage slider of a detector panel: one motor's position, a target in
// pulses or in its unit, relative or absolute, and rows of step and
// position buttons from the definition file. Hidden until a motor is bound.
class Slider : public QFrame, public Ui_Slider
{
    Q_OBJECT

public:
    explicit Slider(QWidget *parent = nullptr);

    void setMotor(AMotor *m);
    void addStepButton(const QString &text, double step);
    void addPosButton(const QString &text, double position);
    void setDefaultSpeed(const QString &speed);

    AMotor *motor = nullptr;
    QLabel stepUnitLabel;
    QLabel posUnitLabel;
    QList<SMButton *> stepButtons;
    QList<SMButton *> posButtons;
    bool lastEditedUnits = false;

signals:
    // A refused move, for the status bar.
    void showMessage(QString msg, int time);

public slots:
    void changedBusy(QString);
    void newValue(QString);
    void newGoPosP();
    void newGoPosU();
    void newRelAbs(RELABS relAbs);
    void go();
    void goStep();
    void goPos();

private:
    void addButton(QGridLayout *row, QLabel &unit, QList<SMButton *> &list, SMButton *b);
    void moveTo(double pulses);
};

#endif
