// The standard block sets around the selected edge: XAFS, EXAFS, XANES.
#include "mainwindow/MainWindow.h"

#include "units/Units.h"
#include "xafs/BlockMath.h"

namespace {
// Fills the block table with one standard set and has it recalculated. Energies are handled in keV
// and turned into the table's unit only when a field is written, so one set serves whichever unit
// the table shows.
void stdBlocks(MainWindow *mw, BlockMath::StdKind kind)
{
    const double e0 = mw->ManTEkeV->text().toDouble();
    const int sel = mw->XafsEndPointCB->currentIndex();
    // An end energy of 0 stands for no valid selection in the box.
    const double eEnd = (sel >= 0 && sel < mw->XafsEndPoints.size()) ? mw->XafsEndPoints[sel] : 0;
    mw->BLKAtom = mw->SelectedAtom;
    mw->BLKEdge = mw->SelectedEdge;
    // 0.05 keV is 50 eV: an edge at 8.980 keV gives 9.030 as the first argument.
    mw->newEqInK(e0 + 0.05, e0);

    const bool q = mw->QXafsMode->isChecked();
    const BlockMath::StdSet set = BlockMath::stdSet(kind, e0, eEnd, q);
    const int u = mw->BlockUnit;
    const double d = mw->units->d;
    auto bound = [&](double keV) { return BlockMath::valueText(u, BlockMath::fromKeV(u, keV, d), false); };
    const QString cleared = bound(0);
    const QString noPoints = BlockMath::pointsText(0);
    const QString noDwell = BlockMath::dwellText(0);
    const int rows = mw->BLKstep.size();

    if (!q) {
        const int n = set.points.size();
        for (int i = 0; i < rows; i++) {
            mw->BLKstep[i]->setText(noPoints);
            mw->BLKpoints[i]->setText(i < n ? BlockMath::pointsText(set.points[i]) : noPoints);
            mw->BLKdwell[i]->setText(i < n ? BlockMath::dwellText(1.0) : noDwell);
        }
        // n blocks have n + 1 bounds, hence i <= n: 3 blocks fill fields 0 to 3 and the later
        // fields are cleared.
        for (int i = 0; i < mw->BLKstart.size(); i++)
            mw->BLKstart[i]->setText(i <= n ? bound(set.bounds[i]) : cleared);
        mw->ChangeBLKs(n);
    } else {
        // In QXAFS mode the table holds one block, so two bounds are enough.
        mw->BLKstart[0]->setText(bound(set.bounds[0]));
        mw->BLKstart[1]->setText(bound(set.bounds[1]));
        for (int i = 2; i < mw->BLKstart.size(); i++)
            mw->BLKstart[i]->setText(cleared);
        // The kinds rewrite different fields here: EXAFS leaves the step texts, XANES leaves the
        // points of the later rows and is alone in setting the first dwell time.
        if (kind != BlockMath::StdEXAFS)
            for (int i = 0; i < rows; i++)
                mw->BLKstep[i]->setText(noPoints);
        mw->BLKpoints[0]->setText(BlockMath::pointsText(set.points[0]));
        if (kind != BlockMath::StdXANES)
            for (int i = 1; i < rows; i++)
                mw->BLKpoints[i]->setText(noPoints);
        if (kind == BlockMath::StdXANES)
            mw->BLKdwell[0]->setText(BlockMath::dwellText(1.0));
        for (int i = 1; i < rows; i++)
            mw->BLKdwell[i]->setText(noDwell);
        mw->CheckQXafsParams();
    }
    mw->ReCalcBLKs();
}
} // namespace

void MainWindow::SetStdXAFSBLKs()
{
    stdBlocks(this, BlockMath::StdXAFS);
}

void MainWindow::SetStdEXAFSBLKs()
{
    stdBlocks(this, BlockMath::StdEXAFS);
}

void MainWindow::SetStdXANESBLKs()
{
    stdBlocks(this, BlockMath::StdXANES);
}
