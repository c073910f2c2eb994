// The built-in beamline: velmar-sim started on its own built-in definition
// serves every node that the program's built-in definition names (its
// units, the gas panel's controller, the level alarm's device and the
// record unit's driver), and the program's units are answered by them.
#include "beamline/Alarm2.h"
#include "beamline/Alarm2s.h"
#include "beamline/MixedGas.h"
#include "deffile/BeamlineDef.h"
#include "stars/Stars.h"
#include "units/AMotor.h"
#include "units/ASensor.h"
#include "units/AUnitRecord.h"
#include "units/AUnitRecords.h"

#include <QProcess>
#include <QtTest>

class TestBuiltinBeamline : public QObject
{
    Q_OBJECT

private slots:
    void unitsAreAnswered();
};

void TestBuiltinBeamline::unitsAreAnswered()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QTemporaryDir keys;
    QProcess sim;
    sim.start(VELMAR_SIM_BIN, {"--port", "0", "--keys", keys.path(), "--time-scale", "20"});
    QVERIFY(sim.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine(), 10000);
    const QString head = QString::fromLatin1(sim.readLine()).trimmed();
    const quint16 port = head.section(':', -1).toUShort();
    QVERIFY2(port != 0, qPrintable(head));

    BeamlineDef def;
    def.ReadDef(":/VELMAR0.def");

    // The simulator wrote the program's keyword list beside its own.
    qputenv("VELMAR_KEY_DIR", keys.path().toLocal8Bit());
    Stars stars;
    QVERIFY(stars.readKeys("", def.NodeName));
    stars.SetNewSVAddress("127.0.0.1");
    stars.SetNewSVPort(QString::number(port));
    stars.MakeConnection();
    QTRY_COMPARE_WITH_TIMEOUT(stars.state(), int(Stars::Connected), 10000);

    QList<AUnit0 *> units;
    for (AMotor *m : def.AMotors)
        units << m;
    for (ASensor *s : def.ASensors)
        units << s;
    QStringList drivers;
    for (AUnit0 *u : units)
        if (u->Type != "SSD" && u->Type != "SSDP" && !drivers.contains(u->Driver))
            drivers << u->Driver;
    // Every capability has its node.
    QCOMPARE(def.MixedGases.size(), 1);
    QCOMPARE(def.alarm2s->count(), 1);
    QCOMPARE(def.aUnitRecords->count(), 1);
    const QString gasDevCh = def.MixedGases[0]->devCh();
    const QString alarmKey = def.alarm2s->alarms()[0]->senderKey();
    const QString recordDevCh = def.aUnitRecords->at(0)->DevCh;
    for (const QString &a : {gasDevCh, alarmKey, recordDevCh})
        drivers << a.section('.', 0, 0);

    // Every driver node is logged in.
    QStringList listed;
    connect(&stars, &Stars::AnsListNodes, this, [&](SMsg m) { listed = m.Vals; });
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            stars.SendCMD("Initialize", "System", "listnodes");
            QTest::qWait(50);
            for (const QString &d : drivers)
                if (!listed.contains(d))
                    return false;
            return true;
        }(),
        10000);

    // Every unit the simulator serves answers its initialisation.
    QStringList refused;
    connect(&stars, &Stars::ReceiveError, this, [&](SMsg m) { refused << m.Raw; });
    int sent = 0, answered = 0;
    connect(&stars, &Stars::NewLogMsg, this, [&](QString m) {
        sent += m.startsWith("Sending a message");
        answered += m.startsWith("Receiving a message") && m.contains(">Velmar.") && m.contains(" @");
    });
    for (AUnit0 *u : units) {
        if (u->Type == "SSD" || u->Type == "SSDP")
            continue;
        u->setEnable(true);
        u->Initialize(&stars);
    }
    for (AUnit0 *u : units) {
        if (u->Type == "SSD" || u->Type == "SSDP")
            continue;
        QTRY_VERIFY2_WITH_TIMEOUT(!u->IsBusy2, qPrintable(u->Uid + " " + u->Type), 10000);
    }
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join('\n')));
    QVERIFY(sent >= units.size());
    QTRY_VERIFY_WITH_TIMEOUT(answered >= units.size() - 2, 10000);

    // The gas controller, the alarm's device and the record's driver answer
    // what the program asks them.
    QStringList asked;
    connect(&stars, &Stars::AnyMsg, this, [&](SMsg m) {
        if (m.Cmd.startsWith('@') && !m.Val.startsWith("Er:"))
            asked << m.From + " " + m.Cmd;
    });
    stars.SendCMD("", gasDevCh, "GetNowGas");
    stars.SendCMD("Alarm2", alarmKey, "EmitStatus");
    stars.SendCMD("R000", recordDevCh, def.aUnitRecords->at(0)->RecordCmd);
    for (const QString &a : {gasDevCh + " @GetNowGas", alarmKey + " @EmitStatus",
                             recordDevCh + " @" + def.aUnitRecords->at(0)->RecordCmd})
        QTRY_VERIFY2_WITH_TIMEOUT(asked.contains(a), qPrintable(a + " in " + asked.join(", ")), 10000);

    // The monochromator stands at a real angle.
    AMotor *theta = def.findAMotor("M000");
    theta->GetValue();
    QTRY_VERIFY_WITH_TIMEOUT(theta->Value.toDouble() > 0, 10000);

    sim.terminate();
    QVERIFY(sim.waitForFinished(10000));
}

QTEST_MAIN(TestBuiltinBeamline)
#include "tst_builtin_beamline.moc"
