// The table of the sensors' dark values, and the set-up page's controls
// that show and set one sensor's dark.
#include "mainwindow/MainWindow.h"

#include "sequences/DarkTable.h"
#include "settings/Conditions.h"
#include "units/ASensor.h"

#include <QComboBox>
#include <QTableWidgetItem>

void MainWindow::setupDarkTable()
{
    // The table is created once, on the first call; later calls empty and refill it.
    if (!darkTable)
        darkTable = new DarkTable;
    darkTable->clear();
    QTableWidget *t = darkTable->DTable;
    t->setRowCount(int(ASensors.size()));
    t->setColumnCount(2);
    // Row i belongs to ASensors[i]. UpdateDarkTableFor finds its row by that index, so a changed
    // sensor list needs this set-up again.
    for (int i = 0; i < ASensors.size(); i++) {
        t->setItem(i, 0, new QTableWidgetItem(ASensors[i]->Name));
        auto *v = new QTableWidgetItem("-");
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(i, 1, v);
    }
}

void MainWindow::UpdateDarkTable()
{
    for (ASensor *s : std::as_const(ASensors))
        UpdateDarkTableFor(s);
}

void MainWindow::UpdateDarkTableFor(ASensor *s)
{
    const int i = int(ASensors.indexOf(s));
    // A sensor outside the list, or a table not yet set up, also means that nothing is recorded.
    if (i < 0 || !darkTable)
        return;
    const double dark = s->GetDark(1.0);
    QTableWidgetItem *item = darkTable->DTable->item(i, 1);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        darkTable->DTable->setItem(i, 1, item);
    }
    item->setText(QString::number(dark, 'f', 10));
    // Recording hangs on the display update, so with it switched on UpdateDarkTable calls
    // recordDark for every sensor.
    if (conds && conds->isRecordDark())
        s->recordDark(conds->darkRecordFile());
}

void MainWindow::showDarkTable()
{
    if (darkTable)
        darkTable->show();
}

void MainWindow::setupDarkControls()
{
    // Filled only while empty, so a repeated call adds no name twice. Filling comes before
    // connecting, because the first item added changes the current index and would already call
    // NewDarkChSelected.
    if (SelectD3->count() == 0)
        for (const ASensor *s : std::as_const(ASensors))
            SelectD3->addItem(s->Name);
    connect(SelectD3, &QComboBox::currentIndexChanged, this, &MainWindow::NewDarkChSelected,
            Qt::UniqueConnection);
    connect(SetDark, &QPushButton::clicked, this, &MainWindow::AskedToSetDark,
            Qt::UniqueConnection);
    // The unique connection keeps ShowNewDark from running twice for one dark when the set-up is
    // repeated.
    for (ASensor *s : std::as_const(ASensors))
        connect(s, &ASensor::NewDark, this, &MainWindow::ShowNewDark, Qt::UniqueConnection);
}
