#include "sfluo/MCAView.h"

MCAView::MCAView(QWidget *parent, SetUpSFluo *panel, QObject *mw)
    : QFrame(parent)
    , ssfluo(panel)
    , mainWindow(mw)
{
    setObjectName("MCAView");
}

void MCAView::setLog(bool f)
{
    logScale = f;
    update();
}

void MCAView::setShowElements(bool f)
{
    showElements = f;
    update();
}

void MCAView::setShowElementsAlways(bool f)
{
    showElementsAlways = f;
    update();
}

void MCAView::setShowElementsEnergy(bool f)
{
    showElementsEnergy = f;
    update();
}

int *MCAView::MakeUpMCABuf(int length)
{
    MCALength = length > 0 ? length : 0;
    mcaCounts.assign(size_t(MCALength), 0);
    return mcaCounts.data();
}
