// The monochromator position: the angle from the encoder or the motor
// pulses, the energy and wave number shown for it, delta-theta-1 and the
// centre of the angle motor.
#include "mainwindow/MainWindow.h"

#include "core/DbgOut.h"
#include "core/SmallTextFile.h"
#include "settings/Conditions.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Units.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <cmath>

// Turns motor pulses or the encoder reading into an angle, and shows that angle as energy and wave
// number. ShowCurThPos is the hub: it takes the angle from currentDeg, refreshes the displays, may
// tune delta-theta-1 and then emits NewEnergy. The motor angle depends on Center, which SetDXMPMC
// fits to the encoder and can append to a file, and which ReadDXMCenter takes back from that
// file's last line.
static double motorDeg(const AMotor *m)
{
    // Center is in pulses and UPP in degrees per pulse: at pulse 5000 with centre 4000 and UPP
    // 0.01 the angle is 10 degrees.
    return (m->Value.toDouble() - m->Center) * m->UPP;
}

double MainWindow::currentDeg()
{
    if (SelThEncorder->isChecked()) {
        if (!EncMainTh)
            return 0;
        const double a = EncMainTh->Value.toDouble();
        // An empty Value tells a missing report from a true 0. A new reading is requested, but
        // this call still returns 0.
        if (a == 0 && EncMainTh->Value.isEmpty()) {
            EncMainTh->GetValue();
            NewLogMsg(tr("As the given energy is invalid, send GetValue to EncMainTh again"));
        }
        return a;
    }
    return MMainTh ? motorDeg(MMainTh) : 0;
}

double MainWindow::SelectedCurPosDeg(int source)
{
    // The caller names the source here, 1 for the motor and 0 for the encoder, whatever is
    // selected on the page.
    if (source == 1)
        return MMainTh ? motorDeg(MMainTh) : 0;
    if (source != 0)
        qDebug() << "Selected Enc or PM is wrong, anyway return Encorder !";
    return EncMainTh ? EncMainTh->Value.toDouble() : 0;
}

// An angle of 0 or below has no energy (an encoder that has not reported
// yet reads 0): the displays show "---" and nothing is passed on until a
// real angle comes.
void MainWindow::ShowCurThPos()
{
    const double a = currentDeg();
    // Everything below, the signal and the log line included, runs only when the angle differs
    // from the last one shown.
    if (a == LastShownDeg)
        return;
    LastShownDeg = a;
    const double d = units ? units->d : 0;
    if (a <= 0 || d <= 0) {
        ShowCurrentAngle->setText(a <= 0 ? QString("---") : QString::asprintf("% 8.5f", a));
        ShowCurrentEnergy->setText("---");
        ShowCurrentK(-1);
        return;
    }
    const QString degText = QString::asprintf("% 8.5f", a);
    ShowCurrentAngle->setText(degText);
    const double e = units->toKeV(a);
    const QString keVText = QString::asprintf("% 8.5f", e);
    ShowCurrentEnergy->setText(keVText);
    const double e0 = currentE0keV();
    // The energies are in keV: 0.381 above the edge gives about 10. At or below the edge, -1 makes
    // ShowCurrentK show "---" and keeps the root from a negative number.
    ShowCurrentK(e > e0 ? std::sqrt((e - e0) / 0.003809986606798852) : -1);
    // Tuning that follows the position. During a measurement it is for QXafsMode only; in step
    // mode MoveCurThPosKeV tunes with each move instead.
    if (conds && conds->isDTh1TuneOnPassive()) {
        if (conds->isDTh1TuneOnAnyTime() && !inMeas)
            TuneDTh1ByTable(e);
        else if (inMeas && conds->isDTh1TuneOnXAFSMeas() && QXafsMode->isChecked())
            TuneDTh1ByTable(e);
    }
    emit NewEnergy(e);
    NewLogMsg(tr("Current Position [%1] deg [%2] keV").arg(degText, keVText));
}

void MainWindow::ShowCurDTh1()
{
    if (MDTh1)
        DispDTh1->setText(MDTh1->Value);
}

void MainWindow::SetDXMPMC()
{
    if (!MMainTh || !EncMainTh || MMainTh->UPP == 0)
        return;
    bool ok = false;
    int p = MMainTh->Value.toInt(&ok);
    if (!ok)
        p = 0;
    const double t = EncMainTh->Value.toDouble();
    // Solves (p - centre) * UPP = t for the centre, so that motor and encoder give the same angle.
    // With p 5000, t 10 and UPP 0.01 it is 4000. The fraction of a pulse is dropped.
    const qint64 newCenter = qint64(std::trunc(p - t / MMainTh->UPP));
    const qint64 oldCenter = qint64(std::trunc(MMainTh->Center));
    MMainTh->Center = double(newCenter);
    MMainTh->GetValue();
    NewLogMsg(tr("DXM center was changed from %1 to %2.").arg(oldCenter).arg(newCenter));
    // The new centre is already in force here; only its record in the file depends on the switch
    // and on the file opening.
    if (!RWDXMCenter)
        return;
    QFile f(DXMCenterFile);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&f);
    // The centre must stay the first word of the line, and the newest line the last: ReadDXMCenter
    // relies on both.
    out << newCenter << " \t" << "DXM center was changed from " << oldCenter << " to "
        << newCenter << " : " << QDateTime::currentDateTime().toString("yy/MM/dd hh:mm:ss")
        << "\n";
}

void MainWindow::ReadDXMCenter()
{
    if (!RWDXMCenter || !MMainTh)
        return;
    QStringList lines;
    if (!SmallTextFile::read(DXMCenterFile, lines))
        return;
    bool any = false;
    QString first;
    // Runs to the end on purpose, since new centres are appended and the last line counts.
    // simplified() turns the blank and tab after the number into one blank, which section() splits
    // at.
    for (const QString &line : std::as_const(lines)) {
        any = true;
        first = line.simplified().section(' ', 0, 0);
    }
    if (!any)
        return;
    bool ok = false;
    const int c = first.toInt(&ok);
    // A first word that is no integer sets the centre to 0, while an unreadable file or one
    // without lines leaves it alone.
    MMainTh->Center = ok ? c : 0;
    MMainTh->GetValue();
}

void MainWindow::setEncNewTh(QString orig, QString newv)
{
    if (!EncMainTh)
        return;
    NewLogMsg(tr("Encorder is set from %1 to %2").arg(orig, newv));
    EncMainTh->SetValue(newv.toDouble());
    // Reads the encoder back, so that the value shown comes from the unit and not from the text
    // given.
    EncMainTh->GetValue();
}
