#include "core/DataFileCheck.h"

#include <QDebug>
#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace {
const char *const DBaseName = "chkFileDB.xdb";
}

bool IsNewDataFile(QDir checkDir, QFileInfo dataFile, QString kind)
{
    return IsNewDataFile(checkDir, dataFile, kind, QDateTime::currentDateTime());
}

namespace {
struct CheckNames
{
    QString date, time, dir, base, path, marker;
};

CheckNames namesOf(const QFileInfo &dataFile, const QString &kind, const QDateTime &now)
{
    CheckNames n;
    n.date = now.toString("yyMMdd");
    n.time = now.toString("hhmmss");
    n.dir = dataFile.absolutePath();
    n.dir.replace("\\", "==").replace("/", "==").replace(",", "_");
    n.base = dataFile.completeBaseName();
    n.base.replace(",", "_");
    n.path = dataFile.absoluteFilePath();
    n.path.replace(".", "_");
    n.marker = QString("%1--%2--%3--%4").arg(kind, n.date, n.dir, n.base);
    return n;
}

// Whether the database names the file as used (by the rules of the marker).
bool listedAsUsed(const QDir &checkDir, const CheckNames &n)
{
    QFile db(checkDir.filePath(DBaseName));
    if (!db.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&db);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList f = line.split(",", Qt::KeepEmptyParts);
        if (f.size() < 5 || f[4] != n.base || f[3] != n.dir)
            continue;
        if (f[1] != n.date)
            return true;
        if (n.time.toLongLong() - f[2].toLongLong() > 99)
            return true;
    }
    return false;
}
} // namespace

bool IsKnownDataFile(QDir checkDir, QFileInfo dataFile, QString kind)
{
    const CheckNames n = namesOf(dataFile, kind, QDateTime::currentDateTime());
    return checkDir.exists(n.marker) || listedAsUsed(checkDir, n);
}

void RecordDataFile(QDir checkDir, QFileInfo dataFile, QString kind)
{
    if (!IsKnownDataFile(checkDir, dataFile, kind))
        IsNewDataFile(checkDir, dataFile, kind);
}

bool IsNewDataFile(QDir checkDir, QFileInfo dataFile, QString kind, const QDateTime &now)
{
    if (!checkDir.exists())
        QDir().mkpath(checkDir.absolutePath());
    const CheckNames n = namesOf(dataFile, kind, now);
    if (checkDir.exists(n.marker))
        return false;

    QFile marker(checkDir.filePath(n.marker));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qDebug() << "can't open check file" << QFileInfo(marker).absoluteFilePath();
        return false;
    }
    marker.close();

    QFile db(checkDir.filePath(DBaseName));
    if (!db.exists())
        return true;
    if (listedAsUsed(checkDir, n))
        return false;
    if (!db.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qDebug() << "can't open check file" << QFileInfo(db).absoluteFilePath();
        return true;
    }
    const QStringList items = {kind, n.date, n.time, n.dir, n.base, n.path};
    const QByteArray rec = (items.join(",") + "\n").toUtf8();
    if (db.write(rec) != rec.size())
        qDebug() << "can't write check file" << QFileInfo(db).absoluteFilePath();
    db.close();
    return true;
}
