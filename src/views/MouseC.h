#ifndef MOUSEC_H
#define MOUSEC_H

#include <QObject>

class QMouseEvent;

// Positions, button and modifiers of the last mouse events of one view.
class MouseC : public QObject
{
    Q_OBJECT

public:
    MouseC() = default;

    void Moved(QMouseEvent *e);
    void Pressed(QMouseEvent *e);
    void Released(QMouseEvent *e);
    void DClicked(QMouseEvent *e);

    int mx = 0, my = 0;   // move
    int px = 0, py = 0;   // press
    int rx = 0, ry = 0;   // release
    int dx = 0, dy = 0;   // double click
    bool pressed = false;
    Qt::MouseButton button = Qt::NoButton;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

private:
    void record(QMouseEvent *e, int &x, int &y);
};

#endif
