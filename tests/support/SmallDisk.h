// A small file system of the test's own, to be filled up.
#ifndef SMALLDISK_H
#define SMALLDISK_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// A tmpfs of 512 KiB under `dir`, filled up and emptied again by a filler
// file.
class SmallDisk
{
public:
    explicit SmallDisk(const QString &dir)
        : path(dir)
    {
        QDir().mkpath(path);
        mounted = ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, "size=512k") == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
    }
    // Until the file system says it is full; true when it did.
    bool fill()
    {
        const int fd = ::open(QFile::encodeName(path + "/filler").constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        int e = 0;
        for (int i = 0; i < 1000 && e == 0; i++)
            if (::write(fd, block.constData(), size_t(block.size())) < 0)
                e = errno;
        // The last part of a page.
        while (e == ENOSPC && ::write(fd, "x", 1) == 1) {
        }
        ::close(fd);
        return e == ENOSPC;
    }
    void empty() { QFile::remove(path + "/filler"); }

    QString path;
    bool mounted = false;
};

#endif
