#include "mainwindow/PageScroll.h"

#include <QScrollBar>
#include <QStyle>

#include <algorithm>

PageScroll::PageScroll(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
}

void PageScroll::setPage(QWidget *page)
{
    if (objectName().isEmpty())
        setObjectName(page->objectName() + "Scroll");
    if (widget() != page)
        setWidget(page);
    page->setAutoFillBackground(false);
}

void PageScroll::setHeightCap(int h)
{
    if (h == cap)
        return;
    cap = h;
    updateGeometry();
}

QSize PageScroll::minimumSizeHint() const
{
    QSize s = widget() ? widget()->minimumSizeHint() : QSize(0, 0);
    // The scroll bar's room is kept whether it shows or not: a cap that
    // changes with the page shown leaves the window's width as it is.
    if (barWidth < 0)
        barWidth = verticalScrollBar()->sizeHint().width();
    s.rwidth() += barWidth;
    if (cap > 0 && s.height() > cap)
        s.setHeight(cap);
    return s;
}

QSize PageScroll::sizeHint() const
{
    QSize s = widget() ? widget()->sizeHint() : QSize(0, 0);
    const QSize m = minimumSizeHint();
    s = s.expandedTo(QSize(m.width(), 0));
    if (cap > 0 && s.height() > cap)
        s.setHeight(cap);
    return s;
}
