// The mixed-gas panels of a window on velmar-sim: the lines "Set" sends
// from the panel's sub-name, the purge counted down and ended, the box
// following its controller (one that logs in late, one that leaves), and
// a controller that refuses or leaves during a purge.
#include "beamline/MixedGas.h"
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
    QTRY_VERIFY_WITH_TIMEOUT(g->MixedGasBox->isEnabled(), 10000);
    g->PurgeT->setText("0.05");
    const int s0 = sent.size();
    g->SetB->click();
    QCOMPARE(g->TheRest->text(), QString("0.05"));
    QTest::qWait(600);
    g->PWatch();
    const double rest = g->TheRest->text().toDouble();
    QVERIFY2(rest >= 0 && rest < 0.05, qPrintable(g->TheRest->text()));
    QTRY_COMPARE_WITH_TIMEOUT(g->TheRest->text(), QString("--"), 6000);
    const QStringList after = sent.mid(s0);
    QVERIFY(after.contains("Velmar>System _EvEndPurge"));
    QCOMPARE(after.last(), QString("Velmar.MixedGasI0>gasmix.ch0 SetPurge 1"));
    QVERIFY(!g->isPurging());
}

void TestMixedGasLive::controllerFailsDuringPurge_data()
{
    QTest::addColumn<bool>("leaves");
    QTest::addColumn<QString>("told");
    QTest::newRow("refuses the purge")
        << false
        << "I0: the gas controller gasmix.ch0 answered \"Er: SetPurge failed (simulated)\" to \"SetPurge 6\": "
           "the purge is ended.";
    QTest::newRow("leaves during the purge") << true << "I0: the gas controller gasmix left during \"SetPurge\": "
                                                        "the purge is ended.";
}

void TestMixedGasLive::controllerFailsDuringPurge()
{
    QFETCH(bool, leaves);
    QFETCH(QString, told);
    MixedGas *g = panel("I0");
    QTRY_VERIFY_WITH_TIMEOUT(g->MixedGasBox->isEnabled(), 10000);
    if (!leaves)
        mw->stars->SendCMD("", "gasmix.ch0", "SimFail", "SetPurge");
    QTest::qWait(200);
    g->PurgeT->setText("10");
    g->SetB->click();
    QVERIFY(g->isPurging());
    if (leaves) {
        QTRY_VERIFY_WITH_TIMEOUT(g->unanswered().isEmpty(), 5000);
        mw->stars->SendCMD("", "gasmix", "SimLeave", "1500");
    }
    QTRY_VERIFY_WITH_TIMEOUT(!g->isPurging(), 5000);
    QCOMPARE(g->TheRest->text(), QString("--"));
    QCOMPARE(mw->statusBar()->currentMessage(), told);
    QVERIFY(log().contains(told));
    mw->stars->SendCMD("", "gasmix.ch0", "SimFail");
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
