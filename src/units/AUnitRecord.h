#ifndef AUNITRECORD_H
#define AUNITRECORD_H

#include "units/AUnit0.h"

#include <QTimer>

// A unit that asks one driver for one value at the start of every XAFS
// measurement and keeps the answer to its record command, waiting at most
// its wait time for it. An "Er:" answer, or the driver or the server lost
// while it waits, is no value: the wait ends with a fault (Fault).
class AUnitRecord : public AUnit0
{
    Q_OBJECT

public:
    explicit AUnitRecord(QObject *parent = nullptr);

    // Sends the record command; true while an answer is awaited.
    bool askRecord();
    // The node or the server went away while the answer was awaited: the
    // wait ends as a fault, with no value.
    void lostWhileAsking(const QString &what);

    bool isAsking = false;
    QString RecordCmd;
    QString AnsCmd;
    QString RecordedValue;
    double TimeoutMs = 1000.0;
    QTimer waitTimer;

private:
    void endAskingWithoutValue();

signals:
    void changedIsAsking(bool f);
    void valueRecorded(QString ansVal);

public slots:
    void Initialize(Stars *s) override;
    void onSetEnable(bool f) override;
    void anyMsg(const SMsg &msg);
    void waitTimerTimeout();
    void clearAsking();
    void setRecordCmd(QString cmd);
    void setTimeoutSec(double sec);
};

#endif
