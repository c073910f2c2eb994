#ifndef SDISPA_H
#define SDISPA_H

#include "views/ChCoord.h"

#include <QFrame>

class QPainter;

// A frame that hands its painting to its owner: the real square (0,0)-(1,1)
// covers the frame, real y growing upwards.
class SDispA : public QFrame
{
    Q_OBJECT

public:
    explicit SDispA(QWidget *parent = nullptr);

    ChCoord cc;

signals:
    void draw(QPainter &p);

protected:
    void paintEvent(QPaintEvent *e) override;
};

#endif
