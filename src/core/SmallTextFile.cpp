/*
 * Reads text under limits on file size and line length. One path loads a whole file: it is checked
 * by name, opened, and split into lines while the bytes are counted. The other takes single lines
 * from a stream the caller owns, with an optional budget that carries over from call to call.
 */
#include "core/SmallTextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

bool SmallTextFile::check(const QString &path, qint64 maxBytes, QString *why)
{
    auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    const QFileInfo fi(path);
    if (!fi.exists())
        return fail(QCoreApplication::translate("SmallTextFile", "it does not exist"));
    if (!fi.isFile())
        return fail(QCoreApplication::translate("SmallTextFile", "it is not a plain file"));
    if (maxBytes >= 0 && fi.size() > maxBytes)
        return fail(QCoreApplication::translate("SmallTextFile", "it is larger than %1 bytes")
                        .arg(maxBytes));
    return true;
}

bool SmallTextFile::read(const QString &path, QStringList &lines, QString *why)
{
    lines.clear();
    if (!check(path, MaxBytes, why))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (why)
            *why = f.errorString();
        return false;
    }
    qint64 total = 0;
    // Bytes are counted while reading as well, since a file can grow after the check.
    while (!f.atEnd() && total <= MaxBytes) {
        // The extra room lets a line of exactly MaxLine bytes arrive with its line end, so it is
        // not taken for a longer one.
        QByteArray l = f.readLine(MaxLine + 2);
        total += l.size();
        // A longer line is cut; the rest of it, up to its end, is dropped.
        if (!l.endsWith('\n')) {
            while (!f.atEnd() && total <= MaxBytes) {
                const QByteArray more = f.readLine(MaxLine + 2);
                total += more.size();
                if (more.endsWith('\n'))
                    break;
            }
        }
        while (l.endsWith('\n') || l.endsWith('\r'))
            l.chop(1);
        if (l.size() > MaxLine)
            l.truncate(MaxLine);
        // The cut was made in bytes, before decoding.
        lines << QString::fromUtf8(l);
    }
    return true;
}

bool SmallTextFile::readLine(QTextStream &in, QString &line, int maxLine, qint64 *budget)
{
    if ((budget && *budget <= 0) || in.atEnd()) {
        line.clear();
        return false;
    }
    // One character more than the bound: a line of exactly maxLine
    // characters still ends within it.
    line = in.readLine(qint64(maxLine) + 1);
    // Each piece counts one more for its line end. With maxLine 10, a line of 25 characters
    // arrives as 11, 11 and 3 and takes 12 + 12 + 4 = 28 off the budget, which may go below zero.
    qint64 taken = line.size() + 1;
    if (line.size() > maxLine) {
        line.truncate(maxLine);
        while (!in.atEnd() && (!budget || taken < *budget)) {
            const qint64 n = in.readLine(qint64(maxLine) + 1).size();
            taken += n + 1;
            if (n <= maxLine)
                break;
        }
    }
    if (budget)
        *budget -= taken;
    return true;
}
