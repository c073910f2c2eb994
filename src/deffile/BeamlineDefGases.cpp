// Ion-chamber gases, chamber lengths and the mixed-gas panels.
#include "beamline/MixedGas.h"
#include "deffile/BeamlineDef.h"
#include "deffile/DefFileText.h"
#include "settings/Conditions.h"

#include <QLineEdit>

// Turns gas lines into entries of ICGases, chamber lines into ICLengths and panel lines into
// MixedGas objects held in MixedGases. The flow and I1 handlers look up a panel by its chamber id,
// so they have an effect only if the matching panel line was read before them. Items are
// positional throughout, and a repeated line adds another entry instead of replacing the first.
void BeamlineDef::kGas(const QString &rest)
{
    DefFields f(rest);
    ICGas gas;
    gas.name = f.next();
    QString formula = f.next();
    // Formulas and fractions come in pairs until no formula is left: "Mix N2 0.85 Ar 0.15" gives
    // the gas Mix two components, N2 with 0.85 and Ar with 0.15. The fractions are stored as read,
    // without scaling them to a sum of 1.
    while (!formula.isEmpty()) {
        GasComponent c;
        c.formula = formula;
        c.fraction = f.nextReal();
        gas.components << c;
        formula = f.next();
    }
    ICGases << gas;
}

void BeamlineDef::kICLength(const QString &rest)
{
    DefFields f(rest);
    ICLength l;
    l.name = f.next();
    l.id = f.next();
    l.length = f.nextReal();
    l.unit = f.next();
    ICLengths << l;
}

void BeamlineDef::kMixedGas(const QString &rest)
{
    auto *g = new MixedGas(unitParent, nullptr);
    DefFields f(rest);
    g->setChamberId(f.next());
    g->node = f.next();
    g->channel = f.next();
    g->effectiveLength = f.nextReal();
    // One item fills both members, so the working value starts out equal to the defined one.
    g->idealTransmissionDef = g->idealTransmission = f.nextReal();
    g->lowerAlert = f.nextReal();
    g->upperAlert = f.nextReal();
    g->purgeFactor = f.nextReal();
    // The remaining items are gas names, up to the end of the line, an empty item or one that
    // starts a comment with '#'.
    while (!f.atEnd()) {
        const QString gas = f.next();
        if (gas.isEmpty() || gas.startsWith('#'))
            break;
        g->addGas(gas);
    }
    // Called after the loop, when the panel has received all its gases.
    g->setupGasSelect();
    MixedGases << g;
}

void BeamlineDef::kMixedGasFlow(const QString &rest)
{
    DefFields f(rest);
    const QString id = f.next();
    const double flow = f.nextReal();
    // Only the first panel with this id gets the flow; an unknown id changes nothing.
    for (MixedGas *g : std::as_const(MixedGases)) {
        if (g->chamberId() == id) {
            g->setDefaultTotalFlow(flow);
            return;
        }
    }
}

void BeamlineDef::kAlterMixedGas(const QString &rest)
{
    DefFields f(rest);
    if (f.next() != "I1")
        return;
    bool found = false;
    for (MixedGas *g : std::as_const(MixedGases))
        found = found || g->chamberId() == "I1";
    // Without an I1 panel the line is dropped whole, and the three settings below keep their
    // values.
    if (!found)
        return;
    I1TransmissionToUseI2 = f.next();
    I1TransmissionToUseI2Min = f.next();
    I1TransmissionToUseI2Max = f.next();
    if (Conditions *c = defConditions())
        c->setI1TransmissionToUseI2(I1TransmissionToUseI2, I1TransmissionToUseI2Min,
                                    I1TransmissionToUseI2Max);
}
