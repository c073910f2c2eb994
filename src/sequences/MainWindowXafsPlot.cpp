// The live plot of a step-scan run: the lines of its graph, each point as
// it is read, and the SSD totals when channels are switched.
#include "mainwindow/MainWindow.h"

#include "sequences/XafsPlot.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SelectCh.h"
#include "sfluo/SetUpSFluo.h"
#include "units/ASensor.h"
#include "views/XYView.h"

namespace {
// The run as the plot sees it: the page's choices, the members' names and
// each used SSD's last reading.
XafsPlot::Run plotRun(const MainWindow &mw)
{
    XafsPlot::Run r;
    const MUnits &m = mw.XafsMUnits;
    // A position beyond the run's units gives an empty name.
    auto nameAt = [&m](int i) { return i < m.count() ? m.at(i)->Name : QString(); };
    r.useI1 = mw.UseI1->isChecked();
    r.useAux1 = mw.UseAux1->isChecked();
    r.useAux2 = mw.UseAux2->isChecked();
    r.modeA1 = mw.ModeA1->currentIndex();
    r.modeA2 = mw.ModeA2->currentIndex();
    r.i0Name = nameAt(0);
    // Counts positions in XafsMUnits, where I0 is at 0 and the used units follow in the order I1,
    // SSDs, Aux1, Aux2. With I1 and two SSDs in use, Aux1 is at 4.
    int col = 1;
    if (r.useI1)
        r.i1Name = nameAt(col++);
    const QList<bool> &used = mw.xafsMeasInfo.usedSSDs;
    for (int j = 0; j < used.size() && j < mw.SFluos.size(); j++) {
        if (!used[j])
            continue;
        const AUnitSFluo *u = mw.SFluos[j];
        // An SSD without its set-up panel counts as having no channel selected.
        const SetUpSFluo *p = j < mw.SetUpSFluos.size() ? mw.SetUpSFluos[j] : nullptr;
        XafsPlot::Ssd s;
        s.name = u->Name;
        s.chs = u->SSDChs;
        s.setTime = u->DwellTime;
        for (int k = 0; k < s.chs; k++) {
            s.counts << double(u->countsInROI.value(k));
            s.dark << u->darkCountsInROI.value(k);
            s.selected << (p && p->SELBs2 && p->SELBs2->isSelected(k));
        }
        r.ssds << s;
        // The SSD's name came from SFluos, but it still takes a position; without this step the
        // Aux names would shift.
        col++;
    }
    if (r.useAux1)
        r.aux1Name = nameAt(col++);
    if (r.useAux2)
        r.aux2Name = nameAt(col++);
    return r;
}
} // namespace

// Names, sides and groups come from the same plotRun description that PlotXafsPoint uses, so value
// i of a point belongs to line i here. The choices must stay the same during a run.
void MainWindow::SetXafsViewLines()
{
    if (!XafsView)
        return;
    const XafsPlot::Run run = plotRun(*this);
    XafsPlot::Names names;
    names.mu = tr("mu");
    names.mu2 = tr("mu2");
    names.mu3 = tr("mu3");
    const QVector<XafsPlot::Line> lines = XafsPlot::layout(run, names);
    for (int i = 0; i < lines.size() && i < XYView::MaxSlots; i++) {
        XafsView->lineName[i] = lines[i].name;
        XafsView->scaleSide[i] = lines[i].side;
        XafsView->scaleType[i] = lines[i].type;
        XafsView->scaleGroup[i] = lines[i].group;
    }
    XafsView->scaleLine[1] = 0;
    XafsView->scaleLine[0] = XafsPlot::leftScaleLine(run);
}

void MainWindow::PlotXafsPoint()
{
    if (!XafsView)
        return;
    const QVector<double> y = XafsPlot::point(plotRun(*this), MeasCPSs, MeasChMode, MeasChSign);
    for (int i = 0; i < y.size(); i++)
        XafsView->NewPoint(i, GoToKeV, y[i]);
}

// The panel is found through sender(), so this works only when called by a signal. After the map
// and the MCA spectra are recalculated, the SSD's total is rebuilt for the points already drawn.
void MainWindow::newSSDChSelection(int, bool)
{
    int i = -1;
    for (int j = 0; j < SetUpSFluos.size(); j++) {
        if (SetUpSFluos[j]->SELBs2 && SetUpSFluos[j]->SELBs2 == sender())
            i = j;
    }
    if (i < 0 || i >= SFluos.size())
        return;
    // The panel has given the unit its new selection already.
    AUnitSFluo *u = SFluos[i];
    ReCalcS2DMap(SetUpSFluos[i]);
    ReCalcXAFSWithMCA();
    // A negative entry means that this SSD has no total line in the graph.
    if (!xafsMeasInfo.isAnySSDUsed() || i >= XafsSSDLines.size() || XafsSSDLines[i] < 0
        || !XafsView)
        return;
    const int n = XafsView->GetPoints(0);
    const int T = XafsSSDLines[i];
    const SelectCh *sel = SetUpSFluos[i]->SELBs2;
    for (int p = 0; p < n; p++) {
        double sum = 0;
        for (int k = 0; k < u->SSDChs; k++) {
            if (sel->isSelected(k))
                sum += XafsView->GetY(T + 1 + k, p);
        }
        XafsView->ReviseY(T, p, sum);
    }
    XafsView->update();
}
