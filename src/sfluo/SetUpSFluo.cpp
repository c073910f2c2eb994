#include "sfluo/SetUpSFluo.h"

#include "sfluo/AUnitSFluo.h"

#include <QDebug>

// The panel becomes a page of the main window's tab widget; until then it
// has no parent widget.
SetUpSFluo::SetUpSFluo(QWidget *mainWindow)
    : mainW(mainWindow)
    , sfluo(new AUnitSFluo(this))
{
}

void SetUpSFluo::setHVControllable(bool f)
{
    HVControllable = f;
    qDebug().noquote() << "set hv cont" << f;
}

void SetUpSFluo::setHVUnit(AUnitSFluo *unit)
{
    if (HVControllable)
        HVUnit = unit;
}

void SetUpSFluo::setupMCAView()
{
    // The spectrum view comes with the detector panel itself.
}

void SetUpSFluo::setName(QString name)
{
    title = tr("Set Up a %1 Channel").arg(name);
    startText = tr("%1 Start").arg(name);
}

void SetUpSFluo::GetMCASettings(int ch)
{
    sfluo->GetMCASettings(ch);
}

void SetUpSFluo::selectedNewAE(int atom, int edge)
{
    SelectedAtom = atom;
    SelectedEdge = edge;
}
