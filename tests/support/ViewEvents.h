// Mouse moves with buttons held and wheel turns, sent to a view.
#ifndef VIEWEVENTS_H
#define VIEWEVENTS_H

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

// Builds mouse-move and wheel events on the stack and delivers them with sendEvent, so the
// widget's handler has already run when a helper returns; global positions are derived from the
// widget's own coordinates.
inline void moveMouse(QWidget *w, QPoint at, Qt::MouseButtons held,
                      Qt::KeyboardModifiers mods = {})
{
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, held, mods);
    QCoreApplication::sendEvent(w, &e);
}

inline void turnWheel(QWidget *w, int delta, QPointF at)
{
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

#endif
