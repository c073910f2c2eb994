// Helpers of the tests that run XAFS measurements through the window.
#ifndef XAFSRUN_H
#define XAFSRUN_H

#include "mainwindow/MainWindow.h"
#include "support/TextFiles.h"

#include <QLineEdit>
#include <QString>
#include <QVector>

// The data rows of a 9809 file: every line after the "Offset" line.
inline QVector<QVector<double>> dataRows(const QString &path)
{
    QVector<QVector<double>> rows;
    bool body = false;
    for (const QString &l : readLines(path)) {
        if (body) {
            QVector<double> r;
            for (const QString &w : l.split(' ', Qt::SkipEmptyParts))
                r << w.toDouble();
            if (!r.isEmpty())
                rows << r;
        } else if (l.trimmed().startsWith("Offset")) {
            body = true;
        }
    }
    return rows;
}

// Blocks in eV from the boundaries, the points of each block and one
// dwell time.
inline void setBlocks(MainWindow *mw, const QVector<double> &starts, const QVector<int> &points,
                      double dwell)
{
    mw->SelBLKUnit->setCurrentIndex(0);
    mw->ChangeBLKs(points.size());
    for (int i = 0; i < starts.size(); i++)
        mw->BLKstart[i]->setText(QString::number(starts[i]));
    for (int i = 0; i < points.size(); i++) {
        mw->BLKstep[i]->setText("0");
        mw->BLKpoints[i]->setText(QString::number(points[i]));
        mw->BLKdwell[i]->setText(QString::number(dwell));
    }
    mw->ReCalcBLKs();
}

#endif
