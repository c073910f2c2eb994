/*
 * Hides the window on either button, with Ok() emitted after the hide for the OK button, and
 * empties the table on request.
 */
#include "beamline/TuneTable.h"

TuneTable::TuneTable(QWidget *parent)
    : QFrame(parent)
{
    setupUi(this);
    resize(430, 300);

    connect(OkB, &QPushButton::clicked, this, &QWidget::hide, Qt::UniqueConnection);
    connect(OkB, &QPushButton::clicked, this, &TuneTable::Ok, Qt::UniqueConnection);
    connect(CancelB, &QPushButton::clicked, this, &QWidget::hide, Qt::UniqueConnection);
}

void TuneTable::clearItems()
{
    for (int r = 0; r < TTable->rowCount(); r++) {
        // takeItem() hands over ownership, and an empty cell gives null, which delete accepts.
        for (int c = 0; c < TTable->columnCount(); c++)
            delete TTable->takeItem(r, c);
    }
    TTable->setColumnWidth(0, 250);
    TTable->setColumnWidth(1, 100);
}
