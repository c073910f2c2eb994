/*
 * Turns the typed definition line of an automatic measurement into a list of entries, each a
 * holder with per-axis values or a recorded position. The parser first cuts the bracketed groups
 * out into a queue and leaves '@' in their places, then splits the line at blanks and lets an item
 * with a bracket take the next group from the front. Items must therefore be handled from left to
 * right. The first refusal ends the parse with an untranslated message; the entries are logged
 * only when the whole line is accepted.
 */
#include "xafs/AutoModeParam.h"

#include "core/TextItems.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>

#include <cstdlib>

AutoModeParam::AutoModeParam(bool normal, int holderNo, double dx1, double dx2)
    : normal(normal), holderNo(holderNo), relAbs{0, 0}, dx{dx1, dx2}
{
}

// relAbs stays empty here, so it can be shorter than dx; code that pairs the two by index has to
// check both sizes.
AutoModeParam::AutoModeParam(bool normal, int holderNo, QList<double> dx)
    : normal(normal), holderNo(holderNo), dx(std::move(dx))
{
}

AutoModeParam::AutoModeParam(bool normal, int holderNo, QList<int> relAbs, QList<double> dx)
    : normal(normal), holderNo(holderNo), relAbs(std::move(relAbs)), dx(std::move(dx))
{
}

// Replaces every field but source, which keeps its old text until it is assigned separately.
void AutoModeParam::set(bool isRecordedPos_, QString recordedPos_, bool normal_, int holderNo_,
                        QList<int> relAbs_, QList<double> dx_)
{
    isRecordedPos = isRecordedPos_;
    recordedPos = std::move(recordedPos_);
    normal = normal_;
    holderNo = holderNo_;
    relAbs = std::move(relAbs_);
    dx = std::move(dx_);
}

QString AutoModeParam::logText() const
{
    if (isRecordedPos)
        return QString("AutoMode :: recorded pos :: %1").arg(recordedPos);
    QString s = QString("AutoMode :: Normal : %1, Folder No. : %2,").arg(normal ? 1 : 0).arg(holderNo);
    for (int i = 0; i < relAbs.size(); i++)
        s += QString(" R/A(%1) : %2 ").arg(i).arg(relAbs[i]);
    for (int i = 0; i < dx.size(); i++)
        s += QString(" dX(%1) : %2 ").arg(i).arg(dx[i], 0, 'g', 6);
    return s;
}

void AutoModeParam::log() const
{
    qDebug().noquote() << logText();
}

namespace {
// White space and commas as single blanks, trimmed.
QString blanked(QString s)
{
    // Runs collapse, so " 1,, 2 " becomes "1 2" and an empty place between commas vanishes: an
    // uncorrected axis before a corrected one needs a written 0.
    static const QRegularExpression sep("[\\s,]+");
    return s.replace(sep, " ").trimmed();
}

int toInt(const QString &s)
{
    return s.toInt(); // no number: 0
}

// An item of the blanked line with its bracketed group put back, for the
// messages that name it.
QString typedItem(const QString &item, const QStringList &groups)
{
    // The item "3@" with "0.1 $2" at the front of the queue gives "3(0.1 $2)".
    const int at = int(item.indexOf('@'));
    if (at < 0 || groups.isEmpty())
        return item;
    return item.left(at) + "(" + groups.first() + ")" + item.mid(at + 1);
}

bool tooMany(QString &error)
{
    // The constant false lets parse set the message and leave in one statement.
    error = AutoModeParser::TooMany;
    return false;
}
} // namespace

const char *const AutoModeParser::TooMany =
    QT_TRANSLATE_NOOP("MainWindow", "The automatic measurement line has more than 1000 items.");

bool AutoModeParser::parse(const QString &line, int axes, QList<AutoModeParam> &out,
                           QString &error)
{
    out.clear();
    QString text = line;
    // '@' stands in for a cut-out group below, so a typed one would claim a group that belongs to
    // another item.
    if (!text.isEmpty() && text.contains('@')) {
        error = QT_TRANSLATE_NOOP("MainWindow", "At Mark, '@', can not be used in audo meas definition line.");
        return false;
    }
    QStringList groups;
    // For "3(0.1, $2) A(x y)" the text becomes "3@ A@" and the groups "0.1 $2" and "x y"; blanks
    // inside brackets can then no longer split an item.
    while (text.contains('(')) {
        const int open = int(text.indexOf('('));
        const int close = int(text.indexOf(')'));
        if (close < 0 || close < open) {
            error = QT_TRANSLATE_NOOP("MainWindow", "Parenthesis '(' and ')' are not making pair in audo meas definition line.");
            return false;
        }
        groups << blanked(text.mid(open + 1, close - open - 1));
        text.replace(open, close - open + 1, "@");
    }
    text = blanked(text);
    if (text.isEmpty()) {
        error = QT_TRANSLATE_NOOP("MainWindow", "Audo meas definition line is empty.");
        return false;
    }
    const QStringList items = text.split(' ');
    for (int n = 0; n < items.size(); n++) {
        QString item = items[n];
        // Must be read before the branches below take the group off the queue; afterwards the
        // front group would be the next item's.
        const QString source = typedItem(item, groups);
        const qsizetype before = out.size();
        QList<int> relAbs;
        QList<double> dx;
        if (item.startsWith('A')) {
            if (item.size() < 2 || item[1] != '@' || groups.isEmpty()) {
                error = QT_TRANSLATE_NOOP("MainWindow", "Recorded Position is not with 'A' indicated position");
                return false;
            }
            AutoModeParam p;
            p.set(true, groups.takeFirst(), false, 0, {}, {});
            p.source = source;
            out << p;
            if (out.size() > MaxItems)
                return tooMany(error);
            continue;
        }
        const bool star = item.startsWith('*');
        if (item.contains('@')) {
            if (item.indexOf('@') != item.size() - 1) {
                // clang-format off
                error = QT_TRANSLATE_NOOP("MainWindow", "Position correction is not located at end of position designation.");
                // clang-format on
                return false;
            }
            item = item.replace('@', ' ').trimmed();
            QString group = groups.isEmpty() ? QString() : groups.takeFirst();
            // With two axes, "0.1 $2" gives relAbs 0, 1 and dx 0.1, 2. Text that is no number
            // counts as 0. An item without a bracket skips this and leaves both lists empty.
            for (int a = 0; a < axes; a++) {
                QString field;
                group = TakeItem(group, field);
                field = field.trimmed();
                if (field.startsWith('$')) {
                    relAbs << 1;
                    dx << field.mid(1).toDouble();
                } else {
                    relAbs << 0;
                    dx << field.toDouble();
                }
            }
        }
        if (item.contains('-')) {
            const QStringList parts = item.split('-');
            // "3-5" gives 3, 4, 5 and "5-3" the reverse; an open start means 1 and an open end 9,
            // so "7-" gives 7, 8, 9.
            const int from = parts[0].isEmpty() ? 1 : toInt(parts[0]);
            const int to = parts.value(1).isEmpty() ? 9 : toInt(parts.value(1));
            // The difference is taken in 64 bits because two int ends can lie further apart than
            // an int holds.
            if (std::abs(qint64(to) - from) >= MaxRange) {
                error = QT_TRANSLATE_NOOP("MainWindow", "The range of holders is too long in audo meas definition line.");
                return false;
            }
            // Checked before the loop, so a range refused here adds none of its holders.
            if (out.size() + std::abs(qint64(to) - from) + 1 > MaxItems)
                return tooMany(error);
            const int step = to >= from ? 1 : -1;
            // The test sits after the append so that the end itself is included and h never steps
            // past it, even at the limit of int.
            for (int h = from;; h += step) {
                out << AutoModeParam(true, h, relAbs, dx);
                if (h == to)
                    break;
            }
        } else {
            // A lone "*" is no number, so it gives holder 0 with normal false.
            out << AutoModeParam(!star, toInt(item), relAbs, dx);
            if (out.size() > MaxItems)
                return tooMany(error);
        }
        // A range may have added several entries; before is the index of the first of them.
        for (qsizetype i = before; i < out.size(); i++)
            out[i].source = source;
    }
    for (const AutoModeParam &p : std::as_const(out))
        p.log();
    return true;
}
