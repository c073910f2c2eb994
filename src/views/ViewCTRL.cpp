/*
 * Takes a view in, shows it in the page and gives it up again according to its type. setView
 * replaces a held view by way of deleteView, which deletes or unparents it, and then starts a
 * fresh gsbs list; without a list the list calls do nothing or return defaults. popDoc toggles the
 * view between page and popDialog, with poppedOut as the state, and closing the dialog runs it
 * too, so the view comes back. setPage has to come before setView for the view to land in the
 * page.
 */
#include "views/ViewCTRL.h"

#include <QDebug>
#include <QGridLayout>
#include <QLayout>
#include <QWidget>

int ViewCTRL::serialCounter = 0;

ViewCTRL::ViewCTRL()
    : serial(serialCounter++)
{
    new QGridLayout(&popDialog);
    popDialog.setModal(false);
    connect(&popDialog, &QDialog::finished, this, &ViewCTRL::popDoc);
}

// A view that is not the holder's to delete is handed back unparented, so
// that neither the page nor the pop-out window takes it along.
ViewCTRL::~ViewCTRL()
{
    // Set first, since deleteView refuses while deletable is false and the view would stay with
    // its parent.
    deletable = true;
    deleteView();
}

void ViewCTRL::putIntoPage()
{
    if (page && page->layout())
        page->layout()->addWidget(view);
    else if (page)
        view->setParent(page);
}

bool ViewCTRL::setView(QWidget *v, int type, D_TYPE dt, D_ORIG orig, bool force)
{
    if (view) {
        if (!force)
            return false;
        // Even with force, a held XYVIEW of D_SCAN gives way to another such view but not to one
        // of D_MON; on false the held view is untouched.
        if (vewType != type || dType != dt)
            return false;
        if (!deleteView())
            return false;
    }
    view = v;
    vewType = type;
    dType = dt;
    dOrig = orig;
    if (view) {
        putIntoPage();
        view->show();
    }
    deletable = true;
    delete gsbs;
    gsbs = new GSBStats;
    return true;
}

bool ViewCTRL::deleteView()
{
    if (!view)
        return true;
    if (!deletable)
        return false;
    if (view->parentWidget() && view->parentWidget()->layout())
        view->parentWidget()->layout()->removeWidget(view);
    // Worked out before vewType and dOrig are reset below. An MCAVIEW is deleted with ORIG_DATA
    // but handed back with ORIG_MEAS.
    const bool owned = vewType == XYVIEW || vewType == TYVIEW || vewType == S2DVIEW
        || (vewType == MCAVIEW && dOrig == ORIG_DATA);
    if (owned) {
        delete view;
    } else {
        view->hide();
        view->setParent(nullptr);
    }
    view = nullptr;
    vewType = NONVIEW;
    dType = D_NONE;
    dOrig = ORIG_DATA1;
    if (gsbs) {
        gsbs->Clear();
        delete gsbs;
        gsbs = nullptr;
    }
    return true;
}

void ViewCTRL::popDoc()
{
    qDebug() << "pop doc !";
    if (!view)
        return;
    if (poppedOut) {
        popDialog.hide();
        putIntoPage();
        poppedOut = false;
        return;
    }
    popDialog.setWindowTitle(name);
    popDialog.layout()->addWidget(view);
    popDialog.resize(view->width(), view->height());
    popDialog.show();
    poppedOut = true;
}

void ViewCTRL::setGSBs(const QList<aGSB> &list)
{
    if (!gsbs)
        return;
    for (int j = 0; j < list.size(); j++) {
        if (j < gsbs->Count())
            gsbs->Set(j, list[j].label, list[j].checked);
        else
            gsbs->Add(list[j].label, list[j].checked);
    }
}

void ViewCTRL::addAGSB(QString label, bool checked)
{
    if (gsbs)
        gsbs->Add(label, checked);
}

void ViewCTRL::setAGSBStat(int i, bool checked)
{
    if (gsbs)
        gsbs->SetStat(i, checked);
}

QString ViewCTRL::getAGSBName(int i) const
{
    return gsbs ? gsbs->Name(i) : QString();
}

bool ViewCTRL::getAGSBStat(int i) const
{
    return gsbs ? gsbs->Stat(i) : true;
}

QStringList ViewCTRL::getGSBNames() const
{
    return gsbs ? gsbs->Names() : QStringList();
}

QList<bool> ViewCTRL::getGSBStats() const
{
    return gsbs ? gsbs->Stats() : QList<bool>();
}
