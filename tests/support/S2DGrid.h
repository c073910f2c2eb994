// The 2D page's grid as a test sets it: three axes, absolute.
#ifndef S2DGRID_H
#define S2DGRID_H

#include "mainwindow/MainWindow.h"
#include "motion/RelAbs.h"

#include <QLineEdit>

// Axis i from start[i] to end[i] in points[i] cells.
inline void setS2DGrid(MainWindow *mw, const double (&start)[3], const double (&end)[3],
                       const int (&points)[3])
{
    for (int i = 0; i < 3; i++) {
        mw->S2DRelAbs[i]->stat = ABS;
        mw->S2DRelAbs[i]->ShowStat();
        mw->S2DStartP[i]->setText(QString::number(start[i]));
        mw->S2DEndP[i]->setText(QString::number(end[i]));
        mw->S2DPoints[i]->setText(QString::number(points[i]));
    }
}

#endif
