#ifndef SMALLTEXTFILE_H
#define SMALLTEXTFILE_H

#include <QString>
#include <QStringList>

class QTextStream;

// A text file that a setting or the user names (a table, a set-up, a block
// file): read only when it is a plain file of a sensible size, each line
// cut at a sensible length, so that a device, a huge file or one without
// line ends is never read for ever.
class SmallTextFile
{
public:
    static constexpr qint64 MaxBytes = 16 << 20;
    static constexpr int MaxLine = 65536;

    // The lines without their line ends; false with the reason when the
    // file is not read.
    static bool read(const QString &path, QStringList &lines, QString *why = nullptr);

    // For a reader that streams a file under a bound of its own: whether
    // path is a plain file of at most maxBytes (any size when maxBytes is
    // negative); false with the reason. Nothing is opened, so a pipe or a
    // device never blocks.
    static bool check(const QString &path, qint64 maxBytes, QString *why = nullptr);

    // The next line of the stream without its line end, cut at maxLine
    // characters (the rest of a longer line is dropped). With a budget,
    // the characters taken are counted off it, and nothing more is read
    // once it is spent. False at the end of the stream or of the budget.
    static bool readLine(QTextStream &in, QString &line, int maxLine = MaxLine,
                         qint64 *budget = nullptr);
};

#endif
