/*
 * Sets up the dark-value window, whose close button only hides it, and resets its table.
 */
#include "sequences/DarkTable.h"

DarkTable::DarkTable(QWidget *parent)
    : QFrame(parent)
{
    setupUi(this);
    resize(430, 300);
    connect(closeB, &QPushButton::clicked, this, &QWidget::hide);
}

void DarkTable::clear()
{
    DTable->clearContents();
    DTable->setColumnWidth(0, 250);
    DTable->setColumnWidth(1, 100);
}
