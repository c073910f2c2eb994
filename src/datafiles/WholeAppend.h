#ifndef WHOLEAPPEND_H
#define WHOLEAPPEND_H

#include <QByteArray>
#include <QString>

// Writes that a file gets whole or not at all. False with the system's
// reason (the text of the failing call's errno, "No space left on device")
// when it did not get there.
namespace WholeAppend {
// Appends text: what a failed write left of it is cut away again.
bool append(const QString &path, const QString &text, QString *why = nullptr);
// Makes the file anew with bytes; a failed write leaves it empty. opened
// tells whether the file could be made at all.
bool create(const QString &path, const QByteArray &bytes, QString *why = nullptr,
            bool *opened = nullptr);
// Replaces the file by bytes: written beside it and renamed over it, so a
// failure leaves the old file as it was.
bool replace(const QString &path, const QByteArray &bytes, QString *why = nullptr);
// The whole file; false with the reason when it cannot be read.
bool read(const QString &path, QByteArray &bytes, QString *why = nullptr, int *error = nullptr);
}

#endif
