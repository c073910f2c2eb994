/*
 * Writes a measurement's end into its file and holds the ends that failed for later tries. apply
 * makes one try and notes the file's start line in the patch; retry runs it over the pending list,
 * where keep leaves one patch per file.
 */
#include "datafiles/HeadPatches.h"

#include "datafiles/WholeAppend.h"
#include "datafiles/Xafs9809.h"

#include <QRegularExpression>

#include <cerrno>

HeadPatches::Result HeadPatches::apply(Patch &p, QString *why)
{
    QByteArray bytes;
    int error = 0;
    // Only a missing file ends the matter; other read errors may pass, so they count as Failed and
    // can be retried.
    if (!WholeAppend::read(p.file, bytes, why, &error))
        return error == ENOENT ? Gone : Failed;
    QStringList lines = QString::fromUtf8(bytes).split('\n');
    // The final newline leaves an empty last piece, which would become an extra blank line on
    // rewriting.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString start = lines.value(1);
    if (!p.tail.isEmpty()) {
        const qsizetype at = lines.indexOf(QRegularExpression("^Start Date Time\\s*:.*"));
        start = at < 0 ? QString() : lines.at(at);
    }
    if (p.startLine.isEmpty())
        p.startLine = start;
    else if (start != p.startLine)
        return Gone;
    if (!p.tail.isEmpty())
        return WholeAppend::append(p.file, p.tail, why) ? Done : Failed;
    lines = Xafs9809::patchedLines(lines, p.end, p.ringCurrent, p.points);
    QByteArray out;
    for (const QString &l : std::as_const(lines))
        out += l.toUtf8() + '\n';
    return WholeAppend::replace(p.file, out, why) ? Done : Failed;
}

void HeadPatches::keep(const Patch &p)
{
    drop(p.file);
    pending << p;
}

QStringList HeadPatches::retry()
{
    QStringList done;
    for (int i = 0; i < pending.size();) {
        QString why;
        const Result r = apply(pending[i], &why);
        if (r == Failed) {
            i++;
            continue;
        }
        if (r == Done)
            done << pending[i].file;
        // The next patch moves into place i, so i stays. Gone patches leave too, but unreported.
        pending.removeAt(i);
    }
    return done;
}

bool HeadPatches::drop(const QString &file)
{
    for (int i = 0; i < pending.size(); i++)
        if (pending[i].file == file) {
            pending.removeAt(i);
            return true;
        }
    return false;
}

QStringList HeadPatches::files() const
{
    QStringList l;
    for (const Patch &p : pending)
        l << p.file;
    return l;
}
