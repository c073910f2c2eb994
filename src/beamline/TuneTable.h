#ifndef TUNETABLE_H
#define TUNETABLE_H

#include "ui_TuneTable.h"

#include <QFrame>

// The edit window of the delta-theta-1 tuning table: Ok hides it and
// says so, Cancel only hides it.
class TuneTable : public QFrame, public Ui_TuneTable
{
    Q_OBJECT

public:
    explicit TuneTable(QWidget *parent = nullptr);

    // Deletes every item of the table and sets the column widths back.
    void clearItems();

signals:
    void Ok();
};

#endif
