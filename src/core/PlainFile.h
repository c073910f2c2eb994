#ifndef PLAINFILE_H
#define PLAINFILE_H

#include <QByteArray>
#include <QString>

// A file a script or a setting names for writing: only an absent or plain
// file is taken, so a FIFO or a device never blocks the window, and a
// write is whole or fails with the system's reason.
class PlainFile
{
public:
    // Whether path is absent or a plain file; nothing is opened. False with
    // the reason.
    static bool writable(const QString &path, QString *why = nullptr);
    // data as the whole new content: written aside and renamed over the
    // file, which stays as it was when the write fails.
    static bool replace(const QString &path, const QByteArray &data, QString *why = nullptr);
    // data after the file's end (the file made when absent); a write that
    // fails part-way is cut back to the old end.
    static bool append(const QString &path, const QByteArray &data, QString *why = nullptr);
    // A new empty file in path's folder, with the permissions a new file
    // gets; its name, or empty with the reason.
    static QString temporaryBeside(const QString &path, QString *why = nullptr);
    // A file written under a temporary name, put in place as path.
    static bool moveInto(const QString &temporary, const QString &path, QString *why = nullptr);
    // Every byte of data to fd: 0, or the errno that stopped the write (a
    // write that takes nothing counts as ENOSPC).
    static int writeAll(int fd, const QByteArray &data);
};

#endif
