#ifndef DBGOUT_H
#define DBGOUT_H

#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTextStream>

#include <functional>

// Appends time-stamped trace lines to a text file, each with the
// milliseconds since the line before.
class DbgOut : public QObject
{
    Q_OBJECT

public:
    explicit DbgOut(QString fileName = "VelmarDbg.dat");

    bool isEnabled() const { return enabled; }
    void setEnabled(bool on) { enabled = on; }
    QString file() const { return fileName; }

    // Replaces the clock (tests only).
    void setClock(std::function<QDateTime()> clock);

public slots:
    void out0(QString msg, bool withSysMark = true);

private:
    QDateTime now() const;
    static int msOfDay(const QDateTime &t);
    bool write(const QString &text);

    QString fileName;
    QFile fileObj;
    QTextStream stream;
    bool enabled = false;
    int lastMs = 0;
    std::function<QDateTime()> clockFn;
};

#endif
