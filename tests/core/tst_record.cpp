// The timing trace, with a clock the test moves by hand.
#include "core/Record.h"

#include <QtTest>

// Every test gets its own empty folder as the current directory, since a Record without a name
// writes record.dat there.
class TestRecord : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lapBeforeStart();
    void laps();
    void secondStartSameFile();
    void appendOrTruncate_data();
    void appendOrTruncate();
    void unopenableFile();

private:
    static QStringList lines(const QString &name);
    QTemporaryDir *tmp = nullptr;
    QString oldCwd;
    // The time in milliseconds that the Record is given; tests advance it by hand.
    qint64 clock = 0;
};

// Runs before each test, with cleanup() after it, also when the test failed.
void TestRecord::init()
{
    oldCwd = QDir::currentPath();
    tmp = new QTemporaryDir;
    QVERIFY(tmp->isValid());
    QDir::setCurrent(tmp->path());
    clock = 1000;
}

void TestRecord::cleanup()
{
    // Leave the folder before deleting it: some systems refuse to remove the current directory.
    QDir::setCurrent(oldCwd);
    delete tmp;
}

QStringList TestRecord::lines(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split("\n", Qt::SkipEmptyParts);
}

void TestRecord::lapBeforeStart()
{
    Record r;
    r.Lap("nothing");
    QVERIFY(!r.opened());
    QVERIFY(!QFile::exists("record.dat"));
}

void TestRecord::laps()
{
    Record r;
    // The lambda reads the member at each call, so later changes of clock reach the Record.
    r.setClock([this] { return clock; });
    r.Start(false, " 0.5");
    clock += 500;
    r.Lap("first");
    clock += 700;
    r.Lap("second");
    // Written as each line ends, while the file stays open.
    QVERIFY(r.opened());
    const QStringList l = lines("record.dat");
    QCOMPARE(l.size(), 3);
    QVERIFY2(
        QRegularExpression("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d -{32} 0\\.5$")
            .match(l[0])
            .hasMatch(),
        qPrintable(l[0]));
    // First the seconds since Start(), then in brackets those since the previous lap. The second
    // lap comes at 500 + 700 ms, hence 1.2(0.7).
    QCOMPARE(l[1], QString("0.5(0.5) : first"));
    QCOMPARE(l[2], QString("1.2(0.7) : second"));
}

void TestRecord::secondStartSameFile()
{
    Record r;
    r.setClock([this] { return clock; });
    r.Start(false, "one");
    clock += 2000;
    r.Lap("a");
    // It also restarts both times: the lap 250 ms later reads 0.25(0.25) and not 2.25.
    r.Start(false, "two"); // does not empty the open file
    clock += 250;
    r.Lap("b");
    const QStringList l = lines("record.dat");
    QCOMPARE(l.size(), 4);
    QVERIFY(l[0].endsWith("-one"));
    QCOMPARE(l[1], QString("2(2) : a"));
    QVERIFY(l[2].endsWith("-two"));
    QCOMPARE(l[3], QString("0.25(0.25) : b"));
}

void TestRecord::appendOrTruncate_data()
{
    QTest::addColumn<bool>("append");
    QTest::addColumn<int>("count");
    // The earlier line and the heading from Start() make two; after truncation only the heading is
    // left.
    QTest::newRow("append") << true << 2;
    QTest::newRow("empty first") << false << 1;
}

void TestRecord::appendOrTruncate()
{
    QFETCH(bool, append);
    QFETCH(int, count);
    QFile old("trace.dat");
    QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Text));
    old.write("earlier line\n");
    old.close();
    {
        // The inner block destroys the Record before the file is read back.
        Record r("trace.dat");
        r.Start(append, "new");
    }
    QCOMPARE(lines("trace.dat").size(), count);
}

void TestRecord::unopenableFile()
{
    // A folder of that name cannot be opened for writing.
    QVERIFY(QDir().mkdir("adir"));
    Record r("adir");
    // Must come before the call that prints it; the test fails if the message does not appear.
    QTest::ignoreMessage(QtDebugMsg, "Record:: Can't open record file [adir]");
    r.Start(true, "x");
    r.Start(true, "again"); // reported once
    r.Lap("dropped");
    QVERIFY(!r.opened());
}

QTEST_MAIN(TestRecord)
#include "tst_record.moc"
