#ifndef ALARMS_H
#define ALARMS_H

#include <QList>
#include <QObject>
#include <QString>

// One ALARM line: a unit whose events switch the alarm on and off.
struct Alarm
{
    QString uid;
    QString onPattern;
    QString offPattern;
    QString message;
    int level = 0;
    bool active = false;
};

// The simple alarms of the beamline.
class Alarms : public QObject
{
    Q_OBJECT

public:
    Alarms();

    void addAlarm(const QString &uid, const QString &on, const QString &off, const QString &msg,
                  const QString &level);
    const QList<Alarm> &alarms() const { return list; }
    int count() const { return list.size(); }

    // Matches every alarm against an event of the unit `uid`.
    void chkAlarm(const QString &uid, const QString &aMsg);

private:
    QList<Alarm> list;
};

#endif
