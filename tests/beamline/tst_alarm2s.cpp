// The level alarms' subscriptions at every initialisation.
#include "beamline/Alarm2.h"
#include "beamline/Alarm2s.h"
#include "support/ScriptedPeer.h"

#include <QtTest>

// The single case plays a STARS server with a scripted peer and reads back, in order, the lines
// that two level alarms cause to be sent after a log-in.
class TestAlarm2s : public QObject
{
    Q_OBJECT

private slots:
    void subscriptionsAndStatusRequests();
};

void TestAlarm2s::subscriptionsAndStatusRequests()
{
    QTemporaryDir tmp;
    QFile k(tmp.filePath("T.key"));
    QVERIFY(k.open(QIODevice::WriteOnly));
    k.write("key1\n");
    // Closing writes out the buffered key, so that readKeys() finds it on disk.
    k.close();

    Alarm2s alarms;
    // Not connected: nothing to send, nothing fails.
    alarms.SendFlgOns(nullptr);
    alarms.addAlarm2(new Alarm2("A1", 1, "Vacuum", "ccg", "", 3));
    alarms.addAlarm2(new Alarm2("A2", 1, "Water", "plc", "ch2", 3));

    ScriptedPeer peer;
    Stars stars;
    QVERIFY(stars.readKeys(tmp.filePath("T"), "Velmar"));
    QVERIFY(peer.acceptLogin(stars, "key1"));
    alarms.SendFlgOns(&stars);
    alarms.AskStatuses(&stars);
    // Lines are taken in sending order: all subscriptions precede the first status request. An
    // empty channel leaves the bare node "ccg"; "plc" and "ch2" join to "plc.ch2".
    QCOMPARE(peer.takeLine(), QByteArray("Velmar.Alarm2>System flgon ccg\n"));
    QCOMPARE(peer.takeLine(), QByteArray("Velmar.Alarm2>System flgon plc.ch2\n"));
    QCOMPARE(peer.takeLine(), QByteArray("Velmar.Alarm2>ccg EmitStatus\n"));
    QCOMPARE(peer.takeLine(), QByteArray("Velmar.Alarm2>plc.ch2 EmitStatus\n"));
}

QTEST_GUILESS_MAIN(TestAlarm2s)
#include "tst_alarm2s.moc"
