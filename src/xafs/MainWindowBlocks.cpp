// The block table of the Measurement page: points from steps or steps
// from points, unit changes of the whole table, the row enabling, the
// totals and time estimates, and the highlighting of the block measured.
#include "mainwindow/MainWindow.h"

#include "sequences/MeasTimeC.h"
#include "sfluo/AUnitSFluo.h"
#include "units/ASensor.h"
#include "units/Units.h"
#include "xafs/BlockMath.h"

#include <cmath>

double MainWindow::blkValue(const QLineEdit *e) const
{
    // Text that is no number, an empty field included, counts as 0.
    return e->text().toDouble();
}

QString MainWindow::blkText(double v) const
{
    return BlockMath::valueText(BlockUnit, v, QXafsMode->isChecked());
}

// While the step text is the one last shown, its exact value stands for it.
double MainWindow::blockStep(int row) const
{
    // The field holds a rounded text, so recalculating from it again and again would let the step
    // drift. As soon as the user types something else the texts differ and the typed number
    // counts.
    const QString t = BLKstep[row]->text();
    if (!BLKstepShown[row].isEmpty() && t == BLKstepShown[row])
        return BLKexactStep[row];
    return t.toDouble();
}

// The field, the exact step and the remembered text must be set together, since blockStep trusts
// the exact step only while the two texts agree.
void MainWindow::showBlockStep(int row, double step)
{
    const QString t = blkText(step);
    BLKstep[row]->setText(t);
    BLKexactStep[row] = step;
    BLKstepShown[row] = t;
}

void MainWindow::ChangeBLKs(int n)
{
    // BLKstart has one field more than there are rows, because each row ends where the next
    // begins. The largest n let through is therefore the number of rows.
    if (n >= BLKstart.size() || n < 0)
        return;
    if (SelBLKs->value() != n)
        SelBLKs->setValue(n);
    BlockCount = n;
    BLKstart[0]->setEnabled(true);
    for (int i = 0; i < BLKstep.size(); i++) {
        const bool used = i < n;
        // With n = 2, rows 0 and 1 and starts 0 to 2 are enabled; start 2 is the end of the second
        // block.
        BLKstart[i + 1]->setEnabled(used);
        BLKstep[i]->setEnabled(used);
        BLKpoints[i]->setEnabled(used);
        BLKdwell[i]->setEnabled(used);
    }
    ReCalcBLKs();
    ShowBLKRows(QXafsMode->isChecked() ? 1 : SelBLKs->value());
}

// Units beyond the table's four count as keV.
void MainWindow::ChangeBLKUnit(int u)
{
    if (u < 0 || u > 3)
        u = 1;
    const double d = units->d;
    const bool q = QXafsMode->isChecked();
    for (QLineEdit *e : std::as_const(BLKstart)) {
        // The old text is read in the old unit, so BlockUnit may change only after this loop.
        // Every start goes through keV, which saves a conversion for each pair of units.
        const double keV = BlockMath::toKeV(BlockUnit, blkValue(e), d);
        e->setText(BlockMath::valueText(u, BlockMath::fromKeV(u, keV, d), q));
    }
    for (int i = 0; i < BLKstep.size(); i++) {
        // A step is a difference and has no single equivalent in a unit that is not proportional
        // to the old one. It is set to 0 and its exact value dropped, so that ReCalcBLKs works
        // with the points instead.
        BLKstep[i]->setText("0");
        BLKstepShown[i].clear();
    }
    BlockUnit = u;
    ReCalcBLKs();
}

void MainWindow::ReCalcBLKs()
{
    const bool q = QXafsMode->isChecked();
    for (int i = 0; i < BLKstep.size(); i++) {
        const double s = blkValue(BLKstart[i]);
        const double e = blkValue(BLKstart[i + 1]);
        const int p = BLKpoints[i]->text().trimmed().toInt();
        // The step comes from blockStep and not from the field, so a rounded text does not change
        // the points on a repeated call.
        const BlockMath::Row r = BlockMath::recalcRow(s, e, blockStep(i), p);
        BLKpoints[i]->setText(BlockMath::pointsText(r.points));
        if (r.stepSet) {
            // A row with neither points nor step gets a plain 0 and no exact value to remember.
            if (r.points < 1 && r.step == 0) {
                BLKstep[i]->setText("0");
                BLKstepShown[i].clear();
            } else {
                showBlockStep(i, r.step);
            }
        }
        if (!q) {
            // Outside QXAFS mode the texts are put into their standard form. In QXAFS mode the
            // start and dwell texts stay as they are.
            BLKstart[i]->setText(blkText(s));
            BLKdwell[i]->setText(BlockMath::dwellText(blkValue(BLKdwell[i])));
        }
    }
    // The loop uses this field only as the end of the last row, so it is formatted here.
    QLineEdit *last = BLKstart.last();
    last->setText(BlockMath::valueText(BlockUnit, blkValue(last), false));

    // Start n is the end of the last block in use: with BlockCount = 4 it is BLKstart[4]. The
    // bounds keep the index valid for a count outside the table.
    const int n = qBound(0, BlockCount, BLKstart.size() - 1);
    const double eEnd = BlockMath::toKeV(BlockUnit, blkValue(BLKstart[n]), units->d);
    CurrentMaxK->setText(QString("(%1)").arg(BlockMath::kOf(eEnd, currentE0keV())));
    calcEqInKTotalPoints();
    ShowTotal();
}

void MainWindow::ChangeBLKparams()
{
    if (QXafsMode->isChecked())
        CheckQXafsParams();
    ReCalcBLKs();
    // A dwell time no counter can take is told at once (and refused at
    // the start).
    const bool q = QXafsMode->isChecked();
    for (int i = 0; i < (q ? 1 : std::min(BlockCount, int(BLKdwell.size()))); i++) {
        const QString why = BlockMath::dwellProblem(blkValue(BLKdwell[i]), q, i + 1);
        if (!why.isEmpty()) {
            ShowMessageOnSBar(why, 2000);
            // The first problem is enough, as a further message would replace it on the status
            // bar.
            break;
        }
    }
}

void MainWindow::ChangeBLKstep()
{
    // The first pass brings the points in line with the new step before the QXAFS check looks at
    // them; the second takes up whatever that check changed.
    ReCalcBLKs();
    if (QXafsMode->isChecked()) {
        CheckQXafsParams();
        ReCalcBLKs();
    }
}

int MainWindow::blockPointLimit() const
{
    // The returned count is itself still accepted, as ChangeBLKpoints refuses only what lies above
    // it.
    return QXafsMode->isChecked() ? QXafsPointLimit : NXafsPointLimit - 1;
}

QString MainWindow::blockTableProblem(bool english) const
{
    // Gives the first problem found, row by row and points before dwell, or an empty string when
    // the rows in use are in order.
    const bool q = QXafsMode->isChecked();
    const int rows = q ? 1 : std::min(BlockCount, int(BLKpoints.size()));
    for (int i = 0; i < rows; i++) {
        QString why = BlockMath::pointsProblem(blkValue(BLKpoints[i]), blockPointLimit(), i + 1,
                                               english);
        if (why.isEmpty())
            why = BlockMath::dwellProblem(blkValue(BLKdwell[i]), q, i + 1, english);
        if (!why.isEmpty())
            return why;
    }
    return QString();
}

// Only the row typed into changes; its step follows the points. Points
// beyond the mode's limit are refused: the row keeps those of its step.
void MainWindow::ChangeBLKpoints()
{
    // The row is found through sender(), so this works only as a slot of one of the point fields.
    // Called in another way, row is -1 and only the check and the totals are done.
    const int row = BLKpoints.indexOf(qobject_cast<QLineEdit *>(sender()));
    if (row >= 0) {
        // The sign is dropped and the fraction cut off below: -20 becomes 20 and 12.7 becomes 12.
        // The limit is tested on the double, before a huge number could overflow the int.
        const double v = std::fabs(blkValue(BLKpoints[row]));
        if (v > blockPointLimit()) {
            ShowMessageOnSBar(BlockMath::pointsProblem(v, blockPointLimit(), row + 1), 2000);
            // Points are passed as 0 so that the typed number plays no part and the row's step
            // decides.
            const BlockMath::Row r = BlockMath::recalcRow(
                blkValue(BLKstart[row]), blkValue(BLKstart[row + 1]), blockStep(row), 0);
            BLKpoints[row]->setText(BlockMath::pointsText(std::min(r.points, blockPointLimit())));
            ShowTotal();
            return;
        }
        const int p = static_cast<int>(v);
        BLKpoints[row]->setText(BlockMath::pointsText(p));
        // From 8.0 to 8.5 with 50 points the step becomes 0.01; a falling block gives a negative
        // one. With 0 points the step is left alone, which also avoids dividing by zero.
        if (p > 0)
            showBlockStep(row, (blkValue(BLKstart[row + 1]) - blkValue(BLKstart[row])) / p);
    }
    if (QXafsMode->isChecked())
        CheckQXafsParams();
    ShowTotal();
}

void MainWindow::SetDwells()
{
    for (int i = 0; i < BlockCount && i < BLKdwell.size(); i++)
        BLKdwell[i]->setText(DwellAll->text());
    if (QXafsMode->isChecked())
        CheckQXafsParams();
    ReCalcBLKs();
}

void MainWindow::selectedNewMaxK()
{
    const double e = BlockMath::keVOfK(maxK(), currentE0keV());
    const int u = SelBLKUnit->currentIndex();
    const int n = SelBLKs->value();
    // The new maximum k moves only the end of the last block in use, which is start n.
    if (n >= 0 && n < BLKstart.size())
        BLKstart[n]->setText(
            BlockMath::valueText(u, BlockMath::fromKeV(u, e, units->d), QXafsMode->isChecked()));
    if (QXafsMode->isChecked())
        CheckQXafsParams();
    ReCalcBLKs();
}

QStringList MainWindow::SelectedSensorIds() const
{
    QStringList ids;
    // Without any I0 sensor the list stays empty, whatever else is selected.
    if (I0Sensors.isEmpty())
        return ids;
    auto add = [&ids](const QVector<ASensor *> &list, int i) {
        if (i >= 0 && i < list.size())
            ids << list[i]->Uid;
    };
    add(I0Sensors, SelectI0->currentIndex());
    if (UseI1->isChecked())
        add(I1Sensors, SelectI1->currentIndex());
    for (int i = 0; i < SFluoUseButtons.size() && i < SFluos.size(); i++)
        if (SFluoUseButtons[i]->isChecked())
            ids << static_cast<AUnit0 *>(SFluos[i])->Uid;
    if (UseAux1->isChecked())
        add(A1Sensors, SelectAux1->currentIndex());
    if (UseAux2->isChecked())
        add(A2Sensors, SelectAux2->currentIndex());
    if (UseExtraSensors->isChecked())
        for (const ASensor *s : QXafsMode->isChecked() ? QExtraSensors : NExtraSensors)
            ids << s->Uid;
    return ids;
}

void MainWindow::ShowTotal()
{
    // In QXAFS mode the dwell is the time of the whole sweep, so it is not multiplied by the
    // points. The labels and the estimates below are not renewed here.
    if (QXafsMode->isChecked()) {
        BLKTotalPoints = BLKpoints[0]->text().trimmed().toInt();
        BLKTotalTime = blkValue(BLKdwell[0]);
        return;
    }
    BLKTotalPoints = 0;
    BLKTotalTime = 0;
    double tKE = 0;
    if (EqInK->isChecked()) {
        BLKTotalPoints = eqInKTotalPoints();
        // No move time is added in this mode, so both estimates start from the same total.
        BLKTotalTime = tKE = EqInKTotalTime;
    } else {
        const int u = SelBLKUnit->currentIndex();
        const QStringList ids = SelectedSensorIds();
        qint64 points = 0;
        for (int i = 0; i < BlockCount && i < BLKpoints.size(); i++) {
            const int n = BLKpoints[i]->text().trimmed().toInt();
            const double dwell = blkValue(BLKdwell[i]);
            points += n;
            BLKTotalTime += dwell * n;
            // The mean angle between neighbouring points, in degrees whatever the table's unit: 10
            // to 12 degrees in 100 points gives 0.02. A row without points gets 0 to avoid the
            // division.
            const double delta = n < 1 ? 0
                : std::fabs(units->toDeg(u, blkValue(BLKstart[i]))
                            - units->toDeg(u, blkValue(BLKstart[i + 1])))
                    / n;
            // The time mtcObj gives for this angle and these sensors is added to every point's
            // dwell; without mtcObj only the dwell counts.
            tKE += n * (dwell + (mtcObj ? mtcObj->mtc(delta, ids) : 0));
        }
        // Summed without overflow; a table of more shows the most an int holds.
        BLKTotalPoints = int(std::clamp<qint64>(points, -2147483647, 2147483647));
    }
    const double r = SelRPT->value();
    TPoints->setText(tr("Points: ") + QString::asprintf("%4d", static_cast<int>(BLKTotalPoints * r)));
    // Each point costs 0.75 s on top of its dwell: 100 points of 1 s make 175 s per repeat.
    const double t = r * (BLKTotalTime + BLKTotalPoints * 360.0 / 480.0);
    // Converting a double beyond the int range is undefined, so longer times stop at the largest
    // int.
    BLKTotalTimeSec = t < 2147483647.0 ? static_cast<int>(t) : 2147483647;
    TTime->setText(tr("Time: ") + BlockMath::hms(t));
    KETotalTime = tKE * r;
    KETime->setText(KETLabel + BlockMath::hms(KETotalTime));
}

void MainWindow::NewRpt()
{
    ShowTotal();
    ReCalcXAFSWithMCA();
}

void MainWindow::measTimeDisplaySelected(int mode)
{
    // Mode 0 shows only the first estimate, mode 1 only the second, and other values show both.
    TTime->setVisible(mode != 1);
    EndTimeLabel->setVisible(mode != 1);
    EndTimeDisp->setVisible(mode != 1);
    KETime->setVisible(mode != 0);
    KEEndTimeLabel->setVisible(mode != 0);
    KEEndTimeDisp->setVisible(mode != 0);
}

void MainWindow::HighlightMeasBlock(int blk)
{
    for (int i = 0; i < BLKstep.size(); i++) {
        // A blk that matches no row, such as -1, sets all rows back to white.
        const QString sheet = i == blk ? "background-color: rgb(250, 235, 255);"
                                       : "background-color: rgb(255, 255, 255);";
        for (QLineEdit *e : {BLKstart[i], BLKstep[i], BLKdwell[i], BLKpoints[i]})
            e->setStyleSheet(sheet);
    }
}

void MainWindow::ShowBLKRows(int n)
{
    // Starts 0 and 1 and row 0 are never hidden, as they make up the first block. With n = 3,
    // starts up to 3 and rows up to 2 are visible.
    for (int i = 2; i < BLKstart.size(); i++)
        BLKstart[i]->setHidden(i > n);
    for (int i = 1; i < BLKstep.size(); i++) {
        const bool hide = i >= n;
        BLKstep[i]->setHidden(hide);
        BLKpoints[i]->setHidden(hide);
        BLKdwell[i]->setHidden(hide);
        BLKlabel[i]->setHidden(hide);
    }
}
