// The range of each detector role on the Measurement page: a changed
// value is marked until it is applied; applying sends it to the sensor,
// lets the set-up page's range panel follow and shows the darks again.
#include "mainwindow/MainWindow.h"

#include "units/ASensor.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTime>

namespace {
const QString Edited = "background-color: rgb(255, 210, 210)";
const QString Applied = "background-color: rgb(255,255,255)";
} // namespace

void MainWindow::newI0Range0() { I0Range->setStyleSheet(Edited); }
void MainWindow::newI1Range0() { I1Range->setStyleSheet(Edited); }
void MainWindow::newA1Range0() { A1Range->setStyleSheet(Edited); }
void MainWindow::newA2Range0() { A2Range->setStyleSheet(Edited); }

void MainWindow::newI0Range2() { applyRange(I0Range, I0Sensors, SelectI0, true); }
void MainWindow::newI1Range2() { applyRange(I1Range, I1Sensors, SelectI1, false); }
void MainWindow::newA1Range2() { applyRange(A1Range, A1Sensors, SelectAux1, false); }
void MainWindow::newA2Range2() { applyRange(A2Range, A2Sensors, SelectAux2, false); }

void MainWindow::applyRange(QSpinBox *box, const QVector<ASensor *> &list, QComboBox *select,
                            bool log)
{
    if (FillingSensorCombos || inGotNowRange)
        return;
    static const char *const lines[6] = {"Setting I0 range 1 : %1", "Setting I0 range 2 : %1",
                                         "Setting I0 range 3 : %1", "Setting I0 range 4 : %1",
                                         "Setting I0 range 5 : %1", "Setting I0 range 6 : %1"};
    auto trace = [this, log](int n) {
        if (log)
            NewLogMsg(QString(lines[n - 1]).arg(QTime::currentTime().toString("hh:mm:ss.zzz")));
    };
    box->setStyleSheet(Applied);
    const int r = box->value();
    trace(1);
    ASensor *s = list.value(select->currentIndex());
    if (s) {
        s->SetRange(r);
        trace(2);
        if (RangeSensors.value(SelSensToSetRange->currentIndex()) == s) {
            trace(3);
            RangeSelect->setValue(r);
            trace(4);
        }
    }
    trace(5);
    UpdateDarkTable();
    trace(6);
}
