#ifndef SMBUTTON_H
#define SMBUTTON_H

#include "ui_SMButton.h"

#include <QFrame>

// A button of the stage slider's step or position row, with its value (a
// step width or a position, in the motor's unit) shown under it.
class SMButton : public QFrame, public Ui_SMButton
{
    Q_OBJECT

public:
    SMButton(const QString &text, double value, QWidget *parent = nullptr);

    double value = 0;

signals:
    void go();
};

#endif
