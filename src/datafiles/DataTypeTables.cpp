#include "datafiles/DataTypeTables.h"

#include "views/ViewCTRL.h"

QStringList DataFileHeads;
QStringList DataKindLabels;
QVector<QStringList> ViewTypeNames;
QVector<int> ViewTypeCounts;

// The view-tab names by origin and kind, and one running tab number per
// kind; the head lines and kind labels come with the data files.
void SetupDataTypeTables()
{
    ViewTypeNames = {
        {"XAFS", "SCAN", "MON.", "MCA", "S2D", "QBASE", ""},
        {"D-XAFS", "D-SCAN", "D-MON.", "D-MCA", "D-S2D", "D-QBASE", ""},
        {"D-XAFS1", "D-SCAN1", "D-MON.1", "D-MCA1", "D-S2D1", "D-QBASE1", ""},
    };
    ViewTypeCounts = QVector<int>(13, 0);
}
