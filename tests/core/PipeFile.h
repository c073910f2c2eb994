// Files a reader must refuse without opening them: a named pipe, and a
// sparse file larger than a bound.
#ifndef PIPEFILE_H
#define PIPEFILE_H

#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe. A reader that opened it would wait for a writer for ever:
// after a few seconds one comes and goes, so that such a reader returns
// (and its test fails) instead of hanging.
class PipeFile
{
public:
    explicit PipeFile(const QString &path)
        : name(QFile::encodeName(path))
    {
        made = ::mkfifo(name.constData(), 0600) == 0;
        if (made)
            watchdog = std::thread([this] {
                std::unique_lock<std::mutex> l(m);
                if (!cv.wait_for(l, std::chrono::seconds(5), [this] { return done; })) {
                    const int fd = ::open(name.constData(), O_RDWR | O_NONBLOCK);
                    if (fd >= 0)
                        ::close(fd);
                }
            });
    }
    ~PipeFile()
    {
        {
            std::lock_guard<std::mutex> l(m);
            done = true;
        }
        cv.notify_one();
        if (watchdog.joinable())
            watchdog.join();
    }
    PipeFile(const PipeFile &) = delete;
    PipeFile &operator=(const PipeFile &) = delete;

    bool made = false;

private:
    QByteArray name;
    std::thread watchdog;
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
};

// head, then zeros up to size bytes (no disk is taken for them).
inline bool writeSparse(const QString &path, const QByteArray &head, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(head) == head.size() && f.resize(size);
}

#endif
