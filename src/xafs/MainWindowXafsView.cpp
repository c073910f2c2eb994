// The run's graph between runs and at a start: the fluorescence lines
// computed again from the stored spectra, the spectrum under the mouse,
// the axes, the detector check and the monochromator marker.
#include "mainwindow/MainWindow.h"

#include "sfluo/AUnitSFluo.h"
#include "sfluo/MCAView.h"
#include "sfluo/SelectCh.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCAMap.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/Units.h"
#include "views/XYView.h"
#include "xafs/DetectorChoice.h"
#include "xafs/FluoRecalc.h"
#include "xafs/StepPlan.h"

#include <algorithm>

// Gives the repetitions to draw as a half-open range counted from 0. A choice other than the first
// in AfterShowType takes them all. Otherwise SelRPT picks one, counted from 1: 3 gives first 2 and
// end 3, and false means the run has no such repetition.
bool MainWindow::RptRangeToShow(int &first, int &end)
{
    if (AfterShowType->currentIndex() != 0) {
        first = 0;
        end = xafsMeasInfo.repeats;
        return true;
    }
    first = SelRPT->value() - 1;
    end = first + 1;
    return first < xafsMeasInfo.repeats;
}

// Rebuilds the fluorescence lines from the stored spectra, so changed regions or channel choices
// show without a new run. Each repetition adds (counts / dwell - dark counts) / I0 to a channel's
// value: 5000 counts, dwell 2, dark counts 100 and I0 10000 add (2500 - 100) / 10000 = 0.24.
void MainWindow::ReCalcXAFSWithMCA()
{
    const XafsMeasInfo &info = xafsMeasInfo;
    int first = 0, end = 0;
    if (inMeas || !info.valid || info.noSSD || !XafsView || !RptRangeToShow(first, end))
        return;

    // The points one repetition recorded and the dwell time of each.
    const int points = info.runPoints;
    QVector<double> dwells;
    for (const StepPlan::Point &p : StepPlan::points(xafsBlockSet, StepPlan::eqInKOf(info), units->d))
        dwells << xafsBlockSet.dwell[p.block];
    bool matched = true;
    // dwells is read below at each index under points, so its length has to fit runPoints first.
    dwells = FluoRecalc::fillDwells(dwells, points, &matched);
    if (!matched)
        dbgout0("Total Points is not matched to calculated total points.");

    for (int s = 0; s < info.usedSSDs.size(); s++) {
        if (!info.usedSSDs[s] || s >= SFluos.size() || s >= SetUpSFluos.size()
            || s >= MeasMCAMaps.size() || !MeasMCAMaps[s])
            continue;
        AUnitSFluo *u = SFluos[s];
        const SelectCh *sel = SetUpSFluos[s]->SELBs2;
        const int L = s < XafsSSDLines.size() && XafsSSDLines[s] >= 0
            ? XafsSSDLines[s]
            : 2 * int(info.useI1) + 1;
        const int n = u->SSDChs;
        for (int c = 0; c < points; c++) {
            double sum = 0;
            for (int ch = 0; ch < n; ch++) {
                double y = 0;
                // A repetition without an entry in I0History adds nothing, even if spectra of it
                // are stored.
                for (int r = first; r < end && r < info.I0History.size(); r++) {
                    const QVector<double> &i0 = info.I0History[r];
                    if (c >= i0.size())
                        continue;
                    aMCASet *set = MeasMCAMaps[s]->aPoint(c, r);
                    if (!set || !set->valid || ch >= set->chs)
                        continue;
                    aCH &data = set->channel(ch);
                    data.load();
                    const int len = int(std::min<qint64>(u->MCALength, data.length));
                    // Has to come before the release, because it reads the loaded counts. A
                    // channel without a region gets "0" for both limits.
                    const double m = FluoRecalc::roiCounts(data.counts.get(), len,
                                                           u->ROIStart.value(ch, "0"),
                                                           u->ROIEnd.value(ch, "0"));
                    data.release();
                    set->releaseChannels();
                    // A dwell of 0 counts as 1 and I0 is kept at 1e-20 or more, so neither
                    // division is by zero.
                    const double dw = dwells[c] != 0 ? dwells[c] : 1;
                    y += (m / dw - u->darkCountsInROI.value(ch)) / std::max(i0[c], 1e-20);
                }
                XafsView->ReviseY(L + 1 + ch, c, y);
                // Each channel gets its own line, but just the ones selected in the detector's
                // set-up enter the sum.
                if (sel && sel->isSelected(ch))
                    sum += y;
            }
            XafsView->ReviseY(L, c, sum);
        }
    }
    XafsView->update();
}

// Copies the spectra stored for point ix of the repetition in SelRPT into the views of the
// detectors' set-ups, one channel for each detector. It does nothing while a run is measuring.
void MainWindow::MoveInMeasView(int ix, double)
{
    const XafsMeasInfo &info = xafsMeasInfo;
    if (inMeas || !info.valid || info.noSSD)
        return;
    for (int s = 0; s < info.usedSSDs.size(); s++) {
        if (!info.usedSSDs[s])
            continue;
        if (s >= MeasMCAMaps.size() || !MeasMCAMaps[s] || s >= SetUpSFluos.size())
            return;
        aMCASet *set = MeasMCAMaps[s]->aPoint(ix, SelRPT->value() - 1);
        if (!set || !set->valid)
            return;
        SetUpSFluo *p = SetUpSFluos[s];
        const int ch = p->currentMCACh();
        if (ch < 0 || ch >= set->chs)
            continue;
        aCH &data = set->channel(ch);
        data.load();
        // The shorter of view and stored spectrum limits the copy, and without a view nothing is
        // copied. The copy has to be done before the channel is released.
        const int len = p->mcaView ? std::min(p->mcaView->length, data.length) : 0;
        if (p->mcaBuf && data.counts) {
            for (int i = 0; i < len; i++)
                p->mcaBuf[i] = data.counts[i];
        }
        data.release();
        set->releaseChannels();
        if (p->mcaView)
            p->mcaView->update();
    }
}

void MainWindow::InitXafsView(XYView *view)
{
    if (!view)
        return;
    view->Clear();
    view->leftName = tr("I0");
    view->rightName = tr("mu(E)");
    view->xName = tr("Energy");
    view->xUnit = tr("keV");
    view->dataReady = true;
}

// Reads the page into plain values, lets DetectorChoice decide and turns a refusal into a message.
// MeasSingleMode is set even when the choice is refused, MeasFileMode only when the check settled
// one.
bool MainWindow::CheckSelectedDetectors()
{
    DetectorChoice d;
    d.useI1 = UseI1->isChecked();
    d.useAux1 = UseAux1->isChecked();
    d.useAux2 = UseAux2->isChecked();
    d.modeA1 = ModeA1->currentIndex();
    d.modeA2 = ModeA2->currentIndex();
    for (int j = 0; j < SFluoUseButtons.size(); j++) {
        if (SFluoUseButtons[j]->isChecked())
            d.ssdChannels << (j < SFluos.size() ? SFluos[j]->SSDChs : 0);
    }
    const DetectorChoice::Result r = d.check();
    MeasSingleMode = r.singleMode;
    if (r.fileModeSet)
        MeasFileMode = r.fileMode;
    switch (r.refusal) {
    case DetectorChoice::None:
        return true;
    case DetectorChoice::NoDetector:
        ShowMessageOnSBar(tr("At least 1 detector should be selected, except I0."), 2000);
        break;
    case DetectorChoice::NeedI1ForA1:
        ShowMessageOnSBar(
            tr("I1 should be selectedto display 'Log(I1/A1)' or 'Log(-I1/A1)'."), 2000);
        break;
    case DetectorChoice::NeedI1ForA2:
        ShowMessageOnSBar(
            tr("I1 should be selectedto display 'Log(I1/A2)' or 'Log(-I1/A2)'."), 2000);
        break;
    case DetectorChoice::NeedA1ForA2:
        ShowMessageOnSBar(
            tr("Aux1 should be selectedto display 'Log(A1/A2)' or 'Log(-A1/A2)'."), 2000);
        break;
    }
    return false;
}

// The monochromator's energy at a motor position in pulses, or at the
// encoder's angle when the angle is read from the encoder.
double MainWindow::monoPulseToKeV(double x)
{
    // Stays 0 when neither source exists. With Center 1000 and UPP 0.001 the position 13000 is 12
    // degrees; when the encoder is read, x is not used.
    double deg = 0;
    if (SelThEncorder->isChecked() && EncMainTh)
        deg = EncMainTh->Value.toDouble();
    else if (MMainTh)
        deg = (x - MMainTh->Center) * MMainTh->UPP;
    return units->toKeV(deg);
}

// A free function, so it can be passed as a plain function pointer, which a member function
// cannot. It gives 0 while there is no main window.
double monoPulseToKeVCB(double x)
{
    return TheMainWindow ? TheMainWindow->monoPulseToKeV(x) : 0;
}

void MainWindow::changedShowXANES(bool f)
{
    if (!XafsView)
        return;
    XafsView->showXANES = f;
    XafsView->update();
}

// For spectra of the 19-channel detector; nothing yet.
void MainWindow::AfterSaveXafs() {}
