#ifndef WHEELGUARD_H
#define WHEELGUARD_H

#include <QObject>

// Over a page or panel that scrolls, a wheel turn scrolls it: a combo box,
// spin box or slider inside it changes its value by the wheel only while
// it has the keyboard focus (a click or Tab gives it). Installed once on
// the application, it serves every window.
class WheelGuard : public QObject
{
    Q_OBJECT

public:
    explicit WheelGuard(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif
