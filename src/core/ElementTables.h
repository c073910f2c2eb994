#ifndef ELEMENTTABLES_H
#define ELEMENTTABLES_H

#include <QString>

constexpr int EdgeNameCount = 4;
extern const QString EdgeNames[EdgeNameCount]; // "K" ... "LIII"

constexpr int LineNameCount = 8;
extern const QString LineNames[LineNameCount]; // "Ka2" ... "Lb2", ""

constexpr int NoAtom = 112;
constexpr int NoEdge = 5;
constexpr int NoLine = 9;

// Row of AtomList with exactly this symbol, NoAtom when none.
int FindAtomNo(const QString &symbol);
// Index into EdgeNames, NoEdge when none.
int FindEdgeNo(const QString &name);
// Index into LineNames, NoLine when none.
int FindLineNo(const QString &name);

#endif
