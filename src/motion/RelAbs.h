#ifndef RELABS_H
#define RELABS_H

#include "ui_RelAbs.h"

#include <QFrame>

// Whether a typed position is relative to the motor's current one or
// absolute.
enum RELABS { REL = 0, ABS = 1 };
Q_DECLARE_METATYPE(RELABS)

// The two-button selector of RELABS, telling every change.
class RelAbs : public QFrame, public Ui_RelAbs
{
    Q_OBJECT

public:
    explicit RelAbs(QWidget *parent = nullptr);

    // Styles the buttons for `stat` and tells it: the way to change the
    // state from outside after storing it in `stat`.
    void ShowStat();

    RELABS stat = REL;

public slots:
    void ToRel();
    void ToAbs();

signals:
    void statChanged(RELABS stat);
};

#endif
