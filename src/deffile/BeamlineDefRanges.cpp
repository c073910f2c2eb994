// Sensor ranges, range devices, range-out checks and automatic ranges.
#include "core/TextItems.h"
#include "deffile/BeamlineDef.h"
#include "xafs/CheckRangeOutSensors.h"
#include "deffile/DefFileText.h"
#include "settings/Conditions.h"
#include "units/ASensor.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The range-device address of a driver and a channel.
QString rangeDevCh(const QString &drv, const QString &ch)
{
    // Both parts are cleaned first, so a channel of blanks counts as empty and gives the bare
    // driver name without a dot. A driver "adc" with channel "2" gives "adc.2", and with an empty
    // channel "adc".
    const QString d = drv.simplified();
    const QString c = ch.simplified();
    return c.isEmpty() ? d : d + "." + c;
}

} // namespace

void BeamlineDef::kMaxValue(const QString &rest)
{
    // The line is stored as it is. ApplyMaxValues() looks its sensors up in ASensors, so it can
    // serve such a line only after the SENSOR lines have been read.
    maxValueLines << rest;
}

void BeamlineDef::kRangeSelectable(const QString &rest)
{
    rangeSelectableLines << rest;
}

void BeamlineDef::kCheckRangeOutSensors(const QString &rest)
{
    rangeOutLines << rest;
}

void BeamlineDef::kEnableRangeOutCheck(const QString &rest)
{
    // The flag is kept here even when there is no Conditions object to pass it on to.
    EnableRangeOutCheck = DefFields(rest).nextFlag();
    if (Conditions *c = defConditions())
        c->setEnableRangeOutCheck(EnableRangeOutCheck);
}

void BeamlineDef::kSetAutoRangeEnable(const QString &rest)
{
    DefFields f(rest);
    AUnit0 *u = findAUnit(f.next());
    const bool on = f.nextFlag();
    // GType holds the keyword of the unit's line, set in readUnitLine(), and the unchecked cast
    // relies on it. A motor or an unknown name leaves the line without effect.
    if (u && u->GType == "SENSOR")
        static_cast<ASensor *>(u)->AutoRangeEnable = on;
}

void BeamlineDef::kAutoRangeTypes(const QString &rest)
{
    DefFields f(rest);
    for (QString t = f.next(); !t.isEmpty(); t = f.next())
        if (!AutoRangeTypes.contains(t))
            AutoRangeTypes << t;
}

void BeamlineDef::ApplyMaxValues(const QStringList &lines)
{
    static const QRegularExpression ws("\\s+");
    for (QString line : lines) {
        // A '#' starts a comment that runs to the end of the line.
        const int hash = line.indexOf('#');
        if (hash >= 0)
            line = line.left(hash);
        const QStringList w = line.simplified().split(ws, Qt::SkipEmptyParts);
        // A line needs a kind, a value and at least one sensor Uid.
        if (w.size() < 3)
            continue;
        double value = 0;
        const QString kind = w[0].toUpper();
        if (kind == "B") {
            bool ok = false;
            // The number is a counter width: "B 16 s1" gives 2^16 - 1 = 65535. Above 53 bits a
            // double cannot hold the -1, so the result is the power of two itself.
            const int n = w[1].toInt(&ok);
            // Counters of 0 to 63 bits; other widths give 0.
            value = (ok && n >= 0 && n <= 63) ? std::ldexp(1.0, n) - 1.0 : 0.0;
        } else if (kind == "I") {
            value = DefInt(w[1]);
        } else {
            value = DefReal(w[1]);
        }
        // Sensors sharing a Uid all get the value, and a later line overwrites an earlier one.
        for (int i = 2; i < w.size(); i++)
            for (ASensor *s : std::as_const(ASensors))
                if (s->Uid == w[i])
                    s->MaxValue = value;
    }
}

void BeamlineDef::ApplyRangeSelectable(const QStringList &lines)
{
    for (const QString &line : lines) {
        DefFields f(line);
        const QString uid = f.next();
        for (ASensor *s : std::as_const(ASensors)) {
            // The remaining fields are taken from the line only at the matching sensor. The loop
            // must then end, since a second match would find them already used up.
            if (s->Uid != uid)
                continue;
            s->RangeSelectable = true;
            s->HasRangeDev = true;
            s->RangeU = f.nextInt();
            s->RangeL = f.nextInt();
            const QString drv = f.next();
            const QString ch = f.next();
            s->RangeDev = rangeDevCh(drv, ch);
            break;
        }
    }
}

void BeamlineDef::ApplyRangeOutChecks(const QStringList &lines)
{
    for (const QString &line : lines)
        ApplyRangeOutCheckLine(line);
}

void BeamlineDef::ApplyRangeOutCheckLine(const QString &line)
{
    DefFields f(line);
    RangeOutCheck row;
    row.action = f.nextInt();
    row.min = f.nextReal();
    row.max = f.nextReal();
    // The Uids fill the rest of the line, and the first empty item ends them. A Uid that matches
    // nothing in ASensors is skipped.
    for (QString uid = f.next(); !uid.isEmpty(); uid = f.next()) {
        for (ASensor *s : std::as_const(ASensors)) {
            if (s->Uid == uid) {
                s->setupCheckRangeOut(true, row.action, row.min, row.max);
                row.sensors << s;
            }
        }
    }
    // A line that matched no sensor leaves no row and no check behind.
    if (row.sensors.isEmpty())
        return;
    RangeOutChecks << row;
    if (Conditions *c = defConditions())
        c->addCheckRangeOutSensors(
            new CheckRangeOutSensors(true, row.action, row.min, row.max, row.sensors));
}
