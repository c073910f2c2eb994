#ifndef PATHNAMES_H
#define PATHNAMES_H

#include <QString>

// The suffix of a name is the text after the last '.' of its file-name
// part; the complete base name is the file-name part before that '.'.

QString AddExtIfNeeded(const QString &name, const QString &ext);
QString ChangeExt(const QString &name, const QString &ext);
QString SetSuffix(const QString &name, const QString &ext, bool keepExisting);
QString AddNameTag(const QString &name, const QString &tag);
QString JoinPath(const QString &dir, const QString &name);
QString ToSlash(const QString &s);
QString ToBackslash(const QString &s);

#endif
