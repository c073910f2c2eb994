#ifndef RELABS_H
#define RELABS_H

#include <QFrame>

// Relative/absolute selector of a motor axis. Its "Rel" and "Abs" buttons
// come with the motor control; until then it is an empty frame.
class RelAbs : public QFrame
{
    Q_OBJECT

public:
    explicit RelAbs(QWidget *parent = nullptr);
};

#endif
