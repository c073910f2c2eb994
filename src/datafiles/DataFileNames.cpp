/*
 * Builds file names as plain text: each function returns a new string, keeps no state and opens no
 * file, so whether a name is already taken is not checked here.
 */
#include "datafiles/DataFileNames.h"

#include "core/PathNames.h"

#include <QDir>
#include <QFileInfo>

namespace DataFileNames {

QString baseName(const QString &name)
{
    if (name.isEmpty())
        return QString();
    const QFileInfo fi(name);
    // Only the last suffix is cut: "run.a.dat" in /d gives "/d/run.a".
    return QFileInfo(QDir(fi.absolutePath()), fi.completeBaseName()).filePath();
}

QString repetitionName(const QString &base, const QString &sample, int mode, int rpt,
                       int rptCount, const QString &stamp, const QString &extra)
{
    const QString b = base + sample;
    // A single run needs no number or time, so its mode is overridden and rpt 0 gives the plain
    // ".dat" name.
    if (rptCount == 1)
        mode = 0;
    switch (mode) {
    case 1:
        return b + "-" + QString::asprintf("%03d", rpt) + extra + ".dat";
    case 2:
        return b + "-" + stamp + extra + ".dat";
    default:
        if (rpt == 0)
            return b + extra + ".dat";
        // The number replaces the suffix: rpt 3 gives "base.003", with extra before the dot.
        return b + extra + "." + QString::asprintf("%03d", rpt);
    }
}

QString incrementSerial(const QString &name, const QString &marker)
{
    if (marker.isEmpty())
        return name;
    // Only the file-name part is searched.
    int fileStart = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1;
    const int at = name.indexOf(marker, fileStart);
    if (at < 0)
        return name;
    const int runStart = at + marker.size();
    int runEnd = runStart;
    while (runEnd < name.size() && name[runEnd].isDigit())
        runEnd++;
    const QString run = name.mid(runStart, runEnd - runStart);
    bool ok = false;
    int v = run.toInt(&ok);
    // No digits after the marker count as 0, so a "1" is inserted there.
    if (!ok)
        v = 0;
    // Widened before adding, so the largest int cannot overflow. Padding then restores the width:
    // "009" gives "010", while "99" grows to "100".
    QString digits = QString::number(static_cast<qint64>(v) + 1);
    while (digits.size() < run.size())
        digits.prepend('0');
    return name.left(runStart) + digits + name.mid(runEnd);
}

QString xafsInfoName(const QString &dataFile)
{
    const QFileInfo fi(dataFile);
    if (fi.suffix() == "dat" || fi.suffix() == "info")
        return ChangeExt(dataFile, "info");
    return fi.absoluteFilePath() + ".info";
}

QString mcaFolder(const QString &dataFile)
{
    return dataFile + "-MCA";
}

QString mcaPointFile(int point, int ssd)
{
    return QString::asprintf("%04d(%1d)", point, ssd);
}

QString oneLine(const QString &text)
{
    QString t = text;
    t.remove('\r');
    t.remove('\n');
    return t;
}

} // namespace DataFileNames
