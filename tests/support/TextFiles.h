// Writes a small text file of lines for a test (fails the test when it
// cannot).
#ifndef TEXTFILES_H
#define TEXTFILES_H

#include <QFile>
#include <QStringList>
#include <QtTest>

inline void writeFile(const QString &name, const QStringList &lines)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
    for (const QString &l : lines)
        f.write((l + "\n").toUtf8());
}

// The non-empty lines of a text file; none when it cannot be read.
inline QStringList readLines(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The log page's lines that begin with `text` after their time stamp.
inline int loggedLines(const QString &log, const QString &text)
{
    int n = 0;
    for (const QString &l : log.split('\n'))
        if (l.mid(l.indexOf("> ") + 2).startsWith(text))
            n++;
    return n;
}

#endif
