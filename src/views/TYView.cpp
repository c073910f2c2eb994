#include "views/TYView.h"

#include <QPaintDevice>
#include <QPainter>

TYView::TYView(QWidget *parent)
    : QFrame(parent)
{
    setupUi(this);
    setMouseTracking(true);
    SetParent(parent);
}

// Each link is made once, and only to a receiver that has the slot.
void TYView::SetParent(QObject *p)
{
    parentLink = p;
    if (!p)
        return;
    const QMetaObject *mo = p->metaObject();
    if (mo->indexOfSlot("TYVUpScale()") >= 0)
        connect(this, SIGNAL(UpScale()), p, SLOT(TYVUpScale()), Qt::UniqueConnection);
    if (mo->indexOfSlot("TYVDownScale()") >= 0)
        connect(this, SIGNAL(DownScale()), p, SLOT(TYVDownScale()), Qt::UniqueConnection);
    if (mo->indexOfSlot("dbgout0(QString)") >= 0)
        connect(this, SIGNAL(dbgout0(QString)), p, SLOT(dbgout0(QString)), Qt::UniqueConnection);
}

void TYView::Print(QPaintDevice *d)
{
    QPainter p(d);
    if (!drawOn)
        return;
}
