// The command line: options and their values, the splash chosen by the
// date, and, run as a process, the language and the missing keyword list.
#include "mainwindow/StartOptions.h"

#include <QDate>
#include <QProcess>
#include <QtTest>

// Checks the start-up options at two levels. The first slots call StartOptions::parse and
// SplashImageFor directly; the later ones start the built program as a child process and judge it
// by its log or its exit code. Qt Test calls each slot ending in _data first, then runs the slot
// of the same name once per row, handing the columns over through QFETCH or QTEST. The process
// tests give every run its own temporary folder, so no run sees another's log.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void options_data();
    void options();
    void splash_data();
    void splash();
    void splashImagesAreBuiltIn();
    void language_data();
    void language();
    void missingKeywordListEndsWithOne();
};

// Each row holds an argument list, with the program path first, and the full set of fields
// expected from it, so a row also proves that its option leaves the other fields at their
// defaults.
void TestCommandLine::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("defFile");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<QString>("fontFamily");
    QTest::addColumn<QString>("workDir");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("baseName");

    const QString p = "/opt/bin/velmar";
    QTest::newRow("nothing") << QStringList{p} << false << "VELMAR.def" << -1.0 << "" << "/cwd" << false << "velmar";
    QTest::newRow("-e") << QStringList{p, "-e"} << true << "VELMAR.def" << -1.0 << "" << "/cwd" << false << "velmar";
    QTest::newRow("-e then -j") << QStringList{p, "-e", "-j"} << false << "VELMAR.def" << -1.0 << "" << "/cwd" << false << "velmar";
    QTest::newRow("-j then -e") << QStringList{p, "-j", "-e"} << true << "VELMAR.def" << -1.0 << "" << "/cwd" << false << "velmar";
    QTest::newRow("-d file") << QStringList{p, "-d", "BL.def"} << false << "BL.def" << -1.0 << "" << "/cwd" << false << "velmar";
    QTest::newRow("-d last") << QStringList{p, "-d"} << false << "VELMAR.def" << -1.0 << "" << "/cwd" << false << "velmar";
    // The word after -d is taken as its value and still read as an option itself, so -e becomes
    // the file name and switches to English.
    QTest::newRow("-d -e: both") << QStringList{p, "-d", "-e"} << true << "-e" << -1.0 << "" << "/cwd" << false << "velmar";
    QTest::newRow("-fs 11.7") << QStringList{p, "-fs", "11.7"} << false << "VELMAR.def" << 11.7 << "" << "/cwd" << false << "velmar";
    // Without a usable number the size becomes 0, not the -1 that stands when -fs is absent; the
    // two cases stay distinct.
    QTest::newRow("-fs last") << QStringList{p, "-fs"} << false << "VELMAR.def" << 0.0 << "" << "/cwd" << false << "velmar";
    QTest::newRow("-fs word") << QStringList{p, "-fs", "big"} << false << "VELMAR.def" << 0.0 << "" << "/cwd" << false << "velmar";
    QTest::newRow("-fn") << QStringList{p, "-fn", "Noto Sans"} << false << "VELMAR.def" << -1.0 << "Noto Sans" << "/cwd" << false << "velmar";
    QTest::newRow("-fn last") << QStringList{p, "-fn"} << false << "VELMAR.def" << -1.0 << "" << "/cwd" << false << "velmar";
    QTest::newRow("-ld") << QStringList{p, "-ld", "/data/log"} << false << "VELMAR.def" << -1.0 << "" << "/data/log" << false << "velmar";
    QTest::newRow("-ld last") << QStringList{p, "-ld"} << false << "VELMAR.def" << -1.0 << "" << "/cwd" << false << "velmar";
    QTest::newRow("-dbg, -nF and others") << QStringList{p, "-nF", "-dbg", "-E", "x"} << false << "VELMAR.def" << -1.0 << "" << "/cwd" << true << "velmar";
    // Velmare is only a folder here and the file is run.sh, so the match covers the whole path,
    // while the base name comes from the file alone.
    QTest::newRow("Velmare wins over -j") << QStringList{"/home/Velmare/bin/run.sh", "-j"} << true << "VELMAR.def" << -1.0 << "" << "/cwd" << false << "run";
    QTest::newRow("base name drops the last extension") << QStringList{"/x/Velmar.test.bin"} << false << "VELMAR.def" << -1.0 << "" << "/cwd" << false << "Velmar.test";
}

void TestCommandLine::options()
{
    QFETCH(QStringList, args);
    // The working folder given here is what workDir falls back to when -ld is absent or has no
    // value.
    const StartOptions o = StartOptions::parse(args, "/cwd", 6, 1);
    QTEST(o.english(), "english");
    QTEST(o.defFile, "defFile");
    QTEST(o.fontSize, "fontSize");
    QTEST(o.fontFamily, "fontFamily");
    QTEST(o.workDir, "workDir");
    QTEST(o.debug, "debug");
    QTEST(o.baseName, "baseName");
    // The window's font size is the integer part.
    if (args.contains("11.7"))
        QCOMPARE(int(o.fontSize), 11);
}

// Rows sit on both sides of the range ends: 0115 still gets the January image and 0116 the plain
// one. 0303 and 0310 get images of their own within March.
void TestCommandLine::splash_data()
{
    QTest::addColumn<QString>("mmdd");
    QTest::addColumn<QString>("image");
    QTest::newRow("0310") << "0310" << ":Monthly/KivraSR-Birthday.png";
    QTest::newRow("0303") << "0303" << ":Monthly/Month03_03.gif";
    QTest::newRow("0115") << "0115" << ":Monthly/Month01.gif";
    QTest::newRow("0116") << "0116" << ":Velmar.png";
    QTest::newRow("0203") << "0203" << ":Monthly/Month02_03.gif";
    QTest::newRow("0415") << "0415" << ":Monthly/Month04.png";
    QTest::newRow("0505") << "0505" << ":Monthly/Month05.png";
    QTest::newRow("0506") << "0506" << ":Velmar.png";
    QTest::newRow("1225") << "1225" << ":Monthly/Month12_01.png";
    QTest::newRow("1226") << "1226" << ":Velmar.png";
    QTest::newRow("0910") << "0910" << ":Monthly/Month09_10.png";
    QTest::newRow("0911") << "0911" << ":Velmar.png";
    QTest::newRow("abc") << "abc" << ":Velmar.png";
    QTest::newRow("day 0 counts as inside") << "0400" << ":Monthly/Month04.png";
}

void TestCommandLine::splash()
{
    QFETCH(QString, mmdd);
    QFETCH(QString, image);
    // The date passed in is 7 July, which no row names, so an expected seasonal image can only
    // come from the -m value.
    const StartOptions o = StartOptions::parse({"velmar", "-m", mmdd}, "/", 7, 7);
    QCOMPARE(SplashImageFor(o.month, o.day), image);
}

void TestCommandLine::splashImagesAreBuiltIn()
{
    // Goes through odd days up to 31 in every month, including dates that don't exist. An image is
    // null when its resource is missing and also when it can't be decoded.
    for (int m = 1; m <= 12; m++)
        for (int d = 1; d <= 31; d += 2)
            QVERIFY2(!QImage(SplashImageFor(m, d)).isNull(), qPrintable(SplashImageFor(m, d)));
}

namespace {
// Runs the program in its own directory until it has built its window,
// and returns its measurement log.
QString runUntilBuilt(const QString &program, const QStringList &args, QTemporaryDir &dir)
{
    // The history must be in place before the program starts; it points the server address at port
    // 1 of this machine.
    QFile h(dir.filePath("SSVHistory.dat"));
    if (h.open(QIODevice::WriteOnly))
        h.write("A: 127.0.0.1\nP: 1\n");
    // Closing flushes the text to disk before the child can read it.
    h.close();
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The log folder goes last, so args must not end in an option that still waits for its value:
    // a final -d would take -ld as its file name.
    p.start(program, args + QStringList{"-ld", dir.path()});
    if (!p.waitForStarted(10000))
        return QString();
    const QString logName = dir.filePath(QDate::currentDate().toString("Log-yyMMdd") + ".dat");
    QString log;
    (void)QTest::qWaitFor(
        [&] {
            // The log is opened afresh on every poll, as the child creates it and keeps adding to
            // it. Waiting also ends when the child exits early, and the text read so far is
            // returned, so callers must look for the closing message themselves.
            QFile f(logName);
            if (f.open(QIODevice::ReadOnly))
                log = QString::fromUtf8(f.readAll());
            return log.contains("End of constructing MainWindow") || p.state() == QProcess::NotRunning;
        },
        60000);
    // The program would keep running with its window open; it is ended and waited for here so that
    // the caller's folder can be removed.
    p.kill();
    p.waitForFinished(5000);
    return log;
}
} // namespace

void TestCommandLine::language_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("default") << "velmar" << QStringList() << true;
    QTest::newRow("-e") << "velmar" << QStringList{"-e"} << false;
    QTest::newRow("-e then -j") << "velmar" << QStringList{"-e", "-j"} << true;
    QTest::newRow("Velmare with -j") << "Velmare" << QStringList{"-j"} << false;
}

void TestCommandLine::language()
{
    QFETCH(QString, name);
    QFETCH(QStringList, args);
    QFETCH(bool, japanese);
    QTemporaryDir dir;
    const QString prog = dir.filePath(name);
    // A link with the wanted name lets one binary be started as velmar or Velmare, since the name
    // in the path affects the language.
    QVERIFY(QFile::link(VELMAR_BIN, prog));
    // The node logs in under its own name.
    const QString keyDir = qEnvironmentVariable("VELMAR_KEY_DIR");
    QVERIFY(QFile::copy(keyDir + "/Velmar.key", dir.filePath(name + ".key")));
    const QString log = runUntilBuilt(prog, args, dir);
    // Checked first, because in a log cut short a missing crystal line would say nothing about the
    // language.
    QVERIFY2(log.contains("End of constructing MainWindow"), qPrintable(log));
    QCOMPARE(log.contains("分光結晶: Si(111)"), japanese);
    // Together with the line above this demands exactly one of the two wordings; a log with both
    // or neither fails.
    QCOMPARE(log.contains("Mono: Si(111)"), !japanese);
}

void TestCommandLine::missingKeywordListEndsWithOne()
{
    QTemporaryDir dir, emptyKeys;
    QProcess p;
    p.setWorkingDirectory(dir.path());
    // Starts from the full environment and replaces a single variable, so the child still finds
    // its libraries and display settings.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMAR_KEY_DIR", emptyKeys.path());
    p.setProcessEnvironment(env);
    p.start(VELMAR_BIN, {"-ld", dir.path()});
    QVERIFY(p.waitForStarted(10000));
    QVERIFY(p.waitForFinished(60000));
    // The exit code only means something after a normal exit, so a crash is ruled out first.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
