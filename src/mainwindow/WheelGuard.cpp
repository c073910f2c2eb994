#include "mainwindow/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace {

// The widgets a wheel turn would change; a scroll bar is the scrolling itself.
bool changesByWheel(QObject *o)
{
    if (qobject_cast<QScrollBar *>(o))
        return false;
    return qobject_cast<QComboBox *>(o) || qobject_cast<QAbstractSpinBox *>(o)
        || qobject_cast<QAbstractSlider *>(o);
}

// The area that scrolls the widget: the nearest scroll area above it that
// is not one of the widget's own parts.
QAbstractScrollArea *scrollingArea(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *a = qobject_cast<QAbstractScrollArea *>(p))
            return a;
    return nullptr;
}

} // namespace

WheelGuard::WheelGuard(QObject *parent)
    : QObject(parent)
{
}

bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Polish && changesByWheel(watched)) {
        // No focus by the wheel: it would pass the wheel to the widget.
        auto *w = static_cast<QWidget *>(watched);
        if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel || !changesByWheel(watched))
        return false;
    auto *w = static_cast<QWidget *>(watched);
    if (w->hasFocus())
        return false;
    QAbstractScrollArea *area = scrollingArea(w);
    if (!area)
        return false;
    QCoreApplication::sendEvent(area->verticalScrollBar(), event);
    return true;
}
