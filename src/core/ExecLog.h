#ifndef EXECLOG_H
#define EXECLOG_H

#include <QMap>
#include <QObject>
#include <QString>

// The state of every long-running process, one line per change in a text
// file: 1 idle or ended, 2 starting, 3 running (0 registered, not set yet).
// At start-up the previous run's last lines tell whether it ended cleanly.
class ExecLog : public QObject
{
    Q_OBJECT

public:
    ExecLog();
    ~ExecLog() override;

    bool addKey(QString key);
    bool setStatus(QString key, int state);
    bool record(QString text, int state);

    bool logStarting();
    bool logRestore();
    bool logFinish();

    bool lastStat();
    bool lastEndedNormally() const;

    QString logFile() const { return fileName; }
    QMap<QString, int> status() const { return stats; }
    QMap<QString, int> lastStatus() const { return lastStats; }

public slots:
    void newLogFile(QString fname);

signals:
    void starting();
    void SignalToStars(QString msg);

private:
    static QString stamp();

    QString fileName = "ExecLog.log";
    QMap<QString, int> stats;
    QMap<QString, int> lastStats;
    bool writeFailed = false;
};

#endif
