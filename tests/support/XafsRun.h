// Helpers of the tests that run XAFS measurements through the window.
#ifndef XAFSRUN_H
#define XAFSRUN_H

#include "mainwindow/MainWindow.h"
#include "support/TextFiles.h"
#include "units/Units.h"
#include "units/UsingUnits.h"
#include "views/XYView.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QVector>

#include <functional>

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

// The run's members I0 (and I1) with their column modes, as the start
// sets them.
inline void setRunMembers(MainWindow *mw, bool i1)
{
    mw->UseI1->setChecked(i1);
    mw->XafsMUnits.clearUnits();
    mw->XafsMUnits.addUnit(mw->I0Unit);
    mw->MeasChMode[0] = 1;
    mw->MeasChSign[0] = 1;
    if (i1) {
        mw->XafsMUnits.addUnit(mw->I1Unit);
        mw->MeasChMode[1] = 2;
        mw->MeasChSign[1] = 1;
    }
    mw->MeasFileMode = i1 ? 2 : 3;
    mw->XafsSSDLines.clear();
    for (int j = 0; j < mw->SFluoUseButtons.size(); j++)
        mw->XafsSSDLines << -1;
}

// What a start does before it starts the timer, as far as a step-scan run
// of the page's blocks needs; the data file `path`. False when no view
// could be had.
inline bool startStepRun(MainWindow *mw, const QString &path, int repeats)
{
    mw->SelRPT->setValue(repeats);
    mw->EditDFName->setText(path);
    if (!mw->setDataFileBaseName(mw->EditDFName->text()))
        return false;
    mw->ReadBLKsForMeas();
    mw->SetXafsMeasInfo(mw->xafsMeasInfo);
    mw->OnePointMeas = mw->xafsBlockSet.blocks == 1 && mw->BLKpoints[0]->text().toInt() == 1;
    const int tab = mw->SetUpNewView(XYVIEW, D_XAFS, ORIG_MEAS, nullptr, true, true);
    if (tab < 0)
        return false;
    mw->XafsViewC = mw->views[tab];
    mw->XafsView = qobject_cast<XYView *>(mw->XafsViewC->view);
    if (!mw->XafsView)
        return false;
    mw->InitXafsView(mw->XafsView);
    mw->SetXafsViewLines();
    mw->UUnits->addAnUnit("XAFS Measurement", mw->MMainTh);
    for (int i = 0; i < mw->XafsMUnits.count(); i++)
        mw->UUnits->addAnUnit("XAFS Measurement", mw->XafsMUnits.at(i));
    mw->MeasStartKeV = mw->units->toKeV(mw->SelectedCurPosDeg(1));
    mw->MeasStart->setText("Stop");
    mw->MeasPause->setEnabled(true);
    mw->MeasPause->show();
    mw->inMeas = true;
    mw->inPause = false;
    mw->MeasStage = 0;
    mw->XafsViewC->deletable = false;
    mw->XafsWaitBlock = mw->RangeOutBlock = mw->RangeOutRetry = false;
    mw->beginXafsRunWatch();
    mw->MeasSerial += 1;
    mw->MeasTimer->start(30);
    return true;
}

// Runs act right after each tick of the timer until it returns true; false
// when that did not come within timeoutMs.
inline bool onTick(QTimer *timer, const std::function<bool()> &act, int timeoutMs = 20000)
{
    bool done = false;
    QObject context;
    QObject::connect(timer, &QTimer::timeout, &context, [&] {
        if (!done)
            done = act();
    });
    QElapsedTimer t;
    t.start();
    while (!done && t.elapsed() < timeoutMs)
        QTest::qWait(10);
    return done;
}

// The button of a message box that shows this text.
inline QPushButton *buttonOf(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *b : box->buttons())
        if (b->text() == text)
            return qobject_cast<QPushButton *>(b);
    return nullptr;
}

// Answers the questions of a start, shown one after another, with going
// on; the number answered. The dark question comes after the I0 check:
// it is waited for while the run's start still asks it (10 s at most).
inline int goOnAtStartQuestions(MainWindow *mw)
{
    int answered = 0;
    QElapsedTimer t;
    t.start();
    for (;;) {
        bool again = false;
        for (QMessageBox *b : {mw->OverwriteMsgBox, mw->BlockCheckMsgBox, mw->XafsWarningMsgBox,
                               mw->NoDarkMsgBox})
            if (b->isVisible()) {
                buttonOf(b, "OK/Go On")->click();
                answered++;
                again = true;
            }
        if (again)
            continue;
        if (!mw->inMeas || !mw->startQuestionsPending() || t.elapsed() > 10000)
            break;
        QTest::qWait(10);
    }
    return answered;
}

#endif
