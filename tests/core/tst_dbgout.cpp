/*
 * Exercises the debug log through the files it leaves behind. Constructing a DbgOut appends a
 * session banner at once, while out0() writes only after setEnabled(true). A line carries the
 * time, the milliseconds since the previous line, a mark and the message. The tests replace the
 * clock, so these times can be compared as exact text; the banner is written before that and keeps
 * the real time.
 */
#include "core/DbgOut.h"

#include <QtTest>

class TestDbgOut : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bannerEvenWhenDisabled();
    void lines_data();
    void lines();
    void unwritableFileKeepsInterval();

private:
    static QString readAll(const QString &name);
    QTemporaryDir *tmp = nullptr;
};

void TestDbgOut::init()
{
    tmp = new QTemporaryDir;
    QVERIFY(tmp->isValid());
}

void TestDbgOut::cleanup()
{
    delete tmp;
}

// A file that cannot be opened gives an empty string, so a test that expects text fails at its
// comparison.
QString TestDbgOut::readAll(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void TestDbgOut::bannerEvenWhenDisabled()
{
    const QString name = tmp->filePath("VelmarDbg.dat");
    {
        DbgOut d(name);
        // The pattern below ends right after the version line, so a line written here would break
        // the match.
        d.out0("not written");
    }
    const QString text = readAll(name);
    QVERIFY(QRegularExpression("^Start New Velmar Session : \\d\\d/\\d\\d/\\d\\d "
                               "\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\nver 2017\\.11\\.20\n$")
                .match(text)
                .hasMatch());
    // A second session appends its own banner.
    DbgOut again(name);
    QCOMPARE(readAll(name).count("Start New Velmar Session"), 2);
}

void TestDbgOut::lines_data()
{
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QDateTime>("second");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QString>("line");
    const QDateTime t0(QDate(2026, 12, 31), QTime(10, 0, 0, 100));
    QTest::newRow("150 ms, marked") << t0 << t0.addMSecs(150) << "hello" << true
                                    << "26/12/31 10:00:00.250 (150) : #*# : hello\n";
    QTest::newRow("unmarked") << t0 << t0.addMSecs(2) << "log copy" << false
                              << "26/12/31 10:00:00.102 (2) :     : log copy\n";
    // The interval uses the time of day without the date: 50 - 86399900 = -86399850 ms.
    QTest::newRow("after midnight")
        << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 900))
        << QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0, 50)) << "x" << true
        << "27/01/01 00:00:00.050 (-86399850) : #*# : x\n";
    QTest::newRow("line breaks kept") << t0 << t0 << "a\nb" << true
                                      << "26/12/31 10:00:00.100 (0) : #*# : a\nb\n";
    // The message must go in as the last replacement or without QString::arg(), which would
    // otherwise take its %1 and %2 for place markers.
    QTest::newRow("percent signs kept") << t0 << t0 << "%1 %2 50%" << false
                                        << "26/12/31 10:00:00.100 (0) :     : %1 %2 50%\n";
}

void TestDbgOut::lines()
{
    QFETCH(QDateTime, first);
    QFETCH(QDateTime, second);
    QFETCH(QString, msg);
    QFETCH(bool, mark);
    QFETCH(QString, line);
    const QString name = tmp->filePath("dbg.txt");
    QDateTime now = first;
    DbgOut d(name);
    // The lambda holds a reference, so assigning to now moves the logger's clock. now must
    // therefore outlive d, which its earlier declaration ensures.
    d.setClock([&now] { return now; });
    // Logging is switched on while the clock still reads first; the interval of the next line
    // counts from there.
    d.setEnabled(true);
    // The banner has the real time in it, so the comparison starts behind it.
    const qint64 bannerSize = QFileInfo(name).size();
    now = second;
    // The marked rows leave the second argument out, which tests its default as well.
    if (mark)
        d.out0(msg);
    else
        d.out0(msg, false);
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    f.seek(bannerSize);
    QCOMPARE(QString::fromUtf8(f.readAll()), line);
}

void TestDbgOut::unwritableFileKeepsInterval()
{
    const QString dir = tmp->filePath("sub");
    QVERIFY(QDir().mkpath(dir));
    const QString name = dir + "/dbg.txt";
    QDateTime now(QDate(2026, 12, 31), QTime(12, 0, 0, 0));
    DbgOut d(name);
    d.setClock([&now] { return now; });
    d.setEnabled(true);
    // A directory in the file's place cannot be opened: the line is lost.
    QVERIFY(QFile::remove(name));
    QVERIFY(QDir().mkpath(name));
    now = now.addMSecs(100);
    d.out0("lost");
    QVERIFY(QDir().rmdir(name));
    now = now.addMSecs(100);
    d.out0("kept");
    // The lost line does not restart the interval: 100 + 100 = 200 ms since logging was switched
    // on, not 100.
    QVERIFY(readAll(name).endsWith("(200) : #*# : kept\n"));
    QVERIFY(!readAll(name).contains("lost"));
}

QTEST_GUILESS_MAIN(TestDbgOut)
#include "tst_dbgout.moc"
