#ifndef DUMPROW_H
#define DUMPROW_H

#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTextStream;

// One row of a full-condition table: the key lines it writes and how it
// takes a line back. A row of a holder writes the holder's lines and offers
// every line to it.
struct DumpRow
{
    QString key;
    std::function<void(QTextStream &)> dump;
    std::function<void(const QString &line)> restore;
};

namespace DumpRows {
// The key of a label: padded to 44 characters, then ": ".
QString key(const QString &label);
// Lenient conversions: blanks around allowed; no number (or one outside
// 32 bits) reads as 0.
int intOf(const QString &text);
bool flagOf(const QString &text);
double realOf(const QString &text);
// True for a finite number ("nan", "inf" and an overflow are none); v is 0 otherwise.
bool finiteRealOf(const QString &text, double &v);
// An indexed rest: the index split off at its first blank, the value the
// whole remainder (inner blanks kept). False when the rest has no blank.
bool splitIndex(const QString &rest, int &index, QString &value);

// An index a box has no item at changes nothing.
bool setIndexIfItem(QComboBox *box, int index);

DumpRow comboIndex(const QString &label, QComboBox *box);
DumpRow checked(const QString &label, QAbstractButton *button);
DumpRow spin(const QString &label, QSpinBox *box);
DumpRow text(const QString &label, QLineEdit *edit, bool simplify = false);
DumpRow intValue(const QString &label, int *value, int lo, int hi);
DumpRow flagValue(const QString &label, bool *value);
// Rows 0 .. count()-1: "i text"; a line whose index lies outside is ignored.
DumpRow indexedTexts(const QString &label, std::function<int()> count,
                     std::function<QString(int)> get, std::function<void(int, const QString &)> set);
// Rows 0 .. count()-1: "i flag".
DumpRow indexedFlags(const QString &label, std::function<int()> count,
                     std::function<bool(int)> get, std::function<void(int, bool)> set);
DumpRow block(std::function<void(QTextStream &)> dump, std::function<void(const QString &)> restore);

void write(QTextStream &out, const QList<DumpRow> &rows);
void apply(const QString &line, const QList<DumpRow> &rows);
} // namespace DumpRows

#endif
