/*
 * Builds the widgets of one motor's row and rewrites its position and rate fields from the values
 * its slots receive. The widgets are made without a parent, so the page that lays out the row has
 * to adopt them. Of the edits, just the three speed fields accept typing.
 */
#include "motion/PMLine.h"

#include "units/AMotor.h"

#include <QLabel>
#include <QLineEdit>

namespace {
const char Shown[] = "background-color: rgb(255, 255, 240);";
const char Editable[] = "background-color: rgb(255, 255, 255);";

QLabel *makeLabel()
{
    auto *l = new QLabel;
    l->setFrameShape(QFrame::StyledPanel);
    l->setStyleSheet(Shown);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return l;
}

QLineEdit *makeEdit(bool readOnly, Qt::Alignment align)
{
    auto *e = new QLineEdit;
    e->setReadOnly(readOnly);
    e->setStyleSheet(readOnly ? Shown : Editable);
    e->setAlignment(align);
    e->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return e;
}
} // namespace

PMLine::PMLine()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    UidL = makeLabel();
    NameL = makeLabel();
    OriginE = makeEdit(true, right);
    HSpeedE = makeEdit(false, right);
    MSpeedE = makeEdit(false, right);
    LSpeedE = makeEdit(false, right);
    PosPE = makeEdit(true, right);
    PosUE = makeEdit(true, right);
    AccRateE = makeEdit(true, right);
    DriverE = makeEdit(true, left);
    ChE = makeEdit(true, left);
    Filler = new QLabel;
    Filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Text that is not a number counts as 0 pulses. With Center 1000, UPP 0.002 and Unit mm, "1500"
// shows as 1500 and 1[mm]. Six significant digits are kept, so 1234567 shows as 1.23457e+06.
void PMLine::newValue(QString value)
{
    if (!motor)
        return;
    const double v = value.toDouble();
    PosPE->setText(QString("%1").arg(v, 0, 'g', 6));
    PosUE->setText(QString("%1[%2]").arg((v - motor->Center) * motor->UPP, 0, 'g', 6).arg(motor->Unit));
}

void PMLine::newAccRate(double rate)
{
    AccRateE->setText(QString("%1").arg(rate, 0, 'g', 6));
}
