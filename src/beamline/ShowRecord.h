#ifndef SHOWRECORD_H
#define SHOWRECORD_H

#include "ui_ShowRecord.h"

#include <QFrame>
#include <QPointer>

class AUnitRecord;

// The widgets of one record unit's row in the record panel and the row's
// connections to its unit. The frame itself is not shown: the panel takes
// its widgets into its table.
class ShowRecord : public QFrame, public Ui::ShowRecord
{
    Q_OBJECT

public:
    explicit ShowRecord(AUnitRecord *rec, QWidget *parent = nullptr);

    static const char *AskingStyle;
    static const char *IdleStyle;

signals:
    void noticeNewCmd(QString cmd);
    void noticeNewTimeoutSec(double sec);

public slots:
    void showAsking(bool asking);
    void newAnsVal(QString ansVal);
    void newCmd();
    // A number is the unit's new time-out (0 or less: none); any other
    // text is refused and the unit's time-out shown again.
    void newTimeoutSec();

private:
    void showTimeout();
    QPointer<AUnitRecord> rec;
};

#endif
