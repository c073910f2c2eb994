// Around a measured map: its spectra written as per-point files, moves of
// the stage to a pointed cell or to a saved setting's positions, the
// positions of the automatic measurement made from the page's grid, and
// the page's list of saved scan settings.
#include "mainwindow/MainWindow.h"

#include "core/WidgetHelpers.h"
#include "motion/RelAbs.h"
#include "scan2d/S2DB.h"
#include "units/AMotor.h"
#include "units/UsingUnits.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <cmath>

namespace {

const char *const MoveOwner = "2D Move";
// The automatic measurement's line is not made longer than this.
const int MostAMItems = 10000;

QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

void MainWindow::SaveS2DMCAs()
{
    if (inS2D) {
        statusbar->showMessage(tr("Can not save MCA spectra while scanning."), 2000);
        return;
    }
    const QString name = fieldUnderDataRoot(S2DFileName0);
    // Per-point files of an earlier save are replaced only when the user
    // agrees; the browser tells why a save cannot be made at all.
    const S2DInfo &d = S2DBase->s2dInfo;
    if (d.valid && d.measFluo && !name.simplified().isEmpty()
        && !S2DBase->existingMCAFiles(name).isEmpty()) {
        S2DAskOverWriteMCAs->setText(tr("MCA files in the folder [%1] Over Write ?")
                                         .arg(QFileInfo(S2DB::mcaSaveFolder(name)).fileName()));
        S2DAskOverWriteMCAs->setProperty("file", name);
        ShowInFront(S2DAskOverWriteMCAs);
        return;
    }
    S2DBase->startSaveMCAs(name);
}

void MainWindow::S2DOkOverWriteMCAs()
{
    if (inS2D) {
        statusbar->showMessage(tr("Can not save MCA spectra while scanning."), 2000);
        return;
    }
    S2DBase->startSaveMCAs(S2DAskOverWriteMCAs->property("file").toString());
}

// ---- moves ----

// A pressed cell: the first axis to the centre of its column, the second
// to its row.
void MainWindow::S2DMoveToPointedPosition(int ix, int iy)
{
    if (!S2DI.valid)
        return;
    const double at[2] = {S2DI.start[0] + (ix + 0.5) * S2DI.step[0], S2DI.start[1] + iy * S2DI.step[1]};
    QList<QPair<AMotor *, double>> targets;
    for (int i = 0; i < 2; i++)
        if (AMotor *m = S2DI.motors.value(i); m && m->UPP != 0)
            targets << qMakePair(m, S2DTarget(i, at[i]));
    S2DAskToMove(targets);
}

void MainWindow::recallS2DPosition()
{
    auto *d = S2DSavedSettings->currentData().value<S2DInfo *>();
    if (S2DSavedSettings->count() < 1 || !d)
        return;
    QList<QPair<AMotor *, double>> targets;
    for (int i = 0; i < 3; i++)
        if (AMotor *m = d->motors.value(i); m && d->used.value(i))
            targets << qMakePair(m, double(d->initPos[i]));
    S2DAskToMove(targets);
}

// Any of these moves runs the stage at its top speed: not during a scan,
// nor while another process holds an axis, and only once the user agrees.
void MainWindow::S2DAskToMove(const QList<QPair<AMotor *, double>> &targets)
{
    if (targets.isEmpty())
        return;
    if (inS2D) {
        ShowMessageOnSBar(tr("The stage cannot be moved while a 2D scan runs."), 2000);
        return;
    }
    QStringList lines;
    for (const auto &t : targets) {
        const QString owner = UUnits->ownerOf(t.first);
        if (!owner.isEmpty()) {
            ShowMessageOnSBar(tr("The Motor [%1] is used by the process %2!").arg(t.first->Name, owner), 2000);
            return;
        }
        lines << QString("%1: %2 %3").arg(t.first->Name, g6((t.second - t.first->Center) * t.first->UPP),
                                          t.first->Unit);
    }
    S2DMoveTargets = targets;
    if (!S2DMoveAsk) {
        S2DMoveAsk = new QMessageBox(this);
        QPushButton *cancel = S2DMoveAsk->addButton(tr("Cancel"), QMessageBox::RejectRole);
        S2DMoveAsk->addButton(tr("OK"), QMessageBox::AcceptRole);
        S2DMoveAsk->setDefaultButton(cancel);
        S2DMoveAsk->setWindowTitle(tr("Move the stage ?"));
        S2DMoveAsk->setModal(false);
        connect(S2DMoveAsk, &QMessageBox::accepted, this, &MainWindow::S2DDoAskedMove);
    }
    S2DMoveAsk->setText(tr("Move the stage at its highest speed?\n%1").arg(lines.join("\n")));
    ShowInFront(S2DMoveAsk);
}

void MainWindow::S2DDoAskedMove()
{
    const QList<QPair<AMotor *, double>> targets = S2DMoveTargets;
    S2DMoveTargets.clear();
    // Things may have changed while the question was open.
    if (inS2D) {
        ShowMessageOnSBar(tr("The stage cannot be moved while a 2D scan runs."), 2000);
        return;
    }
    for (const auto &t : targets) {
        const QString owner = UUnits->ownerOf(t.first);
        if (!owner.isEmpty() && owner != MoveOwner) {
            ShowMessageOnSBar(tr("The Motor [%1] is used by the process %2!").arg(t.first->Name, owner), 2000);
            return;
        }
    }
    double longest = 0;
    for (const auto &t : targets) {
        AMotor *m = t.first;
        if (UUnits->addAnUnit(MoveOwner, m))
            S2DMovingAxes << m;
        m->SetHighSpeed(m->fastestSpeed());
        m->SetSpeed(2);
        longest = std::max(longest, m->moveSeconds(t.second));
        m->SetValue(t.second);
    }
    S2DMoveGuard.arm(longest);
    if (!S2DMoveWatch) {
        S2DMoveWatch = new QTimer(this);
        S2DMoveWatch->setInterval(50);
        connect(S2DMoveWatch, &QTimer::timeout, this, &MainWindow::S2DMoveWatchTick);
    }
    S2DMoveWatch->start();
}

// The axes are held until they stop, or until their time has passed.
void MainWindow::S2DMoveWatchTick()
{
    QStringList moving;
    for (const AMotor *m : std::as_const(S2DMovingAxes))
        if (m->IsBusy || m->IsBusy2)
            moving << m->label();
    if (!moving.isEmpty() && !S2DMoveGuard.overdue())
        return;
    if (!moving.isEmpty())
        NewLogMsg(tr("2D Move: %1 did not stop in its time; the stage is no longer held.").arg(moving.join(", ")));
    S2DMoveWatch->stop();
    S2DMoveGuard.disarm();
    S2DMovingAxes.clear();
    UUnits->removeUnits(MoveOwner);
}

// ---- the automatic measurement's positions ----

// The grid as items of the automatic-measurement line: the place of the
// first cell, then each step from the place before. A cell's place is
// where a map counts it: the centre of its column, on its row's line.
void MainWindow::generateAMParam()
{
    const double p1 = S2DCurPos1->text().toDouble(), p2 = S2DCurPos2->text().toDouble();
    const double s1 = S2DStartP1->text().toDouble(), s2 = S2DStartP2->text().toDouble();
    const double e1 = S2DEndP1->text().toDouble(), e2 = S2DEndP2->text().toDouble();
    double d1 = S2DStep1->text().toDouble(), d2 = S2DStep2->text().toDouble();
    if (!(d1 != 0 && d2 != 0 && std::isfinite(d1) && std::isfinite(d2))) {
        ShowMessageOnSBar(tr("A step of 0 gives no positions: the automatic-measurement line was not changed."),
                          4000);
        return;
    }
    const double o1 = S2DRelAbs1->stat == ABS ? 0 : p1;
    const double o2 = S2DRelAbs2->stat == ABS ? 0 : p2;
    if (s1 > e1)
        d1 = -std::fabs(d1);
    if (s2 > e2)
        d2 = -std::fabs(d2);
    const double g1 = s1 > e1 ? -1 : 1, g2 = s2 > e2 ? -1 : 1;
    // A cell or line on the end is not lost to rounding.
    const double t1 = std::fabs(d1) * 1e-9, t2 = std::fabs(d2) * 1e-9;
    // Cell ix of a row ends within the range.
    const auto inRow = [&](qint64 ix) { return g1 * e1 + t1 >= g1 * (s1 + (ix + 1) * d1); };

    QString out;
    int items = 0;
    const auto add = [&](double a, double b) {
        out += QString("*(%1, %2) ").arg(g6(a), g6(b));
        return ++items <= MostAMItems;
    };
    double X = 0, Y = 0;
    bool ok = true;
    for (qint64 iy = 0; ok; iy++) {
        const double y = s2 + iy * d2;
        if (!(g2 * e2 + t2 >= g2 * y))
            break;
        if (!inRow(0))
            break;
        const double first = s1 + 0.5 * d1;
        ok = add(o1 + first - X, o2 + y - Y);
        double last = first;
        for (qint64 ix = 1; ok && inRow(ix); ix++) {
            const double x = s1 + (ix + 0.5) * d1;
            ok = add(x - last, 0);
            last = x;
        }
        X = o1 + last;
        Y = o2 + y;
    }
    if (ok && items == 0) {
        ShowMessageOnSBar(tr("The grid holds no whole cell: the automatic-measurement line was not changed."), 4000);
        return;
    }
    if (!ok) {
        ShowMessageOnSBar(tr("The grid gives more than %1 positions: the automatic-measurement line was not changed.")
                              .arg(MostAMItems),
                          4000);
        return;
    }
    AutoMode->setText(out);
}

// The axes' present place as an absolute item (their centres not taken
// off).
void MainWindow::generateAMParamOfPoint()
{
    const auto place = [this](int i) {
        const AMotor *m = S2DAxisMotors.value(i);
        if (!m)
            return 0.0;
        bool ok = false;
        const int v = m->Value.toInt(&ok);
        return (ok ? v : 0) * m->UPP;
    };
    AutoMode->setText(QString("%1 *($%2, $%3)").arg(AutoMode->text(), g6(place(0)), g6(place(1))));
}

// ---- saved settings ----

void MainWindow::saveS2DSetting()
{
    auto *d = new S2DInfo;
    S2DReadPage(*d);
    const auto name = [d](int i) { return d->motors.value(i) ? d->motors[i]->Name : QString(); };
    const QString label = QString("%1: %2[%3,%4,%5], %6[%7,%8,%9]")
                              .arg(S2DSavedSettings->count() + 1)
                              .arg(name(0), g6(d->start[0]), g6(d->end[0]), g6(d->step[0]), name(1), g6(d->start[1]),
                                   g6(d->end[1]), g6(d->step[1]));
    S2DSavedSettings->addItem(label, QVariant::fromValue(d));
}

void MainWindow::recallS2DSetting()
{
    auto *d = S2DSavedSettings->currentData().value<S2DInfo *>();
    if (S2DSavedSettings->count() < 1 || !d)
        return;
    for (int i = 0; i < 3; i++) {
        for (int k = 0; k < S2DMotors.size(); k++)
            if (S2DMotors[k] == d->motors.value(i))
                S2DAxs[i]->setCurrentIndex(k);
        const double r = S2DRelAbs[i]->stat == ABS ? 0 : d->refPos[i];
        S2DStartP[i]->setText(g6(d->start[i] - r));
        S2DEndP[i]->setText(g6(d->end[i] - r));
        S2DPoints[i]->setText(QString::number(d->points[i]));
        newS2DSteps0(i);
    }
    S2DUse3rdAxF->setChecked(d->use3rdAx);
    S2DTime1->setText(g6(d->dwell));
    CheckS2DDwellTime();
}

void MainWindow::deleteS2DSavedSetting()
{
    const int i = S2DSavedSettings->currentIndex();
    if (S2DSavedSettings->count() < 1 || i < 0)
        return;
    auto *d = S2DSavedSettings->itemData(i).value<S2DInfo *>();
    if (i == S2DSavedSettings->count() - 1 && i > 0)
        S2DSavedSettings->setCurrentIndex(i - 1);
    S2DSavedSettings->removeItem(i);
    delete d;
}
