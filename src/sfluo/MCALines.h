#ifndef MCALINES_H
#define MCALINES_H

#include <QByteArray>
#include <QByteArrayView>

// The lines of a text file read whole, as bytes: what a QTextStream on the
// file opened in text mode gives for plain ASCII text (every CR dropped),
// line by line as SmallTextFile::readLine cuts and counts them.
class MCALines
{
public:
    // text: the file's bytes with every CR removed, all below 0x80.
    explicit MCALines(QByteArray text);

    // Whether bytes hold nothing but ASCII text for this reader; fills the
    // text without its CRs.
    static bool takeAscii(QByteArray &bytes);

    bool atEnd() const { return at >= end; }
    // The next line without its line end, cut at maxLine characters (the
    // rest of a longer line is dropped); with a budget, the characters
    // taken are counted off it, and nothing more is read once it is spent.
    bool next(QByteArrayView &line, int maxLine, qint64 *budget);

private:
    // QTextStream::readLine(maxlen): at most maxlen characters, the line
    // end among them.
    QByteArrayView readLine(qint64 maxlen);

    QByteArray text;
    const char *at = nullptr;
    const char *end = nullptr;
};

#endif
