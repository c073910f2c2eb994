/*
 * Builds and rewrites file names as text, with QFileInfo splitting a name into folder, base name
 * and suffix. The functions that go through absolutePath() return a name made absolute against the
 * working folder.
 */
#include "core/PathNames.h"

#include <QFileInfo>

QString AddExtIfNeeded(const QString &name, const QString &ext)
{
    // The comparison is case-sensitive and ext carries no dot: "run.DAT" with "dat" becomes
    // "run.DAT.dat".
    if (QFileInfo(name).suffix() == ext)
        return name;
    return name + "." + ext;
}

QString ChangeExt(const QString &name, const QString &ext)
{
    const QFileInfo fi(name);
    // A matching suffix returns the name untouched, so a relative name stays relative here.
    if (fi.suffix() == ext)
        return name;
    return fi.absolutePath() + "/" + fi.completeBaseName() + "." + ext;
}

QString SetSuffix(const QString &name, const QString &ext, bool keepExisting)
{
    const QFileInfo fi(name);
    const QString suffix = (keepExisting && !fi.suffix().isEmpty()) ? fi.suffix() : ext;
    return fi.absolutePath() + "/" + fi.completeBaseName() + "." + suffix;
}

QString AddNameTag(const QString &name, const QString &tag)
{
    const QFileInfo fi(name);
    return fi.absolutePath() + "/" + fi.completeBaseName() + "-" + tag + "." + fi.suffix();
}

QString JoinPath(const QString &dir, const QString &name)
{
    // Slashes at the seam collapse to one: "a//" and "/b" give "a/b".
    int e = dir.size();
    while (e > 0 && dir[e - 1] == '/')
        e--;
    int s = 0;
    while (s < name.size() && name[s] == '/')
        s++;
    return dir.left(e) + "/" + name.mid(s);
}

QString ToSlash(const QString &s)
{
    QString t = s;
    return t.replace('\\', '/');
}

QString ToBackslash(const QString &s)
{
    QString t = s;
    return t.replace('/', '\\');
}
