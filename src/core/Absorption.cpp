/*
 * Turns a chemical formula and a photon energy into absorption. ParseFormula reduces the text to
 * elements with total counts, VictoreenMu gives the contribution of one element per mole, and
 * gasMu adds these up and divides by the molar volume. GasMuT multiplies the sum by a path length,
 * while ChamberMuT first mixes the components of a gas by their fractions. Nothing is cached, so a
 * formula is parsed anew on each call.
 */
#include "core/Absorption.h"

#include "core/Constants.h"
#include "core/ElementTables.h"
#include "core/Victoreen.h"

// Wavelength in angstrom is this value divided by the energy in keV, so about 12.4 keV corresponds
// to 1 angstrom.
static const double HcKeVA = 12.398424360387684; // keV * angstrom
static const double MolarVolume = 22400; // cm^3 per mole of ideal gas

static bool isNumberChar(QChar c)
{
    return (c >= '0' && c <= '9') || c == '.' || (c.unicode() > 0x7f && c.isNumber());
}

QList<FormulaItem> ParseFormula(const QString &formula)
{
    // 1. tokens
    QList<FormulaItem> tokens;
    int depth = 0;
    const int len = formula.size();
    for (int i = 0; i < len;) {
        const QChar c = formula[i];
        if (c.isSpace()) {
            i++;
        } else if (c == '(') {
            FormulaItem t;
            t.kind = FormulaItem::Open;
            tokens << t;
            depth++;
            i++;
        } else if (c == ')') {
            FormulaItem t;
            t.kind = FormulaItem::Close;
            tokens << t;
            depth--;
            i++;
        } else if (c.isUpper()) {
            QString sym(c);
            i++;
            // Case alone separates symbols: "CO" becomes carbon and oxygen, "Co" becomes cobalt.
            if (i < len && formula[i].isLower())
                sym += formula[i++];
            FormulaItem t;
            t.kind = FormulaItem::Element;
            t.name = sym;
            t.Z = FindAtomNo(sym);
            // An unknown symbol gets NoAtom (112), which lies past AtomList (111 rows). The item
            // stays in the result with weight 0, and VictoreenMu returns 0 for that Z.
            t.weight = (t.Z < AtomCount) ? AtomList[t.Z].atomicWeight : 0;
            tokens << t;
        } else if (isNumberChar(c)) {
            int j = i;
            while (j < len && isNumberChar(formula[j]))
                j++;
            FormulaItem t;
            t.kind = FormulaItem::Number;
            bool ok = false;
            t.count = formula.mid(i, j - i).toDouble(&ok);
            // A run such as "1.2.3" does not convert. Its count of 0 makes step 5 drop the element
            // or group in front of it.
            if (!ok)
                t.count = 0;
            tokens << t;
            i = j;
        } else {
            i++;
        }
    }
    // 2.
    if (depth != 0 || tokens.isEmpty())
        return {};

    // 3. counts: a number belongs to the element or group right before it
    QList<FormulaItem> items;
    for (int i = 0; i < tokens.size(); i++) {
        FormulaItem t = tokens[i];
        // Numbers are read by looking ahead from the item before them, so they are not copied; a
        // leading number has no such item and has no effect.
        if (t.kind == FormulaItem::Number)
            continue;
        if (t.kind == FormulaItem::Element || t.kind == FormulaItem::Close) {
            t.count = 1;
            if (i + 1 < tokens.size() && tokens[i + 1].kind == FormulaItem::Number)
                t.count = tokens[i + 1].count;
        }
        items << t;
    }

    // 4. groups, from the last closing parenthesis back
    for (int i = items.size() - 1; i >= 0; i--) {
        if (items[i].kind != FormulaItem::Close)
            continue;
        // Each group multiplies the elements back to its own opening parenthesis, and nested
        // groups multiply again on their own turn. In ((CH3)2N)3 the outer 3 gives N 3, H 9, C 3;
        // then the inner 2 gives H 18, C 6.
        const double g = items[i].count;
        items[i].count = 1;
        int level = 1;
        for (int j = i - 1; j >= 0; j--) {
            FormulaItem &t = items[j];
            if (t.kind == FormulaItem::Element)
                t.count *= g;
            else if (t.kind == FormulaItem::Close)
                level++;
            else if (t.kind == FormulaItem::Open)
                level--;
            if (level == 0)
                break;
        }
    }

    // 5. merge repeated elements
    QList<FormulaItem> result;
    for (int i = 0; i < items.size(); i++) {
        FormulaItem &t = items[i];
        // Entries already added to an earlier one have count 0 and are skipped here. CH3COOH gives
        // C 2, H 4, O 2.
        if (t.kind != FormulaItem::Element || t.count <= 0)
            continue;
        for (int j = i + 1; j < items.size(); j++) {
            if (items[j].kind == FormulaItem::Element && items[j].name == t.name) {
                t.count += items[j].count;
                items[j].count = 0;
            }
        }
        result << t;
    }
    return result;
}

double VictoreenMu(int Z, double energyKeV)
{
    if (energyKeV <= 0)
        return 0;
    // Deuterium absorbs as hydrogen does, atom for atom.
    if (Z == 110)
        Z = 1;
    // Z indexes both tables, so it must be a row of each.
    if (Z < 0 || Z >= VictoreenRows || Z >= AtomCount)
        return 0;
    const VictoreenRec &r = VictoreenTable[Z];
    int region = -1;
    for (int k = 0; k < 4; k++) {
        // The first edge below the energy selects the coefficients, so this relies on the edges of
        // a row running from high to low. An energy equal to an edge counts as below it.
        if (energyKeV > r.edge[k]) {
            region = k;
            break;
        }
    }
    if (region < 0)
        return 0;
    const double l = HcKeVA / energyKeV;
    const double l3 = l * l * l;
    // The bracket is the mass coefficient, C times wavelength cubed minus D times its fourth
    // power. The atomic weight turns it into a value per mole; where AtomList has weight 0 the
    // result is 0.
    return (r.C[region] * l3 - r.D[region] * l3 * l) * AtomList[Z].atomicWeight;
}

// Linear absorption coefficient (1/cm) of a gas at 1 atm.
static double gasMu(const QString &formula, double energyKeV)
{
    double mu = 0;
    const QList<FormulaItem> items = ParseFormula(formula);
    // cm^2/mol divided by cm^3/mol leaves 1/cm. For N2 this is twice the value of nitrogen divided
    // by 22400.
    for (const FormulaItem &t : items)
        mu += VictoreenMu(t.Z, energyKeV) * t.count / MolarVolume;
    return mu;
}

double GasMuT(double length, const QString &formula, double energyKeV)
{
    return gasMu(formula, energyKeV) * length;
}

double ChamberMuT(const QList<ICLength> &chambers, const QList<ICGas> &gases, int chamber, int gas,
                  double energyKeV)
{
    if (chamber < 0 || chamber >= chambers.size() || gas < 0 || gas >= gases.size())
        return 0;
    double mu = 0;
    // Fractions are used as they stand and are not scaled to a sum of 1.
    for (const GasComponent &c : gases[gas].components)
        mu += gasMu(c.formula, energyKeV) * c.fraction;
    return mu * chambers[chamber].length;
}
