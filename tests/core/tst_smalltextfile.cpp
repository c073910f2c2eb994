// Small text files that settings name: read only when they are plain files
// of a sensible size, each line cut at a sensible length.
#include "core/SmallTextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSmallTextFile : public QObject
{
    Q_OBJECT

private slots:
    void files_data();
    void files();
};

void TestSmallTextFile::files_data()
{
    QTest::addColumn<QByteArray>("content"); // written to a file; "@dev" /dev/zero, "@dir" a folder
    QTest::addColumn<bool>("read");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("why");
    QTest::newRow("CRLF lines") << QByteArray("a 1\r\nb 2\r\n") << true << QStringList{"a 1", "b 2"}
                                << QString();
    QTest::newRow("no line end at the end") << QByteArray("a\nb") << true << QStringList{"a", "b"}
                                            << QString();
    QTest::newRow("a line too long, and the next")
        << QByteArray(SmallTextFile::MaxLine + 10, 'x') + "\nnext\n" << true
        << QStringList{QString(SmallTextFile::MaxLine, 'x'), "next"} << QString();
    QTest::newRow("a device") << QByteArray("@dev") << false << QStringList{}
                              << "it is not a plain file";
    QTest::newRow("a folder") << QByteArray("@dir") << false << QStringList{}
                              << "it is not a plain file";
    QTest::newRow("too large") << QByteArray(SmallTextFile::MaxBytes + 1, 'y') << false
                               << QStringList{}
                               << QString("it is larger than %1 bytes").arg(SmallTextFile::MaxBytes);
}

void TestSmallTextFile::files()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, read);
    QFETCH(QStringList, lines);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QString path = dir.filePath("table.txt");
    if (content == "@dev") {
        path = "/dev/zero";
    } else if (content == "@dir") {
        path = dir.path();
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QStringList got;
    QString reason;
    QCOMPARE(SmallTextFile::read(path, got, &reason), read);
    QCOMPARE(got, lines);
    QCOMPARE(reason, why);
    QVERIFY(!SmallTextFile::read(dir.filePath("none"), got, &reason));
    QCOMPARE(reason, QString("it does not exist"));
}

QTEST_GUILESS_MAIN(TestSmallTextFile)
#include "tst_smalltextfile.moc"
