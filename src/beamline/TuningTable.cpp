/*
 * Keeps calibration points sorted by energy and interpolates between them. Points arrive from a
 * file, the edit window, addAPoint() or restored condition lines, and each of these ways ends in
 * sortByEnergy(), because dTh1At() relies on the order. The file dialogs only deliver a name to
 * saveTableFile() or loadTableFile(). The edit window works on a copy: ShowTuneTable() fills it,
 * and changes reach the points only when its Ok() signal runs EditedTuneTable().
 */
#include "beamline/TuningTable.h"

#include "beamline/TuneTable.h"
#include "core/FDGroup.h"
#include "core/KeyLine.h"
#include "core/LazyFileDialog.h"
#include "core/SelectLoadFileDialog.h"
#include "core/SelectSaveFileDialog.h"
#include "settings/CheckKeyLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QTableWidgetItem>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// A field as a real: 0 when it is no number ("nan" and "inf" included, so
// that no point can spoil the interpolation).
double realOf(const QString &field)
{
    const double v = field.toDouble();
    return std::isfinite(v) ? v : 0;
}

const QString TuneKey = "Delta Theta 1 Tuning Table                  : ";

} // namespace

TuningTable::TuningTable(QObject *parent)
    : QObject(parent)
{
    fdGroup = new FDGroup(this);

    saveDialog = new LazyFileDialog([] { return new SelectSaveFileDialog(tr("Save Tuning Table")); });
    loadDialog = new LazyFileDialog([] {
        auto *d = new SelectLoadFileDialog(tr("Load Tuning Table"));
        d->setFileMode(QFileDialog::ExistingFile);
        return d;
    });

    fdGroup->addADialog(saveDialog);
    fdGroup->addADialog(loadDialog);
    saveDialog->setDirectory(QCoreApplication::applicationDirPath());
    loadDialog->setDirectory(QCoreApplication::applicationDirPath());

    connect(saveDialog, &LazyFileDialog::fileSelected, this, &TuningTable::saveTableFile);
    connect(loadDialog, &LazyFileDialog::fileSelected, this, &TuningTable::loadTableFile);

    // If this file cannot be opened the table starts empty, and isAvailable() is false.
    loadTableFile("TuningTable.txt");
}

TuningTable::~TuningTable()
{
    // The window has no parent; it is null when it was never wanted, which delete accepts.
    delete TTWindow;
    delete saveDialog;
    delete loadDialog;
}

void TuningTable::sortByEnergy()
{
    // Stable, so points of equal energy keep the order they were added in.
    std::stable_sort(Points.begin(), Points.end(),
                     [](const TuneTablePoint &a, const TuneTablePoint &b) {
                         return a.energy < b.energy;
                     });
}

void TuningTable::addAPoint(double keV, int dth1)
{
    Points << TuneTablePoint {keV, dth1};
    sortByEnergy();
}

void TuningTable::clear()
{
    Points.clear();
}

int TuningTable::dTh1At(double keV) const
{
    if (Points.isEmpty())
        return 0;
    // Outside the table the end values hold; nothing is extrapolated.
    if (keV < Points[0].energy)
        return Points[0].dTh1;
    for (int k = 1; k < Points.size(); k++) {
        const TuneTablePoint &p0 = Points[k - 1];
        const TuneTablePoint &p1 = Points[k];
        // Earlier rounds have ruled out lower energies, so p0.energy <= keV < p1.energy here. The
        // divisor is therefore above zero even when the table holds equal energies.
        if (keV < p1.energy) {
            // Both values are whole pulses, so their difference is exact in
            // double and cannot overflow as an int difference could.
            const double dv = double(p1.dTh1) - double(p0.dTh1);
            // With points (8 keV, 100) and (10 keV, 200), 8.25 keV gives 100 + 0.25 * 100 / 2 =
            // 112.5, which int() cuts to 112.
            const double v = p0.dTh1 + (keV - p0.energy) * dv / (p1.energy - p0.energy);
            // Huge finite energies can make both differences infinite, and their quotient is then
            // nan, which must not be converted to int.
            return std::isnan(v) ? p0.dTh1 : int(v);
        }
    }
    return Points.last().dTh1;
}

void TuningTable::loadTableFile(QString fname)
{
    QFile f(fname);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // Cleared only once the file is open, so a failed load keeps the current points and comments.
    Points.clear();
    Comments.clear();
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().simplified();
        if (line.isEmpty())
            continue;
        if (line.startsWith('#')) {
            Comments << line;
            continue;
        }
        const QStringList fields = line.split(' ');
        if (fields.size() < 2)
            continue;
        // Further fields are ignored. The second must be a whole number: "8.5 120" gives 120,
        // while "8.5 1.5" gives 0.
        Points << TuneTablePoint {realOf(fields[0]), fields[1].toInt(nullptr, 10)};
    }
    f.close();
    sortByEnergy();
}

void TuningTable::saveTableFile(QString fname)
{
    QFile f(fname);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream out(&f);
    // Comments are stored apart from the points, so they all go to the top, wherever they stood in
    // the loaded file.
    for (const QString &c : std::as_const(Comments))
        out << c << "\n";
    for (const TuneTablePoint &p : std::as_const(Points))
        out << p.energy << "\t" << p.dTh1 << "\n";
    out.flush();
    f.close();
}

void TuningTable::SaveTuneTable()
{
    saveDialog->show();
}

void TuningTable::LoadTuneTable()
{
    loadDialog->show();
}

// The table's window is made when first wanted: its table of a hundred
// rows was laid out at every start for nothing.
TuneTable *TuningTable::window()
{
    if (!TTWindow) {
        TTWindow = new TuneTable(nullptr);
        connect(TTWindow, &TuneTable::Ok, this, &TuningTable::EditedTuneTable, Qt::UniqueConnection);
    }
    return TTWindow;
}

void TuningTable::ShowTuneTable()
{
    // window() must come first, as it creates the TTWindow used from the next line on.
    QTableWidget *t = window()->TTable;
    TTWindow->clearItems();
    t->setRowCount(Points.size());
    t->setColumnCount(2);
    for (int i = 0; i < Points.size(); i++) {
        // EditedTuneTable() reads this text back, so accepting the window leaves energies with six
        // significant digits: 8.9790123 becomes 8.97901.
        t->setItem(i, 0, new QTableWidgetItem(QString::number(Points[i].energy, 'g', 6)));
        auto *v = new QTableWidgetItem(QString::number(Points[i].dTh1));
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(i, 1, v);
    }
    TTWindow->show();
}

void TuningTable::EditedTuneTable()
{
    // Nothing was edited in a window never made.
    if (!TTWindow)
        return;
    QTableWidget *t = TTWindow->TTable;
    Points.clear();
    for (int r = 0; r < t->rowCount(); r++) {
        const QTableWidgetItem *e = t->item(r, 0);
        const double keV = e ? realOf(e->text()) : 0;
        // Blank, non-numeric, zero and negative energies drop the row, so emptying an energy cell
        // removes its point.
        if (!(keV > 0))
            continue;
        const QTableWidgetItem *v = t->item(r, 1);
        // A missing or non-integer value cell gives 0 pulses, and the point is kept.
        Points << TuneTablePoint {keV, v ? v->text().toInt(nullptr, 10) : 0};
    }
    sortByEnergy();
}

void TuningTable::FullDump(QTextStream &out) const
{
    // One line per point, so an empty table writes nothing.
    for (int i = 0; i < Points.size(); i++)
        WriteKeyLine(out, TuneKey, i, Points[i].energy, Points[i].dTh1);
}

void TuningTable::FullRestore(const QString &line)
{
    QString rest;
    QStringList fields;
    // Index, energy and value: a shorter line comes only from a damaged file.
    if (!CheckKeyLine(line, TuneKey, rest, &fields) || fields.size() < 3)
        return;
    // Adds to the points already there, so clear() must run before the first line if the lines are
    // to replace the table. The index in the first field is not used; sorting sets the order.
    addAPoint(realOf(fields[1]), fields[2].toInt(nullptr, 10));
}
