/*
 * Decides whether a data file was recorded before, using marker files in a check directory and an
 * optional comma-separated list. Query and recording build the same CheckKey, so both look for the
 * same marker name and list fields. IsNewDataFile tests the marker, creates it, then searches the
 * list and appends a line, while IsKnownDataFile only tests. The day is part of the marker name,
 * so a marker counts only on the day it was made.
 */
#include "core/DataFileCheck.h"

#include <QDebug>
#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace {
// The list is never created here: IsNewDataFile must first open it for reading, and does without
// it when that fails.
const char *const DBaseName = "chkFileDB.xdb";
}

bool IsNewDataFile(QDir checkDir, QFileInfo dataFile, QString kind)
{
    return IsNewDataFile(checkDir, dataFile, kind, QDateTime::currentDateTime());
}

namespace {
struct CheckKey
{
    QString date, time, dir, base, path, marker;
};

CheckKey checkKey(const QFileInfo &dataFile, const QString &kind, const QDateTime &now)
{
    CheckKey k;
    k.date = now.toString("yyMMdd");
    k.time = now.toString("hhmmss");
    k.dir = dataFile.absolutePath();
    // Separators are replaced so that the directory fits into a single file name, and commas so
    // that it stays one field of a list line: /data/run,1 becomes ==data==run_1.
    k.dir.replace("\\", "==").replace("/", "==").replace(",", "_");
    k.base = dataFile.completeBaseName();
    k.base.replace(",", "_");
    k.path = dataFile.absoluteFilePath();
    // The path may keep its commas: it is the last field, so they cannot shift the ones
    // usedInDBase reads.
    k.path.replace(".", "_");
    k.marker = QString("%1--%2--%3--%4").arg(kind, k.date, k.dir, k.base);
    return k;
}

// A database line of the same directory and name that makes the file used:
// of another day, or more than 99 s ago.
bool usedInDBase(QFile &db, const CheckKey &k)
{
    QTextStream in(&db);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList f = line.split(",", Qt::KeepEmptyParts);
        // Field order is that of `items` in IsNewDataFile: 1 date, 2 time, 3 directory, 4 base
        // name. Shorter lines are skipped.
        if (f.size() < 5 || f[4] != k.base || f[3] != k.dir)
            continue;
        if (f[1] != k.date)
            return true;
        // Times compared in 64 bits: a value of any size read back from
        // the file cannot overflow.
        if (k.time.toLongLong() - f[2].toLongLong() > 99)
            return true;
    }
    return false;
}
} // namespace

bool IsKnownDataFile(const QDir &checkDir, const QFileInfo &dataFile, const QString &kind,
                     const QDateTime &now)
{
    if (!checkDir.exists())
        return false;
    const CheckKey k = checkKey(dataFile, kind, now);
    if (checkDir.exists(k.marker))
        return true;
    QFile db(checkDir.filePath(DBaseName));
    // A list that is missing or cannot be opened counts as holding no record.
    return db.open(QIODevice::ReadOnly | QIODevice::Text) && usedInDBase(db, k);
}

bool IsKnownDataFile(QDir checkDir, QFileInfo dataFile, QString kind)
{
    return IsKnownDataFile(checkDir, dataFile, kind, QDateTime::currentDateTime());
}

void RecordDataFile(QDir checkDir, QFileInfo dataFile, QString kind)
{
    // Asking first matters: IsNewDataFile creates its marker before it searches the list, so it
    // would leave one even for a file the list already shows as used.
    if (!IsKnownDataFile(checkDir, dataFile, kind))
        IsNewDataFile(checkDir, dataFile, kind);
}

bool IsNewDataFile(QDir checkDir, QFileInfo dataFile, QString kind, const QDateTime &now)
{
    if (!checkDir.exists())
        QDir().mkpath(checkDir.absolutePath());

    const CheckKey k = checkKey(dataFile, kind, now);
    const QStringList items = {kind, k.date, k.time, k.dir, k.base, k.path};
    const QString markerName = k.marker;
    if (checkDir.exists(markerName))
        return false;

    QFile marker(checkDir.filePath(markerName));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qDebug() << "can't open check file" << QFileInfo(marker).absoluteFilePath();
        // Without a marker the file cannot be recorded, so it is reported as not new.
        return false;
    }
    marker.close();

    QFile db(checkDir.filePath(DBaseName));
    if (!db.open(QIODevice::ReadOnly | QIODevice::Text))
        return true;

    if (usedInDBase(db, k))
        return false;
    // The file must be closed before it can be opened again in append mode.
    db.close();

    if (!db.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qDebug() << "can't open check file" << QFileInfo(db).absoluteFilePath();
        // Still new: the marker made above already records the file for this day.
        return true;
    }
    const QByteArray rec = (items.join(",") + "\n").toUtf8();
    if (db.write(rec) != rec.size())
        qDebug() << "can't write check file" << QFileInfo(db).absoluteFilePath();
    db.close();
    return true;
}
