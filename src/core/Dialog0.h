#ifndef DIALOG0_H
#define DIALOG0_H

#include <QMessageBox>

class QMoveEvent;

// The pilot box: the user drags it to where dialogs should open.
class Dialog0 : public QMessageBox
{
    Q_OBJECT

public:
    explicit Dialog0(QWidget *parent = nullptr);

signals:
    void newPos(int x, int y);

protected:
    void moveEvent(QMoveEvent *event) override;
};

#endif
