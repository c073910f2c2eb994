/*
 * Fits the coordinates to the current size before the owner paints through draw.
 */
#include "views/SDispA.h"

#include <QPainter>

SDispA::SDispA(QWidget *parent)
    : QFrame(parent)
{
}

void SDispA::paintEvent(QPaintEvent *)
{
    cc.SetScreenCoord(0, 0, width(), height());
    cc.SetRealCoord(0, 0, 1, 1);
    QPainter p(this);
    emit draw(p);
}
