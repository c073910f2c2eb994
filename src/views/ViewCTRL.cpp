#include "views/ViewCTRL.h"

#include <QWidget>

int ViewCTRL::serialCounter = 0;

ViewCTRL::ViewCTRL()
    : serial(serialCounter++)
{
}

bool ViewCTRL::deleteView()
{
    if (!deletable)
        return false;
    if (view) {
        view->setParent(nullptr);
        delete view;
        view = nullptr;
    }
    vewType = NONVIEW;
    dType = D_NONE;
    return true;
}

void ViewCTRL::setAGSBStat(int i, bool checked)
{
    if (i >= 0 && i < GSBStats.size())
        GSBStats[i].stat = checked;
}

QString ViewCTRL::getAGSBName(int i) const
{
    return (i >= 0 && i < GSBStats.size()) ? GSBStats[i].label : QString();
}

bool ViewCTRL::getAGSBStat(int i) const
{
    return (i >= 0 && i < GSBStats.size()) ? GSBStats[i].stat : true;
}
