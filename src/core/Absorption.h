#ifndef ABSORPTION_H
#define ABSORPTION_H

#include "core/ICGas.h"
#include "core/ICLength.h"

#include <QList>
#include <QString>

// One item of a chemical formula.  ParseFormula returns elements only; the
// other kinds exist while it parses.
struct FormulaItem
{
    enum Kind { Element = 0, Number = 1, Open = 2, Close = 3 };
    int kind = Element;
    QString name;
    int Z = 0;
    double count = 0;
    double weight = 0;
};

// The elements of `formula` with their total counts, in order of first
// appearance; empty for an empty or unbalanced formula.
QList<FormulaItem> ParseFormula(const QString &formula);

// Mass absorption coefficient of element Z at energyKeV times its atomic
// weight (cm^2/mol), from VictoreenTable.
double VictoreenMu(int Z, double energyKeV);

// mu*t of `length` cm of gas `formula` at 1 atm and energyKeV.
double GasMuT(double length, const QString &formula, double energyKeV);

// mu*t of ion chamber `chamber` of `chambers` filled with gas `gas` of
// `gases` at energyKeV; 0 when an index is out of range.
double ChamberMuT(const QList<ICLength> &chambers, const QList<ICGas> &gases, int chamber, int gas,
                  double energyKeV);

#endif
