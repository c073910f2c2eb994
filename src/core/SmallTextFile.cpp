#include "core/SmallTextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

bool SmallTextFile::read(const QString &path, QStringList &lines, QString *why)
{
    lines.clear();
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
    if (fi.size() > MaxBytes)
        return fail(QCoreApplication::translate("SmallTextFile", "it is larger than %1 bytes")
                        .arg(MaxBytes));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(f.errorString());
    qint64 total = 0;
    while (!f.atEnd() && total <= MaxBytes) {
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
        lines << QString::fromUtf8(l);
    }
    return true;
}
