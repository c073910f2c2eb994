// The block table to and from a block parameter file, and from the block
// section of a stored 9809 data file.
#include "mainwindow/MainWindow.h"

#include "core/PathNames.h"
#include "core/SmallTextFile.h"
#include "units/Units.h"
#include "xafs/BlockMath.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextStream>

void MainWindow::SelectedWBFN(const QString &fname)
{
    // The name always goes through ChangeExt with prm, so the file written can differ from the one
    // picked.
    const QString name = ChangeExt(fname, "prm");
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QStringList starts, points, dwells;
    for (const QLineEdit *e : std::as_const(BLKstart))
        starts << e->text();
    // Points and dwells share one index, so BLKdwell needs at least as many fields as BLKpoints.
    // The starts are gathered apart because there is one more of them than there are rows.
    for (int i = 0; i < BLKpoints.size(); i++) {
        points << BLKpoints[i]->text();
        dwells << BLKdwell[i]->text();
    }
    f.write(BlockFile::prmText(BlockCount, BlockUnit, starts, points, dwells).toUtf8());
}

BLOCK_FILE_TYPE MainWindow::checkBlockFileType(const QString &fname)
{
    return BlockFile::type(fname);
}

void MainWindow::SelectedRBFN(const QString &fname)
{
    switch (checkBlockFileType(fname)) {
    case BFT_9809: readBlockFromXAFS9809(fname); break;
    case BFT_PRM: readBlockFromBlockFile(fname); break;
    default: break;
    }
}

void MainWindow::readBlockFromBlockFile(const QString &fname)
{
    QStringList lines;
    QString why;
    if (!SmallTextFile::read(fname, lines, &why)) {
        ShowMessageOnSBar(tr("The block file [%1] cannot be read: %2").arg(fname, why), 4000);
        return;
    }
    // The stream reads through a pointer to this string, so it has to be a named variable that
    // outlives the stream.
    QString text = lines.join('\n');
    QTextStream in(&text);
    applyBlockTableText(BlockFile::readPrm(in));
}

void MainWindow::readBlockFromXAFS9809(const QString &fname)
{
    QStringList lines;
    QString why;
    if (!SmallTextFile::read(fname, lines, &why)) {
        ShowMessageOnSBar(tr("The block file [%1] cannot be read: %2").arg(fname, why), 4000);
        return;
    }
    QString text = lines.join('\n');
    QTextStream in(&text);
    // The reader also gets the unit now selected on the page and the current d.
    applyBlockTableText(BlockFile::read9809(in, SelBLKUnit->currentIndex(), units->d));
}

// The count and the unit first (through their widgets), then the texts the
// file gave; the table recalculated last.
void MainWindow::applyBlockTableText(const BlockTableText &t)
{
    // A row the table could not measure refuses the whole file.
    const int rows = std::min(t.count >= 0 ? t.count : BlockCount, int(BlockFile::Rows));
    // In QXAFS mode only the first row is measured, so only that one can refuse the file.
    const bool qxafs = QXafsMode->isChecked();
    for (int i = 0; i < (qxafs ? std::min(rows, 1) : rows); i++) {
        QString why;
        // A null text means the file gave no value for the field, and the table keeps its own.
        if (!t.points[i].isNull())
            why = BlockMath::pointsProblem(t.points[i].toDouble(), blockPointLimit(), i + 1);
        if (why.isEmpty() && !t.dwell[i].isNull())
            why = BlockMath::dwellProblem(t.dwell[i].toDouble(), qxafs, i + 1);
        if (why.isEmpty())
            continue;
        const QString msg = tr("The block file is refused at its line %1: %2").arg(t.line[i]).arg(why);
        ShowMessageOnSBar(msg, 4000);
        NewLogMsg(msg);
        // No widget has been touched yet, so a refused file leaves the table as it was.
        return;
    }
    if (t.count >= 0) {
        BlockCount = std::min(t.count, SelBLKs->maximum());
        SelBLKs->setValue(BlockCount);
    }
    if (t.unit >= 0) {
        // Set before the combo box: if its change notice runs ChangeBLKUnit, the starts are
        // converted from the new unit to itself. That slot also sets the steps to 0, so the file's
        // texts have to come afterwards.
        BlockUnit = t.unit;
        SelBLKUnit->setCurrentIndex(t.unit);
    }
    for (int i = 0; i < BLKstart.size() && i < 16; i++)
        if (!t.start[i].isNull())
            BLKstart[i]->setText(t.start[i]);
    for (int i = 0; i < BLKstep.size() && i < BlockFile::Rows; i++) {
        if (!t.step[i].isNull()) {
            BLKstep[i]->setText(t.step[i]);
            // Forgetting the shown text makes blockStep read the file's step, even if it looks the
            // same as the rounded text of an older exact step.
            BLKstepShown[i].clear();
        }
        if (!t.points[i].isNull())
            BLKpoints[i]->setText(t.points[i]);
        if (!t.dwell[i].isNull())
            BLKdwell[i]->setText(t.dwell[i]);
    }
    ReCalcBLKs();
}
