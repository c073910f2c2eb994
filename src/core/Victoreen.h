#ifndef VICTOREEN_H
#define VICTOREEN_H

#include <QString>

// Edges and Victoreen coefficients of one element.  Region 0 lies above
// the K edge, 1 between LI and K, 2 between LII and LI, 3 between LIII and
// LII, 4 below LIII; in region r the mass absorption coefficient is
// C[r]*lambda^3 - D[r]*lambda^4 (cm^2/g, lambda in angstrom).
struct VictoreenRec
{
    int Z;
    double edge[5]; // K, LI, LII, LIII in keV; [4] is the M1 edge in angstrom
    double C[5];
    double D[5];
};

constexpr int VictoreenRows = 100;
extern VictoreenRec VictoreenTable[VictoreenRows]; // row r is element Z = r
extern int VictoreenCount;

extern const QString VictoreenResource; // ":Victoreen1.txt"

// Fills VictoreenTable from the built-in table (or from `fileName`).
void LoadVictoreen(const QString &fileName = VictoreenResource);

#endif
