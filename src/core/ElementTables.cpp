/*
 * Holds the edge and line names and finds entries by exact, case-sensitive search from the front.
 * A failed search returns a number past the end of the table, which callers must test before
 * indexing.
 */
#include "core/ElementTables.h"

#include "core/Constants.h"

const QString EdgeNames[EdgeNameCount] = {"K", "LI", "LII", "LIII"};

const QString LineNames[LineNameCount] = {"Ka2", "Ka1", "Kb", "La2", "La1", "Lb1", "Lb2", ""};

int FindAtomNo(const QString &symbol)
{
    for (int i = 0; i < AtomCount; i++) {
        if (AtomList[i].symbol == symbol)
            return AtomList[i].Z;
    }
    return NoAtom;
}

int FindEdgeNo(const QString &name)
{
    for (int i = 0; i < EdgeNameCount; i++) {
        if (EdgeNames[i] == name)
            return i;
    }
    return NoEdge;
}

int FindLineNo(const QString &name)
{
    for (int i = 0; i < LineNameCount; i++) {
        if (LineNames[i] == name)
            return i;
    }
    return NoLine;
}
