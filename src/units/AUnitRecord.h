#ifndef AUNITRECORD_H
#define AUNITRECORD_H

#include "units/AUnit0.h"

#include <QTimer>

// A unit that asks one driver for one value at the start of every XAFS
// measurement and keeps the answer, whatever the driver answers to its
// record command, waiting at most its wait time for it.
class AUnitRecord : public AUnit0
{
    Q_OBJECT

public:
    explicit AUnitRecord(QObject *parent = nullptr);

    // Sends the record command; true while an answer is awaited.
    bool askRecord();

    bool isAsking = false;
    QString RecordCmd;
    QString AnsCmd;
    QString RecordedValue;
    double TimeoutMs = 1000.0;
    QTimer waitTimer;

signals:
    void changedIsAsking(bool f);
    void valueRecorded(QString ansVal);

public slots:
    void Initialize(Stars *s) override;
    void anyMsg(const SMsg &msg);
    void waitTimerTimeout();
    void clearAsking();
    void setRecordCmd(QString cmd);
    void setTimeoutSec(double sec);
};

#endif
