// The target atom and absorption edge of the common area.
#include "mainwindow/MainWindow.h"

#include "beamline/PeriodicTable.h"
#include "beamline/SelMC2.h"
#include "core/Constants.h"
#include "core/ElementTables.h"
#include "core/Victoreen.h"
#include "units/AMotor.h"
#include "units/Units.h"

#include <cmath>

// Keeps the chosen atom and absorption edge in step with the two combo boxes, the energy and angle
// fields, the reference point and the list of scan end points. This set-up fills the boxes and
// wires them; a pick in the atom box or the periodic table then goes through NewSelA to
// SelectAtomAndEdge, and a pick in the edge box to NewSelE. Both first test the edge with
// edgeInRange, and only then store it and call ShowSelectedEdge, so a refused choice leaves the
// stored pair as it was.
void MainWindow::setupAtomAndEdge()
{
    // The crystal's d has to be in place before ShowSelectedEdge below, which turns the edge
    // energy into a Bragg angle. Without a valid crystal index the earlier d stays.
    if (selMC && selMC->selectedIndex() >= 0 && selMC->selectedIndex() < Crystals.size())
        units->d = Crystals[selMC->selectedIndex()].d;
    SelectedAtom = 29;
    BLKAtom = 0;
    SelectedEdge = 0;
    BLKEdge = 5;
    ShowSelectedEdge();
    SelectTA->clear();
    // Items are added in order from 0, so an item's index is also the atom number; the slots and
    // setCurrentIndex rely on that.
    for (int z = 0; z < AtomCount; z++)
        SelectTA->addItem(QString("%2 (%1)").arg(z, 2).arg(AtomList[z].symbol), z);
    SelectTA->setCurrentIndex(SelectedAtom);
    SelectTE->clear();
    for (int e = 0; e < EdgeNameCount; e++)
        SelectTE->addItem(EdgeNames[e], e);
    SelectTE->setCurrentIndex(SelectedEdge);
    connect(ShowPT, &QPushButton::clicked, this, &MainWindow::showAtomChooser, Qt::UniqueConnection);
    // The activated signal comes only from a user's pick, not from setCurrentIndex, so the slots
    // can put a box back without calling themselves again.
    connect(SelectTA, qOverload<int>(&QComboBox::activated), this, &MainWindow::NewSelA,
            Qt::UniqueConnection);
    connect(SelectTE, qOverload<int>(&QComboBox::activated), this, &MainWindow::NewSelE,
            Qt::UniqueConnection);
    connect(ManTEdeg, &QLineEdit::editingFinished, this, &MainWindow::ManSelTEdeg,
            Qt::UniqueConnection);
    connect(ManTEkeV, &QLineEdit::editingFinished, this, &MainWindow::ManSelTEkeV,
            Qt::UniqueConnection);
    if (MMainTh)
        connect(MMainTh, &AUnit0::ChangedIsBusy1, this, &MainWindow::changedMainThIsBusy,
                Qt::UniqueConnection);
}

// The periodic table is made when first shown (it has many buttons).
void MainWindow::showAtomChooser()
{
    if (!periodicTable) {
        periodicTable = new PeriodicTable(VictoreenTable);
        periodicTable->pickMode = 2;
        periodicTable->closeMode = 0;
        for (const AtomGroup &g : std::as_const(AtomGroups))
            periodicTable->setAGroup(&g);
        // The atom list ends before Ds: its last row is deuterium.
        periodicTable->setAtomsEnabled(AtomCount - 1, periodicTable->buttonCount(), 0);
        connect(periodicTable, &PeriodicTable::AtomSelected, this, &MainWindow::NewSelA);
    }
    periodicTable->show();
}

// The edge energy in keV; 0 for an atom the edge table does not hold.
double MainWindow::edgeKeV(int atom, int edge) const
{
    // Edges count K, L1, L2, L3 as 0 to 3. A row whose Z differs from its index counts as no
    // entry.
    if (atom <= 0 || atom >= VictoreenRows || edge < 0 || edge > 3
        || VictoreenTable[atom].Z != atom)
        return 0;
    return VictoreenTable[atom].edge[edge];
}

// The Bragg angle of an energy, -1 when it has none.
double MainWindow::edgeDeg(double keV) const
{
    return keV > 0 ? units->toDeg(1, keV) : -1;
}

bool MainWindow::edgeInRange(int atom, int edge) const
{
    // An atom without the edge gives 0 keV, which edgeDeg turns into -1, so it fails here as well.
    return edgeDeg(edgeKeV(atom, edge)) > 0;
}

void MainWindow::ShowSelectedEdge()
{
    const double e = edgeKeV(SelectedAtom, SelectedEdge);
    ManTEdeg->setText(QString::asprintf("% 8.5f", edgeDeg(e)));
    ManTEkeV->setText(QString::asprintf("% 8.5f", e));
    QRefPoint->setText(QString::asprintf("% 8.2f", e * 1000));
    ShowDeltaAtRefPoint();
    SetXafsEndPoints(SelectedAtom, SelectedEdge);
}

// The end points offered after an edge: 1.1 keV above it, or 50 eV below
// the next edge when that lies closer.
void MainWindow::SetXafsEndPoints(int atom, int edge)
{
    XafsEndPointCB->setCurrentIndex(0);
    XafsEndPointCB->clear();
    // Cleared together with the box: entry i of XafsEndPoints has to belong to item i of the box.
    XafsEndPoints.clear();
    const double k = edgeKeV(atom, 0), l1 = edgeKeV(atom, 1), l2 = edgeKeV(atom, 2),
                 l3 = edgeKeV(atom, 3);
    auto add = [this](double v, const QString &label) {
        XafsEndPoints << v;
        XafsEndPointCB->addItem(label.arg(v, 0, 'g', 6));
    };
    switch (edge) {
    case 0:
        add(k + 1.1, tr("1.1keV after K : %1"));
        XafsEndPointCB->setEnabled(false);
        break;
    case 1:
        add(l1 + 1.1, tr("1.1keV after L1 : %1"));
        XafsEndPointCB->setEnabled(false);
        break;
    case 2:
        add(l2 + 1.1, tr("1.1keV after L2 : %1"));
        add(l1 - 0.05, tr("50eV before L1 : %1"));
        add(l1 + 1.1, tr("1.1keV after L1 : %1"));
        XafsEndPointCB->setEnabled(true);
        // Index 1 is the "before L1" item, so the order of the add calls matters. With L2 at 7.0
        // and L1 at 7.5 keV, 7.45 is below 8.1 and that item is preselected.
        if (l1 - 0.05 < l2 + 1.1)
            XafsEndPointCB->setCurrentIndex(1);
        break;
    case 3:
        add(l3 + 1.1, tr("1.1keV after L3 : %1"));
        add(l2 - 0.05, tr("50eV before L2 : %1"));
        add(l1 - 0.05, tr("50eV before L1 : %1"));
        add(l1 + 1.1, tr("1.1keV after L1 : %1"));
        XafsEndPointCB->setEnabled(true);
        if (l2 - 0.05 < l3 + 1.1)
            XafsEndPointCB->setCurrentIndex(1);
        break;
    default: break;
    }
}

// The "SelectedAtom" event goes out only for an atom actually taken.
void MainWindow::NewSelA(int i)
{
    SelectAtomAndEdge(i, -1);
}

// An edge of 0 .. 3 is taken as given (a restore); -1 keeps the edge, or
// takes the atom group's for a new atom.
void MainWindow::SelectAtomAndEdge(int i, int wanted)
{
    if (SelectTA->count() > AtomCount) {
        SelectTA->setCurrentIndex(SelectedAtom);
        while (SelectTA->count() > AtomCount)
            SelectTA->removeItem(AtomCount);
        return;
    }
    if (i < 0 || i >= AtomCount) {
        // The box may already show the refused pick, so it goes back to the stored atom.
        SelectTA->setCurrentIndex(SelectedAtom);
        return;
    }
    const int old = SelectedAtom;
    const int oldEdge = SelectedEdge;
    int edge = (wanted >= 0 && wanted <= 3) ? wanted : SelectedEdge;
    // Only a new atom without a requested edge takes a group's edge. The first group whose
    // inclusive range holds the atom decides; groups with edge 5 are passed over.
    if (i != old && wanted < 0) {
        for (const AtomGroup &g : AtomGroups) {
            if (g.edge == 5)
                continue;
            const int first = FindAtomNo(g.first), last = FindAtomNo(g.last);
            if (first != NoAtom && last != NoAtom && first <= i && i <= last) {
                edge = g.edge;
                break;
            }
        }
    }
    if (!edgeInRange(i, edge)) {
        // One fallback is tried: L3 when K is out of range, K when an L edge is.
        const int other = (edge != 0) ? 0 : 3;
        if (!edgeInRange(i, other)) {
            ShowMessageOnSBar(tr("Absorption edge of the atom is out of range."), 5000);
            SelectTA->setCurrentIndex(SelectedAtom);
            SelectTE->setCurrentIndex(SelectedEdge);
            return;
        }
        edge = other;
    }
    SelectedAtom = i;
    SelectedEdge = edge;
    SelectTA->setCurrentIndex(i);
    SelectTE->setCurrentIndex(edge);
    ShowSelectedEdge();
    SignalToStars(QString("%1 %2 %3").arg("SelectedAtom").arg(i).arg(AtomList[i].symbol));
    // The values saved before the change decide how much is set anew: picking the same atom and
    // edge again calls neither method.
    if (i != old)
        SetNewGosAndFluos();
    else if (edge != oldEdge)
        SetNewGos();
}

void MainWindow::NewSelE(int i)
{
    if (i < 0 || i > 3)
        return;
    if (edgeInRange(SelectedAtom, i)) {
        SelectedEdge = i;
        ShowSelectedEdge();
        SetNewGos();
    } else {
        ShowMessageOnSBar(tr("Absorption edge of the atom is out of range."), 5000);
        // Undoes the pick in the box, since SelectedEdge was not changed.
        SelectTE->setCurrentIndex(SelectedEdge);
    }
}

void MainWindow::OpenPT()
{
    showAtomChooser();
}
