/*
 * Decides whether a path stays inside a root folder, first by its text and then by where its links
 * lead. A given name passes the cheap text tests, is joined to the cleaned root, and goes to
 * contains(), which also accepts paths from elsewhere. Both tests there must hold, as a path may
 * look inside while a link takes it out.
 */
#include "core/PathUnderRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {
// Relative to the working folder, cleaned.
QString absoluteClean(const QString &p)
{
    return QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(p));
}

bool under(const QString &p, const QString &r)
{
    // The added slash keeps "/data2" from counting as under "/data"; the root "/" already ends in
    // one.
    return !p.isEmpty() && (p == r || p.startsWith(r.endsWith('/') ? r : r + "/"));
}
} // namespace

QString PathUnderRoot::root(const QString &given)
{
    return absoluteClean(given);
}

PathUnderRoot::Problem PathUnderRoot::check(const QString &root, const QString &word,
                                            QString *path)
{
    if (path)
        path->clear();
    bool control = false;
    for (const QChar c : word)
        control = control || c.unicode() < 0x20 || c.unicode() == 0x7f;
    const QString name = QString(word).replace('\\', '/');
    bool tooLong = false;
    // The bound is on UTF-8 bytes, not characters, since file systems commonly limit a name part
    // to 255 bytes.
    for (const QString &part : name.split('/'))
        tooLong = tooLong || part.toUtf8().size() > 255;
    if (tooLong)
        return PartTooLong;
    if (control)
        return ControlCharacter;
    if (QDir::isAbsolutePath(name))
        return Absolute;
    const QString p = QDir::cleanPath(absoluteClean(root) + "/" + name);
    if (!contains(root, p))
        return Outside;
    if (path)
        *path = p;
    return Inside;
}

bool PathUnderRoot::contains(const QString &rootGiven, const QString &given)
{
    const QString root = absoluteClean(rootGiven);
    const QString path = absoluteClean(given);
    const QString realRoot = QFileInfo(root).exists() ? QFileInfo(root).canonicalFilePath() : root;
    // The longest part that is there, links resolved, and the rest as named.
    QString there = path, rest;
    // With root /r and only /r/a existing, /r/a/b/c ends as there = /r/a and rest = "b/c". The
    // link test stops the walk at a dangling link, which exists() reports as absent; its empty
    // canonical path then makes the result false.
    while (!QFileInfo(there).exists() && !QFileInfo(there).isSymLink() && there != root
           && there.contains('/')) {
        rest = QFileInfo(there).fileName() + (rest.isEmpty() ? QString() : "/" + rest);
        there = QFileInfo(there).path();
    }
    const QString real = QFileInfo(there).canonicalFilePath();
    // A root that is not there yet holds no link.
    QString resolved = real.isEmpty() ? QString() : QDir::cleanPath(real + "/" + rest);
    if (real.isEmpty() && there == root)
        resolved = path;
    return under(path, root) && under(resolved, realRoot);
}
