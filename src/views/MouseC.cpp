/*
 * Files each event's position under its kind, truncated to whole pixels, while button and
 * modifiers are overwritten by every event, so a move leaves button at Qt::NoButton.
 */
#include "views/MouseC.h"

#include <QMouseEvent>

void MouseC::record(QMouseEvent *e, int &x, int &y)
{
    const QPointF p = e->position();
    x = static_cast<int>(p.x());
    y = static_cast<int>(p.y());
    button = e->button();
    modifiers = e->modifiers();
}

void MouseC::Moved(QMouseEvent *e)
{
    record(e, mx, my);
}

void MouseC::Pressed(QMouseEvent *e)
{
    record(e, px, py);
    pressed = true;
}

void MouseC::Released(QMouseEvent *e)
{
    record(e, rx, ry);
    pressed = false;
}

void MouseC::DClicked(QMouseEvent *e)
{
    record(e, dx, dy);
}
