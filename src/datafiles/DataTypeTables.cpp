/*
 * Fills the global tables of head lines, labels and view names, and tells a 9809 file by its first
 * word. The tables stay empty until SetupDataTypeTables has run, so it must come before any lookup
 * by index.
 */
#include "datafiles/DataTypeTables.h"

#include "views/ViewCTRL.h"

QStringList DataFileHeads;
QStringList DataKindLabels;
QVector<QStringList> ViewTypeNames;
QVector<int> ViewTypeCounts;

void SetupDataTypeTables()
{
    // The six kinds stand twice in the same order, so entries i and i + 6 mean the same kind.
    DataFileHeads = {"  9809     KivraSR", "# Velmar Scan Data", "# Velmar Monitor Data",
                     "# Velmar MCA", "# 1306 Kivra SR 2D Scan", " 1304     KivraSR QXAFS base file",
                     "  9809     KivraSR", "# Velmar Scan Data", "# Velmar Monitor Data",
                     "# Velmar MCA ", "# 1306 Kivra SR 2D Scan",
                     " 1304     KivraSR QXAFS base file", ""};
    DataKindLabels = {"Measured", "Scaned", "Monitored", "MCA", "S2D", "QBASE", ""};
    ViewTypeNames = {
        {"XAFS", "SCAN", "MON.", "MCA", "S2D", "QBASE", ""},
        {"D-XAFS", "D-SCAN", "D-MON.", "D-MCA", "D-S2D", "D-QBASE", ""},
        {"D-XAFS1", "D-SCAN1", "D-MON.1", "D-MCA1", "D-S2D1", "D-QBASE1", ""},
    };
    // A repeated call sets the counts back to zero.
    ViewTypeCounts = QVector<int>(DataFileHeads.size(), 0);
}

// The writer puts a blank before the head line, so its first word is what
// identifies the file.
bool IsXafs9809Head(const QString &firstLine)
{
    return firstLine.simplified().section(' ', 0, 0) == "9809";
}
