// The main window's start-up: the order of its log lines, the restore
// decision of the execution log, the form after the start, the file
// dialogs made on first use, the debug trace, the server connection (the
// graph tabs, the pop-out and the window state: tst_graphtabs).
#include "StartupCase.h"

#include "datafiles/Data.h"
#include "sfluo/AUnitSFluo.h"
#include "sfluo/SetUpSFluo.h"

#include <QColorDialog>
#include <QPrintDialog>
#include <QStackedWidget>

class TestStartup : public StartupCase
{
    Q_OBJECT

private slots:
    void initTestCase() { startCases(); }
    void cleanupTestCase() { endCases(); }
    void init() { fresh(); }
    void cleanup() { clean(); }

    void logOrder();
    void restoreDecision_data();
    void restoreDecision();
    void formAfterStart();
    void fileDialogsAreMadeOnFirstUse();
    void colourAndPrintDialogsAreMadeOnFirstUse();
    void malformedDefinitionLinesAreToldAtStart();
    void detectorPanelsWithoutAPage();
    void debugTrace_data();
    void debugTrace();
    void printBreakStaysOff();
    void connectsToTheServer();
    void modalBoxesAreAnswered();
};

void TestStartup::logOrder()
{
    MainWindow mw("Velmar", tmp->path(), false);
    const QStringList expected = {
        "Start Init", "Finish Setup valiables stage 1", "Finish Setup many instances",
        "Finish Read Def", "Finish Setup Full Dump/Restore", "Before Initializing many parts",
        "Finish Initialize AUnits 1", "Finish setupView", "Finish setupCommonArea",
        "Finish setupSetupArea", "Finish setupSFluo", "Finish setupChanger", "Finish setupQXafs",
        "Finish setupMeasTab", "Finish setupReadData", "Finish setup2DScan",
        "Finish setupAutoSequence", "Finish setupDeadTimeCorrection", "Finish setupRoiSetup",
        "Finish setupMtc", "Finish set new Gos and Fluos", "Mono: ", "End of constructing MainWindow"};
    const QStringList msgs = logMessages(&mw);
    int at = 0;
    for (const QString &e : expected) {
        int found = -1;
        for (int i = at; i < msgs.size(); i++)
            if (msgs[i] == e || (e.endsWith(' ') ? msgs[i].startsWith(e) : msgs[i].endsWith(e))) {
                found = i;
                break;
            }
        QVERIFY2(found >= 0, qPrintable(e + " missing or out of order in:\n" + msgs.join('\n')));
        at = found + 1;
    }
    // The built-in beamline's crystal, in its shortest form.
    QVERIFY2(msgs.contains("Mono: Si(111) (3.1355316 A)"), qPrintable(msgs.join('\n')));
    QCOMPARE(mw.windowTitle(), mw.WindowTitle);
}

enum Previous { NoLog, CleanEnd, Crashed, KeyNeverSeen };
Q_DECLARE_METATYPE(Previous)

void TestStartup::restoreDecision_data()
{
    QTest::addColumn<Previous>("previous");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("dumped"); // an automatic dump is there to restore
    QTest::newRow("first run") << NoLog << true << false;
    QTest::newRow("clean end") << CleanEnd << false << true;
    QTest::newRow("crashed while running") << Crashed << true << true;
    QTest::newRow("crashed before any dump") << Crashed << true << false;
    QTest::newRow("a key never seen") << KeyNeverSeen << true << true;
}

void TestStartup::restoreDecision()
{
    QFETCH(Previous, previous);
    QFETCH(bool, restored);
    QFETCH(bool, dumped);
    if (previous != NoLog) {
        { MainWindow first("Velmar", tmp->path(), false); }
        QStringList lines = fileLines("ExecLog.log");
        if (previous == Crashed)
            lines << "Xafs_M.\t2\tx" << "Xafs_M.\t3\tx";
        if (previous == KeyNeverSeen)
            lines.removeIf([](const QString &l) { return l.startsWith("2D_SCAN"); });
        writeFile("ExecLog.log", lines);
    }
    if (dumped)
        writeFile("VelmarAutoDump.vmrd", {"# 2027/01/02 00:00:00"});
    const int before = fileLines("ExecLog.log").size();
    QStringList keys = {"Xafs_M.", "Monitor", "Scan_M."};
    {
        MainWindow mw("Velmar", tmp->path(), false);
        QCOMPARE(!mw.execLog->lastEndedNormally(), restored);
        for (int s : mw.execLog->status())
            QCOMPARE(s, 1);
        for (int i = 0; i < mw.SetUpSFluos.size(); i++)
            keys << QString("MCA_M:%1").arg(i);
        keys << "2D_SCAN";
        QCOMPARE(mw.execLog->status().size(), keys.size());
    }
    const QStringList lines = fileLines("ExecLog.log").mid(before);
    QVERIFY(lines.value(0).startsWith(":::: Starting ["));
    for (int i = 0; i < keys.size(); i++)
        QVERIFY2(lines.value(i + 1).startsWith(keys[i] + "\t1\t"), qPrintable(lines.join('\n')));
    // The line tells of a restore that ran.
    QCOMPARE(lines.filter(":::: Restore ::::").size(), restored && dumped ? 1 : 0);
    if (restored && dumped)
        QVERIFY(lines.value(keys.size() + 1).startsWith(":::: Restore ::::"));
}

void TestStartup::formAfterStart()
{
    MainWindow mw("Velmar", tmp->path(), false);
    QCOMPARE(mw.objectName(), QString("MainWindow"));
    const QStringList pages = {"MeasTab", "SetUpTab", "S2DTab", "SpacerTab", "StatTab",
                               "LogTab", "SpacerTab2", "ReadDataTab", "tab"};
    QStringList shown;
    for (int i = 0; i < mw.MainTab->count(); i++)
        shown << mw.mainTabPage(i)->objectName();
    QStringList withoutDetectors = shown;
    withoutDetectors.removeIf([](const QString &n) { return !n.endsWith("Tab") && n != "tab" && n != "SpacerTab2"; });
    QCOMPARE(withoutDetectors, pages);
    // Every tab shown has a title; the empty separators are not shown.
    for (int i = 0; i < mw.MainTab->count(); i++)
        if (mw.MainTab->isTabVisible(i))
            QVERIFY2(!mw.MainTab->tabText(i).trimmed().isEmpty(), qPrintable(shown[i]));
    QCOMPARE(mw.mainTabPage(mw.MainTab->currentIndex()), static_cast<QWidget *>(mw.MeasTab));
    QCOMPARE(mw.tabWidget->currentIndex(), 1);
    // The status panel holds the server-address form.
    QVERIFY(mw.StatTab->isAncestorOf(mw.statusPanel));
    QVERIFY(mw.statusPanel->isAncestorOf(mw.SSVSelect));
    // No QXAFSMODE line in the built-in definition? Then the mode is off.
    if (!mw.QXafsAvailable) {
        QVERIFY(!mw.QXafsMode->isEnabled());
        QVERIFY(!mw.QXafsMode->isChecked());
    }
    QCOMPARE(mw.QMeasModesBox->isHidden(), !mw.QXafsMode->isChecked());
    QCOMPARE(mw.NMeasModesBox->isHidden(), mw.QXafsMode->isChecked());
    QVERIFY(mw.CEYSetupBox->isHidden());
    // The shutter buttons appear only with a SHUTTER unit.
    QCOMPARE(mw.ShutterOC->isHidden(), mw.MShutter == nullptr);
    QCOMPARE(mw.AutoShutter->isEnabled(), mw.MShutter != nullptr);
    QCOMPARE(mw.GSBs.size(), 54);
    QCOMPARE(mw.GSBs[8]->objectName(), QString("GSB09"));
    QCOMPARE(mw.views.size(), 1);
    QCOMPARE(mw.ViewTab->tabText(0), QString("View 1"));
    mw.ShowCurrentK(2.5);
    QCOMPARE(mw.EqInKCurrentK->text(), QString(" 2.50000"));
    mw.ShowCurrentK(0);
    QCOMPARE(mw.EqInKCurrentK->text(), QString("---"));
    // The position recorder is shown by its button and appends what it
    // records to the automatic-mode positions.
    mw.ShowRecorder->click();
    QVERIFY(mw.posRecorder->isVisible());
    emit mw.posRecorder->recordedPositions("a");
    emit mw.posRecorder->recordedPositions("b");
    QCOMPARE(mw.AutoMode->text(), QString(" a b"));
}

namespace {
QList<QFileDialog *> fileDialogs()
{
    QList<QFileDialog *> list;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *d = qobject_cast<QFileDialog *>(w))
            list << d;
    return list;
}
} // namespace

// No file dialog is made at start (each would read and watch its folder);
// one opened is made with its filters, in the data root, and follows a new
// root as the others, not yet made, do.
void TestStartup::fileDialogsAreMadeOnFirstUse()
{
    MainWindow mw("Velmar", tmp->path(), false);
    QCOMPARE(fileDialogs().size(), 0);
    QTemporaryDir root, root2;
    mw.conds->DataRoot->setText(root.path());
    QCOMPARE(fileDialogs().size(), 0);
    mw.SelDFName->click();
    QCOMPARE(fileDialogs().size(), 1);
    QFileDialog *d = mw.DataFileDialog->made();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->nameFilters(), QStringList {"*.dat"});
    QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(d->directory().absolutePath(), QDir(root.path()).absolutePath());
    d->hide();
    mw.conds->DataRoot->setText(root2.path());
    QCOMPARE(d->directory().absolutePath(), QDir(root2.path()).absolutePath());
    QVERIFY(!mw.LoadBlockDialog->made());
    QCOMPARE(mw.LoadBlockDialog->directory(), QDir(root2.path()).absolutePath());
    mw.LoadBLKs->click();
    QCOMPARE(mw.LoadBlockDialog->made()->directory().absolutePath(), QDir(root2.path()).absolutePath());
    QCOMPARE(mw.LoadBlockDialog->made()->nameFilters(), (QStringList {"*.prm", "*.dat", "*"}));
    mw.LoadBlockDialog->made()->hide();
    QCOMPARE(fileDialogs().size(), 2);
}

// The data viewers' colour dialogs and the print dialogs come with the
// first click that needs them, and work as before.
void TestStartup::colourAndPrintDialogsAreMadeOnFirstUse()
{
    MainWindow mw("Velmar", tmp->path(), false);
    for (Data *d : {mw.Data001, mw.Data010})
        QVERIFY(!d->colorDialog);
    QVERIFY(!mw.printDialog);
    QVERIFY(!mw.S2DPrintDialog);

    Data *d = mw.Data001;
    d->colorButtons[2]->click();
    QVERIFY(d->colorDialog && d->colorDialog->isVisible());
    QVERIFY(!mw.Data010->colorDialog);
    emit d->colorDialog->colorSelected(QColor(1, 2, 3));
    QCOMPARE(d->colorButtons[2]->styleSheet(), QString("background-color: #010203"));
    QCOMPARE(d->selColorNo, 2);
    d->colorDialog->hide();

    mw.PrintB->click();
    QVERIFY(mw.printDialog && mw.printDialog->isVisible());
    mw.printDialog->hide();
    mw.S2DPrintB->click();
    QVERIFY(mw.S2DPrintDialog && mw.S2DPrintDialog->isVisible());
    mw.S2DPrintDialog->hide();
}

// The built-in beamline with keyword lines that cannot be taken: the
// window comes up, and the log tells each line.
void TestStartup::malformedDefinitionLinesAreToldAtStart()
{
    QFile builtIn(":/VELMAR0.def");
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    QFile def(tmp->filePath("VELMAR.def"));
    QVERIFY(def.open(QIODevice::WriteOnly));
    def.write(builtIn.readAll() + "LOAD_LINE_COLORS /dev/zero\nNXAFS_MAX_POINTS many\n"
                                  "MSTAB aio M998\n");
    def.close();
    MainWindow mw("Velmar", tmp->path(), false);
    mw.flushLogPage();
    const QString log = mw.LogMsgs->toPlainText();
    for (const QString &t : {QString("[/dev/zero] is not a plain file"),
                             QString("[many] is not a whole number"),
                             QString("no unit has the id [M998]")})
        QVERIFY2(log.contains(t + "; the line is not taken"), qPrintable(t));
    QCOMPARE(mw.NXafsPointLimit, 2000);
}

// Detector panels are made in the places of their pages. One the
// definition does not show and one on a MOTOR line get no page: they leave
// their places, and the tab widget holds its tabs' pages only.
void TestStartup::detectorPanelsWithoutAPage()
{
    QFile builtIn(":/VELMAR0.def");
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    QFile def(tmp->filePath("VELMAR.def"));
    QVERIFY(def.open(QIODevice::WriteOnly));
    def.write(builtIn.readAll()
              + "SENSOR SSD  S031 GENERAL \"SSD B\" ssdb \"\" cnt NO \"\" "
                "19 2048 20.0 DType19Ch KeV2MCApix.txt SSDLowLimits.txt SSDPreAMPGains.txt NO NO\n"
                "MOTOR SSD M031 GENERAL \"SSD M\" ssdm 0 cnt 1 REAL\n");
    def.close();
    MainWindow mw("Velmar", tmp->path(), false);
    int detectorPages = 0;
    for (int i = 0; i < mw.MainTab->count(); i++) {
        auto *scroll = qobject_cast<PageScroll *>(mw.MainTab->widget(i));
        QVERIFY(scroll);
        detectorPages += qobject_cast<SetUpSFluo *>(scroll->page()) != nullptr;
    }
    QCOMPARE(detectorPages, 1);
    auto *stack = mw.MainTab->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(stack);
    QCOMPARE(stack->findChildren<PageScroll *>(QString(), Qt::FindDirectChildrenOnly).size(),
             mw.MainTab->count());
    QStringList names;
    for (SetUpSFluo *panel : std::as_const(mw.SetUpSFluos)) {
        names << panel->SFluo()->Name;
        if (panel->SFluo()->Name == "SSD B") {
            QVERIFY(!panel->parentWidget());
            QVERIFY(panel->isHidden());
        } else {
            QVERIFY(mw.MainTab->indexOf(panel->parentWidget()->parentWidget()) >= 0);
        }
    }
    QCOMPARE(names, QStringList({"SSD", "SSD B"}));
}

void TestStartup::debugTrace_data()
{
    QTest::addColumn<bool>("debug");
    QTest::newRow("-dbg") << true;
    QTest::newRow("no -dbg") << false;
}

void TestStartup::debugTrace()
{
    QFETCH(bool, debug);
    { MainWindow mw("Velmar", tmp->path(), debug); }
    QFile f("VelmarDbg.dat");
    const QString trace = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    const QString hyphens(45, '-');
    // The message client's own trace among the window's.
    const QStringList marks = {"init00", "init 0", "before Make Connection " + hyphens,
                               "Connecting Stars Server [", "after Make Connection " + hyphens};
    int at = 0;
    for (const QString &m : marks) {
        const int i = trace.indexOf(m, at);
        QCOMPARE(i >= 0, debug);
        if (i >= 0)
            at = i + m.size();
    }
}

void TestStartup::printBreakStaysOff()
{
    MainWindow mw("Velmar", tmp->path(), false);
    ModalCloser closer;
    mw.PrintB->click();
    QTest::qWait(100);
    QCOMPARE(mw.execLog->status().value("Xafs_M."), 1);
    mw.Print(nullptr); // an empty holder prints nothing

    // Turned on (without the exit), it marks a measurement as starting.
    mw.conds->UsePrintBAsBreak->setChecked(true);
    mw.conds->BreakByException->setChecked(true);
    mw.PrintB->click();
    QCOMPARE(mw.execLog->status().value("Xafs_M."), 2);
}

void TestStartup::connectsToTheServer()
{
    QTemporaryDir keys;
    sim = new QProcess;
    sim->start(VELMAR_SIM_BIN, {"--port", "0", "--keys", keys.path(), "--time-scale", "20"});
    QVERIFY(sim->waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(sim->canReadLine(), 10000);
    const QString head = QString::fromLatin1(sim->readLine()).trimmed();
    simPort = head.section(':', -1).toUShort();
    QVERIFY2(simPort != 0, qPrintable(head));
    const QByteArray oldKeys = qgetenv("VELMAR_KEY_DIR");
    qputenv("VELMAR_KEY_DIR", keys.path().toLocal8Bit());
    writeFile("SSVHistory.dat", {"A: 127.0.0.1", QString("P: %1").arg(simPort)});

    MainWindow mw("Velmar", tmp->path(), false);
    qputenv("VELMAR_KEY_DIR", oldKeys);
    QCOMPARE(mw.SSVSelect->SSVPort(), QString::number(simPort));
    QTRY_COMPARE_WITH_TIMEOUT(mw.stars->state(), int(Stars::Connected), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(mw.statusPanel->ssvActive(), 10000);
    // The history remembers the server.
    QVERIFY(fileLines("SSVHistory.dat").contains(QString("P: %1").arg(simPort)));
}

// The helper that lets start-up paths with boxes run headless.
void TestStartup::modalBoxesAreAnswered()
{
    ModalCloser closer;
    QCOMPARE(QMessageBox::warning(nullptr, "Velmar", "first", QMessageBox::Ok), QMessageBox::Ok);
    QCOMPARE(QMessageBox::question(nullptr, "Velmar", "second"), QMessageBox::No);
    QCOMPARE(closer.texts, (QStringList{"first", "second"}));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
