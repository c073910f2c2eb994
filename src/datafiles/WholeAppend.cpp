/*
 * Wraps the system's file calls so that a failure is reported as false plus the text of its errno.
 * Each path saves the errno in a local before any cleanup call, because close, truncate or unlink
 * may overwrite it, and passes it to failed at the end.
 */
#include "datafiles/WholeAppend.h"

#include "core/PlainFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool failed(QString *why, int e)
{
    if (why)
        *why = QString::fromLocal8Bit(std::strerror(e));
    return false;
}

// All bytes, then the close; a close that fails (a delayed write error) is
// a failure too. e: the failing call's errno.
bool writeAndClose(int fd, const QByteArray &bytes, int &e)
{
    e = PlainFile::writeAll(fd, bytes);
    if (e != 0) {
        ::close(fd);
        return false;
    }
    // EINTR counts as closed: Linux has released the descriptor by then, and a second close could
    // hit a file opened since.
    if (::close(fd) != 0 && errno != EINTR) {
        e = errno;
        return false;
    }
    return true;
}
} // namespace

// A plain file only; a cut write is taken back.
bool WholeAppend::append(const QString &path, const QString &text, QString *why)
{
    return PlainFile::append(path, text.toUtf8(), why);
}

bool WholeAppend::create(const QString &path, const QByteArray &bytes, QString *why, bool *opened)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC, 0666);
    if (opened)
        *opened = fd >= 0;
    if (fd < 0)
        return failed(why, errno);
    int e = 0;
    const bool ok = writeAndClose(fd, bytes, e);
    if (!ok) {
        // Part of the bytes may have arrived; a failed cut is ignored, since the write error is
        // what gets told.
        const int cut = ::truncate(name.constData(), 0);
        Q_UNUSED(cut);
    }
    return ok || failed(why, e);
}

bool WholeAppend::replace(const QString &path, const QByteArray &bytes, QString *why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return failed(why, errno);
    // The temporary file lies in the same directory, as rename cannot cross file systems.
    QByteArray temp = name + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return failed(why, errno);
    int e = 0;
    bool ok = false;
    // mkstemp makes the file with mode 0600, so the old file's permissions are copied before it
    // takes the name.
    if (::fchmod(fd, st.st_mode & 07777) != 0) {
        e = errno;
        ::close(fd);
    } else {
        ok = writeAndClose(fd, bytes, e);
    }
    if (ok && ::rename(temp.constData(), name.constData()) != 0) {
        ok = false;
        e = errno;
    }
    if (!ok)
        ::unlink(temp.constData());
    return ok || failed(why, e);
}

bool WholeAppend::read(const QString &path, QByteArray &bytes, QString *why, int *error)
{
    bytes.clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    int e = 0;
    if (fd < 0) {
        e = errno;
    } else {
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                e = errno;
            // Zero is the end of the file. After an error, bytes keeps what was read so far.
            if (n <= 0)
                break;
            bytes.append(buf, n);
        }
        ::close(fd);
    }
    if (error)
        *error = e;
    return e == 0 || failed(why, e);
}
