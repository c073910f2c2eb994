#ifndef SHOWRECORDS_H
#define SHOWRECORDS_H

#include "ui_ShowRecords.h"

#include <QFrame>
#include <QList>

class AUnitRecords;
class ShowRecord;

// The record-unit panel: one row per record unit, in the order of the
// definition file, under a header.
class ShowRecords : public QFrame, public Ui::ShowRecords
{
    Q_OBJECT

public:
    explicit ShowRecords(QWidget *parent = nullptr);
    ~ShowRecords() override;

    void setRecords(AUnitRecords *records);
    const QList<ShowRecord *> &rows() const { return Rows; }

private:
    AUnitRecords *records = nullptr;
    QList<ShowRecord *> Rows;
};

#endif
