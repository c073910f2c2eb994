#ifndef ALARM2S_H
#define ALARM2S_H

#include "stars/SMsg.h"

#include <QList>
#include <QObject>
#include <QString>

class Stars;

class Alarm2;

// The level alarms of the beamline.
class Alarm2s : public QObject
{
    Q_OBJECT

public:
    explicit Alarm2s(QObject *parent = nullptr);

    void addAlarm2(Alarm2 *a);
    void addSignal(const QString &id, const QString &pattern, const QString &level);
    const QList<Alarm2 *> &alarms() const { return list; }
    int count() const { return list.size(); }

    // Subscribes to the sender of every level alarm, then asks each sender
    // for its present state.
    void SendFlgOns(Stars *stars);
    void AskStatuses(Stars *stars);

public slots:
    void RcvEv(const SMsg &msg);

signals:
    // Alarm i just matched an event; then, once per event, any matched.
    void alarm2(int i);
    void alarm();
    // Alarm i's level changed from `from` (-10 before any event).
    void levelChanged(int i, int from);

private:
    QList<Alarm2 *> list;
};

#endif
