#ifndef RELABS_H
#define RELABS_H

#include <QFrame>

// The relative/absolute selector that sits beside motor position fields.
// Its two buttons and its state come with the motor panels; until then it
// is an empty frame.
class RelAbs : public QFrame
{
    Q_OBJECT

public:
    explicit RelAbs(QWidget *parent = nullptr);
};

#endif
