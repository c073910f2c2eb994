#ifndef DATATYPETABLES_H
#define DATATYPETABLES_H

#include <QStringList>
#include <QVector>

// Head lines of stored files, names of data kinds and of views, and the
// running number of view tabs per kind.
extern QStringList DataFileHeads;
extern QStringList DataKindLabels;
extern QVector<QStringList> ViewTypeNames;
extern QVector<int> ViewTypeCounts;

void SetupDataTypeTables();
// Whether a file's first line is the head line of a 9809 XAFS file.
bool IsXafs9809Head(const QString &firstLine);

#endif
