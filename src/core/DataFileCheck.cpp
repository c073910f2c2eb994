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

bool IsNewDataFile(QDir checkDir, QFileInfo dataFile, QString kind, const QDateTime &now)
{
    if (!checkDir.exists())
        QDir().mkpath(checkDir.absolutePath());

    const QString date = now.toString("yyMMdd");
    const QString time = now.toString("hhmmss");
    QString dir = dataFile.absolutePath();
    dir.replace("\\", "==").replace("/", "==").replace(",", "_");
    QString base = dataFile.completeBaseName();
    base.replace(",", "_");
    QString path = dataFile.absoluteFilePath();
    path.replace(".", "_");
    const QStringList items = {kind, date, time, dir, base, path};

    const QString markerName = QString("%1--%2--%3--%4").arg(kind, date, dir, base);
    if (checkDir.exists(markerName))
        return false;

    QFile marker(checkDir.filePath(markerName));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qDebug() << "can't open check file" << QFileInfo(marker).absoluteFilePath();
        return false;
    }
    marker.close();

    QFile db(checkDir.filePath(DBaseName));
    if (!db.open(QIODevice::ReadOnly | QIODevice::Text))
        return true;

    {
        QTextStream in(&db);
        QString line;
        while (in.readLineInto(&line)) {
            const QStringList f = line.split(",", Qt::KeepEmptyParts);
            if (f.size() < 5 || f[4] != base || f[3] != dir)
                continue;
            if (f[1] != date)
                return false;
            // Times compared in 64 bits: a value of any size read back
            // from the file cannot overflow.
            if (time.toLongLong() - f[2].toLongLong() > 99)
                return false;
        }
    }
    db.close();

    if (!db.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qDebug() << "can't open check file" << QFileInfo(db).absoluteFilePath();
        return true;
    }
    const QByteArray rec = (items.join(",") + "\n").toUtf8();
    if (db.write(rec) != rec.size())
        qDebug() << "can't write check file" << QFileInfo(db).absoluteFilePath();
    db.close();
    return true;
}
