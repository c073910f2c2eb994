/*
 * Cuts a text held in memory into lines without copying them. The views handed out point into the
 * reader's own bytes, so they must not outlive it. next bounds the line length and counts what it
 * takes off the budget, through readLine.
 */
#include "sfluo/MCALines.h"

#include <algorithm>
#include <cstring>

MCALines::MCALines(QByteArray bytes)
    : text(std::move(bytes))
{
    at = text.constData();
    end = at + text.size();
}

bool MCALines::takeAscii(QByteArray &bytes)
{
    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    // Eight bytes at a time: no byte of 0x80 or above.
    quint64 high = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        high |= w;
    }
    for (; i < n; i++)
        high |= quint64(uchar(p[i]));
    if (high & 0x8080808080808080ULL)
        return false;
    if (std::memchr(p, '\r', size_t(n)))
        bytes.resize(std::remove(bytes.begin(), bytes.end(), '\r') - bytes.begin());
    return true;
}

QByteArrayView MCALines::readLine(qint64 maxlen)
{
    const qint64 room = std::min<qint64>(end - at, maxlen);
    const char *from = at;
    const void *nl = std::memchr(from, '\n', size_t(room));
    if (nl) {
        at = static_cast<const char *>(nl) + 1;
        return QByteArrayView(from, at - 1 - from);
    }
    at += room;
    return QByteArrayView(from, room);
}

bool MCALines::next(QByteArrayView &line, int maxLine, qint64 *budget)
{
    if ((budget && *budget <= 0) || atEnd()) {
        line = QByteArrayView();
        return false;
    }
    // One character more than the bound: a line of exactly maxLine
    // characters still ends within it.
    line = readLine(qint64(maxLine) + 1);
    // One more for the line end, counted even when the last line has none.
    qint64 taken = line.size() + 1;
    if (line.size() > maxLine) {
        line = line.first(maxLine);
        while (!atEnd() && (!budget || taken < *budget)) {
            const qint64 n = readLine(qint64(maxLine) + 1).size();
            taken += n + 1;
            // A piece of maxLine + 1 held no line end. With maxLine 3, "abcdef" is read as "abcd"
            // and "ef": the line is "abc" and 5 + 3 = 8 is counted.
            if (n <= maxLine)
                break;
        }
    }
    if (budget)
        *budget -= taken;
    return true;
}
