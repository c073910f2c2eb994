// The fixture of the measurement log's tests: a fresh window per case in a
// folder of its own, its log file emptied after the start line.
#ifndef MEASLOGCASE_H
#define MEASLOGCASE_H

#include "core/LazyFileDialog.h"
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "units/Units.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTranslator>
#include <QtTest>

#include <cmath>

// Pattern for the time in front of a log line, such as "26/12/31 11:00:00.123> ". The backslashes
// are doubled for the C++ literal; the regular expression sees single ones.
inline const char *const Stamp = "\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d> ";

inline QString readAll(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Derived test classes call fresh() before a case and clean() after it.
class MeasLogCase : public QObject
{
protected:
    void fresh()
    {
        oldCwd = QDir::currentPath();
        tmp = new QTemporaryDir;
        QVERIFY(tmp->isValid());
        // Must come before the history file is written, as that has a relative name.
        QDir::setCurrent(tmp->path());
        // The window connects at start: point it where no server listens.
        QFile history("SSVHistory.dat");
        QVERIFY(history.open(QIODevice::WriteOnly));
        history.write("A: 127.0.0.1\nP: 1\n");
        // Closed before the window is built, so that the window finds the whole content.
        history.close();
        mw = new MainWindow("Velmar", tmp->path(), true);
        mw->SelBLKUnit->addItems({"eV", "keV", "A", "deg"});
        QFile::resize(mw->logFilePath(), 0); // the start line
        // Flushed before the clear, so that no pending line turns up in the case.
        mw->flushLogPage();
        mw->LogMsgs->clear();
    }

    void clean()
    {
        // The window goes first, while its folder still exists; the folder is deleted once the
        // process has left it.
        delete mw;
        mw = nullptr;
        QDir::setCurrent(oldCwd);
        delete tmp;
    }

    QString logText() const { return readAll(mw->logFilePath()); }
    // The size of step sets the number of blocks, so points and dwell need at least as many
    // entries. start is copied by its own length, which may differ.
    void setBlocks(int unit, const QList<double> &start, const QList<double> &step,
                                const QList<int> &points, const QList<double> &dwell)
    {
        XafsBlockSet &b = mw->xafsBlockSet;
        b.unit = unit;
        b.blocks = step.size();
        for (int i = 0; i < start.size(); i++)
            b.start[i] = start[i];
        for (int i = 0; i < step.size(); i++) {
            b.step[i] = step[i];
            b.points[i] = points[i];
            b.dwell[i] = dwell[i];
        }
        mw->SelBLKUnit->setCurrentIndex(unit);
    }

    QTemporaryDir *tmp = nullptr;
    QString oldCwd;
    MainWindow *mw = nullptr;
};

#endif
