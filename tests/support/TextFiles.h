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

#endif
