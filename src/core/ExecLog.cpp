/*
 * Keeps the state of each registered key in memory and appends a tab-separated line to a text file
 * when it changes. Keys must be added with addKey before setStatus accepts them or lastStat picks
 * them out of the file. To judge the previous run, call lastStat before the first setStatus, whose
 * new lines would replace the old states, and then lastEndedNormally.
 */
#include "core/ExecLog.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QStringList>
#include <QTextStream>

ExecLog::ExecLog() = default;

ExecLog::~ExecLog()
{
    logFinish();
}

QString ExecLog::stamp()
{
    return QDateTime::currentDateTime().toString("yyyy/MM/dd hh:mm:ss");
}

void ExecLog::newLogFile(QString fname)
{
    fileName = fname;
    // Lets a failure with the new file be reported even if the old one had failed.
    writeFailed = false;
}

bool ExecLog::addKey(QString key)
{
    if (stats.contains(key))
        return false;
    stats.insert(key, 0);
    return true;
}

bool ExecLog::setStatus(QString key, int state)
{
    if (!stats.contains(key))
        return false;
    // An unchanged state succeeds without a line or a signal.
    if (stats.value(key) == state)
        return true;
    stats[key] = state;
    if (state == 2)
        emit starting();
    // The result is not checked: the new state holds and the signal goes out even if the file
    // cannot be written.
    record(key, state);
    emit SignalToStars(QString("%1 %2 %3").arg("ExecLog", key, QString::number(state)));
    return true;
}

bool ExecLog::record(QString text, int state)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        // Reported once until the file can be written again.
        if (!writeFailed)
            qDebug().noquote() << QString("record:: Can't open Exec Log file [%1]").arg(fileName);
        writeFailed = true;
        return false;
    }
    writeFailed = false;
    // lastStat reads the text as field 0 and the state as field 1, so these two must stay first.
    const QString line = text + "\t" + QString::number(state) + "\t" + stamp() + "\n";
    f.write(line.toUtf8());
    f.close();
    return true;
}

bool ExecLog::logStarting()
{
    return record(QString(":::: Starting [%1] ::::").arg(stamp()), 0);
}

bool ExecLog::logRestore()
{
    return record(":::: Restore ::::", 0);
}

bool ExecLog::logFinish()
{
    return record(QString(":::: Finish [%1] ::::").arg(stamp()), 0);
}

bool ExecLog::lastStat()
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << QString("lastStat:: Can't open Exec Log file [%1]").arg(fileName);
        return false;
    }
    // Cleared only once the file is open, so a failed call keeps the earlier result.
    lastStats.clear();
    QTextStream in(&f);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList fields = line.split("\t", Qt::KeepEmptyParts);
        // Later lines overwrite earlier ones, leaving the last state of each key: lines with 1, 2,
        // 3 leave 3, which means not ended. Lines whose text is not a registered key are passed
        // over.
        if (fields.size() > 1 && stats.contains(fields[0]))
            lastStats[fields[0]] = fields[1].toInt();
    }
    return true;
}

bool ExecLog::lastEndedNormally() const
{
    for (auto it = stats.cbegin(); it != stats.cend(); ++it) {
        // A key without a line counts as 0 and so as not ended; with no keys registered the answer
        // is true.
        if (lastStats.value(it.key(), 0) != 1)
            return false;
    }
    return true;
}
