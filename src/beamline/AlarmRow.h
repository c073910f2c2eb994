#ifndef ALARMROW_H
#define ALARMROW_H

class QLabel;

// The labels of one row of the level-alarm table.
struct AlarmRow
{
    QLabel *id = nullptr;
    QLabel *sender = nullptr;
    QLabel *name = nullptr;
    QLabel *signal = nullptr; // the last event text
    QLabel *level = nullptr;
};

#endif
