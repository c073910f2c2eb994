// What the tests of the full-condition dump share: the file's lines, a
// line's key, the keys in order, a file written from lines, and a fresh
// window in a working folder of its own for each case.
#ifndef DUMPFILES_H
#define DUMPFILES_H

#include "core/Victoreen.h"
#include "mainwindow/MainWindow.h"
#include "support/WindowWorkDir.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QtTest>

#include <memory>

inline QStringList fileLines(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&f);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

inline QString key(const QString &label)
{
    return label.leftJustified(44, ' ') + ": ";
}

// The keys of the lines, each once, in the order they first stand.
inline QStringList keyOrder(const QStringList &lines)
{
    QStringList keys;
    for (const QString &l : lines.mid(1)) {
        const QString k = l.left(l.startsWith("Use the control of HV") ? 45 : 46);
        if (!keys.contains(k))
            keys << k;
    }
    return keys;
}

inline void writeLines(const QString &name, const QStringList &lines)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    QTextStream out(&f);
    for (const QString &l : lines)
        out << l << "\n";
}

struct DumpWindows
{
    std::unique_ptr<WindowWorkDir> tmp;
    std::unique_ptr<MainWindow> newWindow()
    {
        return std::make_unique<MainWindow>("Velmar", tmp->path(), false);
    }
    void begin()
    {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        // The edge table, as the program loads it before its window.
        static const bool edges = (LoadVictoreen(), true);
        Q_UNUSED(edges);
        QVERIFY(VictoreenTable[29].edge[0] > 8.9);
        tmp = std::make_unique<WindowWorkDir>();
        QVERIFY(tmp->isValid());
    }
    void end() { tmp.reset(); }
};

#endif
