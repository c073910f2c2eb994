/*
 * Builds one sensor line around new or given widgets, fills its selector and copies another line's
 * look.
 */
#include "motion/MonLine.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

MonLine::MonLine(QWidget *parent)
    : sel(new QRadioButton(parent))
    , dev(new QComboBox(parent))
    , val(new QLabel(parent))
{
    // Radio buttons sharing a parent exclude each other by default, so checking one line would
    // otherwise uncheck its neighbours.
    sel->setAutoExclusive(false);
}

MonLine::MonLine(QRadioButton *sel, QComboBox *dev, QLabel *val)
    : sel(sel)
    , dev(dev)
    , val(val)
{
}

void MonLine::addItem(const QString &name)
{
    dev->addItem(name);
}

void MonLine::copyStyle(const MonLine *other)
{
    sel->setStyleSheet(other->sel->styleSheet());
    dev->setStyleSheet(other->dev->styleSheet());
    val->setStyleSheet(other->val->styleSheet());
    val->setFrameShape(other->val->frameShape());
    val->setAlignment(other->val->alignment());
    val->setText(other->val->text());
}
