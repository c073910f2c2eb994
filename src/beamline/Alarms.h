#ifndef ALARMS_H
#define ALARMS_H

#include <QList>
#include <QObject>
#include <QString>

class QMessageBox;

// One ALARM line: a unit whose events switch the alarm on and off.
struct Alarm
{
    QString uid;
    QString onPattern;
    QString offPattern;
    QString message;
    int level = 0;
    bool active = false;

    // An event text of the unit `uid`: one that begins with the on pattern
    // switches the alarm on, then one that begins with the off pattern
    // switches it off (an empty off pattern matches nothing). True on a hit.
    bool match(const QString &uid, const QString &msg);
};

// The simple alarms of the beamline and the box that lists those on.
class Alarms : public QObject
{
    Q_OBJECT

public:
    Alarms();
    ~Alarms() override;

    void addAlarm(const QString &uid, const QString &on, const QString &off, const QString &msg,
                  const QString &level);
    const QList<Alarm> &alarms() const { return list; }
    int count() const { return list.size(); }
    int level() const { return Level; }
    // Null without a widget application (a reader run on its own).
    QMessageBox *box();

public slots:
    // Matches every alarm against an event of the unit `uid`.
    void chkAlarm(const QString &uid, const QString &aMsg);

signals:
    void alarm(int level);
    // One alarm went on or off.
    void alarmSwitched(const QString &message, int level, bool on);

private:
    int Level = 0;
    QList<Alarm> list;
    QMessageBox *Box = nullptr;
};

#endif
