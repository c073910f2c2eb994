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
// The two halves: whether the file counts as used, leaving the directory
// as it is, and recording it.
bool IsKnownDataFile(QDir checkDir, QFileInfo dataFile, QString kind);
void RecordDataFile(QDir checkDir, QFileInfo dataFile, QString kind);

#endif
