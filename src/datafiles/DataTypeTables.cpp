#include "datafiles/DataTypeTables.h"

#include "views/ViewCTRL.h"

QStringList DataFileHeads;
QStringList DataKindLabels;
QVector<QStringList> ViewTypeNames;
QVector<int> ViewTypeCounts;

void SetupDataTypeTables()
{
    ViewTypeCounts = QVector<int>(D_NONE + 1, 0);
}
