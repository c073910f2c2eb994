// Sample changers, special changers and their named positions.
#include "beamline/Changer.h"
#include "beamline/SpecChanger.h"
#include "beamline/SpecName.h"
#include "deffile/BeamlineDef.h"
#include "deffile/DefFileText.h"

#include <QDebug>

// Builds the sample changers and hangs special changers with named positions on them. The order of
// lines matters: a special changer looks for its base among the Changers read so far, and a
// position looks for its special changer in SpecChangers, so the line referred to must come first.
// Here the two axes are interleaved, both unit ids, then both holder counts and so on.
void BeamlineDef::kChanger(const QString &rest)
{
    DefFields f(rest);
    auto *c = new Changer;
    c->id = f.next();
    c->name = f.next();
    c->setUnitId1(f.next());
    c->setUnitId2(f.next());
    c->setHolders1(f.nextInt());
    c->setHolders2(f.nextInt());
    c->setCenterHolder1(f.nextReal());
    c->setCenterHolder2(f.nextReal());
    c->setSpacing1(f.nextReal());
    c->setSpacing2(f.nextReal());
    c->setDirection1(f.nextInt());
    c->setDirection2(f.nextInt());
    c->setMaxWidth1(f.nextInt());
    c->setMaxWidth2(f.nextInt());
    c->name = TranslateDefNames(c->name);
    Changers << c;
}

void BeamlineDef::kMChanger(const QString &rest)
{
    DefFields f(rest);
    const QString id = f.next();
    const QString name = f.next();
    const int n = f.nextInt();
    // Tested before the changer is allocated, so a line without a positive axis count can be
    // dropped with nothing to delete.
    if (n <= 0)
        return;
    auto *c = new Changer;
    c->setAxisCount(n);
    c->id = id;
    c->name = name;
    // Each axis takes six items in a row. With n = 2, items 4 to 9 of the line describe axis 0 and
    // items 10 to 15 describe axis 1.
    for (int i = 0; i < n; i++) {
        c->setUnitId(i, f.next());
        c->setHolders(i, f.nextInt());
        c->setCenterHolder(i, f.nextReal());
        c->setSpacing(i, f.nextReal());
        c->setDirection(i, f.nextInt());
        c->setMaxWidth(i, f.nextInt());
    }
    c->name = TranslateDefNames(c->name);
    Changers << c;
}

void BeamlineDef::kSpecChg(const QString &rest)
{
    DefFields f(rest);
    auto *sc = new SpecChanger;
    sc->id = f.next();
    sc->name = TranslateDefNames(f.next());
    sc->baseId = f.next();
    for (Changer *c : std::as_const(Changers)) {
        if (c->id == sc->baseId) {
            sc->base = c;
            break;
        }
    }
    if (!sc->base) {
        const QString msg =
            "ReadDef:: Key 'SPEC_CHG' : There is no chager [%1] for the base of the changer [%2]";
        qDebug().noquote() << msg.arg(sc->baseId, sc->id);
        // It has not been added to SpecChangers yet, so nothing else would delete it.
        delete sc;
        return;
    }
    SpecChangers << sc;
}

void BeamlineDef::kPosName(const QString &rest)
{
    DefFields f(rest);
    const QString id = f.next();
    SpecChanger *sc = nullptr;
    for (SpecChanger *s : std::as_const(SpecChangers)) {
        if (s->id == id) {
            sc = s;
            break;
        }
    }
    if (!sc) {
        qDebug().noquote() << QString("There is no special chager [%1] for the attributions [%2]")
                                  .arg(id, f.remaining());
        return;
    }
    auto *p = new SpecName;
    p->position = f.nextInt();
    p->name = TranslateDefNames(f.next());
    // All items left on the line become attributes; a position may have none.
    while (!f.atEnd())
        p->addAttribute(TranslateDefNames(f.next()));
    sc->addPosition(p);
}
