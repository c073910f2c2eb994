/*
 * Builds a grid with a header and one row of widgets per record unit. Each ShowRecord gives its
 * widgets to the grid but must stay alive, because the connections to the unit run through it.
 */
#include "beamline/ShowRecords.h"

#include "beamline/ShowRecord.h"
#include "units/AUnitRecords.h"

#include <QLabel>

ShowRecords::ShowRecords(QWidget *parent)
    : QFrame(parent)
{
    setupUi(this);
}

ShowRecords::~ShowRecords()
{
    // The rows' widgets live in the table; the row frames hold the
    // connections only.
    qDeleteAll(Rows);
}

void ShowRecords::setRecords(AUnitRecords *recs)
{
    records = recs;
    if (!recs)
        return;
    // Same order as the cells below, which are matched to these headings by column number only.
    const QStringList heads = {tr("Nmae"),   tr("Driver"), tr("Ch"),     tr("CMD"),
                               tr("Status"), tr("Clear"),  tr("Answer"), tr("Timeout[sec]")};
    for (int c = 0; c < heads.size(); c++)
        LBase->addWidget(new QLabel(heads[c], frame), 0, c);
    for (int i = 0; i < recs->count(); i++) {
        auto *row = new ShowRecord(recs->at(i));
        Rows << row;
        const QList<QWidget *> cells = {row->Name,   row->Driver, row->Ch,  row->Cmd,
                                        row->Status, row->Clear,  row->Ans, row->TimeoutSec};
        // Grid row 0 holds the header, so unit i goes to row i + 1.
        for (int c = 0; c < cells.size(); c++)
            LBase->addWidget(cells[c], i + 1, c);
    }
}
