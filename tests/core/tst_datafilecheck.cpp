// The check whether a data file is new, against marker files and the
// optional database in a temporary check directory.
#include "core/DataFileCheck.h"

#include <QtTest>

// IsNewDataFile() takes the current time as an argument, so the tests choose both day and second
// and do not depend on the clock. A marker file answers for the same day; the database, if its
// file exists, also answers for other days.
class TestDataFileCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void items();
    void sameDayTwice();
    void laterDayWithoutDatabase();
    void laterDayWithDatabase();
    void timeRule_data();
    void timeRule();
    void linesThatDoNotCount_data();
    void linesThatDoNotCount();
    void commasInNames();
    void checkDirCreated();
    void unwritableCheckDir();

private:
    static QDateTime at(const QString &text);
    QString dirItem() const;
    void writeDb(const QStringList &lines);
    QStringList dbLines() const;

    QTemporaryDir *tmp = nullptr;
    QString oldCwd;
    QDir check;
    // Only the path and the name are used: the data file itself is not created by these tests.
    QFileInfo data;
};

void TestDataFileCheck::init()
{
    oldCwd = QDir::currentPath();
    tmp = new QTemporaryDir;
    QVERIFY(tmp->isValid());
    QDir::setCurrent(tmp->path());
    // The relative path lands in the temporary directory because the current directory was changed
    // just before.
    QVERIFY(QDir().mkpath("data"));
    check = QDir(tmp->filePath("chk"));
    QVERIFY(QDir().mkpath(check.absolutePath()));
    data = QFileInfo(tmp->filePath("data/Cu-foil.dat"));
}

void TestDataFileCheck::cleanup()
{
    QDir::setCurrent(oldCwd);
    delete tmp;
}

QDateTime TestDataFileCheck::at(const QString &text)
{
    return QDateTime::fromString(text, "yyyy-MM-dd hh:mm:ss");
}

// The directory as it appears in marker names and database lines: "/tmp/x/data" becomes
// "==tmp==x==data", since a file name cannot contain a slash.
QString TestDataFileCheck::dirItem() const
{
    return data.absolutePath().replace("/", "==");
}

// Replaces the whole database. An empty list still creates the file, and its existence is what
// switches the database on.
void TestDataFileCheck::writeDb(const QStringList &lines)
{
    QFile f(check.filePath("chkFileDB.xdb"));
    // On failure QVERIFY returns from this helper only; the calling test goes on, though it is
    // marked as failed.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
    for (const QString &l : lines)
        f.write((l + "\n").toUtf8());
}

// A missing database reads the same as an empty one. Tests that need the difference ask for the
// file itself.
QStringList TestDataFileCheck::dbLines() const
{
    QFile f(check.filePath("chkFileDB.xdb"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split("\n", Qt::SkipEmptyParts);
}

void TestDataFileCheck::items()
{
    writeDb({});
    QVERIFY(IsNewDataFile(check, data, "XAFS", at("2024-03-05 10:15:00")));
    // Kind, day as yyMMdd, directory and base name, joined by "--".
    const QString marker = "XAFS--240305--" + dirItem() + "--Cu-foil";
    QVERIFY2(check.exists(marker), qPrintable(marker));
    // The marker is empty; its name carries all the information.
    QCOMPARE(QFileInfo(check.filePath(marker)).size(), 0);
    QVERIFY(dirItem().startsWith("=="));
    // Dots are replaced in the whole path, not just before the suffix: "Cu-foil.dat" ends as
    // "Cu-foil_dat".
    const QString path = data.absoluteFilePath().replace(".", "_");
    QCOMPARE(dbLines(), QStringList({"XAFS,240305,101500," + dirItem() + ",Cu-foil," + path}));
}

void TestDataFileCheck::sameDayTwice()
{
    QVERIFY(IsNewDataFile(check, data, "XAFS", at("2024-03-05 10:15:00")));
    // One second later is already too late: the marker of the day decides, without the allowance
    // that the database check gives.
    QVERIFY(!IsNewDataFile(check, data, "XAFS", at("2024-03-05 10:15:01")));
    // Without a database nothing but markers is written.
    QVERIFY(!check.exists("chkFileDB.xdb"));
}

void TestDataFileCheck::laterDayWithoutDatabase()
{
    QVERIFY(IsNewDataFile(check, data, "XAFS", at("2024-03-05 10:15:00")));
    // A marker counts for its own day only, so the next day starts afresh and leaves a second
    // marker.
    QVERIFY(IsNewDataFile(check, data, "XAFS", at("2024-03-06 09:00:00")));
    QCOMPARE(check.entryList(QDir::Files).size(), 2);
}

void TestDataFileCheck::laterDayWithDatabase()
{
    writeDb({});
    QVERIFY(IsNewDataFile(check, data, "XAFS", at("2024-03-05 10:15:00")));
    // The line of the day before makes the file a used one. The new day still gets its marker, but
    // the database gets no second line.
    QVERIFY(!IsNewDataFile(check, data, "XAFS", at("2024-03-06 09:00:00")));
    QVERIFY(check.exists("XAFS--240306--" + dirItem() + "--Cu-foil"));
    QCOMPARE(dbLines().size(), 1);
}

void TestDataFileCheck::timeRule_data()
{
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("isNew");
    // Times are subtracted as plain hhmmss numbers, and a difference below 100 still counts as
    // new. Here 101559 - 101500 = 59; one second more gives 101600 - 101500 = 100.
    QTest::newRow("59 s later") << "101500"
                                << "2024-03-05 10:15:59" << true;
    QTest::newRow("next minute, 100") << "101500"
                                      << "2024-03-05 10:16:00" << false;
    QTest::newRow("next hour, 4041") << "105959"
                                     << "2024-03-05 11:00:00" << false;
    // 101640 - 101559 = 81, so these 41 seconds pass, although they cross a minute as the 100
    // above does.
    QTest::newRow("41 s across a minute reads 81") << "101559"
                                                   << "2024-03-05 10:16:40" << true;
    QTest::newRow("time not a number reads 0") << "abc"
                                               << "2024-03-05 00:00:59" << true;
    // Far outside the int range on either side, without overflow.
    QTest::newRow("a huge negative time") << "-2147483648"
                                          << "2024-03-05 10:15:00" << false;
    // The difference is far below zero and so under 100, hence new. In the row above it is 101500
    // + 2147483648, more than an int can hold.
    QTest::newRow("a huge time") << "99999999999"
                                 << "2024-03-05 10:15:00" << true;
}

// The marker of the day is gone, the database line decides.
void TestDataFileCheck::timeRule()
{
    QFETCH(QString, recorded);
    QFETCH(QString, now);
    QFETCH(bool, isNew);
    // The line has the same day as the rows' current time, which brings the time comparison into
    // play.
    writeDb({"XAFS,240305," + recorded + "," + dirItem() + ",Cu-foil,x"});
    QCOMPARE(IsNewDataFile(check, data, "XAFS", at(now)), isNew);
    // A new file appends its own line to the one written above; a used one leaves the database
    // alone.
    QCOMPARE(dbLines().size(), isNew ? 2 : 1);
}

void TestDataFileCheck::linesThatDoNotCount_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("isNew");
    // %D stands for the directory item. It cannot be filled in here, because Qt Test calls this
    // function before init() has made the temporary directory.
    QTest::newRow("other kind counts") << "SCAN,240304,101500,%D,Cu-foil,x" << false;
    QTest::newRow("five fields suffice") << "XAFS,240304,101500,%D,Cu-foil" << false;
    QTest::newRow("four fields ignored") << "XAFS,240304,%D,Cu-foil" << true;
    // Names are compared in full; a common beginning is not enough.
    QTest::newRow("other base name") << "XAFS,240304,101500,%D,Cu-foil2,x" << true;
    QTest::newRow("other directory") << "XAFS,240304,101500,==tmp,Cu-foil,x" << true;
    QTest::newRow("empty line") << "" << true;
}

void TestDataFileCheck::linesThatDoNotCount()
{
    QFETCH(QString, line);
    QFETCH(bool, isNew);
    writeDb({line.replace("%D", dirItem())});
    QCOMPARE(IsNewDataFile(check, data, "XAFS", at("2024-03-05 10:15:00")), isNew);
}

void TestDataFileCheck::commasInNames()
{
    QVERIFY(QDir().mkpath("a,b"));
    const QFileInfo odd(tmp->filePath("a,b/x,y.z.dat"));
    writeDb({});
    QVERIFY(IsNewDataFile(check, odd, "XAFS", at("2024-03-05 10:15:00")));
    const QStringList lines = dbLines();
    QCOMPARE(lines.size(), 1);
    const QStringList f = lines[0].split(",");
    // Six fields and the two commas inside the path.
    QCOMPARE(f.size(), 8); // the path item keeps its commas; the compared fields stay in place
    QVERIFY(f[3].endsWith("==a_b"));
    // Only the last suffix is cut, so the inner dot stays; the comma becomes "_".
    QCOMPARE(f[4], QString("x_y.z"));
    // Read back: the same file on the same day, well after, counts as used.
    QVERIFY(QFile::remove(check.filePath("XAFS--240305--" + f[3] + "--x_y.z")));
    // 120000 - 101500 = 18500, well over the limit of 100. This works only if the names are
    // changed in the same way for comparing as for writing.
    QVERIFY(!IsNewDataFile(check, odd, "XAFS", at("2024-03-05 12:00:00")));
}

void TestDataFileCheck::checkDirCreated()
{
    const QDir deep(tmp->filePath("new/deeper/chk"));
    QVERIFY(IsNewDataFile(deep, data, "XAFS", at("2024-03-05 10:15:00")));
    QVERIFY(deep.exists());
    QCOMPARE(deep.entryList(QDir::Files).size(), 1);
}

void TestDataFileCheck::unwritableCheckDir()
{
    // A plain file where the check directory should be.
    QFile blocker(tmp->filePath("blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QDir bad(tmp->filePath("blocked/chk"));
    // The test also fails if this message does not come.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^can't open check file"));
    // Without a marker the file cannot be claimed, and the answer is "not new".
    QVERIFY(!IsNewDataFile(bad, data, "XAFS", at("2024-03-05 10:15:00")));
}

QTEST_MAIN(TestDataFileCheck)
#include "tst_datafilecheck.moc"
