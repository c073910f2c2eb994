#ifndef SMALLTEXTFILE_H
#define SMALLTEXTFILE_H

#include <QString>
#include <QStringList>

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
};

#endif
