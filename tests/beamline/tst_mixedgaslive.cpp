// The mixed-gas panels of a window on velmar-sim: the lines "Set" sends
// from the panel's sub-name, the purge counted down and ended, the box
// following its controller (one that logs in late, one that leaves), and
// a controller that refuses, leaves or falls silent during a purge.
#include "beamline/MixedGas.h"
#include "core/WaitGuard.h"
#include "mainwindow/MainWindow.h"
#include "stars/Stars.h"
#include "support/LiveWindow.h"
#include "support/SimProcess.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QtTest>

#include <memory>

class TestMixedGasLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void boxFollowsTheController();
    void setSendsTheLines_data();
    void setSendsTheLines();
    void purgeCountsDownAndEnds();
    void controllerFailsDuringPurge_data();
    void controllerFailsDuringPurge();
    void purgeEndUnanswered();
    void shots();

private:
    MixedGas *panel(const QString &id) const
    {
        for (MixedGas *g : mw->MixedGases)
            if (g->chamberId() == id)
                return g;
        return nullptr;
    }
    // What the simulated controller kept of the commands it got.
    QString got(const QString &address, bool clear = false);
    QString log()
    {
        mw->flushLogPage();
        return mw->LogMsgs->toPlainText();
    }

    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
    QProcess sim;
    std::unique_ptr<MainWindow> mw;
    QStringList sent;
    QElapsedTimer simStarted;
};

void TestMixedGasLive::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
    WaitGuard::MarginMs = 1500;
    // The built-in I0 panel, its flow changed, and an I1 panel.
    QVERIFY(writeBuiltInDefWith("MIXED_GAS_FLOW I0 20\n"
                                "MIXED_GAS I1 gasmix2 \"\" 31.0 0.10 0.05 0.20 4.0 N2 Ar Kr\n"
                                "MIXED_GAS_FLOW I1 30\n"));
    const quint16 port = startSim(sim, {"--port", "0", "--keys", keys.path(), "--time-scale", "50", "--def",
                                        work.filePath("VELMAR.def"), "--late", "gasmix2=6000"});
    simStarted.start();
    QVERIFY(port != 0);
    mw = windowOn(port, keys.path(), work.path());
    collectSent(mw.get(), this, sent);
    QCOMPARE(mw->MixedGases.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(mw->stars->state(), int(Stars::Connected), 10000);
    mw->show();
}

void TestMixedGasLive::cleanupTestCase()
{
    closeWindowAndSim(mw, sim, oldCwd);
}

QString TestMixedGasLive::got(const QString &address, bool clear)
{
    QString answer;
    bool came = false;
    QObject context;
    connect(mw->stars, &Stars::AnyMsg, &context, [&](const SMsg &m) {
        if (m.From == address && m.Cmd == "@SimGot") {
            answer = m.Val;
            came = true;
        }
    });
    mw->stars->SendCMD("", address, "SimGot", clear ? "clear" : "");
    if (!QTest::qWaitFor([&] { return came; }, 5000))
        return "(no answer)";
    return answer;
}

// The late controller's panel is enabled once it logs in; a controller
// that leaves disables its panel until it is back.
void TestMixedGasLive::boxFollowsTheController()
{
    MixedGas *i0 = panel("I0");
    MixedGas *i1 = panel("I1");
    QTRY_VERIFY_WITH_TIMEOUT(i0->MixedGasBox->isEnabled(), 10000);
    // Well before the late one logs in (a slow start may come after it).
    if (simStarted.elapsed() < 5000)
        QVERIFY(!i1->MixedGasBox->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(i1->MixedGasBox->isEnabled(), 15000);
    mw->stars->SendCMD("", "gasmix", "SimLeave", "2000");
    QTRY_VERIFY_WITH_TIMEOUT(!i0->MixedGasBox->isEnabled(), 5000);
    QVERIFY(i1->MixedGasBox->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(i0->MixedGasBox->isEnabled(), 10000);
}

void TestMixedGasLive::setSendsTheLines_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("purge");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("with a channel and a purge")
        << "I0" << "15"
        << QStringList{"Velmar.MixedGasI0>gasmix.ch0 SetNewGas He 14", "Velmar.MixedGasI0>gasmix.ch0 SetNewGas N2 6",
                       "Velmar.MixedGasI0>gasmix.ch0 SetPurge 6"};
    QTest::newRow("without a channel, no purge")
        << "I1" << "0"
        << QStringList{"Velmar.MixedGasI1>gasmix2 SetNewGas He 14", "Velmar.MixedGasI1>gasmix2 SetNewGas N2 6",
                       "Velmar.MixedGasI1>gasmix2 SetPurge 1"};
}

// Ratios 70 and 30 of a total of 20 on the first pair.
void TestMixedGasLive::setSendsTheLines()
{
    QFETCH(QString, id);
    QFETCH(QString, purge);
    QFETCH(QStringList, lines);
    MixedGas *g = panel(id);
    QTRY_VERIFY_WITH_TIMEOUT(g->MixedGasBox->isEnabled(), 10000);
    // I1 lists N2 first: its first pair is N2 : Ar.
    if (id == "I1")
        lines.replaceInStrings(" He 14", " N2 14").replaceInStrings(" N2 6", " Ar 6");
    const QString to = g->devCh();
    got(to, true);
    g->GasSelect->setCurrentIndex(0);
    g->Ratio1->setText("70");
    g->Ratio2->setText("30");
    g->TotalFlow->setText("20");
    g->PurgeT->setText(purge);
    const int s0 = sent.size();
    g->SetB->click();
    QCOMPARE(sent.mid(s0), lines);
    QCOMPARE(g->TheRest->text(), QString(purge == "0" ? "--" : purge));
    QCOMPARE(g->isPurging(), purge != "0");
    QStringList words;
    for (const QString &l : lines)
        words << l.section(' ', 1);
    QTRY_COMPARE_WITH_TIMEOUT(got(to), words.join("; "), 5000);
    g->PEnd();
}

// A purge of 3 s: the rest in minutes, then "EndPurge", "SetPurge 1" and "--".
void TestMixedGasLive::purgeCountsDownAndEnds()
{
    MixedGas *g = panel("I0");
    // Every panel's earlier commands answered: no end of another purge comes late.
    QTRY_VERIFY_WITH_TIMEOUT(g->MixedGasBox->isEnabled() && g->unanswered().isEmpty()
                                 && panel("I1")->unanswered().isEmpty(),
                             10000);
    g->PurgeT->setText("0.05");
    const int s0 = sent.size();
    g->SetB->click();
    QCOMPARE(g->TheRest->text(), QString("0.05"));
    QTest::qWait(600);
    g->PWatch();
    const double rest = g->TheRest->text().toDouble();
    QVERIFY2(rest >= 0 && rest < 0.05, qPrintable(g->TheRest->text()));
    QTRY_COMPARE_WITH_TIMEOUT(g->TheRest->text(), QString("--"), 6000);
    // The end is told once the controller has taken it.
    QTRY_VERIFY_WITH_TIMEOUT(sent.mid(s0).contains("Velmar>System _EvEndPurge"), 5000);
    const QStringList after = sent.mid(s0);
    QVERIFY(after.lastIndexOf("Velmar.MixedGasI0>gasmix.ch0 SetPurge 1")
            < after.lastIndexOf("Velmar>System _EvEndPurge"));
    QVERIFY(!g->isPurging() && g->unanswered().isEmpty());
}

// The controller falls silent before the purge's end: the end is not
// told, the message names the controller and the command.
void TestMixedGasLive::purgeEndUnanswered()
{
    MixedGas *g = panel("I0");
    QTRY_VERIFY_WITH_TIMEOUT(g->MixedGasBox->isEnabled(), 10000);
    g->PurgeT->setText("0.05");
    const int s0 = sent.size();
    g->SetB->click();
    QTRY_VERIFY_WITH_TIMEOUT(g->unanswered().isEmpty(), 5000);
    mw->stars->SendCMD("", "gasmix.ch0", "SimStuck", "1");
    const QString told =
        "I0: the gas controller gasmix.ch0 did not answer \"SetPurge 1\": the setting and its purge are stopped.";
    QTRY_COMPARE_WITH_TIMEOUT(mw->statusBar()->currentMessage(), told, 10000);
    QVERIFY(log().contains(told));
    QVERIFY(sent.mid(s0).contains("Velmar.MixedGasI0>gasmix.ch0 SetPurge 1"));
    QVERIFY(!sent.mid(s0).contains("Velmar>System _EvEndPurge"));
    QVERIFY(!g->isPurging() && g->unanswered().isEmpty());
    mw->stars->SendCMD("", "gasmix.ch0", "SimStuck", "0");
}

void TestMixedGasLive::controllerFailsDuringPurge_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("told");
    QTest::newRow("refuses the purge")
        << "refuses"
        << "I0: the gas controller gasmix.ch0 answered \"Er: SetPurge failed (simulated)\" to \"SetPurge 6\": "
           "the purge is ended.";
    QTest::newRow("leaves during the purge") << "leaves" << "I0: the gas controller gasmix left during \"SetPurge\": "
                                                           "the purge is ended.";
    QTest::newRow("does not answer")
        << "silent" << "I0: the gas controller gasmix.ch0 did not answer \"SetNewGas ";
}

void TestMixedGasLive::controllerFailsDuringPurge()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    MixedGas *g = panel("I0");
    QTRY_VERIFY_WITH_TIMEOUT(g->MixedGasBox->isEnabled(), 10000);
    if (fault == "refuses")
        mw->stars->SendCMD("", "gasmix.ch0", "SimFail", "SetPurge");
    if (fault == "silent")
        mw->stars->SendCMD("", "gasmix.ch0", "SimStuck", "1");
    QTest::qWait(200);
    const int s0 = sent.size();
    g->PurgeT->setText("10");
    g->SetB->click();
    QVERIFY(g->isPurging());
    if (fault == "leaves") {
        QTRY_VERIFY_WITH_TIMEOUT(g->unanswered().isEmpty(), 5000);
        mw->stars->SendCMD("", "gasmix", "SimLeave", "1500");
    }
    QTRY_VERIFY_WITH_TIMEOUT(!g->isPurging(), 10000);
    QCOMPARE(g->TheRest->text(), QString("--"));
    const QString shown = mw->statusBar()->currentMessage();
    QVERIFY2(shown.startsWith(told), qPrintable(shown));
    QVERIFY(log().contains(shown));
    QVERIFY(g->unanswered().isEmpty());
    QVERIFY(!sent.mid(s0).contains("Velmar>System _EvEndPurge"));
    mw->stars->SendCMD("", "gasmix.ch0", "SimFail");
    mw->stars->SendCMD("", "gasmix.ch0", "SimStuck", "0");
    QTRY_VERIFY_WITH_TIMEOUT(g->MixedGasBox->isEnabled(), 10000);
}

// VELMAR_FORM_SHOTS=dir: the gas rows of the Measurement page.
void TestMixedGasLive::shots()
{
    const QString dir = qEnvironmentVariable("VELMAR_FORM_SHOTS");
    if (dir.isEmpty())
        QSKIP("pictures only");
    MixedGas *g = panel("I0");
    mw->ManTEkeV->setText("8.98");
    mw->setTheBestGas();
    g->PurgeT->setText("15");
    g->SetB->click();
    showPageOf(g->GasSelect);
    QTest::qWait(500);
    mw->screen()->grabWindow(0).save(dir + "/gas-rows.png");
    g->PEnd();
}

QTEST_MAIN(TestMixedGasLive)
#include "tst_mixedgaslive.moc"
