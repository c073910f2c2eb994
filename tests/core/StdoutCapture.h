#ifndef STDOUTCAPTURE_H
#define STDOUTCAPTURE_H

#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

// Sends the process's stdout to a temporary file while it lives.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        file.open();
        fflush(stdout);
        saved = dup(fileno(stdout));
        dup2(file.handle(), fileno(stdout));
    }
    ~StdoutCapture() { restore(); }

    // Restores stdout and returns what was written meanwhile.
    QByteArray text()
    {
        restore();
        file.seek(0);
        return file.readAll();
    }

private:
    void restore()
    {
        if (saved < 0)
            return;
        fflush(stdout);
        dup2(saved, fileno(stdout));
        close(saved);
        saved = -1;
    }

    QTemporaryFile file;
    int saved = -1;
};

#endif
