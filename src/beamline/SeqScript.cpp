/*
 * Holds a script as lines of tokens and steps through it. After load() or setLines(), start() must
 * run, since it records the labels and rewinds. The caller then takes current(), the line with its
 * variables filled in, and passes it to runPlain(), which acts on the variables and moves the
 * index. On NotPlain the index has not moved, so whoever runs that statement must advance it.
 * Values are kept as text and turned into 32-bit integers only for arithmetic.
 */
#include "beamline/SeqScript.h"

#include "core/PathUnderRoot.h"
#include "core/SmallTextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {
// An integer in int range, else 0.
qint32 intOf(const QString &s)
{
    // Out of range counts as no number: "3000000000" gives 0.
    bool ok = false;
    const int v = s.toInt(&ok, 10);
    return ok ? v : 0;
}

// Sums wrap as ints do on the machine.
QString wrapped(qint64 v)
{
    // Keeps the low 32 bits through unsigned types, so 2147483647 + 1 becomes -2147483648 without
    // a signed overflow.
    return QString::number(qint32(quint32(quint64(v))));
}
} // namespace

QStringList SeqScript::lexLine(const QString &line)
{
    QString kept;
    kept.reserve(line.size());
    bool quoted = false;
    for (QChar c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '#')
            break;
        // Keeps a quoted text in one piece through the split below: "a b" becomes a~b, and
        // fileLine() turns the "~" back into a blank.
        if (quoted && c == ' ')
            c = '~';
        kept += c;
    }
    QStringList tokens = kept.simplified().split(' ');
    // Quotes go only after the split, so a bare "" survives as an empty token instead of vanishing
    // with the blanks.
    for (QString &t : tokens)
        t.remove('"');
    // Splitting an empty string still yields one empty token, hence the second test.
    if (tokens.isEmpty() || tokens.first().isEmpty())
        return {};
    return tokens;
}

bool SeqScript::readLines(QTextStream &in, QList<QStringList> &out, QString *why)
{
    for (int n = 1; !in.atEnd() && out.size() < MaxLines; n++) {
        // One character beyond the limit is enough to tell a line that is too long from one of
        // exactly MaxText, without reading the rest of it. The counter n includes blank and
        // comment lines, so the message gives the line's place in the file.
        const QString line = in.readLine(qint64(MaxText) + 1);
        if (line.size() > MaxText) {
            if (why)
                *why = QCoreApplication::translate("SeqScript",
                                                   "line %1 is longer than %2 characters")
                           .arg(n)
                           .arg(MaxText);
            return false;
        }
        const QStringList l = lexLine(line);
        if (!l.isEmpty())
            out << l;
    }
    return true;
}

QList<QStringList> SeqScript::lex(const QString &text)
{
    QList<QStringList> out;
    QString t = text;
    QTextStream in(&t);
    readLines(in, out, nullptr);
    return out;
}

bool SeqScript::load(const QString &fileName, QString *why)
{
    if (!SmallTextFile::check(fileName, MaxFileBytes, why))
        return false;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (why)
            *why = f.errorString();
        return false;
    }
    QList<QStringList> read;
    QTextStream in(&f);
    if (!readLines(in, read, why))
        return false;
    // Labels and index still belong to the previous script until start() is called.
    lines = read;
    return true;
}

void SeqScript::start()
{
    vars.clear();
    labels.clear();
    for (int i = 0; i < lines.size(); i++) {
        const QStringList &l = lines[i];
        if (l.value(0) == "LABEL")
            labels[l.value(1)] = i;
    }
    index = 0;
}

QString SeqScript::substitute(const QString &token, bool first) const
{
    QString t = token;
    for (int pass = 0; pass < MaxPasses; pass++) {
        // Working from the last "$" resolves inner references first. With i = 2 and a:2 = x,
        // "$a:$i" becomes "$a:2" and then "x". The name runs to the end of the token, and an
        // unknown one gives empty text. The pass limit ends values that refer to themselves.
        const int at = int(t.lastIndexOf('$'));
        // A leading "$" in the first token marks an assignment, so the name must stay: "$a:$i"
        // with i = 2 stops at "$a:2" and sets a:2.
        if (at < 0 || (first && at == 0))
            break;
        t = t.left(at) + vars.value(t.mid(at + 1));
        if (t.size() > MaxText)
            t.truncate(MaxText);
    }
    return t;
}

QStringList SeqScript::substituted(const QStringList &tokens) const
{
    QStringList out;
    for (int i = 0; i < tokens.size(); i++)
        out << substitute(tokens[i], i == 0);
    return out;
}

QStringList SeqScript::current() const
{
    return atEnd() ? QStringList() : substituted(lines[index]);
}

void SeqScript::setValue(const QString &name, const QString &v)
{
    vars[name] = v.size() > MaxText ? v.left(MaxText) : v;
}

SeqScript::Result SeqScript::runPlain(const QStringList &t, QString *debug)
{
    const QString cmd = t.value(0);
    const QString a1 = t.value(1), a2 = t.value(2);
    if (cmd.startsWith('$')) {
        setValue(cmd.mid(1), a1);
    } else if (cmd == "ARRAY") {
        // "ARRAY a x y" sets a:0 to x and a:1 to y.
        for (int i = 2; i < t.size(); i++)
            setValue(QString("%1:%2").arg(a1).arg(i - 2), t[i]);
    } else if (cmd == "INC") {
        // A variable that is unset or holds no integer counts as 0, so INC makes it 1.
        setValue(a1, wrapped(qint64(intOf(vars.value(a1))) + 1));
    } else if (cmd == "ADD") {
        setValue(a1, wrapped(qint64(intOf(vars.value(a1))) + intOf(a2)));
    } else if (cmd == "SADD") {
        setValue(a1, vars.value(a1) + a2);
    } else if (cmd == "SHOW") {
        if (debug)
            *debug = "Show " + t.join(' ');
    } else if (cmd == "LABEL") {
    } else if (cmd == "GOTO") {
        if (!labels.contains(a1))
            labels[a1] = 0;
        // The common step at the end then moves past the LABEL line itself.
        index = labels[a1];
    } else if (cmd == "IFEQ") {
        // Compares text, so 1 and 01 differ. When the test fails, this step and the common one
        // together skip the next stored line.
        if (a1 != a2)
            index++;
    } else if (cmd == "IFNEQ") {
        if (a1 == a2)
            index++;
    } else if (cmd == "END") {
        // The index stays on END and atEnd() stays false, so the caller has to act on the result.
        return Ended;
    } else {
        return NotPlain;
    }
    index++;
    return Done;
}

QString SeqScript::fileLine(const QStringList &items, const FileValues &v)
{
    QString out;
    for (const QString &item : items) {
        if (item == "@DATE") {
            out += v.now.toString("yyyy/MM/dd");
        } else if (item == "@TIME") {
            out += v.now.toString("hh:mm:ss");
        } else if (item == "@RING") {
            out += v.ring;
        } else if (item == "@MEASURED") {
            // Each value is followed by a tab, the last one too; both the member count and the
            // values present limit the loop.
            for (int i = 0; i < v.members && i < v.measured.size(); i++)
                out += QString::number(v.measured[i], 'g', 6) + '\t';
        } else {
            QString s = item;
            s.replace('~', ' ');
            s.remove('"');
            out += s;
        }
    }
    return out;
}

bool SeqScript::nameInside(const QString &root, const QString &name)
{
    return !name.isEmpty() && PathUnderRoot::check(root, name) == PathUnderRoot::Inside;
}
