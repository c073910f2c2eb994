// Small text files that settings name: read only when they are plain files
// of a sensible size, each line cut at a sensible length; the same bounds
// for a reader that streams a file of its own size.
#include "core/PipeFile.h"
#include "core/SmallTextFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <memory>

// Covers three ways in: read() for a whole file, readLine() for a stream, and check() for a file
// judged by its kind and size. Tests needing files make them in temporary folders of their own.
class TestSmallTextFile : public QObject
{
    Q_OBJECT

private slots:
    void files_data();
    void files();
    void streamedLines_data();
    void streamedLines();
    void ownBound();
};

void TestSmallTextFile::files_data()
{
    // Written to a file; "@dev" /dev/zero, "@dir" a folder, "@fifo" a pipe.
    QTest::addColumn<QByteArray>("content");
    // The return value expected from read(). Where it is false, lines is empty and why holds the
    // reason.
    QTest::addColumn<bool>("read");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("why");
    QTest::newRow("CRLF lines") << QByteArray("a 1\r\nb 2\r\n") << true << QStringList{"a 1", "b 2"}
                                << QString();
    QTest::newRow("no line end at the end") << QByteArray("a\nb") << true << QStringList{"a", "b"}
                                            << QString();
    // The ten characters past the bound are dropped and do not turn up as a line of their own, so
    // next is the second line.
    QTest::newRow("a line too long, and the next")
        << QByteArray(SmallTextFile::MaxLine + 10, 'x') + "\nnext\n" << true
        << QStringList{QString(SmallTextFile::MaxLine, 'x'), "next"} << QString();
    QTest::newRow("a device") << QByteArray("@dev") << false << QStringList{}
                              << "it is not a plain file";
    QTest::newRow("a folder") << QByteArray("@dir") << false << QStringList{}
                              << "it is not a plain file";
    QTest::newRow("a pipe") << QByteArray("@fifo") << false << QStringList{} << "it is not a plain file";
    // One byte above the limit is enough for a refusal, and no part of the content is returned.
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
    // Declared outside the branches so that the pipe still exists when read() is called.
    std::unique_ptr<PipeFile> pipe;
    if (content == "@dev") {
        // This device never reaches an end, so a reader without bounds would not finish.
        path = "/dev/zero";
    } else if (content == "@dir") {
        path = dir.path();
    } else if (content == "@fifo") {
        pipe = std::make_unique<PipeFile>(path);
        QVERIFY(pipe->made);
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QStringList got;
    QString reason;
    QElapsedTimer t;
    t.start();
    QCOMPARE(SmallTextFile::read(path, got, &reason), read);
    // Refusals have to come quickly, and so does reading a file of permitted size.
    QVERIFY(t.elapsed() < 2000);
    QCOMPARE(got, lines);
    QCOMPARE(reason, why);
    // Reuses got and reason, so it has to follow the comparisons above. A missing file has its own
    // reason, apart from the one for things that are not plain files.
    QVERIFY(!SmallTextFile::read(dir.filePath("none"), got, &reason));
    QCOMPARE(reason, QString("it does not exist"));
}

void TestSmallTextFile::streamedLines_data()
{
    QTest::addColumn<QString>("text");
    // A negative budget makes streamedLines() pass a null pointer, which means no limit in total.
    QTest::addColumn<qint64>("budget"); // -1: none
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("atEnd"); // the stream read to its end
    const int n = SmallTextFile::MaxLine;
    // Exactly MaxLine characters are not cut, and the line end behind them must not show up as an
    // extra empty line.
    QTest::newRow("a line of the bound is whole")
        << QString(n, 'x') + "\nnext\n" << qint64(-1) << QStringList{QString(n, 'x'), "next"} << true;
    QTest::newRow("CR LF after a line of the bound")
        << QString(n, 'x') + "\r\nnext\r\n" << qint64(-1) << QStringList{QString(n, 'x'), "next"} << true;
    QTest::newRow("a longer line is cut, its rest dropped")
        << QString(3 * n + 5, 'x') + "\nnext" << qint64(-1) << QStringList{QString(n, 'x'), "next"} << true;
    // 4 << 20 is 4194304 characters; one line of MaxLine comes out and the rest is skipped up to
    // the end.
    QTest::newRow("a huge line without a line end")
        << QString(4 << 20, 'y') << qint64(-1) << QStringList{QString(n, 'y')} << true;
    // After abc part of the 5 is left, so def is still read whole. Then the budget is spent and
    // ghi stays in the stream, hence false for atEnd.
    QTest::newRow("lines up to the budget") << QString("abc\ndef\nghi\n") << qint64(5)
                                            << QStringList{"abc", "def"} << false;
    // Skipping the rest of a cut line uses up the budget too, so reading stops inside the huge
    // line and next is never reached.
    QTest::newRow("a huge line stops at the budget")
        << QString(4 << 20, 'z') + "\nnext\n" << qint64(3 * n) << QStringList{QString(n, 'z')} << false;
}

void TestSmallTextFile::streamedLines()
{
    QFETCH(QString, text);
    QFETCH(qint64, budget);
    QFETCH(QStringList, lines);
    QFETCH(bool, atEnd);
    QTextStream in(&text);
    QStringList got;
    QString line;
    qint64 left = budget;
    // The same left is passed on every round, so the budget covers all lines together.
    while (SmallTextFile::readLine(in, line, SmallTextFile::MaxLine, budget < 0 ? nullptr : &left))
        got << line;
    QCOMPARE(got, lines);
    QCOMPARE(in.atEnd(), atEnd);
}

// A reader's own size bound, or none; a pipe is refused unopened.
void TestSmallTextFile::ownBound()
{
    QTemporaryDir dir;
    const QString big = dir.filePath("big.dat");
    // 5 GiB does not fit in 32 bits, so the size must be handled as 64-bit. The cast comes before
    // the shift because 5 << 30 would overflow an int. A sparse file has this size without filling
    // the disk.
    QVERIFY(writeSparse(big, "# head\n", qint64(5) << 30));
    QString why;
    // A bound of -1 accepts any size.
    QVERIFY(SmallTextFile::check(big, -1, &why));
    // The bound is inclusive: a file of exactly that size passes, and a bound one byte smaller
    // refuses it.
    QVERIFY(SmallTextFile::check(big, qint64(5) << 30, &why));
    QVERIFY(!SmallTextFile::check(big, (qint64(5) << 30) - 1, &why));
    QCOMPARE(why, QString("it is larger than %1 bytes").arg((qint64(5) << 30) - 1));
    PipeFile pipe(dir.filePath("pipe"));
    // Without the pipe the refusal below would have another reason.
    QVERIFY(pipe.made);
    QVERIFY(!SmallTextFile::check(dir.filePath("pipe"), -1, &why));
    QCOMPARE(why, QString("it is not a plain file"));
}

QTEST_GUILESS_MAIN(TestSmallTextFile)
#include "tst_smalltextfile.moc"
