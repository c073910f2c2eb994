// A remote stop of a run that a fault paused (a counter that never
// answers, an "Er:" answer, a node that leaves, a full disk) ends it, and
// the client is told the file's end and the run's end.
//
// The full disk is a small tmpfs mounted for the test (root only); where it
// cannot be mounted that case is skipped.
#include "RunEndsCase.h"

class TestPausedStops : public RunEndsCase
{
    Q_OBJECT

private slots:
    void initTestCase() { startCases(); }
    void init() { fresh(); }
    void cleanupTestCase() { endCases(); }
    void remoteStopOfAPausedRun_data();
    void remoteStopOfAPausedRun();
};

void TestPausedStops::remoteStopOfAPausedRun_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("told");
    QTest::newRow("a counter that never answers") << "stuck" << "did not answer";
    QTest::newRow("an \"Er:\" answer") << "fail" << "answered \"Er:";
    QTest::newRow("a node that leaves") << "leave" << "was lost";
    QTest::newRow("a full disk") << "disk" << "No space left on device";
}

// Paused by the fault, stopped by the remote client: the client gets the
// pause, then the file's end and the run's end, and the next run starts.
void TestPausedStops::remoteStopOfAPausedRun()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    if (fault == "disk" && !disk->mounted)
        QSKIP("a tmpfs cannot be mounted here");
    const int margin = WaitGuard::MarginMs;
    WaitGuard::MarginMs = 1500;
    const QString name = (fault == "disk" ? "disk/stopped-" : "stopped-") + fault + ".dat";
    const QString file = work.filePath(name);
    // Long rows, so that a full disk is met within a few of them.
    fillRunPage(mw.get(), "x.dat", 20, 0.05);
    mw->conds->SelAddInfos->setChecked(fault == "disk");
    client.SendCMD("t", "System", "flgon", "Velmar");
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(received.cbegin(), received.cend(),
                                         [](const SMsg &m) { return m.Cmd == "@flgon"; }),
                             5000);
    QCOMPARE(ask("SetXafsFileName", name), QString("Ok:"));
    QCOMPARE(ask("XafsMeasStart"), QString("Ok:"));
    QVERIFY(onTick(mw->MeasTimer, [&] {
        if (mw->MeasStage < 3 || mw->MeasP < 2 || mw->MeasStage != 5)
            return false;
        if (fault == "stuck")
            return simSays("counter.1", "SimStuck", "1");
        if (fault == "fail")
            return simSays("counter", "SimFail", "CountStart");
        if (fault == "leave")
            return simSays("counter", "SimLeave", "2000");
        return disk->fill();
    }));
    const auto events = [this] {
        QStringList out;
        for (const SMsg &m : std::as_const(received))
            if (m.From == "Velmar" && m.Cmd.startsWith("_Ev"))
                out << (m.Cmd.mid(3) + " " + m.Val).trimmed();
        return out;
    };
    // A unit's fault waits in its own stage, a refused row where it was.
    QTRY_VERIFY_WITH_TIMEOUT(mw->inPause, 20000);
    QVERIFY(mw->inMeas);
    QTRY_VERIFY_WITH_TIMEOUT(!events().filter("ErrXafsMeas").isEmpty(), 5000);
    QVERIFY2(events().filter("ErrXafsMeas").first().contains(told), qPrintable(events().join('\n')));
    if (fault == "stuck")
        simSays("counter.1", "SimStuck", "0");
    if (fault == "fail")
        simSays("counter", "SimFail", "");
    if (fault == "disk")
        disk->empty();
    WaitGuard::MarginMs = margin;

    QCOMPARE(ask("XafsMeasStop"), QString("Ok:"));
    QTRY_VERIFY2_WITH_TIMEOUT(events().contains("EndMeas"), qPrintable(events().join('\n')), 10000);
    QVERIFY(!mw->inMeas && !mw->inPause);
    const QStringList ev = events();
    QVERIFY2(ev.indexOf("NewFileEnd " + file) >= 0 && ev.indexOf("NewFileEnd " + file) < ev.indexOf("EndMeas"),
             qPrintable(ev.join('\n')));
    QCOMPARE(ev.filter("EndMeas").size(), 1);
    QVERIFY(!readLines(file).join('\n').contains("%00"));
    mw->conds->SelAddInfos->setChecked(false);
    if (mw->MeasFaultBox)
        mw->MeasFaultBox->hide();
    if (mw->DataWriteErrBox)
        mw->DataWriteErrBox->hide();
}

QTEST_MAIN(TestPausedStops)
#include "tst_pausedstops.moc"
