#ifndef SEQSCRIPT_H
#define SEQSCRIPT_H

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class QTextStream;

// A sequence script (".seq"): its token lines, variables and labels, and
// the statements that touch no device. The window runs the others.
class SeqScript
{
public:
    // Bounds on what a file or a script can make: stored lines, the length
    // of a token or a value, the passes of substitution on one token.
    static const int MaxLines = 100000;
    static const int MaxText = 65536;
    static const int MaxPasses = 10000;

    // One line in tokens: quoted blanks kept as "~", the comment from the
    // first "#" outside quotes dropped, quotes removed; empty for a blank
    // or comment-only line.
    static QStringList lexLine(const QString &line);
    // The stored lines of a script text (blank and comment lines dropped).
    static QList<QStringList> lex(const QString &text);

    // Reads the file; false with the reason, the lines loaded before kept,
    // when it is not a plain file, cannot be opened or holds a line longer
    // than MaxText (never split into two).
    bool load(const QString &fileName, QString *why = nullptr);
    // A script file at most this large is read.
    static const qint64 MaxFileBytes = 16 << 20;
    void setLines(const QList<QStringList> &l) { lines = l; }
    // Variables and labels emptied, the labels recorded, back to line 0.
    void start();

    // The token with its "$" references replaced by variable values, from
    // the last "$" on; in the first token a "$" in front stays.
    QString substitute(const QString &token, bool first) const;
    QStringList substituted(const QStringList &tokens) const;

    bool atEnd() const { return index < 0 || index >= lines.size(); }
    // The current line, substituted.
    QStringList current() const;

    enum Result { Done, Ended, NotPlain };
    // Runs a statement that needs no device: the line index moved on (or
    // the script ended), debug output in *debug; NotPlain leaves all as
    // it is.
    Result runPlain(const QStringList &t, QString *debug);

    QString value(const QString &name) const { return vars.value(name); }
    void setValue(const QString &name, const QString &v);

    // The text FILE writes for its items (from the fourth token on).
    struct FileValues
    {
        QDateTime now;
        QString ring;
        QVector<double> measured;
        int members = 0;
    };
    static QString fileLine(const QStringList &items, const FileValues &v);
    // Whether a FILE or RECORD name is relative and stays inside `root`.
    static bool nameInside(const QString &root, const QString &name);

    QList<QStringList> lines;
    int index = 0;
    QHash<QString, QString> vars;
    QHash<QString, int> labels;

private:
    // The stored lines of the stream; false at a line longer than MaxText.
    static bool readLines(QTextStream &in, QList<QStringList> &out, QString *why);
};

#endif
