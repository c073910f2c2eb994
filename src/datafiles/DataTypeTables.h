#ifndef DATATYPETABLES_H
#define DATATYPETABLES_H

#include <QStringList>
#include <QVector>

// Head lines of stored files, names of data kinds and of views; the data
// viewer fills them in full.
extern QStringList DataFileHeads;
extern QStringList DataKindLabels;
extern QVector<QStringList> ViewTypeNames;
extern QVector<int> ViewTypeCounts;

void SetupDataTypeTables();

#endif
