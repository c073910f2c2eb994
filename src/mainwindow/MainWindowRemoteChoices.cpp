// Remote control: the handlers that choose detectors, the atom and its
// edge, the measurement mode and standard block set, drive the sample
// holder and adjust the range-out checks.
#include "mainwindow/MainWindow.h"

#include "beamline/Changer.h"
#include "core/Constants.h"
#include "core/TextItems.h"
#include "mainwindow/MeasMode.h"
#include "settings/Conditions.h"
#include "sfluo/AUnitSFluo.h"
#include "units/ASensor.h"
#include "units/AUnitRemote.h"
#include "xafs/CheckRangeOutSensors.h"

#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace {
// The lenient reading: it returns only a number, so a caller cannot tell a failed reading from a
// real value. Where that matters, isInteger is used instead.
int asInt(const QString &t)
{
    return AUnitRemote::intArg(t);
}

// Six significant digits, for messages only: 1234567 is shown as 1.23457e+06. The comparisons use
// the full value, so two limits that differ can look equal in a refusal.
QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

// A range-out row with its number on the page (from 1).
struct NumberedRow
{
    int number;
    CheckRangeOutSensors *row;
};

// One reason in two forms: shown is translated, english is fixed text. Callers test english for
// emptiness to learn whether anything was refused, so both must be filled together.
struct Refusal
{
    QString shown, english;
};

// Why a remote minimum (or maximum) cannot go into the rows: it is no
// finite number, or one of them would get a minimum above its maximum.
// Empty when every row takes it; v is the limit read.
Refusal limitRefusal(const QString &word, bool isMin, const QList<NumberedRow> &rows, double &v)
{
    bool ok = false;
    v = word.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return {MainWindow::tr("The limit [%1] is not a finite number.").arg(word),
                QString("The limit [%1] is not a finite number.").arg(word)};
    for (const NumberedRow &r : rows) {
        // A new minimum is held against each row's maximum, a new maximum against its minimum.
        // Equal limits pass: with a maximum of 10, a minimum of 10 is taken and 12 is refused. The
        // first row in conflict is the one named.
        const double other = isMin ? r.row->maxInEffect() : r.row->minInEffect();
        if (!(isMin ? v > other : v < other))
            continue;
        const QString a = g6(v), b = g6(other), n = QString::number(r.number);
        if (isMin)
            return {MainWindow::tr("The minimum %1 is above the maximum %2 of range-out row %3.")
                        .arg(a, b, n),
                    QString("The minimum %1 is above the maximum %2 of range-out row %3.")
                        .arg(a, b, n)};
        return {MainWindow::tr("The maximum %1 is below the minimum %2 of range-out row %3.")
                    .arg(a, b, n),
                QString("The maximum %1 is below the minimum %2 of range-out row %3.").arg(a, b, n)};
    }
    return {};
}

// A flag or an action that is no integer: refused, never read as 0.
bool isInteger(const QString &word, int &v)
{
    bool ok = false;
    // Base 10 is fixed, so "0x10" and "1.0" fail, as does an empty word, while "010" reads as 10.
    v = word.trimmed().toInt(&ok, 10);
    return ok;
}

// The rows that hold the sensor uid, in page order.
QList<NumberedRow> rowsHolding(const QList<CheckRangeOutSensors *> &rows, const QString &uid)
{
    QList<NumberedRow> found;
    // An empty uid matches nothing, even if a sensor's own Uid is empty.
    if (uid.isEmpty())
        return found;
    for (int i = 0; i < rows.size(); i++)
        for (const ASensor *s : rows[i]->sensors())
            if (s->Uid == uid) {
                // Numbers count from 1, the index from 0. The break lists a row once even if it
                // holds the sensor twice.
                found << NumberedRow{i + 1, rows[i]};
                break;
            }
    return found;
}

// For the log line: rows 1 and 3 give "1, 3".
QString rowNumbers(const QList<NumberedRow> &rows)
{
    QStringList n;
    for (const NumberedRow &r : rows)
        n << QString::number(r.number);
    return n.join(", ");
}

// The position of the unit in the list, else the position given as a number.
int sensorChoice(const QVector<ASensor *> &list, const QString &s)
{
    // A unit found by name wins over a position. The number used otherwise is not checked here and
    // may lie outside the list, so the caller must test the range.
    const int i = MainWindow::findAUnitIndex(list, s);
    return i >= 0 ? i : asInt(s);
}
} // namespace

// The words are, in order, the detector's role, the sensor, the use flag and a mode that only the
// two auxiliary roles read. value() gives an empty string for a word that was not sent, so a short
// request cannot index past the end. An unknown role changes nothing.
void MainWindow::askedSetXafsSensor(const SMsg &msg)
{
    const QString r = msg.Vals.value(0).toUpper();
    const QString s = msg.Vals.value(1);
    const bool use = asInt(msg.Vals.value(2)) == 1;
    const int m = asInt(msg.Vals.value(3));
    // The index must fit both the sensor list and the combo box. If it does not, the current
    // choice stays, but the use flag and the mode that follow are still applied.
    auto choose = [&s](const QVector<ASensor *> &list, QComboBox *box) {
        const int i = sensorChoice(list, s);
        if (i >= 0 && i < list.size() && i < box->count())
            box->setCurrentIndex(i);
    };
    if (r == "0" || r == "I0") {
        choose(I0Sensors, SelectI0);
    } else if (r == "1" || r == "I1") {
        choose(I1Sensors, SelectI1);
        UseI1->setChecked(use);
    } else if (r == "2" || r == "F") {
        // Here the unit is sought by Uid in SFluos, and the last match counts; without a match the
        // word is read as a position. Only positions 0 to 4 that have a button are accepted.
        int i = -1;
        for (int k = 0; k < SFluos.size(); k++)
            if (SFluos[k]->Uid == s)
                i = k;
        if (i < 0)
            i = asInt(s);
        if (i >= 0 && i < 5 && i < SFluoUseButtons.size())
            SFluoUseButtons[i]->setChecked(use);
    } else if (r == "3" || r == "A1") {
        choose(A1Sensors, SelectAux1);
        UseAux1->setChecked(use);
        // A mode outside the box's entries leaves the present mode as it is.
        if (m >= 0 && m < ModeA1->count())
            ModeA1->setCurrentIndex(m);
    } else if (r == "4" || r == "A2") {
        choose(A2Sensors, SelectAux2);
        UseAux2->setChecked(use);
        if (m >= 0 && m < ModeA2->count())
            ModeA2->setCurrentIndex(m);
    }
}

void MainWindow::askedSelectAtom(const SMsg &msg)
{
    const int n = asInt(msg.Val);
    // Any non-zero number is settled here: 1 to 110 selects, another value is ignored and is not
    // tried as a symbol. Zero goes on to the symbol search.
    if (n != 0) {
        if (n >= 1 && n <= 110)
            NewSelA(n);
        return;
    }
    qDebug() << "select atom name";
    // Both bounds are needed to stay inside the table and the accepted range. The symbol must
    // match in upper and lower case, and its index is what NewSelA receives.
    for (int i = 0; i <= 110 && i < AtomCount; i++)
        if (msg.Val == AtomList[i].symbol) {
            NewSelA(i);
            return;
        }
}

void MainWindow::askedSelectEdge(const SMsg &msg)
{
    const int n = asInt(msg.Val);
    if (n != 0) {
        NewSelE(n);
        return;
    }
    // Either spelling works in any case: "l3" and "LIII" both give 3. Text that matches none of
    // the names, "K" included, gives 0.
    const QString e = msg.Val.toUpper();
    int edge = 0;
    if (e == "L1" || e == "LI")
        edge = 1;
    else if (e == "L2" || e == "LII")
        edge = 2;
    else if (e == "L3" || e == "LIII")
        edge = 3;
    NewSelE(edge);
}

void MainWindow::askedSelectXafsMeasMode(const SMsg &msg)
{
    const int n = asInt(msg.Vals.value(0));
    // The same number picks from a different list depending on whether QXafsMode is checked.
    // Positions count from 0, and one outside the list is ignored.
    const QVector<MeasMode *> &list = QXafsMode->isChecked() ? QMeasModes : MeasModes;
    if (n >= 0 && n < list.size())
        changeMeasMode(list[n]);
}

void MainWindow::askedSelectXafsMeasType(const SMsg &msg)
{
    const QString t = msg.Vals.value(0);
    const QString u = t.toUpper();
    // The digit is compared as text, not through asInt, so a word that is no number cannot pass
    // for type 0.
    if (t == "0" || u == "XAFS")
        SetStdXAFSBLKs();
    else if (t == "1" || u == "EXAFS")
        SetStdEXAFSBLKs();
    else if (t == "2" || u == "XANES")
        SetStdXANESBLKs();
}

void MainWindow::askedLoadXafsPrm(const SMsg &)
{
    qDebug() << "load xafs param";
}

// By number, or by ID (the last match stays current).
void MainWindow::askedSelectChanger(const SMsg &msg)
{
    const QString w = msg.Vals.value(0);
    // A word that passes as digits is taken as a position even if a changer has it as its ID.
    if (IsDigits(w)) {
        NewChangerSelected(asInt(w));
        return;
    }
    for (int i = 0; i < Changers.size(); i++) {
        if (Changers[i]->id == w)
            NewChangerSelected(i);
    }
}

// Takes a holder with up to two offsets, as in "3(0.5,-1)": holder 3, f1 "0.5", f2 "-1". Every
// check comes before the panel's fields are set, so a refused request leaves them unchanged.
void MainWindow::askedMoveSHolderTo(const SMsg &msg)
{
    const QString v = msg.Val;
    QString holder = v, f1, f2;
    const int open = int(v.indexOf('('));
    if (open >= 0) {
        holder = v.left(open);
        const QString rest = v.mid(open + 1);
        const int c = int(rest.indexOf(','));
        const int p = int(rest.indexOf(')'));
        if (c >= 0) {
            f1 = rest.left(c);
            // With rest "0.5,-1)", c is 3 and p is 6, so two characters from position 4 give "-1".
            // Without a closing bracket after the comma, the remainder is taken.
            f2 = p > c ? rest.mid(c + 1, p - c - 1) : rest.mid(c + 1);
        } else if (p >= 0) {
            f1 = rest.left(p);
        } else {
            f1 = rest;
        }
    }
    const int h = asInt(holder);
    qDebug() << "holder" << h << f1 << f2;
    // A spin box silently clamps a value outside its range, so without this test a number too high
    // would send the changer to the last holder.
    if (h < ChangerToGoHolderSelect->minimum() || h > ChangerToGoHolderSelect->maximum()) {
        SignalToStars(QString("%1 %2").arg("ErrRemote", "Changer Move"));
        SignalToStars(QString("%1 %2").arg("ErrChangerMove", "Holder No. is out of range."));
        return;
    }
    // Axes another process holds, no motor or an offset that is no number:
    // refused with the reason, as the panel refuses it.
    if (const Changer *c = Changers.value(ChangerSelect->currentIndex())) {
        for (int k = 0; k < c->axisCount(); k++)
            if (refusedAsHeld(msg, c->axis(k)->motor))
                return;
        QString english;
        // The offsets are checked in the same simplified form in which they are entered below.
        const QString offsets = QString("%1 %2 %3")
                                    .arg(f1.simplified(), f2.simplified(),
                                         ChangerToGoFinePositions->text());
        const QString refused = changerMoveRefusal(c, offsets, english);
        if (!refused.isEmpty()) {
            refuseRemote(msg, refused, english);
            return;
        }
    }
    // ChangerGoToNewPosition takes no arguments; the target reaches it through these fields, so
    // they must be set before the call.
    ChangerToGoHolderSelect->setValue(h);
    ChangerToGoFinePosition1->setText(f1.simplified());
    ChangerToGoFinePosition2->setText(f2.simplified());
    ChangerGoToNewPosition();
}

// The range-out requests name a sensor and change every row that holds
// it; a value one of those rows cannot take is refused and no row changes.
void MainWindow::askedEnabledCheckRangeOut(const SMsg &msg)
{
    if (!conds)
        return;
    int flag = 0;
    if (!isInteger(msg.Vals.value(0), flag)) {
        const QString w = msg.Vals.value(0);
        refuseRemote(msg, tr("The flag [%1] is not an integer.").arg(w),
                     QString("The flag [%1] is not an integer.").arg(w));
        return;
    }
    // Only 1 turns the check on; any other integer, such as 2, turns it off.
    const bool f = flag == 1;
    const QString uid = msg.Vals.value(1);
    const QString request = AUnitRemote::shownRequest(msg);
    // Without a sensor the flag switches the range-out check as a whole; with one, only the rows
    // holding that sensor.
    if (uid.isEmpty()) {
        conds->setEnableRangeOutCheck(f);
        NewLogMsg(f ? tr("Remote request [%1] from [%2]: the range-out check is turned on.")
                          .arg(request, msg.From)
                    : tr("Remote request [%1] from [%2]: the range-out check is turned off.")
                          .arg(request, msg.From));
        return;
    }
    // The setter is given the uid, not these rows; they serve to detect an unknown sensor, which
    // ends the request with no change and no log entry, and to name the rows in the log.
    const QList<NumberedRow> rows = rowsHolding(conds->RangeOutSets, uid);
    if (rows.isEmpty())
        return;
    conds->setEnabledCheckRangeOut(f, uid);
    NewLogMsg(tr("Remote request [%1] from [%2]: range-out rows %3 changed.")
                  .arg(request, msg.From, rowNumbers(rows)));
}

void MainWindow::askedSetMinForCheckRangeOut(const SMsg &msg)
{
    if (!conds)
        return;
    const QString uid = msg.Vals.value(1);
    const QList<NumberedRow> rows = rowsHolding(conds->RangeOutSets, uid);
    double v = 0;
    // The limit is judged before the test for empty rows, so a word that is no number is refused
    // even when no row holds the sensor.
    const Refusal no = limitRefusal(msg.Vals.value(0), true, rows, v);
    if (!no.english.isEmpty()) {
        refuseRemote(msg, no.shown, no.english);
        return;
    }
    if (rows.isEmpty())
        return;
    conds->setMinForCheckRangeOut(v, uid);
    NewLogMsg(tr("Remote request [%1] from [%2]: range-out rows %3 changed.")
                  .arg(AUnitRemote::shownRequest(msg), msg.From, rowNumbers(rows)));
}

void MainWindow::askedSetMaxForCheckRangeOut(const SMsg &msg)
{
    if (!conds)
        return;
    const QString uid = msg.Vals.value(1);
    const QList<NumberedRow> rows = rowsHolding(conds->RangeOutSets, uid);
    double v = 0;
    // With false the value is compared with each row's minimum: against a minimum of 5, a maximum
    // of 4 is refused and 5 is taken.
    const Refusal no = limitRefusal(msg.Vals.value(0), false, rows, v);
    if (!no.english.isEmpty()) {
        refuseRemote(msg, no.shown, no.english);
        return;
    }
    if (rows.isEmpty())
        return;
    conds->setMaxForCheckRangeOut(v, uid);
    NewLogMsg(tr("Remote request [%1] from [%2]: range-out rows %3 changed.")
                  .arg(AUnitRemote::shownRequest(msg), msg.From, rowNumbers(rows)));
}

void MainWindow::askedSetActionOnRangeOut(const SMsg &msg)
{
    if (!conds)
        return;
    int v = 0;
    if (!isInteger(msg.Vals.value(0), v)) {
        const QString w = msg.Vals.value(0);
        refuseRemote(msg, tr("The action [%1] is not an integer.").arg(w),
                     QString("The action [%1] is not an integer.").arg(w));
        return;
    }
    const QString uid = msg.Vals.value(1);
    const QList<NumberedRow> rows = rowsHolding(conds->RangeOutSets, uid);
    // All rows are tested before the setter runs. If row 1 allows 0 to 3 and row 2 only 0 to 2,
    // action 3 is refused naming row 2, and row 1 keeps its action too.
    for (const NumberedRow &r : rows) {
        const int lo = r.row->Action->minimum(), hi = r.row->Action->maximum();
        if (v < lo || v > hi) {
            const QString a = QString::number(v), b = QString::number(lo), c = QString::number(hi),
                          n = QString::number(r.number);
            refuseRemote(
                msg, tr("The action %1 is outside %2 to %3 of range-out row %4.").arg(a, b, c, n),
                QString("The action %1 is outside %2 to %3 of range-out row %4.").arg(a, b, c, n));
            return;
        }
    }
    if (rows.isEmpty())
        return;
    conds->setActionOnRangeOut(v, uid);
    NewLogMsg(tr("Remote request [%1] from [%2]: range-out rows %3 changed.")
                  .arg(AUnitRemote::shownRequest(msg), msg.From, rowNumbers(rows)));
}
