#ifndef WHOLEAPPEND_H
#define WHOLEAPPEND_H

#include <QString>

// Appends text to a file so that the file gets all of it or none: what a
// failed write left of it is cut away again. False with the system's
// reason when it did not get there.
namespace WholeAppend {
bool append(const QString &path, const QString &text, QString *why = nullptr);
}

#endif
