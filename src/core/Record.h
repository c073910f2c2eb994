#ifndef RECORD_H
#define RECORD_H

#include <QFile>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextStream>

#include <functional>

// Timing trace of a running process: a start line with a title, then one
// line per lap with the seconds since the start and since the last lap.
class Record : public QObject
{
    Q_OBJECT

public:
    explicit Record(QString fileName = "record.dat", QObject *parent = nullptr);

    void Start(bool append, QString title);
    void Lap(QString msg);

    bool opened() const { return isOpen; }
    QString fileName() const { return file.fileName(); }

    // Replaces the millisecond clock of the laps (tests only).
    void setClock(std::function<qint64()> clock);

private:
    qint64 nowMs() const;

    bool isOpen = false;
    QFile file;
    QTextStream stream;
    QList<qint64> timers; // start mark of each level
    QList<qint64> lastLaps;
    bool openFailed = false;
    std::function<qint64()> clockFn;
};

#endif
