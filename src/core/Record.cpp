/*
 * Writes timing lines to a text file, flushing after each so that they are on file even if the
 * process dies later. Start opens the file if needed and resets the marks; laps are dropped until
 * an open has succeeded.
 */
#include "core/Record.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>

Record::Record(QString fileName, QObject *parent)
    : QObject(parent)
    , file(fileName)
{
    stream.setDevice(&file);
}

void Record::setClock(std::function<qint64()> clock)
{
    clockFn = std::move(clock);
}

qint64 Record::nowMs() const
{
    if (clockFn)
        return clockFn();
    static QElapsedTimer base;
    // The time base is shared by the records without a clock of their own and starts at the first
    // call.
    if (!base.isValid())
        base.start();
    return base.elapsed();
}

void Record::Start(bool append, QString title)
{
    // A file already open stays open, so append matters only to the call that opens it.
    if (!file.isOpen()) {
        QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Text;
        mode |= append ? QIODevice::Append : QIODevice::Truncate;
        if (file.open(mode)) {
            isOpen = true;
        } else if (!isOpen) {
            if (!openFailed)
                qDebug().noquote()
                    << QString("Record:: Can't open record file [%1]").arg(file.fileName());
            openFailed = true;
            return;
        }
    }

    timers.clear();
    lastLaps.clear();
    timers << nowMs();
    lastLaps << 0;

    stream << QDateTime::currentDateTime().toString("yy/MM/dd hh:mm:ss.zzz") << " "
           << QString(32, '-') << title << "\n";
    stream.flush();
}

void Record::Lap(QString msg)
{
    if (!isOpen)
        return;
    const qint64 now = nowMs();
    QString line;
    for (int i = 0; i < timers.size(); i++) {
        // lastLaps holds times since the start: after a start at 1000 ms, laps at 3500 and 4000
        // print "2.5(2.5)" and "3(0.5)".
        const qint64 a = now - timers[i];
        line += QString("%1(%2)").arg(QString::number(a / 1000.0, 'g', 6),
                                      QString::number((a - lastLaps[i]) / 1000.0, 'g', 6))
            + " : ";
        lastLaps[i] = a;
    }
    stream << line << msg << "\n";
    stream.flush();
}
