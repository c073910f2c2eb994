// The client end to end against velmar-sim.
#include "SimServer.h"
#include "stars/Stars.h"

#include <QProcess>
#include <QTcpSocket>
#include <QtTest>

#include <algorithm>

namespace {

// The file is opened without the Text flag, so the CR and LF bytes in `words` reach the disk
// unchanged. It is closed when `f` leaves scope, so a reader that opens it after the call sees all
// of it. QVERIFY here only leaves the helper: the failure is recorded but the caller goes on.
void writeKey(const QString &dir, const QString &node, const QByteArray &words)
{
    QFile f(dir + "/" + node + ".key");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(words);
}

// A bare node that logs in with a one-keyword list.
class RawNode
{
public:
    // The server speaks first, so its greeting must be read before the node name and key are sent.
    // The greeting's content is ignored because a list of one keyword leaves nothing to choose.
    bool login(quint16 port, const QByteArray &node, const QByteArray &key)
    {
        s.connectToHost(QHostAddress::LocalHost, port);
        // This blocks without running the event loop. That is enough, because the kernel completes
        // the handshake for a listening socket before the server's own code accepts it.
        if (!s.waitForConnected(5000))
            return false;
        if (line().isEmpty())
            return false;
        s.write(node + " " + key + "\n");
        return line().contains("Ok:");
    }
    // Polls with qWait instead of a blocking read, so the event loop keeps turning and the server
    // and Stars objects in this process can do their part. The line keeps its newline. On timeout
    // the result is empty and a partial line stays buffered.
    QByteArray line(int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!s.canReadLine() && t.elapsed() < ms)
            QTest::qWait(5);
        return s.canReadLine() ? s.readLine() : QByteArray();
    }
    // The caller supplies the newline. The flush hands the bytes to the socket now instead of at
    // the next turn of the event loop.
    void send(const QByteArray &l)
    {
        s.write(l);
        s.flush();
    }
    QTcpSocket s;
};

} // namespace

class TestStarsSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void conversation();
    void loginWithSeveralChallenges();
    void keyFileLineEnds_data();
    void keyFileLineEnds();
    void refusedLogin();
    void droppedByServer();
    void againstTheProgram_data();
    void againstTheProgram();
    void nextLineNotHeldForAck_data();
    void nextLineNotHeldForAck();

private:
    // A failed check inside this helper returns only from the helper, so the calling test carries
    // on.
    void connectStars(Stars &s, quint16 port);
    QTemporaryDir keys;
    // Made by init and deleted by cleanup, so every test function and every data row gets a fresh
    // one.
    SimServer *server = nullptr;
};

void TestStarsSim::initTestCase()
{
    QVERIFY(keys.isValid());
    // Velmar gets four keywords for the server to choose from, while the nodes played by RawNode
    // get one each.
    writeKey(keys.path(), "Velmar", "k1aaaa\r\nk2bbbb\r\nk3cccc\r\nk4dddd\r\n");
    writeKey(keys.path(), "drv", "drvkey\n");
    writeKey(keys.path(), "client", "clikey\n");
    qputenv("VELMAR_KEY_DIR", keys.path().toLocal8Bit());
}

void TestStarsSim::init()
{
    server = new SimServer;
    server->setKeyDirectory(keys.path());
    // Port 0 lets the system pick a free port, which tests then read from serverPort().
    QVERIFY(server->listen(QHostAddress::LocalHost, 0));
}

void TestStarsSim::cleanup()
{
    delete server;
    server = nullptr;
}

// VELMAR_KEY_DIR must already name the right directory, since the keyword list is taken at
// readKeys. The last line runs the event loop until the log-in has gone through.
void TestStarsSim::connectStars(Stars &s, quint16 port)
{
    QVERIFY(s.readKeys("", "Velmar"));
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(port));
    s.MakeConnection();
    QTRY_COMPARE(s.state(), int(Stars::Connected));
}

// One session runs through all the steps, and later ones lean on earlier ones: the subscription
// stays in force and the spies keep their counts.
void TestStarsSim::conversation()
{
    RawNode drv, client;
    QVERIFY(drv.login(server->serverPort(), "drv", "drvkey"));
    Stars s;
    QSignalSpy ready(&s, &Stars::ConnectionIsReady);
    connectStars(s, server->serverPort());
    QCOMPARE(ready.count(), 1);

    // Node list.
    QSignalSpy nodes(&s, &Stars::AnsListNodes);
    // The first argument becomes the sender's sub-name, and the answer comes back to it.
    // "Initialize" returns in ToSub, and "M000" below goes out as "Velmar.M000".
    QVERIFY(s.SendCMD("Initialize", "System", "listnodes"));
    QTRY_COMPARE(nodes.count(), 1);
    const SMsg list = nodes.at(0).at(0).value<SMsg>();
    QCOMPARE(list.ToSub, QString("Initialize"));
    QVERIFY(list.Vals.contains("drv"));
    QVERIFY(list.Vals.contains("Velmar"));

    // A command reaches the driver as sent; its answer comes back typed.
    QVERIFY(s.SendCMD("M000", "drv.ch1", "GetValue"));
    QCOMPARE(drv.line(), QByteArray("Velmar.M000>drv.ch1 GetValue\n"));
    QSignalSpy value(&s, &Stars::AnsGetValue);
    drv.send("drv.ch1>Velmar.M000 @GetValue 1234\n");
    QTRY_COMPARE(value.count(), 1);
    QCOMPARE(value.at(0).at(0).value<SMsg>().Val, QString("1234"));
    QCOMPARE(value.at(0).at(0).value<SMsg>().FromN, QString("drv.ch1"));

    // Subscribed events arrive; others do not.
    QSignalSpy changed(&s, &Stars::EvChangedValue);
    QSignalSpy busy(&s, &Stars::EvIsBusy);
    QSignalSpy any(&s, &Stars::AnyMsg);
    QVERIFY(s.SendCMD("M000", "System", "flgon", "drv.ch1"));
    // The acknowledgement must be in before the driver sends events, otherwise they could reach
    // the server ahead of the subscription.
    QTRY_COMPARE(any.count(), 1);
    QCOMPARE(any.at(0).at(0).value<SMsg>().Cmd, QString("@flgon"));
    drv.send("drv.ch1>System _ChangedValue 1300\n");
    drv.send("drv.ch2>System _ChangedValue 9\n");
    drv.send("drv.ch1>System _ChangedIsBusy 1\n");
    // The busy event was sent last on the same connection, so its arrival means the two value
    // events before it have been dealt with. A count of 1 for `changed` then shows that ch2's was
    // not passed on.
    QTRY_COMPARE(busy.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<SMsg>().Val, QString("1300"));
    // The driver addressed the event to System; it arrives addressed to the subscriber, sub-name
    // included.
    QCOMPARE(changed.at(0).at(0).value<SMsg>().To, QString("Velmar.M000"));

    // Requests of another client arrive as request signals and are answered.
    QVERIFY(client.login(server->serverPort(), "client", "clikey"));
    QSignalSpy start(&s, &Stars::AskStart);
    client.send("client>Velmar.REMOTE Start\n");
    QTRY_COMPARE(start.count(), 1);
    // SendAns builds the reply from the request, with the two ends swapped and "@" put before the
    // command.
    QVERIFY(s.SendAns(start.at(0).at(0).value<SMsg>(), "Ok:"));
    QCOMPARE(client.line(), QByteArray("Velmar.REMOTE>client @Start Ok:\n"));
    // Nothing in the test answers this one: Stars replies by itself while line() runs the event
    // loop. The request named no sub-node, and the sender in the reply ends in a bare dot.
    client.send("client>Velmar Help Dark\n");
    QCOMPARE(client.line(),
             QByteArray("Velmar.>client @Help SetMeasDarkTime MeasDark SetMeasDarkMode\n"));

    // Our events reach the clients that follow us.
    client.send("client>System flgon Velmar\n");
    QVERIFY(client.line().contains("@flgon"));
    QVERIFY(s.SendEvent("StartMeas"));
    QCOMPARE(client.line(), QByteArray("Velmar>client _EvStartMeas\n"));

    // A command to a node that is down is answered by the server.
    QVERIFY(s.SendCMD("S001", "nosuch", "GetValue"));
    // The count is 2 because the driver's answer was the first. The server's error comes through
    // the same signal as a good answer, with its text in Val.
    QTRY_COMPARE(value.count(), 2);
    QCOMPARE(value.at(1).at(0).value<SMsg>().Val, QString("Er: nosuch is down."));
}

void TestStarsSim::loginWithSeveralChallenges()
{
    // Random challenges pick each of the four keywords sooner or later.
    for (int i = 0; i < 12; ++i) {
        Stars s;
        connectStars(s, server->serverPort());
        // Setting the address, even to the same value, ends the connection. Waiting until the
        // server has dropped the node keeps the next round from logging in under a name still
        // listed.
        s.SetNewSVAddress("127.0.0.1");
        QTRY_VERIFY(!server->connectedNodes().contains("Velmar"));
    }
}

// Both ends read a key file alike, whatever ends its lines.
void TestStarsSim::keyFileLineEnds_data()
{
    QTest::addColumn<QByteArray>("words");
    QTest::newRow("LF") << QByteArray("k1aaaa\nk2bbbb\nk3cccc\n");
    QTest::newRow("CRLF") << QByteArray("k1aaaa\r\nk2bbbb\r\nk3cccc\r\n");
    QTest::newRow("CR only") << QByteArray("k1aaaa\rk2bbbb\rk3cccc\r");
}

void TestStarsSim::keyFileLineEnds()
{
    QFETCH(QByteArray, words);
    QTemporaryDir dir;
    writeKey(dir.path(), "Velmar", words);
    // Server and client must both be pointed at the new directory, as each reads the file for
    // itself.
    server->setKeyDirectory(dir.path());
    qputenv("VELMAR_KEY_DIR", dir.path().toLocal8Bit());
    for (int i = 0; i < 8; ++i) { // random challenges pick each keyword
        Stars s;
        connectStars(s, server->serverPort());
        QCOMPARE(s.keywordCount(), 3);
        s.SetNewSVAddress("127.0.0.1");
        QTRY_VERIFY(!server->connectedNodes().contains("Velmar"));
    }
    qputenv("VELMAR_KEY_DIR", keys.path().toLocal8Bit());
}

void TestStarsSim::refusedLogin()
{
    server->setRefuseLogins(true);
    Stars s;
    QStringList logged;
    connect(&s, &Stars::NewLogMsg, this, [&](QString m) { logged << m; });
    QSignalSpy active(&s, &Stars::SSisActive);
    QVERIFY(s.readKeys("", "Velmar"));
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(server->serverPort()));
    // Drops anything emitted during set-up, so the count below covers only the log-in attempt.
    active.clear();
    s.MakeConnection();
    QTRY_COMPARE(active.count(), 1);
    QCOMPARE(active.at(0).at(0).toBool(), false);
    QCOMPARE(s.state(), int(Stars::NotConnected));
    QCOMPARE(logged.filter("closed the connection before accepting the log-in").size(), 1);

    // A wrong keyword list is refused the same way.
    server->setRefuseLogins(false);
    QTemporaryDir other;
    writeKey(other.path(), "Velmar", "wrong1\nwrong2\nwrong3\nwrong4\n");
    qputenv("VELMAR_KEY_DIR", other.path().toLocal8Bit());
    Stars bad;
    QSignalSpy badActive(&bad, &Stars::SSisActive);
    QVERIFY(bad.readKeys("", "Velmar"));
    // `bad` already holds the wrong list, so the variable can go back before the connection is
    // made. The server kept the right directory throughout.
    qputenv("VELMAR_KEY_DIR", keys.path().toLocal8Bit());
    bad.SetNewSVAddress("127.0.0.1");
    bad.SetNewSVPort(QString::number(server->serverPort()));
    badActive.clear();
    bad.MakeConnection();
    QTRY_COMPARE(badActive.count(), 1);
    QVERIFY(!server->connectedNodes().contains("Velmar"));
}

void TestStarsSim::droppedByServer()
{
    Stars s;
    connectStars(s, server->serverPort());
    // Created after the log-in, so the drop is the first change it can record.
    QSignalSpy active(&s, &Stars::SSisActive);
    server->dropClient("Velmar");
    QTRY_COMPARE(active.count(), 1);
    QCOMPARE(active.at(0).at(0).toBool(), false);
    QVERIFY(!s.SendCMD("U", "drv", "GetValue"));
    // The user's ReConnect logs in again.
    connect(&s, &Stars::ReConnected, &s, &Stars::MakeConnection);
    s.ReConnect();
    QTRY_COMPARE(s.state(), int(Stars::Connected));
    QVERIFY(s.SendCMD("Initialize", "System", "listnodes"));
}

void TestStarsSim::againstTheProgram_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::newRow("normal") << QStringList();
    // Nagle's algorithm on: a reply may wait for the ACK of the one before.
    QTest::newRow("no-nodelay") << QStringList{"--no-nodelay"};
}

void TestStarsSim::againstTheProgram()
{
    QFETCH(QStringList, extra);
    // If a check fails early, the QProcess destructor kills the program.
    QProcess sim;
    sim.start(VELMAR_SIM_BIN, QStringList{"--port", "0", "--keys", keys.path()} + extra);
    QVERIFY(sim.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine(), 10000);
    const QString head = QString::fromLatin1(sim.readLine()).trimmed();
    QVERIFY2(head.startsWith("velmar-sim listening on "), qPrintable(head));
    // Takes the text after the last colon: a line ending in ":40123" gives 40123. Text that is not
    // a valid port number gives 0, which the next check catches.
    const quint16 port = head.section(':', -1).toUShort();
    QVERIFY(port != 0);
    Stars s;
    connectStars(s, port);
    QSignalSpy nodes(&s, &Stars::AnsListNodes);
    QVERIFY(s.SendCMD("Initialize", "System", "listnodes"));
    QTRY_COMPARE(nodes.count(), 1);

    // Two commands sent together to two nodes: both replies come back.
    RawNode drv, client;
    QVERIFY(drv.login(port, "drv", "drvkey"));
    QVERIFY(client.login(port, "client", "clikey"));
    QSignalSpy value(&s, &Stars::AnsGetValue);
    QVERIFY(s.SendCMD("U1", "drv", "GetValue"));
    QVERIFY(s.SendCMD("U2", "client", "GetValue"));
    QCOMPARE(drv.line(), QByteArray("Velmar.U1>drv GetValue\n"));
    QCOMPARE(client.line(), QByteArray("Velmar.U2>client GetValue\n"));
    drv.send("drv>Velmar.U1 @GetValue 1\n");
    client.send("client>Velmar.U2 @GetValue 2\n");
    QTRY_COMPARE(value.count(), 2);
    QStringList vals{value.at(0).at(0).value<SMsg>().Val, value.at(1).at(0).value<SMsg>().Val};
    // The replies travel over separate connections, so either may arrive first.
    vals.sort();
    QCOMPARE(vals, QStringList({"1", "2"}));
    sim.terminate();
    QVERIFY(sim.waitForFinished(10000));
}

void TestStarsSim::nextLineNotHeldForAck_data()
{
    QTest::addColumn<bool>("reply");
    QTest::newRow("second reply") << true;
    QTest::newRow("event, no reply awaited") << false;
}

// A server that gathers small writes holds a line until the one before it
// is acknowledged. After a command and its reply the client is left
// without a line to carry that ACK; the kernel's delayed ACK would hold the
// next line about 40 ms.
void TestStarsSim::nextLineNotHeldForAck()
{
    QFETCH(bool, reply);
    // Set before the log-ins, so that all connections of this test are made under it.
    server->setNoDelay(false);
    RawNode drv, client;
    QVERIFY(drv.login(server->serverPort(), "drv", "drvkey"));
    QVERIFY(client.login(server->serverPort(), "client", "clikey"));
    Stars s;
    connectStars(s, server->serverPort());
    QSignalSpy value(&s, &Stars::AnsGetValue);
    QSignalSpy events(&s, &Stars::EvAll);
    QVector<qint64> gapsMs;
    for (int i = 0; i < 9; ++i) {
        QVERIFY(s.SendCMD("U1", "drv", "GetValue"));
        if (reply)
            QVERIFY(s.SendCMD("U2", "client", "GetValue"));
        QCOMPARE(drv.line(), QByteArray("Velmar.U1>drv GetValue\n"));
        if (reply)
            QCOMPARE(client.line(), QByteArray("Velmar.U2>client GetValue\n"));
        const int before = value.count();
        const int evBefore = events.count();
        drv.send("drv>Velmar.U1 @GetValue 1\n");
        // Checks the count before waiting, because wait() only sees signals emitted after it is
        // called.
        while (value.count() == before)
            QVERIFY(value.wait(5000));
        // The clock starts once the first line has been handled, so the gap covers only the second
        // line's trip.
        QElapsedTimer gap;
        gap.start();
        // The event is addressed to Velmar directly, not to System, so it needs no subscription.
        client.send(reply ? "client>Velmar.U2 @GetValue 2\n" : "client>Velmar _ChangedValue 2\n");
        QSignalSpy &next = reply ? value : events;
        // With replies, both lines land in `value`: if `before` is 4, the first makes it 5 and the
        // loop ends at 6. An event is counted in its own spy, from `evBefore`.
        while (next.count() == (reply ? before + 1 : evBefore))
            QVERIFY(next.wait(5000));
        gapsMs << gap.elapsed();
    }
    // Of nine sorted gaps, index 4 is the median, so up to four slow rounds do not fail the test.
    std::sort(gapsMs.begin(), gapsMs.end());
    // Half the kernel's shortest delayed ACK: a busy machine's late turns
    // stay below it, a held line never does.
    QVERIFY2(gapsMs.at(gapsMs.size() / 2) < 20,
             qPrintable(QString("the next line came %1 ms after the last read (median)")
                            .arg(gapsMs.at(gapsMs.size() / 2))));
}

// Runs with an event loop but no display. The moc include is needed because the Q_OBJECT class is
// defined in this .cpp.
QTEST_GUILESS_MAIN(TestStarsSim)
#include "tst_stars_sim.moc"
