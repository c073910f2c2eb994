// The measurement log of the main window and the summary templates.
#include "core/LazyFileDialog.h"
#include "mainwindow/MainWindow.h"
#include "settings/Conditions.h"
#include "units/Units.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTranslator>
#include <QtTest>

#include <cmath>

namespace {
const char *const Stamp = "\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d> ";

QString readAll(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}
} // namespace

class TestMeasLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lines_data();
    void lines();
    void blankMessages();
    void debugCopy();
    void logFileLocation();
    void unopenableLogFile();
    void japaneseFileError();
    void comment();
    void newLinesAtTheEnd();
    void pageKeepsTheLastLinesFileKeepsAll();
    void hiddenPageIsLaidOutWhenShown();

    void defaultTemplates();
    void stepSummary();
    void quickSummary_data();
    void quickSummary();
    void keysLeftInStepMode();
    void noBlocks();

private:
    QString logText() const { return readAll(mw->logFilePath()); }
    void setBlocks(int unit, const QList<double> &start, const QList<double> &step,
                   const QList<int> &points, const QList<double> &dwell);

    QTemporaryDir *tmp = nullptr;
    QString oldCwd;
    MainWindow *mw = nullptr;
};

void TestMeasLog::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestMeasLog::init()
{
    oldCwd = QDir::currentPath();
    tmp = new QTemporaryDir;
    QVERIFY(tmp->isValid());
    QDir::setCurrent(tmp->path());
    // The window connects at start: point it where no server listens.
    QFile history("SSVHistory.dat");
    QVERIFY(history.open(QIODevice::WriteOnly));
    history.write("A: 127.0.0.1\nP: 1\n");
    history.close();
    mw = new MainWindow("Velmar", tmp->path(), true);
    mw->SelBLKUnit->addItems({"eV", "keV", "A", "deg"});
    QFile::resize(mw->logFilePath(), 0); // the start line
    mw->flushLogPage();
    mw->LogMsgs->clear();
}

void TestMeasLog::cleanup()
{
    delete mw;
    mw = nullptr;
    QDir::setCurrent(oldCwd);
    delete tmp;
}

void TestMeasLog::setBlocks(int unit, const QList<double> &start, const QList<double> &step,
                            const QList<int> &points, const QList<double> &dwell)
{
    XafsBlockSet &b = mw->xafsBlockSet;
    b.unit = unit;
    b.blocks = step.size();
    for (int i = 0; i < start.size(); i++)
        b.start[i] = start[i];
    for (int i = 0; i < step.size(); i++) {
        b.step[i] = step[i];
        b.points[i] = points[i];
        b.dwell[i] = dwell[i];
    }
    mw->SelBLKUnit->setCurrentIndex(unit);
}

void TestMeasLog::lines_data()
{
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << "Finish setupView"
                           << "Finish setupView\n";
    QTest::newRow("own line end") << "Data root is set\n"
                                  << "Data root is set\n";
    QTest::newRow("inner breaks kept") << "two\n  lines"
                                       << "two\n  lines\n";
    QTest::newRow("surrounding blanks kept") << "  x  "
                                             << "  x  \n";
}

void TestMeasLog::lines()
{
    QFETCH(QString, msg);
    QFETCH(QString, line);
    mw->NewLogMsg(msg);
    mw->NewLogMsg("next");
    const QString re = QString("^") + Stamp + QRegularExpression::escape(line) + Stamp + "next\n$";
    QVERIFY2(QRegularExpression(re).match(logText()).hasMatch(), qPrintable(logText()));
    // The page shows them a moment later.
    QTRY_COMPARE(mw->LogMsgs->toPlainText(), logText());
}

void TestMeasLog::blankMessages()
{
    const QString dbgBefore = readAll("VelmarDbg.dat");
    for (const QString &m : {QString(), QString("   "), QString("\n"), QString(" \t\n ")})
        mw->NewLogMsg(m);
    QVERIFY(logText().isEmpty());
    QVERIFY(mw->LogMsgs->toPlainText().isEmpty());
    QCOMPARE(readAll("VelmarDbg.dat"), dbgBefore);
}

void TestMeasLog::debugCopy()
{
    mw->NewLogMsg("first line\n   second   line\n");
    const QStringList dbg = readAll("VelmarDbg.dat").split("\n", Qt::SkipEmptyParts);
    const QString re = QString("\\(-?\\d+\\) :     : ") + Stamp + "first line second line$";
    QVERIFY2(QRegularExpression(re).match(dbg.last()).hasMatch(), qPrintable(dbg.last()));
    // The constructor's own trace carries the system mark.
    QVERIFY(readAll("VelmarDbg.dat").contains("#*# : init00\n"));
}

void TestMeasLog::logFileLocation()
{
    const QString day = QDate::currentDate().toString("yyMMdd");
    QCOMPARE(mw->LogFileName0->text(), "Log-" + day + ".dat");
    QCOMPARE(mw->LogFilePath0->text(), tmp->path());
    QCOMPARE(mw->logFilePath(), tmp->path() + "/Log-" + day + ".dat");

    // A LOG_DIR line moves the file.
    QVERIFY(QDir().mkdir("logs"));
    mw->setLogPath(tmp->filePath("logs"));
    mw->NewLogMsg("moved");
    QVERIFY(readAll(tmp->filePath("logs/Log-" + day + ".dat")).endsWith("> moved\n"));

    // A name chosen in the dialog, relative to the current directory.
    emit mw->logFileDialog->fileSelected("chosen.log");
    QCOMPARE(mw->LogFileName0->text(), QString("chosen.log"));
    QCOMPARE(mw->LogFilePath0->text(), QDir::currentPath());
    mw->NewLogMsg("chosen");
    QVERIFY(readAll("chosen.log").endsWith("> chosen\n"));

    // A name typed into its field.
    mw->LogFileName0->setText("typed.log");
    mw->NewLogMsg("typed");
    QVERIFY(readAll("typed.log").endsWith("> typed\n"));
    QVERIFY(!readAll("chosen.log").contains("typed"));
}

void TestMeasLog::unopenableLogFile()
{
    mw->setLogPath(tmp->filePath("missing"));
    const QString path = mw->logFilePath();
    mw->NewLogMsg("lost");
    QCOMPARE(mw->statusBar()->currentMessage(), "Cannot open Log File [" + path + "]\n");
    mw->flushLogPage();
    QVERIFY(mw->LogMsgs->toPlainText().endsWith("> lost\n"));
    QVERIFY(readAll("VelmarDbg.dat").contains("> lost"));

    // Reported once: a later status message is not overwritten by the next failure.
    mw->ShowMessageOnSBar("other", 0);
    mw->NewLogMsg("lost again");
    QCOMPARE(mw->statusBar()->currentMessage(), QString("other"));

    // The next message after the directory appears reaches the file.
    QVERIFY(QDir().mkdir("missing"));
    mw->NewLogMsg("found");
    QVERIFY(QRegularExpression(QString("^") + Stamp + "found\n$").match(readAll(path)).hasMatch());
    // And a new failure is reported again.
    mw->setLogPath(tmp->filePath("missing2"));
    mw->NewLogMsg("lost once more");
    QVERIFY(mw->statusBar()->currentMessage().startsWith("Cannot open Log File ["));
}

void TestMeasLog::japaneseFileError()
{
    QTranslator ja;
    QVERIFY(ja.load(":VelmarMsg_ja_JP"));
    QCoreApplication::installTranslator(&ja);
    mw->setLogPath(tmp->filePath("missing"));
    mw->NewLogMsg("lost");
    QCoreApplication::removeTranslator(&ja);
    QCOMPARE(mw->statusBar()->currentMessage(),
             "ログファイル [" + mw->logFilePath() + "] を開けません\n");
}

void TestMeasLog::comment()
{
    mw->LogComment->setText("sample changed");
    emit mw->LogComment->editingFinished();
    QVERIFY(mw->LogComment->text().isEmpty());
    QVERIFY(logText().endsWith("> sample changed\n"));

    const QString before = logText();
    mw->LogComment->setText("  ");
    mw->AddLogComment();
    QVERIFY(mw->LogComment->text().isEmpty());
    QCOMPARE(logText(), before);
}

void TestMeasLog::newLinesAtTheEnd()
{
    mw->NewLogMsg("one");
    mw->NewLogMsg("two");
    mw->flushLogPage();
    mw->LogMsgs->moveCursor(QTextCursor::Start);
    mw->NewLogMsg("three");
    mw->flushLogPage();
    const QStringList shown = mw->LogMsgs->toPlainText().split("\n", Qt::SkipEmptyParts);
    QCOMPARE(shown.size(), 3);
    QVERIFY(shown[2].endsWith("> three"));
}

// However many lines come, the page shows the last ones up to its bound
// (trimmed both before they reach it and on it), the file every line.
void TestMeasLog::pageKeepsTheLastLinesFileKeepsAll()
{
    const int n = 3 * MainWindow::LogPageLines;
    for (int i = 0; i < n; i++) {
        mw->NewLogMsg(QString("line %1").arg(i));
        if (i == n / 2)
            mw->flushLogPage();
    }
    mw->flushLogPage();
    const QStringList shown = mw->LogMsgs->toPlainText().split("\n", Qt::SkipEmptyParts);
    QVERIFY2(shown.size() <= MainWindow::LogPageLines, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.size() >= MainWindow::LogPageLines - 1);
    QVERIFY(shown.last().endsWith(QString("> line %1").arg(n - 1)));
    const QStringList kept = logText().split("\n", Qt::SkipEmptyParts);
    QCOMPARE(kept.size(), n);
    QVERIFY(kept.first().endsWith("> line 0"));
}

// Hidden, the page takes every line in order but lays none out; shown, it
// lays them out and shows the last; hidden again, it stops again.
void TestMeasLog::hiddenPageIsLaidOutWhenShown()
{
    mw->show();
    QVERIFY(QTest::qWaitForWindowExposed(mw));
    mw->setCurrentMainTabPage(mw->MeasTab);
    QTRY_VERIFY(!mw->LogMsgs->isVisible());
    auto laidOut = [this](const QString &line) {
        const QTextBlock b = mw->LogMsgs->document()->find(line).block();
        return b.isValid() && b.layout() && b.layout()->lineCount() > 0;
    };
    for (int i = 0; i < 300; i++)
        mw->NewLogMsg(QString("hidden %1").arg(i));
    QTRY_VERIFY(mw->LogMsgs->toPlainText().contains("hidden 299"));
    auto pageLines = [this] {
        return mw->LogMsgs->toPlainText().split("\n", Qt::SkipEmptyParts).filter("> hidden");
    };
    QStringList shown = pageLines();
    QCOMPARE(shown.size(), 300);
    for (int i = 0; i < 300; i++)
        QVERIFY(shown[i].endsWith(QString("> hidden %1").arg(i)));
    QVERIFY(!laidOut("hidden 299"));

    mw->setCurrentMainTabPage(mw->LogTab);
    QTRY_VERIFY(mw->LogMsgs->isVisible());
    QVERIFY(laidOut("hidden 299"));
    QScrollBar *bar = mw->LogMsgs->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // The end in view, within a line.
    QTRY_VERIFY(bar->maximum() - bar->value() < mw->LogMsgs->fontMetrics().height());
    mw->NewLogMsg("shown");
    QTRY_VERIFY(laidOut("> shown"));

    mw->setCurrentMainTabPage(mw->MeasTab);
    QTRY_VERIFY(!mw->LogMsgs->isVisible());
    mw->NewLogMsg("hidden again");
    mw->flushLogPage();
    QVERIFY(!laidOut("hidden again"));
    shown = pageLines();
    QCOMPARE(shown.size(), 301);
    QVERIFY(shown.last().endsWith("> hidden again"));

    // A line kept aside while hidden is on the page once it is shown.
    mw->NewLogMsg("kept aside");
    mw->setCurrentMainTabPage(mw->LogTab);
    QTRY_VERIFY(mw->LogMsgs->isVisible());
    QVERIFY(mw->LogMsgs->toPlainText().endsWith("> kept aside\n"));
}

void TestMeasLog::defaultTemplates()
{
    Conditions page;
    QCOMPARE(page.stepScanLogTemplate(),
             QString("\n-------------\nDate       : %DATE%\nTime       : %TIME%\n"
                     "File Name  : %FNAME%\nComment    : %COMMENT%\nBlock Params : %UNIT%\n"
                     "%BLOCK%\n-------------\n"));
    QCOMPARE(page.quickScanLogTemplate(),
             QString("\n-------------\nDate       : %DATE%\nTime       : %TIME%\n"
                     "File Name  : %FNAME%\nComment    : %COMMENT%\nStart Eng. : %QSTART%\n"
                     "End Eng.   : %QEND%\nStep Eng.  : %QSTEP%\nPoints     : %QPOINTS%\n"
                     "Meas Time  : %QDWELL%\n-------------\n"));
}

void TestMeasLog::stepSummary()
{
    setBlocks(0, {8800, 8950, 9050, 9500}, {5, 0.5, 2.25}, {30, 200, 200}, {1, 1.5, 2});
    mw->DFName = "/data/Cu.dat";
    mw->EditCMT->setText("foil %MODE%");
    mw->logAXafsMeasurement();
    const QString re = QString("^") + Stamp
        + "\n-------------\n"
          "Date       : \\d\\d/\\d\\d/\\d\\d\n"
          "Time       : \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\n"
          "File Name  : /data/Cu\\.dat\n"
          "Comment    : foil Step XAFS\n"
          "Block Params : eV\n"
          "  8800 - 8950, 5, 30, 1\n"
          "  8950 - 9050, 0\\.5, 200, 1\\.5\n"
          "  9050 - 9500, 2\\.25, 200, 2\n"
          "-------------\n$";
    QVERIFY2(QRegularExpression(re).match(logText()).hasMatch(), qPrintable(logText()));
}

void TestMeasLog::quickSummary_data()
{
    const double hc = 12.398424360387684;
    auto deg = [&](double keV, double d) { return std::asin(hc / keV / (2 * d)) * 180 / M_PI; };
    QTest::addColumn<double>("d");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("expected");
    QTest::newRow("keV as entered") << 3.13553 << 1 << 8.9 << 9.5 << 0.0005
                                    << "8.90000\nEnd Eng.   : 9.50000\nStep Eng.  : 0.00050";
    QTest::newRow("eV") << 3.13553 << 0 << 8900.0 << 9500.0 << 0.5
                        << "8.90000\nEnd Eng.   : 9.50000\nStep Eng.  : 0.00050";
    QTest::newRow("angstrom") << 3.13553 << 2 << hc / 10 << hc / 12.5 << hc / 1000
                              << "10.00000\nEnd Eng.   : 12.50000\nStep Eng.  : 1000.00000";
    QTest::newRow("degrees") << 3.13553 << 3 << deg(10, 3.13553) << deg(12.5, 3.13553)
                             << deg(20, 3.13553)
                             << "10.00000\nEnd Eng.   : 12.50000\nStep Eng.  : 20.00000";
    QTest::newRow("degrees, other crystal")
        << 1.63762 << 3 << deg(10, 1.63762) << deg(30, 1.63762) << deg(20, 1.63762)
        << "10.00000\nEnd Eng.   : 30.00000\nStep Eng.  : 20.00000";
}

void TestMeasLog::quickSummary()
{
    QFETCH(double, d);
    QFETCH(int, unit);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, step);
    QFETCH(QString, expected);
    mw->units->setD(d);
    setBlocks(unit, {start, end}, {step}, {1200}, {60});
    mw->QXafsMode->setChecked(true);
    mw->conds->setQuickScanLogTemplate(mw->conds->quickScanLogTemplate() + "%UNIT% %MODE%\n");
    mw->logAXafsMeasurement();
    const QString text = logText();
    QVERIFY2(text.contains("Start Eng. : " + expected
                           + "\nPoints     : 1200\n"
                             "Meas Time  : 60\n-------------\n"
                           + mw->SelBLKUnit->itemText(unit) + " Quick XAFS\n"),
             qPrintable(text));
}

void TestMeasLog::keysLeftInStepMode()
{
    setBlocks(1, {8.9, 9.5}, {0.001}, {600}, {1});
    mw->conds->setStepScanLogTemplate("%QSTART% %QPOINTS% %MODE% %UNIT% %DATE%");
    mw->logAXafsMeasurement();
    QVERIFY2(QRegularExpression(QString("^") + Stamp
                                + "%QSTART% %QPOINTS% Step XAFS keV \\d\\d/\\d\\d/\\d\\d\n$")
                 .match(logText())
                 .hasMatch(),
             qPrintable(logText()));
}

void TestMeasLog::noBlocks()
{
    setBlocks(0, {8800}, {}, {}, {});
    mw->conds->setStepScanLogTemplate("[%BLOCK%]");
    mw->logAXafsMeasurement();
    QVERIFY(logText().endsWith("> []\n"));
}

QTEST_MAIN(TestMeasLog)
#include "tst_measlog.moc"
