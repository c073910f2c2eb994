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

#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace {
int asInt(const QString &t)
{
    return AUnitRemote::intArg(t);
}

double asNumber(const QString &t)
{
    return AUnitRemote::numberArg(t);
}

// The position of the unit in the list, else the position given as a number.
int sensorChoice(const QVector<ASensor *> &list, const QString &s)
{
    const int i = MainWindow::findAUnitIndex(list, s);
    return i >= 0 ? i : asInt(s);
}
} // namespace

void MainWindow::askedSetXafsSensor(const SMsg &msg)
{
    const QString r = msg.Vals.value(0).toUpper();
    const QString s = msg.Vals.value(1);
    const bool use = asInt(msg.Vals.value(2)) == 1;
    const int m = asInt(msg.Vals.value(3));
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
    if (n != 0) {
        if (n >= 1 && n <= 110)
            NewSelA(n);
        return;
    }
    qDebug() << "select atom name";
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
    const QVector<MeasMode *> &list = QXafsMode->isChecked() ? QMeasModes : MeasModes;
    if (n >= 0 && n < list.size())
        changeMeasMode(list[n]);
}

void MainWindow::askedSelectXafsMeasType(const SMsg &msg)
{
    const QString t = msg.Vals.value(0);
    const QString u = t.toUpper();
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
    if (IsDigits(w)) {
        NewChangerSelected(asInt(w));
        return;
    }
    for (int i = 0; i < Changers.size(); i++) {
        if (Changers[i]->id == w)
            NewChangerSelected(i);
    }
}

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
            f2 = p > c ? rest.mid(c + 1, p - c - 1) : rest.mid(c + 1);
        } else if (p >= 0) {
            f1 = rest.left(p);
        } else {
            f1 = rest;
        }
    }
    const int h = asInt(holder);
    qDebug() << "holder" << h << f1 << f2;
    if (h < ChangerToGoHolderSelect->minimum() || h > ChangerToGoHolderSelect->maximum()) {
        SignalToStars(QString("%1 %2").arg("ErrRemote", "Changer Move"));
        SignalToStars(QString("%1 %2").arg("ErrChangerMove", "Holder No. is out of range."));
        return;
    }
    ChangerToGoHolderSelect->setValue(h);
    ChangerToGoFinePosition1->setText(f1.simplified());
    ChangerToGoFinePosition2->setText(f2.simplified());
    ChangerGoToNewPosition();
}

void MainWindow::askedEnabledCheckRangeOut(const SMsg &msg)
{
    if (!conds)
        return;
    const bool f = asInt(msg.Vals.value(0)) == 1;
    const QString uid = msg.Vals.value(1);
    if (uid.isEmpty())
        conds->setEnableRangeOutCheck(f);
    else
        conds->setEnabledCheckRangeOut(f, uid);
}

void MainWindow::askedSetMinForCheckRangeOut(const SMsg &msg)
{
    if (conds)
        conds->setMinForCheckRangeOut(asNumber(msg.Vals.value(0)), msg.Vals.value(1));
}

void MainWindow::askedSetMaxForCheckRangeOut(const SMsg &msg)
{
    if (conds)
        conds->setMaxForCheckRangeOut(asNumber(msg.Vals.value(0)), msg.Vals.value(1));
}

void MainWindow::askedSetActionOnRangeOut(const SMsg &msg)
{
    if (conds)
        conds->setActionOnRangeOut(asInt(msg.Vals.value(0)), msg.Vals.value(1));
}
