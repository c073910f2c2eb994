// The main window on a live message server whose driver nodes run in a
// second simulator process: what other clients see of the window (atom
// choice, monochromator moves) and the units going dead and alive with
// their driver nodes.
#include "core/Victoreen.h"
#include "mainwindow/MainWindow.h"
#include "stars/Stars.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "beamline/TuningTable.h"
#include "motion/MoveWith.h"
#include "settings/Conditions.h"
#include "sfluo/SetUpSFluo.h"

#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include "support/LiveWindow.h"
#include "support/SimProcess.h"
#include "support/TextFiles.h"

#include <QtTest>

#include <cmath>

class TestLiveServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eventsAndDriverNodes();

private:
    QTemporaryDir config;
    QTemporaryDir work;
    QTemporaryDir keys;
    QString oldCwd;
};

void TestLiveServer::initTestCase()
{
    quietFreshStart(config, work, oldCwd);
}

void TestLiveServer::cleanupTestCase()
{
    QDir::setCurrent(oldCwd);
}

void TestLiveServer::eventsAndDriverNodes()
{
    // The server alone: a definition without units, so it simulates no node.
    writeFile("empty.def", {"# no units", "XAFSName Velmar"});
    QProcess server;
    const quint16 port = startSim(server, {"--port", "0", "--keys", keys.path(), "--def",
                                           "empty.def"});
    QVERIFY(port != 0);
    const QStringList nodeArgs{"--connect", QString("127.0.0.1:%1").arg(port), "--keys",
                               keys.path(), "--time-scale", "20"};
    auto nodes = std::make_unique<QProcess>();
    nodes->start(VELMAR_SIM_BIN, nodeArgs);
    QVERIFY(nodes->waitForStarted(10000));

    // Another client that listens to the window's events.
    writeFile(QDir(keys.path()).filePath("Watcher.key"), {"watch1", "watch2", "watch3"});
    const QByteArray oldKeys = qgetenv("VELMAR_KEY_DIR");
    qputenv("VELMAR_KEY_DIR", keys.path().toLocal8Bit());
    Stars watcher;
    QVERIFY(watcher.readKeys("Watcher", "Watcher"));
    watcher.SetNewSVAddress("127.0.0.1");
    watcher.SetNewSVPort(QString::number(port));
    watcher.MakeConnection();
    QTRY_COMPARE_WITH_TIMEOUT(watcher.state(), int(Stars::Connected), 10000);
    watcher.SendCMD("", "System", "flgon", "Velmar");
    QStringList seen;
    connect(&watcher, &Stars::EvAll, this, [&seen](SMsg m) {
        if (m.From == "Velmar")
            seen << (m.Cmd + " " + m.Val).trimmed();
    });

    writeFile("SSVHistory.dat", {"A: 127.0.0.1", QString("P: %1").arg(port)});
    // The built-in beamline with two detector gains, one for a detector
    // that is not there.
    {
        QFile builtin(":/VELMAR0.def");
        QVERIFY(builtin.open(QIODevice::ReadOnly));
        QFile def("VELMAR.def");
        QVERIFY(def.open(QIODevice::WriteOnly));
        def.write(builtin.readAll());
        def.write("MCAGAIN 3 1.5 0\nMCAGAIN 4 2 7\n");
    }
    MainWindow mw("Velmar", work.path(), false);
    qputenv("VELMAR_KEY_DIR", oldKeys);
    QStringList sent;
    connect(mw.stars, &Stars::NewLogMsg, this, [&sent](const QString &m) {
        static const QString head = "Sending a message [";
        if (m.startsWith(head))
            sent << m.mid(head.size()).section(']', 0, 0);
    });
    QTRY_COMPARE_WITH_TIMEOUT(mw.stars->state(), int(Stars::Connected), 10000);
    QVERIFY(mw.MMainTh && mw.EncMainTh && mw.I0Unit);
    QTRY_VERIFY_WITH_TIMEOUT(mw.MMainTh->Enable && mw.EncMainTh->Enable && mw.I0Unit->Enable,
                             10000);
    // The detector is asked for its settings and given its gains once.
    QVERIFY(!mw.SetUpSFluos.isEmpty());
    const int ch = mw.SetUpSFluos[0]->currentMCACh();
    QCOMPARE(sent.filter(QString(">ssd GetPeakingTime %1").arg(ch)).size(), 1);
    QCOMPARE(sent.filter(QString(">ssd GetPreAMPGain %1").arg(ch)).size(), 1);
    QCOMPARE(sent.filter(">ssd SetPreAMPGain").size(), 1);
    QVERIFY(sent.filter(">ssd SetPreAMPGain 3 1.5").size() == 1);
    // Every pulse motor is asked for its speeds.
    QVERIFY(!sent.filter(QString(">%1.%2 GetHighSpeed").arg(mw.MMainTh->Driver, mw.MMainTh->Ch))
                 .isEmpty());

    // The atom actually taken is announced, after it is taken.
    mw.NewSelA(26);
    QCOMPARE(mw.SelectedAtom, 26);
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains("_EvSelectedAtom 26 Fe"), 10000);

    // A move announces its start and its end.
    mw.MinEnergy = 3500;
    mw.MaxEnergy = 32000;
    seen.clear();
    QVERIFY(mw.MoveCurThPosKeV(7.2));
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains("_EvMovingCurTh 1"), 10000);
    // On request, a picture of the common area while the monochromator
    // moves (run under a real display).
    const QString shots = qEnvironmentVariable("VELMAR_SHOTS");
    if (!shots.isEmpty()) {
        mw.show();
        QTest::qWait(300);
        mw.grab(mw.gridLayout_26->geometry().adjusted(-3, -3, 3, 3))
            .save(QDir(shots).filePath("common-area-moving.png"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains("_EvMovingCurTh 0"), 20000);
    QVERIFY(seen.indexOf("_EvMovingCurTh 1") < seen.lastIndexOf("_EvMovingCurTh 0"));
    QTRY_VERIFY_WITH_TIMEOUT(std::fabs(mw.ShowCurrentEnergy->text().toDouble() - 7.2) < 0.01,
                             10000);

    // With the tuning table and the move-with table in use, a move also
    // sends delta-theta-1 (once per new table value) and the stage.
    mw.conds->setDTh1TuneMode(1); // any time
    mw.tuningTable->clear();
    mw.tuningTable->addAPoint(7.0, 1);
    mw.tuningTable->addAPoint(8.0, 3);
    AMotor *stage = nullptr;
    for (AMotor *m : mw.AMotors)
        if (m->Uid == "M001")
            stage = m;
    QVERIFY(stage && mw.MDTh1);
    mw.conds->moveWith()->MWTable->setPlainText("Motor M001 keV pulse\nMove 7 1000\nMove 8 2000\n");
    mw.conds->moveWith()->setTable();
    mw.conds->MoveWithMainThB->setChecked(true);
    sent.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!mw.MMainTh->IsBusy, 10000);
    QVERIFY(mw.MoveCurThPosKeV(7.5));
    QTRY_COMPARE_WITH_TIMEOUT(mw.MDTh1->Value.toDouble(), 2.0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(stage->Value, QString("1500"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!mw.MMainTh->IsBusy, 20000);
    QVERIFY(mw.MoveCurThPosKeV(7.6)); // the same table value: no second command
    QTRY_VERIFY_WITH_TIMEOUT(!mw.MMainTh->IsBusy && mw.MMainTh->Value.toInt() != 0, 20000);
    const QString dthAddr = QString(">%1 SetValue").arg(mw.MDTh1->DevCh);
    QCOMPARE(sent.filter(dthAddr).size(), 1);
    QCOMPARE(sent.filter(QString(">%1 SetValue").arg(stage->DevCh)).size(), 2);
    // The point shown now becomes a point of the table.
    QTRY_VERIFY_WITH_TIMEOUT(mw.DispDTh1->text().toDouble() == 2.0, 10000);
    // The energy shown follows the last position reading.
    QTRY_VERIFY_WITH_TIMEOUT(std::fabs(mw.ShowCurrentEnergy->text().toDouble() - 7.6) < 0.01, 10000);
    mw.AddNewDTh1TPoint->click();
    QCOMPARE(mw.tuningTable->points().size(), 3);
    QCOMPARE(mw.tuningTable->points()[1].dTh1, 2);
    QVERIFY(std::fabs(mw.tuningTable->points()[1].energy - 7.6) < 0.01);
    mw.conds->MoveWithMainThB->setChecked(false);
    mw.conds->setDTh1TuneMode(0);

    // The driver nodes leave: their units go dead; they come back: alive.
    nodes->terminate();
    QVERIFY(nodes->waitForFinished(10000));
    QTRY_VERIFY_WITH_TIMEOUT(!mw.MMainTh->Enable && !mw.EncMainTh->Enable, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!mw.I0Unit->Enable, 10000);
    QCOMPARE(mw.stars->state(), int(Stars::Connected));

    nodes = std::make_unique<QProcess>();
    nodes->start(VELMAR_SIM_BIN, nodeArgs);
    QVERIFY(nodes->waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(mw.MMainTh->Enable && mw.EncMainTh->Enable && mw.I0Unit->Enable,
                             10000);
    // And answer again: a move to a typed angle.
    mw.ManTEdeg->setText("12");
    mw.ManSelTEdeg();
    QVERIFY(mw.MoveCurThPosKeV(mw.ManTEkeV->text().toDouble()));
    QTRY_VERIFY_WITH_TIMEOUT(std::fabs(mw.ShowCurrentAngle->text().toDouble() - 12.0) < 0.001,
                             20000);

    nodes->terminate();
    nodes->waitForFinished(10000);
    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

QTEST_MAIN(TestLiveServer)
#include "tst_liveserver.moc"
