#ifndef ALARMCONDITIONS_H
#define ALARMCONDITIONS_H

#include "beamline/AlarmRow.h"

#include <QColor>
#include <QList>
#include <QObject>

class Alarm2s;
class QFrame;
class QGridLayout;
class QWidget;

// The table of the level alarms of the definition file on the Stat/Config
// page: one row per alarm under its header, its level on a colour from
// green (0) over yellow (half the maximum) to red (the maximum).
class AlarmConditions : public QObject
{
    Q_OBJECT

public:
    // The frame is made under framesParent, the page that will hold it.
    explicit AlarmConditions(QWidget *framesParent = nullptr);
    ~AlarmConditions() override;

    void setAlarm2s(Alarm2s *alarms);
    // The colour of a level; a maximum of 0 or less counts as 1.
    static QColor levelColor(int level, int maxLevel);

    QFrame *frame;
    QList<AlarmRow> rows;

public slots:
    void rcvAlarm(int aNo);
    void Initialize() { }

private:
    void updateRow(int i);

    QGridLayout *grid;
    Alarm2s *alarm2s = nullptr;
};

#endif
