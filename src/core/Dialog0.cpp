/*
 * Reports each move of the box through newPos, after the base class has handled it.
 */
#include "core/Dialog0.h"

#include <QMoveEvent>

Dialog0::Dialog0(QWidget *parent)
    : QMessageBox(parent)
{
}

void Dialog0::moveEvent(QMoveEvent *event)
{
    QMessageBox::moveEvent(event);
    emit newPos(event->pos().x(), event->pos().y());
}
