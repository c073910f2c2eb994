/*
 * Writes whole files through a temporary one and a rename, and appends in place with a way back.
 * For a replacement, a temporary file is made beside the target, filled, closed and then renamed
 * over it, so a reader of the path finds the old content or the new. The target is checked before
 * the temporary file is made and again before the rename. Failures travel as a false or empty
 * result, with the reason stored if the caller passed a string for it.
 */
#include "core/PlainFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool fail(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return false;
}

QString notPlain()
{
    return QCoreApplication::translate("SmallTextFile", "it is not a plain file");
}

QString sysError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

} // namespace

int PlainFile::writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        // A signal arrived before any byte was taken, so the same piece is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

bool PlainFile::writable(const QString &path, QString *why)
{
    if (path.isEmpty())
        return fail(why, QCoreApplication::translate("PlainFile", "no file is named"));
    struct stat st;
    // stat follows links, so a dangling link counts as absent. A missing folder gives ENOENT too;
    // it passes here and fails when the file is created.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? true : fail(why, sysError(errno));
    return S_ISREG(st.st_mode) ? true : fail(why, notPlain());
}

bool PlainFile::replace(const QString &path, const QByteArray &data, QString *why)
{
    // Raw writes: a write cut short by a full disk or a size limit is an
    // error here, where a buffered file may take it for a short success.
    const QString part = temporaryBeside(path, why);
    if (part.isEmpty())
        return false;
    const int fd = ::open(QFile::encodeName(part).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved first, because removing the file may overwrite it.
        const int err = errno;
        QFile::remove(part);
        return fail(why, sysError(err));
    }
    int err = writeAll(fd, data);
    // Some file systems report a failed write only on close, so its result counts too, unless an
    // earlier error is already held.
    if (::close(fd) != 0 && !err)
        err = errno;
    if (err) {
        QFile::remove(part);
        return fail(why, sysError(err));
    }
    return moveInto(part, path, why);
}

bool PlainFile::append(const QString &path, const QByteArray &data, QString *why)
{
    if (!writable(path, why))
        return false;
    // Non-blocking: a FIFO put in its place meanwhile is refused below.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(why, sysError(errno));
    struct stat st;
    // The open descriptor is examined, not the name, so the answer holds for the very file written
    // to. The size found here is the end to which a failed write is cut back.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(why, notPlain());
    }
    const int err = writeAll(fd, data);
    if (err) {
        // What went in of a cut write is taken back.
        const int cut = ::ftruncate(fd, st.st_size);
        ::close(fd);
        if (cut != 0)
            return fail(why, sysError(err) + "; " + sysError(errno));
        return fail(why, sysError(err));
    }
    if (::close(fd) != 0)
        return fail(why, sysError(errno));
    return true;
}

QString PlainFile::temporaryBeside(const QString &path, QString *why)
{
    if (!writable(path, why))
        return QString();
    // The same folder means the same file system as a rule, which rename needs.
    QTemporaryFile f(path + ".XXXXXX");
    // Otherwise the file would be deleted when f goes out of scope, before the caller can use its
    // name.
    f.setAutoRemove(false);
    if (!f.open()) {
        fail(why, f.errorString());
        return QString();
    }
    // The mask can be read only by setting it, so it is put back at once. QTemporaryFile creates
    // files for the owner alone; with a mask of 022 the mode becomes 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(f.handle(), 0666 & ~mask) != 0) {
        fail(why, sysError(errno));
        f.remove();
        return QString();
    }
    return f.fileName();
}

bool PlainFile::moveInto(const QString &temporary, const QString &path, QString *why)
{
    // The path may have changed since the temporary file was made, and rename would replace a FIFO
    // without complaint. On failure the temporary file is removed, so the caller has nothing to
    // clean up.
    if (!writable(path, why)) {
        QFile::remove(temporary);
        return false;
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData())
        != 0) {
        const int err = errno;
        QFile::remove(temporary);
        return fail(why, sysError(err));
    }
    return true;
}
