// Measurement limits and run options.
#include "deffile/BeamlineDef.h"
#include "deffile/DefFileText.h"
#include "settings/Conditions.h"

#include <QDebug>

// Reads limits and run options, one keyword to a handler. Numeric limits are checked before they
// are stored, and a rejected value leaves the earlier limit in force. Flags and file names are
// stored as read and then handed to Conditions if defConditions() gives one. The two label
// handlers pass their text through TranslateDefNames first.
void BeamlineDef::kQXafsMinInterval(const QString &rest)
{
    const QString item = DefFields(rest).next();
    bool ok = false;
    const double v = item.toDouble(&ok);
    // A missing item, text that is no number, zero and negative values are turned away, so the
    // interval stays above zero.
    if (item.isEmpty() || !ok || v <= 0)
        return;
    QXafsShortestInterval = v;
    qDebug().noquote() << "ReadDef:: Key 'QXAFS_MIN_INTERVAL' : Q Min Int Time " << v;
}

namespace {

// A point limit of 1 to 39999, or -1.
int pointLimit(const QString &item)
{
    bool ok = false;
    const int n = item.toInt(&ok);
    // The value -1 stands for a rejected item: "39999" is accepted, while "40000", "0" and "12.5"
    // all give -1. Callers must test the sign before storing the result.
    return (ok && n >= 1 && n <= 39999) ? n : -1;
}

} // namespace

void BeamlineDef::kQXafsMaxPoints(const QString &rest)
{
    const int n = pointLimit(DefFields(rest).next());
    // Skips the -1 of pointLimit, so a bad line does not overwrite the present limit.
    if (n > 0)
        QXafsPointLimit = n;
}

void BeamlineDef::kNXafsMaxPoints(const QString &rest)
{
    const int n = pointLimit(DefFields(rest).next());
    if (n > 0)
        NXafsPointLimit = n;
}

void BeamlineDef::kBLName(const QString &rest)
{
    const QString item = DefFields(rest).next();
    if (!item.isEmpty())
        BeamlineName = item;
}

void BeamlineDef::kCheckDifferentBlockP(const QString &rest)
{
    // Any integer other than 0 switches the check on, negative ones included.
    CheckDifferentBlockParams = DefFields(rest).nextInt() != 0;
}

void BeamlineDef::kCheckI0BeforeMeas(const QString &rest)
{
    DefFields f(rest);
    // The five items are read in the order of the line: sensor, switch, threshold, deviation,
    // lock. Moving one of these calls would shift the values into the wrong members.
    I0CheckSensor = f.next();
    CheckI0BeforeMeas = f.nextFlag();
    CheckI0Th = f.nextReal();
    CheckI0Std = f.nextReal();
    CheckI0Lock = f.nextFlag();
    if (Conditions *c = defConditions()) {
        c->setI0CheckSensor(I0CheckSensor);
        c->setCheckI0BeforeMeas(CheckI0BeforeMeas);
        c->setCheckI0Th(CheckI0Th);
        c->setCheckI0Std(CheckI0Std);
        c->setCheckI0Lock(CheckI0Lock);
    }
}

void BeamlineDef::kMeasTimeCorrect(const QString &rest)
{
    MTCFile = DefFields(rest).next();
    if (Conditions *c = defConditions())
        c->mtcFileSelected(MTCFile);
}

void BeamlineDef::kMeasTimeDisplay(const QString &rest)
{
    const int n = DefFields(rest).nextInt();
    // The member holds 0, 1 or 2 only; a 7 or a -1 is stored as 2.
    MeasTimeDisplay = (n == 0) ? 0 : (n == 1) ? 1 : 2;
    if (Conditions *c = defConditions())
        c->setMeasTimeDisplay(n);
}

void BeamlineDef::kSetKETName(const QString &rest)
{
    // The separator is added after translation and is part of the label, so a line without a name
    // leaves just ": ". KEETLabel gets no separator.
    KETLabel = TranslateDefNames(DefFields(rest).next()) + ": ";
}

void BeamlineDef::kSetKEETName(const QString &rest)
{
    KEETLabel = TranslateDefNames(DefFields(rest).next());
}

void BeamlineDef::kRecordDark(const QString &rest)
{
    RecordDark = DefFields(rest).nextFlag();
    if (Conditions *c = defConditions())
        c->setRecordDark(RecordDark);
}

void BeamlineDef::kDarkRecordFile(const QString &rest)
{
    DarkRecordFile = DefFields(rest).next();
    if (Conditions *c = defConditions())
        c->setDarkRecordFile(DarkRecordFile);
}
