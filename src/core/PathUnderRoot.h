#ifndef PATHUNDERROOT_H
#define PATHUNDERROOT_H

#include <QString>

// Whether a path stays under a root folder, by its name (no "..") and by
// links: the longest part of it that exists is resolved, the root's too.
class PathUnderRoot
{
public:
    enum Problem { Inside, ControlCharacter, PartTooLong, Absolute, Outside };

    // The folder a data-root setting names: relative to the working
    // folder, cleaned; the working folder when the setting is empty.
    static QString root(const QString &given);

    // A name given relative to the root ("\" taken as "/"): Inside with
    // the path it names, or why it is refused (path then empty).
    static Problem check(const QString &root, const QString &name, QString *path = nullptr);

    // A path (relative ones to the working folder) that is the root or
    // lies under it, links resolved.
    static bool contains(const QString &root, const QString &path);
};

#endif
