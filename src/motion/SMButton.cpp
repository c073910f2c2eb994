/*
 * Turns a click on SMB into go(), leaving the receiver to read value.
 */
#include "motion/SMButton.h"

SMButton::SMButton(const QString &text, double v, QWidget *parent)
    : QFrame(parent)
    , value(v)
{
    setupUi(this);
    SMB->setText(text);
    Name->setText(QString::number(v, 'g', 6));
    connect(SMB, &QPushButton::clicked, this, &SMButton::go);
}
