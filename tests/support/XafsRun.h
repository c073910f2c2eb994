// Helpers of the tests that run XAFS measurements through the window.
#ifndef XAFSRUN_H
#define XAFSRUN_H

#include "mainwindow/MainWindow.h"
#include "support/TextFiles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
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

// The page for a short run of the built-in beamline: three boundaries of
// two blocks of `points` points, I0 and I1 only, one repetition, the data
// file `file`.
inline void fillRunPage(MainWindow *mw, const QString &file, int points, double dwell)
{
    setBlocks(mw, {8950, 8980, 9010}, {points, points}, dwell);
    mw->BLKAtom = mw->SelectedAtom;
    mw->BLKEdge = mw->SelectedEdge;
    mw->UseI1->setChecked(true);
    mw->UseAux1->setChecked(false);
    mw->UseAux2->setChecked(false);
    mw->UseExtraSensors->setChecked(false);
    for (QRadioButton *b : std::as_const(mw->SFluoUseButtons))
        b->setChecked(false);
    mw->SelectI0->setCurrentIndex(int(mw->I0Sensors.indexOf(mw->I0Unit)));
    mw->SelectI1->setCurrentIndex(int(mw->I1Sensors.indexOf(mw->I1Unit)));
    mw->SelRPT->setValue(1);
    mw->EditDFName->setText(file);
    mw->StartStopByRemote = false;
}

#endif
