// Whole written files compared with stored ones in a fixture folder
// "expected/" beside the test; VELMAR_WRITE_EXPECTED=1 writes them anew
// (look at them before committing).
#ifndef EXPECTEDFILES_H
#define EXPECTEDFILES_H

#include <QFile>
#include <QStringList>
#include <QtTest>

inline QByteArray joinedLines(const QStringList &lines)
{
    QByteArray b;
    for (const QString &l : lines)
        b += l.toUtf8() + "\n";
    return b;
}

// Fails at the first line that differs, showing both.
inline void compareWithExpected(const QString &name, const QByteArray &got)
{
    const QString path = VELMAR_TEST_DIR "/expected/" + name;
    QFile f(path);
    if (qEnvironmentVariableIsSet("VELMAR_WRITE_EXPECTED")) {
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(got);
        return;
    }
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray want = f.readAll();
    if (got == want)
        return;
    const QList<QByteArray> g = got.split('\n'), w = want.split('\n');
    for (int i = 0; i < std::max(g.size(), w.size()); i++)
        if (g.value(i) != w.value(i))
            QFAIL(qPrintable(QString("%1 line %2:\n got  [%3]\n want [%4]")
                                 .arg(name)
                                 .arg(i + 1)
                                 .arg(QString::fromUtf8(g.value(i)), QString::fromUtf8(w.value(i)))));
}

#endif
