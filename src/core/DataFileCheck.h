#ifndef DATAFILECHECK_H
#define DATAFILECHECK_H

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QString>

// Whether a data file counts as new: the check directory holds one empty
// marker file per kind, day, directory and base name, and optionally the
// list "chkFileDB.xdb" of recorded data files. A true result records the
// file (marker, and a database line when the database exists).
bool IsNewDataFile(QDir checkDir, QFileInfo dataFile, QString kind);
// The same at a given moment.
bool IsNewDataFile(QDir checkDir, QFileInfo dataFile, QString kind, const QDateTime &now);
// Whether IsNewDataFile would find the file used, without recording
// anything.
bool IsKnownDataFile(const QDir &checkDir, const QFileInfo &dataFile, const QString &kind,
                     const QDateTime &now);
// The same now, and recording the file as IsNewDataFile does.
bool IsKnownDataFile(QDir checkDir, QFileInfo dataFile, QString kind);
void RecordDataFile(QDir checkDir, QFileInfo dataFile, QString kind);

#endif
