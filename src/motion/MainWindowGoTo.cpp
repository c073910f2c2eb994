// The four go-to energies of the set-up page: preset around the selected
// edge and shown in the unit of each row.
#include "mainwindow/MainWindow.h"

#include "core/Constants.h"
#include "core/WidgetHelpers.h"
#include "sfluo/SetUpSFluo.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Units.h"
#include "units/UsingUnits.h"

#include <cmath>

#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>
#include <QLineEdit>
#include <QSpinBox>

// The set-up page: the go-to energies here, the scan area, the monitor
// lines and the range panel in setupScanArea.
void MainWindow::setupSetupArea()
{
    // These lists share the row numbers 0 to 3 with GoPosKeV: entry i of each belongs to the same
    // go-to row, and GoToPosKeV finds its row by the place in GoTos.
    GoUnits = {GoUnit1, GoUnit2, GoUnit3, GoUnit4};
    GoPoss = {GoPos1, GoPos2, GoPos3, GoPos4};
    GoTos = {GoTo1, GoTo2, GoTo3, GoTo4};
    const double e = ManTEkeV->text().toDouble();
    // Replaced by SetNewGosAndFluos at the end of the start-up.
    GoPosKeV[0] = e - 0.3;
    // With 8.98 keV in the field the four rows start at 8.68, 8.93, 9.08 and 10.08 keV.
    GoPosKeV[1] = e - 0.05;
    GoPosKeV[2] = e + 0.1;
    GoPosKeV[3] = e + 1.1;
    GoMSpeed = 1;
    for (QComboBox *c : {GoUnit0, GoUnit1, GoUnit2, GoUnit3, GoUnit4}) {
        c->clear();
        for (const UnitFormat &u : UnitFormats)
            c->addItem(u.unit);
        c->setCurrentIndex(DefaultUnit);
    }
    for (int i = 0; i < 4; i++)
        ShowGo(i);
    SPSMotorSelect->clear();
    for (const AMotor *m : std::as_const(AMotors))
        SPSMotorSelect->addItem(m->Name);
    setupScanArea();
}

// GoPosKeV holds the energy in keV and the field only shows it converted: 8.98 appears as 8980
// with unit 0. A unit index outside the table, such as -1 for no choice, shows plain keV in the
// fallback format.
void MainWindow::ShowGo(int i)
{
    if (i < 0 || i >= GoPoss.size())
        return;
    const double e = GoPosKeV[i];
    const int u = GoUnits[i]->currentIndex();
    double v = e;
    switch (u) {
    case 0: v = e * 1000; break;
    case 1: v = e; break;
    case 2: v = toKeV(2, e); break; // the wavelength: hc / E either way
    case 3: v = units->toDeg(1, e); break;
    default: break;
    }
    const char *fmt = (u >= 0 && u < UnitFormatCount) ? UnitFormats[u].printfFormat : "% 8.5f";
    GoPoss[i]->setText(QString::asprintf(fmt, v));
}

// The first three rows are offsets from the edge energy, while the fourth takes the chosen end
// point as it stands. Without a valid end point the fourth row keeps its former energy.
void MainWindow::SetNewGos()
{
    const double e0 = ManTEkeV->text().toDouble();
    const int p = XafsEndPointCB->currentIndex();
    GoPosKeV[0] = e0 - 0.3;
    GoPosKeV[1] = e0 - 0.04;
    GoPosKeV[2] = e0 + 0.05;
    if (p >= 0 && p < XafsEndPoints.size())
        GoPosKeV[3] = XafsEndPoints[p];
    for (int i = 0; i < 4; i++)
        ShowGo(i);
}

void MainWindow::SetNewGosAndFluos()
{
    SetNewGos();
    for (SetUpSFluo *p : std::as_const(SetUpSFluos))
        p->selectedNewAE(SelectedAtom, SelectedEdge);
}

void MainWindow::ShowAllGos()
{
    for (int i = 0; i < 4; i++)
        ShowGo(i);
}

void MainWindow::SetAllGoUnits(int u)
{
    for (QComboBox *c : std::as_const(GoUnits))
        c->setCurrentIndex(u);
    // Only the texts change; the stored energies stay, so switching units back and forth loses no
    // digits.
    ShowAllGos();
}

// The inverse of ShowGo: the typed text is read in the row's unit and stored in keV. 8980 with
// unit 0 gives 8.98, and a wavelength of 1.5 gives 12.3984 / 1.5 = 8.2656.
void MainWindow::GetNewGo(int i)
{
    if (i < 0 || i >= GoPoss.size())
        return;
    const double a = GoPoss[i]->text().toDouble();
    const double hc = 12.398424360387684;
    switch (GoUnits[i]->currentIndex()) {
    case 0: GoPosKeV[i] = a / 1000; break;
    case 1: GoPosKeV[i] = a; break;
    case 2: GoPosKeV[i] = hc / a; break;
    // Bragg's law, E = hc / (2d sin(angle)); the field holds degrees, and sin() needs radians.
    case 3: GoPosKeV[i] = hc / (2 * units->d * std::sin(a / 180 * 3.1415926535)); break;
    default: break;
    }
}

void MainWindow::GetNewGos()
{
    for (int i = 0; i < 4; i++)
        GetNewGo(i);
}

// One slot serves the four buttons. While the monochromator is busy a click on any of them stops
// it, and this comes before the question of which process holds it.
void MainWindow::GoToPosKeV()
{
    if (!MMainTh)
        return;
    if (MMainTh->IsBusy) {
        MMainTh->Stop();
        return;
    }
    const QString owner = UUnits->ownerOf(MMainTh);
    if (!owner.isEmpty()) {
        statusbar->showMessage(tr("The Monochromator is used by the process %1!").arg(owner), 2000);
        return;
    }
    // A call that does not come from one of the four buttons gives -1 and moves nothing.
    const int row = int(GoTos.indexOf(qobject_cast<QPushButton *>(sender())));
    if (row >= 0)
        MoveCurThPosKeV(GoPosKeV[row]);
}

void MainWindow::ToggleGoToButtons(QString)
{
    const bool busy = MMainTh && MMainTh->IsBusy;
    for (QPushButton *b : std::as_const(GoTos)) {
        SetTextIfChanged(b, busy ? QString("Stop") : QString("Go"));
        SetStyleIfChanged(b, busy ? RunningB : NormalB);
    }
}

// The speed is kept in GoMSpeed even without a monochromator, and the three buttons are coloured
// so that just the chosen one is lit.
void MainWindow::setGoMSpeed(int speed)
{
    GoMSpeed = speed;
    if (MMainTh)
        MMainTh->SetSpeed(speed);
    const QList<QPair<QAbstractButton *, int>> buttons = {
        {GoMSpeedL, 0}, {GoMSpeedM, 1}, {GoMSpeedH, 2}};
    for (const auto &b : buttons)
        SetStyleIfChanged(b.first, b.second == speed ? "background-color: rgb(250,250,200)"
                                                     : "background-color: rgb(200,200,190)");
}

void MainWindow::SetGoMSpeedH()
{
    setGoMSpeed(2);
}

void MainWindow::SetGoMSpeedM()
{
    setGoMSpeed(1);
}

void MainWindow::SetGoMSpeedL()
{
    setGoMSpeed(0);
}
