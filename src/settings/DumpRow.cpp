/*
 * Builds the rows that save settings as keyed text lines and read them back. The keyed factories
 * pair a dump with a restore over one shared key, so both sides agree on the label. write runs the
 * dumps in list order, while apply offers a line to the restores, where a keyed one acts only if
 * CheckKeyLine accepts it. Rows hold pointers to widgets or variables, which must outlive them.
 */
#include "settings/DumpRow.h"

#include "core/KeyLine.h"
#include "settings/CheckKeyLine.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextStream>

#include <cmath>

namespace DumpRows {

// Pads short labels so the colons line up: a 10-character label gets 34 blanks, then the colon and
// a blank, 46 characters in all. A label longer than 44 is not cut.
QString key(const QString &label)
{
    return label.leftJustified(44, ' ') + ": ";
}

// Text that is no whole decimal number, or one too large for an int, reads as 0: "1.5" gives 0,
// not 1.
int intOf(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

bool flagOf(const QString &text)
{
    return intOf(text) == 1;
}

double realOf(const QString &text)
{
    double v = 0;
    finiteRealOf(text, v);
    return v;
}

bool finiteRealOf(const QString &text, double &v)
{
    bool ok = false;
    v = text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(v))
        return true;
    v = 0;
    return false;
}

// Cuts at the first white space: "3 a b" gives index 3 and value "a b". Just one separator is
// dropped, so further blanks stay in the value. Without white space it returns false and leaves
// both outputs alone.
bool splitIndex(const QString &rest, int &index, QString &value)
{
    int p = 0;
    while (p < rest.size() && !rest[p].isSpace())
        p++;
    if (p >= rest.size())
        return false;
    index = intOf(rest.left(p));
    value = rest.mid(p + 1);
    return true;
}

bool setIndexIfItem(QComboBox *box, int index)
{
    // setCurrentIndex would clear the selection for an index outside the list, so the box keeps
    // its choice instead.
    if (index < 0 || index >= box->count())
        return false;
    box->setCurrentIndex(index);
    return true;
}

DumpRow comboIndex(const QString &label, QComboBox *box)
{
    const QString k = key(label);
    return {k, [=](QTextStream &out) { WriteKeyLine(out, k, box->currentIndex()); },
            [=](const QString &line) {
                QString rest;
                if (CheckKeyLine(line, k, rest))
                    setIndexIfItem(box, intOf(rest));
            }};
}

DumpRow checked(const QString &label, QAbstractButton *button)
{
    const QString k = key(label);
    return {k, [=](QTextStream &out) { WriteKeyLine(out, k, button->isChecked() ? 1 : 0); },
            [=](const QString &line) {
                QString rest;
                if (CheckKeyLine(line, k, rest))
                    button->setChecked(flagOf(rest));
            }};
}

DumpRow spin(const QString &label, QSpinBox *box)
{
    const QString k = key(label);
    return {k, [=](QTextStream &out) { WriteKeyLine(out, k, box->value()); },
            [=](const QString &line) {
                QString rest;
                if (CheckKeyLine(line, k, rest))
                    box->setValue(intOf(rest));
            }};
}

DumpRow text(const QString &label, QLineEdit *edit, bool simplify)
{
    const QString k = key(label);
    return {k, [=](QTextStream &out) { WriteKeyLine(out, k, edit->text()); },
            [=](const QString &line) {
                QString rest;
                if (CheckKeyLine(line, k, rest))
                    edit->setText(simplify ? rest.simplified() : rest);
            }};
}

DumpRow intValue(const QString &label, int *value, int lo, int hi)
{
    const QString k = key(label);
    return {k, [=](QTextStream &out) { WriteKeyLine(out, k, *value); },
            [=](const QString &line) {
                QString rest;
                // qMax keeps the upper bound from falling below lo: with lo 0 and hi -1 the result
                // is 0.
                if (CheckKeyLine(line, k, rest))
                    *value = qBound(lo, intOf(rest), qMax(lo, hi));
            }};
}

DumpRow flagValue(const QString &label, bool *value)
{
    const QString k = key(label);
    return {k, [=](QTextStream &out) { WriteKeyLine(out, k, *value ? 1 : 0); },
            [=](const QString &line) {
                QString rest;
                if (CheckKeyLine(line, k, rest))
                    *value = flagOf(rest);
            }};
}

DumpRow indexedTexts(const QString &label, std::function<int()> count,
                     std::function<QString(int)> get, std::function<void(int, const QString &)> set)
{
    const QString k = key(label);
    return {k,
            [=](QTextStream &out) {
                // count is asked anew at each dump and restore, so the list may change size after
                // the row is made.
                for (int i = 0; i < count(); i++)
                    WriteKeyLine(out, k, i, get(i));
            },
            [=](const QString &line) {
                QString rest, value;
                QStringList f;
                int i = 0;
                if (CheckKeyLine(line, k, rest, &f) && splitIndex(rest, i, value) && i >= 0 && i < count())
                    set(i, value);
            }};
}

DumpRow indexedFlags(const QString &label, std::function<int()> count,
                     std::function<bool(int)> get, std::function<void(int, bool)> set)
{
    const QString k = key(label);
    return {k,
            [=](QTextStream &out) {
                for (int i = 0; i < count(); i++)
                    WriteKeyLine(out, k, i, get(i) ? 1 : 0);
            },
            [=](const QString &line) {
                QString rest;
                QStringList f;
                if (!CheckKeyLine(line, k, rest, &f))
                    return;
                const int i = intOf(f[0]);
                if (i >= 0 && i < count())
                    set(i, flagOf(f[1]));
            }};
}

// With an empty key nothing is filtered here: restore gets each line passed to apply and must
// recognise its own.
DumpRow block(std::function<void(QTextStream &)> dump, std::function<void(const QString &)> restore)
{
    return {QString(), std::move(dump), std::move(restore)};
}

void write(QTextStream &out, const QList<DumpRow> &rows)
{
    for (const DumpRow &r : rows)
        if (r.dump)
            r.dump(out);
}

void apply(const QString &line, const QList<DumpRow> &rows)
{
    // There is no stop at the first match, so rows that share a key all take the line.
    for (const DumpRow &r : rows)
        if (r.restore)
            r.restore(line);
}

} // namespace DumpRows
