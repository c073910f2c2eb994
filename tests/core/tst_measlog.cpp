// The measurement log of the main window (its summary templates: tst_logsummary).
#include "MeasLogCase.h"

class TestMeasLog : public MeasLogCase
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { fresh(); }
    void cleanup() { clean(); }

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
};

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

QTEST_MAIN(TestMeasLog)
#include "tst_measlog.moc"
