#ifndef ALARMCONDITIONS_H
#define ALARMCONDITIONS_H

#include <QObject>

class Alarm2s;
class QFrame;
class QGridLayout;

// The table of the level alarms of the definition file on the Stat/Config
// page: one row per alarm under its header.
class AlarmConditions : public QObject
{
    Q_OBJECT

public:
    AlarmConditions();

    void setAlarm2s(Alarm2s *alarms);

    QFrame *frame;

private:
    QGridLayout *grid;
    Alarm2s *alarm2s = nullptr;
};

#endif
