/*
 * Runs a window of element buttons that other code uses to pick, check, colour or disable atoms.
 * The constructor fills PBs, builds each tooltip from the edge table and then the line-energy
 * file, and routes clicks through one mapper to doPB. PBs[i] is the button of atomic number i + 1,
 * and both countings are in use: AtomSelected, lastAtom and setAtomEnabled take the atomic number,
 * AtomToggled and the other index methods the position from 0. Changes made from code emit the
 * signals themselves, since setChecked does not raise clicked.
 */
#include "beamline/PeriodicTable.h"

#include "core/Victoreen.h"
#include "deffile/DefRecords.h"

#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalMapper>
#include <QTextStream>
#include <QtDebug>

namespace {

// The five edge values of an absorption-table row.
const QString EdgeLabels[5] = {"K", "LI", "LII", "LIII", "M"};
// Only K to LIII are energies; the fifth value is the M1 edge as a
// wavelength and is not shown.
constexpr int ShownEdges = 4;

// The seven emission-line columns of the line-energy file.
const QString EmissionLabels[7] = {"Ka2", "Ka1", "Kb", "La2", "La1", "Lb1", "Lb2"};

const QString LineEnergyFile = ":xray-KLIII.txt";

QString shortest(double v)
{
    // The fewest digits that read back as the same double, so 7.112 is not shown with a tail of
    // rounding digits.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

} // namespace

PeriodicTable::PeriodicTable(VictoreenRec *table)
    : QMainWindow(nullptr)
{
    setupUi(this);
    // Comes first, as the steps below index PBs up to PBCount. The edge texts come before the
    // emission lines because setEdgeToolTips replaces a tooltip and addEmissionLines appends to
    // it.
    SetPBs();
    setEdgeToolTips(table);
    addEmissionLines(LineEnergyFile);

    // PTClosing reports -1 if the window is closed before any button was clicked.
    lastAtom = -1;
    // In doPB, 1 hides the window after a pick, 0 closes it, and 2 leaves it open.
    pickMode = 2;
    closeMode = 1;

    mapper = new QSignalMapper(this);
    for (int i = 0; i < PBCount; i++) {
        connect(PBs[i], &QPushButton::clicked, mapper, qOverload<>(&QSignalMapper::map),
                Qt::UniqueConnection);
        mapper->setMapping(PBs[i], i);
    }
    connect(mapper, &QSignalMapper::mappedInt, this, &PeriodicTable::doPB, Qt::UniqueConnection);
    connect(Close, &QPushButton::clicked, this, &PeriodicTable::PTClose, Qt::UniqueConnection);
    connect(SetAll, &QPushButton::clicked, this, &PeriodicTable::setAll, Qt::UniqueConnection);
    connect(SetNone, &QPushButton::clicked, this, &PeriodicTable::setNone, Qt::UniqueConnection);

    AllNoneBs->hide();
}

void PeriodicTable::SetPBs()
{
    // The order is what ties a button to its atomic number; a button left out or swapped would
    // shift tooltips, signals and lookups.
    QPushButton *const bs[] = {
        PB001, PB002, PB003, PB004, PB005, PB006, PB007, PB008, PB009, PB010,
        PB011, PB012, PB013, PB014, PB015, PB016, PB017, PB018, PB019, PB020,
        PB021, PB022, PB023, PB024, PB025, PB026, PB027, PB028, PB029, PB030,
        PB031, PB032, PB033, PB034, PB035, PB036, PB037, PB038, PB039, PB040,
        PB041, PB042, PB043, PB044, PB045, PB046, PB047, PB048, PB049, PB050,
        PB051, PB052, PB053, PB054, PB055, PB056, PB057, PB058, PB059, PB060,
        PB061, PB062, PB063, PB064, PB065, PB066, PB067, PB068, PB069, PB070,
        PB071, PB072, PB073, PB074, PB075, PB076, PB077, PB078, PB079, PB080,
        PB081, PB082, PB083, PB084, PB085, PB086, PB087, PB088, PB089, PB090,
        PB091, PB092, PB093, PB094, PB095, PB096, PB097, PB098, PB099, PB100,
        PB101, PB102, PB103, PB104, PB105, PB106, PB107, PB108, PB109, PB110,
        PB111, PB112,
    };
    PBCount = int(sizeof(bs) / sizeof(bs[0]));
    for (int i = 0; i < PBCount; i++)
        PBs[i] = bs[i];
}

void PeriodicTable::setEdgeToolTips(const VictoreenRec *table)
{
    if (!table)
        return;
    // Rows are taken by position: row i + 1 belongs to button i.
    for (int i = 0; i < PBCount && i + 1 < VictoreenCount; i++) {
        // Row 0 is skipped, and the table must hold VictoreenCount rows. If it is shorter than the
        // buttons, the remaining ones get no edge text.
        const VictoreenRec &r = table[i + 1];
        QString tip = tr("Atom No. : %1").arg(r.Z);
        for (int e = 0; e < ShownEdges; e++) {
            // Edges stored as 0 or less are left out of the text.
            if (r.edge[e] > 0)
                tip += tr("\n %1-edge : %2 keV").arg(EdgeLabels[e], shortest(r.edge[e]));
        }
        PBs[i]->setToolTip(tip);
    }
}

void PeriodicTable::addEmissionLines(const QString &fileName)
{
    // If the file cannot be opened, the tooltips keep their edge values and the window works on.
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug("Cannot open [xray-KLIII.txt]");
        return;
    }
    static const QRegularExpression blanks("\\s+");
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().simplified().split(blanks);
        // split gives one empty field for a blank line. Headings drop out here or below, where the
        // second field has to be a whole number from 1 to PBCount.
        if (fields[0].isEmpty() || fields.size() < 2)
            continue;
        bool ok = false;
        const int n = fields[1].toInt(&ok, 10);
        if (!ok || n < 1 || n > PBCount)
            continue;
        QString tip = PBs[n - 1]->toolTip();
        // Fields 2 to 8 match the seven labels, and further ones are ignored. A value of 8000 in
        // field 3 adds "Ka1 : 8 keV", the file being in eV.
        for (int k = 2; k < fields.size() && k < 9; k++) {
            const double eV = fields[k].toDouble(); // 0 when no number
            if (eV > 0)
                tip += tr("\n   %1 : %2 keV").arg(EmissionLabels[k - 2], shortest(eV / 1000));
        }
        PBs[n - 1]->setToolTip(tip);
    }
    f.close();
}

void PeriodicTable::ShowAllNoneBs(bool show)
{
    AllNoneBs->setVisible(show);
}

void PeriodicTable::setAll()
{
    // The signals go out for every checkable button, even one already checked, so receivers should
    // accept repeats. lastAtom is not touched.
    for (int i = 0; i < PBCount; i++) {
        if (!PBs[i]->isCheckable())
            continue;
        PBs[i]->setChecked(true);
        emit AtomToggled(true, i);
        emit AtomSelected(i + 1);
    }
}

void PeriodicTable::setNone()
{
    for (int i = 0; i < PBCount; i++) {
        if (!PBs[i]->isCheckable())
            continue;
        // AtomToggled alone is emitted, as clearing an atom does not select it.
        PBs[i]->setChecked(false);
        emit AtomToggled(false, i);
    }
}

void PeriodicTable::doPB(int i)
{
    if (i < 0 || i >= PBCount)
        return;
    lastAtom = i + 1;
    emit AtomSelected(i + 1);
    // clicked comes after the button has changed state, so this is the new state; for a button
    // that is not checkable it is false.
    emit AtomToggled(PBs[i]->isChecked(), i);
    if (pickMode == 1)
        hide();
    else if (pickMode == 0)
        close();
}

void PeriodicTable::PTClose()
{
    // Emitted while the window is still up, with the atomic number of the last click.
    emit PTClosing(lastAtom);
    if (closeMode == 1)
        hide();
    else
        close();
}

int PeriodicTable::findAtom(const QString &sym) const
{
    // Blanks around the symbol are ignored but case counts. The result is a position, so the 26th
    // button gives 25; the -1 for no match is ignored by setAtomChecked and setAtomColor.
    const QString s = sym.simplified();
    for (int i = 0; i < PBCount; i++) {
        if (PBs[i]->text().simplified() == s)
            return i;
    }
    return -1;
}

void PeriodicTable::setAtomChecked(int i, bool f)
{
    if (i < 0 || i >= PBCount || !PBs[i]->isCheckable())
        return;
    // Emits even if the state was already f. A button that is not checkable is left alone without
    // a signal.
    PBs[i]->setChecked(f);
    emit AtomToggled(f, i);
    if (f)
        emit AtomSelected(i + 1);
}

bool PeriodicTable::isAtomChecked(int i) const
{
    if (i < 0 || i >= PBCount)
        return false;
    return PBs[i]->isChecked();
}

void PeriodicTable::setAGroup(const AtomGroup *g)
{
    if (!g)
        return;
    const QString first = g->first.simplified();
    const QString last = g->last.simplified();
    bool on = false;
    for (int i = 0; i < PBCount; i++) {
        const QString t = PBs[i]->text().simplified();
        // Both ends are included, so equal first and last colour one button. If last is not found,
        // the colour runs on to the final button.
        if (t == first)
            on = true;
        if (on)
            PBs[i]->setStyleSheet("background-color: " + g->color);
        if (t == last)
            break; // also before the first: then nothing is coloured
    }
}

void PeriodicTable::setCheckable(bool f)
{
    for (int i = 0; i < PBCount; i++)
        PBs[i]->setCheckable(f);
}

void PeriodicTable::setAtomColor(int i, const QString &c)
{
    if (i < 0 || i >= PBCount)
        return;
    PBs[i]->setStyleSheet("background-color: " + c);
}

QStringList PeriodicTable::checkedAtoms() const
{
    QStringList atoms;
    // The symbols come in order of atomic number, not in the order they were checked.
    for (int i = 0; i < PBCount; i++) {
        if (PBs[i]->isChecked())
            atoms << PBs[i]->text().simplified();
    }
    return atoms;
}

void PeriodicTable::setAtomEnabled(int n, int on)
{
    if (n < 1 || n > PBCount)
        return;
    // Indexed by the atomic number itself, so the array needs PBCount + 1 entries and entry 0 is
    // not written here.
    atomEnabled[n] = on;
    PBs[n - 1]->setEnabled(on != 0);
}

void PeriodicTable::setAtomsEnabled(int from, int to, int on)
{
    // Both ends are included. Numbers outside the table are skipped by setAtomEnabled, and from
    // greater than to does nothing.
    for (int n = from; n <= to; n++)
        setAtomEnabled(n, on);
}
