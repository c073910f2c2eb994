#ifndef DARKTABLE_H
#define DARKTABLE_H

#include "ui_DarkTable.h"

#include <QFrame>

// The window that lists every sensor's dark value per second.
class DarkTable : public QFrame, public Ui_DarkTable
{
    Q_OBJECT

public:
    explicit DarkTable(QWidget *parent = nullptr);

    // Deletes every item and sets the column widths.
    void clear();
};

#endif
