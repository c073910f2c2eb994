/*
 * Turns a failed wait on a unit into one sentence, by choosing a template by kind and filling in
 * the unit, the detail and the command. A kind of None gives an empty string.
 */
#include "units/UnitFault.h"

#include <QCoreApplication>

namespace {
// Indexed by Kind, so the order must follow the enum. In the templates %1 is the unit, %2 the
// detail and %3 the command.
const char *const Texts[] = {
    "",
    QT_TRANSLATE_NOOP("UnitFault", "%1 answered \"%2\" to \"%3\""),
    QT_TRANSLATE_NOOP("UnitFault", "%1 was lost (%2) while waiting for \"%3\""),
    QT_TRANSLATE_NOOP("UnitFault", "%1 did not answer \"%3\" within %2 s"),
    QT_TRANSLATE_NOOP("UnitFault", "%1 answered \"%3\" with too few readings (%2)"),
    QT_TRANSLATE_NOOP("UnitFault", "%1 changed its MCA length to %2 pixels (answering \"%3\")"),
};
} // namespace

QString UnitFault::text(bool english) const
{
    if (kind == None)
        return QString();
    const char *t = Texts[kind];
    const QString form = english ? QString::fromLatin1(t) : QCoreApplication::translate("UnitFault", t);
    // The three values go in together, so a "%1" inside a unit's answer stays plain text.
    return form.arg(unit, detail, cmd);
}

UnitFault UnitFault::noAnswer(const QString &unit, const QString &cmd, double seconds)
{
    UnitFault f;
    f.kind = NoAnswer;
    f.unit = unit;
    f.cmd = cmd;
    f.detail = QString::number(seconds, 'f', 1);
    return f;
}
