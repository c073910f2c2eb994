// The end of a data file (or the end record of its info file) that could
// not be written is kept with the facts of the run's end and written later,
// once the file can be written, into that file only: one made anew since,
// or one that is gone, takes none.
#include "datafiles/HeadPatches.h"
#include "support/TextFiles.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {
QByteArray fileBytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestHeadPatches : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { std::signal(SIGXFSZ, SIG_IGN); }
    void keptUntilTheFileCanBeWritten();
    void infoEndKeptUntilTheFileCanBeWritten();
    void laterFiles_data();
    void laterFiles();

private:
    QStringList head(const QString &start)
    {
        return {"   9809     KivraSR  BL5", " end.dat       " + start + " - %001%", " comment",
                " Ring :   1.2 GeV  123.4 mA - %002% mA", " Mono", " BL5    Transmission ( 2)   "
                "Repetition=  0     Points=   10",
                "  1.0 2.0 3.0"};
    }
    QStringList info(const QString &start)
    {
        return {"# 2007  XAFS Measurement Info File : Ver. 1.00", "#", "# General Info", "#",
                "Start Date Time               : " + start, "Ring Current                  : 447.49 [mA]"};
    }
    QTemporaryDir dir;
};

namespace {
// The patch tried, kept and tried again while no file may grow beyond
// `bytes`; the first try's result.
HeadPatches::Result triedWithin(qsizetype bytes, HeadPatches::Patch &p, HeadPatches &kept, QStringList &early,
                                QString &why)
{
    struct rlimit old;
    if (getrlimit(RLIMIT_FSIZE, &old) != 0)
        return HeadPatches::Done;
    struct rlimit l = old;
    l.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &l) != 0)
        return HeadPatches::Done;
    const HeadPatches::Result r = HeadPatches::apply(p, &why);
    kept.keep(p);
    early = kept.retry();
    setrlimit(RLIMIT_FSIZE, &old);
    return r;
}
} // namespace

void TestHeadPatches::keptUntilTheFileCanBeWritten()
{
    const QString file = dir.filePath("end.dat");
    writeFile(file, head("27.01.02 10:00"));
    const QByteArray before = fileBytes(file);
    HeadPatches::Patch p;
    p.file = file;
    p.end = QDateTime(QDate(2027, 1, 2), QTime(10, 42));
    p.ringCurrent = 99.5;
    p.points = -1;

    // Room for no second copy of the file.
    HeadPatches kept;
    QStringList early;
    QString why;
    QCOMPARE(triedWithin(before.size() / 2, p, kept, early, why), HeadPatches::Failed);
    QCOMPARE(why, QString("File too large"));
    QVERIFY(early.isEmpty());
    QCOMPARE(fileBytes(file), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"end.dat"});

    // Later, with the end's own time and ring current.
    QCOMPARE(kept.retry(), QStringList{file});
    QVERIFY(kept.isEmpty());
    const QStringList lines = readLines(file);
    QCOMPARE(lines.value(1), QString(" end.dat       27.01.02 10:00 - 27.01.02 10:42"));
    QCOMPARE(lines.value(3), QString(" Ring :   1.2 GeV  123.4 mA -   99.5 mA"));
    QCOMPARE(lines.value(6), QString("  1.0 2.0 3.0"));
}

// Appended whole once there is room, after what the file held.
void TestHeadPatches::infoEndKeptUntilTheFileCanBeWritten()
{
    const QString file = dir.filePath("end.info");
    writeFile(file, info("27.01.02 10:00:00.125"));
    const QByteArray before = fileBytes(file);
    HeadPatches::Patch p;
    p.file = file;
    p.tail = "#\n# Record on End of Measurement\n#\nEnd Date                      : 27.01.02 10:42:00.000\n";

    // Room for no byte more.
    HeadPatches kept;
    QStringList early;
    QString why;
    QCOMPARE(triedWithin(before.size(), p, kept, early, why), HeadPatches::Failed);
    QCOMPARE(why, QString("File too large"));
    QCOMPARE(p.startLine, QString("Start Date Time               : 27.01.02 10:00:00.125"));
    QVERIFY(early.isEmpty());
    QCOMPARE(fileBytes(file), before);

    QCOMPARE(kept.retry(), QStringList{file});
    QVERIFY(kept.isEmpty());
    QCOMPARE(fileBytes(file), before + p.tail.toUtf8());
    QVERIFY(kept.retry().isEmpty());
    QCOMPARE(fileBytes(file), before + p.tail.toUtf8());
}

void TestHeadPatches::laterFiles_data()
{
    QTest::addColumn<bool>("madeAnew");
    QTest::addColumn<bool>("infoFile");
    QTest::newRow("made anew since") << true << false;
    QTest::newRow("gone") << false << false;
    QTest::newRow("info file made anew since") << true << true;
    QTest::newRow("info file gone") << false << true;
}

void TestHeadPatches::laterFiles()
{
    QFETCH(bool, madeAnew);
    QFETCH(bool, infoFile);
    const QString file = dir.filePath(infoFile ? "later.info" : "later.dat");
    writeFile(file, infoFile ? info("27.01.02 11:00:00.000") : head("27.01.02 11:00"));
    HeadPatches::Patch p;
    p.file = file;
    p.end = QDateTime::currentDateTime();
    p.startLine = readLines(file).value(infoFile ? 4 : 1);
    if (infoFile)
        p.tail = "End Date                      : 27.01.02 11:04:00.000\n";
    HeadPatches kept;
    kept.keep(p);
    kept.keep(p); // once per file
    QCOMPARE(kept.files(), QStringList{file});
    if (madeAnew)
        writeFile(file, infoFile ? info("27.01.02 11:05:00.000") : head("27.01.02 11:05"));
    else
        QVERIFY(QFile::remove(file));
    const QByteArray now = fileBytes(file);
    QVERIFY(kept.retry().isEmpty());
    QVERIFY(kept.isEmpty());
    QCOMPARE(fileBytes(file), now);
    QCOMPARE(QFileInfo::exists(file), madeAnew);
}

QTEST_APPLESS_MAIN(TestHeadPatches)
#include "tst_headpatches.moc"
