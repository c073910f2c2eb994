// The main window's side of the 2D maps: integrating them again over a
// detector's new ROIs, the spectra a browser loads or points at, and the
// map file's lines of a running scan.
#include "mainwindow/MainWindow.h"

#include "datafiles/WholeAppend.h"
#include "scan2d/S2DB.h"
#include "sfluo/AUnitSFluo.h"
#include "units/AMotor.h"
#include "sfluo/MCAView.h"
#include "sfluo/SetUpSFluo.h"
#include "sfluo/aMCASet.h"
#include "units/UsingUnits.h"

#include <QDebug>
#include <QFile>
#include <QStatusBar>
#include <QTextStream>

#include <cmath>

// With the panel's "ReCalc On Time" the map follows every ROI change.
void MainWindow::ReCalcS2DMap(SetUpSFluo *panel)
{
    if (panel && panel->ReCalcOnTimeB->isChecked())
        ForceToReCalcS2DMap(panel);
}

void MainWindow::ForceToReCalcS2DMap(SetUpSFluo *panel)
{
    if (!panel)
        return;
    AUnitSFluo *u = panel->SFluo();
    const QString owner = UUnits->ownerOf(u);
    if (panel->isMCARunning() && !owner.isEmpty() && owner != "MCA Monitor") {
        statusbar->showMessage(tr("ROI cannot be change while XAFS or S2D measurements"), 2000);
        return;
    }
    // A browser keeps its own description while no scan has given one.
    if (S2DI.valid && S2DBase)
        S2DBase->s2dInfo = S2DI;
    emit ReCalcS2DMap0(&u->ROIStart, &u->ROIEnd, panel->SELBs2);
}

void MainWindow::ansToGetNewMCAView(S2DB *s2db, AUnit0 *as)
{
    const int k = indexOfSFluoUnit(as);
    if (k < 0 || !s2db)
        return;
    showOnesMCAView(SetUpSFluos[k], true);
    s2db->startLoadMCAs(S2DSaveMCAsOnFile->isChecked(), true, "tmpMap.dat", nullptr);
}

void MainWindow::ansToGetNewMCAView2(S2DB *s2db, AUnit0 *as)
{
    const int k = indexOfSFluoUnit(as);
    qDebug().noquote() << "AnsToGetNewMCAView2:: " << (as ? as->Name : QString()) << k;
    if (k < 0 || !s2db)
        return;
    showOnesMCAView(SetUpSFluos[k], true);
    s2db->startLoadAMap();
}

// The displayed channel of the detector's panel, from one set or, for
// the cumulative spectra of a continuous map, the difference of two.
void MainWindow::ShowMCASpectrum(S2DInfo *s2di, aMCASet *set1, aMCASet *set2)
{
    if (!s2di || !s2di->valid)
        return;
    const int k = indexOfSFluoUnit(s2di->sensor);
    if (k < 0 || !set1 || !set1->valid || !set1->filled)
        return;
    SetUpSFluo *p = SetUpSFluos[k];
    const int ch = p->shownChannel();
    if (ch < 0 || ch >= set1->chs || !p->mcaBuf)
        return;
    aCH *c1 = &set1->channel(ch);
    aCH *c2 = set2 && set2->valid && set2->filled && ch < set2->chs ? &set2->channel(ch) : nullptr;
    const bool got1 = !c1->onFile || c1->load();
    const bool got2 = c2 && (!c2->onFile || c2->load());
    if (got1 && c1->counts) {
        const int n = int(std::min<qint64>({SFluos[k]->MCALength, c1->length, p->mcaView ? p->mcaView->length : 0}));
        for (int j = 0; j < n; j++) {
            const qint64 a = c1->counts[j];
            p->mcaBuf[j] = got2 && c2->counts && j < c2->length ? quint32(std::llabs(a - qint64(c2->counts[j])))
                                                                 : quint32(a);
        }
        if (p->mcaView)
            p->mcaView->update();
    }
    if (c1->onFile)
        c1->release();
    if (c2 && c2->onFile)
        c2->release();
    set1->releaseChannels();
    if (set2)
        set2->releaseChannels();
}

// Appended whole or not at all. While cells are measured a failure
// pauses the map (resumed, the cell or line is measured again); at the end
// it is told once.
bool MainWindow::S2DAppend(const QString &text)
{
    if (S2DI.fileName.simplified().isEmpty())
        return true;
    QString why;
    if (WholeAppend::append(S2DI.fileName, text, &why))
        return true;
    S2DFileFault(S2DI.fileName, why);
    return false;
}

void MainWindow::S2DFileFault(const QString &file, const QString &why)
{
    if (inS2D && S2DStage < 99 && !S2DFaultPaused) {
        S2DPause(tr("Cannot write the map file [%1]: %2").arg(file, why),
                 QString("Cannot write the map file [%1]: %2").arg(file, why));
        return;
    }
    if (S2DWriteFailedFile == file)
        return;
    S2DWriteFailedFile = file;
    const QString msg = tr("Cannot write the map file [%1]: %2").arg(file, why);
    NewLogMsg(msg);
    statusbar->showMessage(msg, 4000);
}

bool MainWindow::S2DWriteRowEnd()
{
    if (!S2DAppend(S2DLineText + "\n"))
        return false;
    S2DLineText.clear();
    return true;
}

void MainWindow::S2DWriteEndLines()
{
    S2DAppend(S2DInfo::endLines(RingCurrentSensor));
}
