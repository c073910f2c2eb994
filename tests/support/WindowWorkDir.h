// A fresh working directory for one main window: a temporary directory
// made current, a server history that points where nothing listens, and
// no stored window settings. The old directory comes back on destruction.
#ifndef WINDOWWORKDIR_H
#define WINDOWWORKDIR_H

#include "support/TextFiles.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

struct WindowWorkDir
{
    WindowWorkDir()
        : oldCwd(QDir::currentPath())
    {
        QDir::setCurrent(dir.path());
        writeFile("SSVHistory.dat", {"A: 127.0.0.1", "P: 1"});
        QSettings("KivraSR Qorn", "Velmar").clear();
    }
    ~WindowWorkDir() { QDir::setCurrent(oldCwd); }
    QString path() const { return dir.path(); }
    QString filePath(const QString &name) const { return dir.filePath(name); }
    bool isValid() const { return dir.isValid(); }

    QTemporaryDir dir;
    QString oldCwd;
};

#endif
