// The simulated message server against raw socket clients.
#include "SimServer.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Key files in the three forms the server must read.
const QList<QByteArray> DrvKeys = {"dk1aa", "dk2bbb", "dk3cccc", "dk4ddddd"};
// The lists hold four, three and five keywords. A challenge selects its keyword modulo the length
// of the node's own list, so the same number picks different places for different nodes.
const QList<QByteArray> VelmarKeys = {"vk1aa", "vk2bb", "vk3cc"};
const QList<QByteArray> CliKeys = {"ck1", "ck2", "ck3", "ck4", "ck5"};

// Any name other than "drv" and "Velmar" gets the "cli" list. The refusal tests use this for names
// such as "nobody" and "empty", which have no keywords of their own but must still send something.
QList<QByteArray> keysOf(const QByteArray &node)
{
    if (node == "drv")
        return DrvKeys;
    if (node == "Velmar")
        return VelmarKeys;
    return CliKeys; // "cli" and "other"
}

// A client that speaks the wire protocol by hand.
class Raw
{
public:
    // Starts the connection and runs the event loop until it is up, refused or ten seconds have
    // passed. True means connected only; the challenge has not been read yet.
    bool open(quint16 port)
    {
        sock.connectToHost(QHostAddress::LocalHost, port);
        // The server may run in this thread: wait in the event loop.
        QElapsedTimer t;
        t.start();
        while (sock.state() != QAbstractSocket::ConnectedState && t.elapsed() < 10000) {
            // connectToHost() leaves this state at once, so finding it again means that the
            // attempt failed.
            if (sock.state() == QAbstractSocket::UnconnectedState)
                return false;
            QTest::qWait(2);
        }
        return sock.state() == QAbstractSocket::ConnectedState;
    }
    void send(const QByteArray &bytes)
    {
        sock.write(bytes);
        // Hands the bytes to the system now instead of at the next turn of the event loop, so
        // separate calls go out as separate writes where the socket can take them.
        sock.flush();
    }
    // The next whole line without its line feed; a null array on time-out
    // or when the server closed the connection first.
    QByteArray line()
    {
        QElapsedTimer t;
        t.start();
        for (;;) {
            // The buffer is searched before any waiting, because one read can bring several lines.
            // The rest stays in the buffer for the next call.
            const qsizetype nl = in.indexOf('\n');
            if (nl >= 0) {
                const QByteArray l = in.left(nl);
                in.remove(0, nl + 1);
                return l;
            }
            if (t.elapsed() > 10000)
                return QByteArray();
            // A closed connection may still hold unread bytes. The refusal text is sent just
            // before the server closes, so giving up on the state alone could lose it.
            if (sock.state() != QAbstractSocket::ConnectedState && !sock.bytesAvailable())
                return QByteArray();
            // Waiting runs the event loop, which also lets a server in this thread work.
            QTest::qWait(2);
            in += sock.readAll();
        }
    }
    // Waits up to ten seconds for the connection to end. Bytes that arrive meanwhile are kept, so
    // line() can still return them afterwards.
    bool waitClosed()
    {
        QElapsedTimer t;
        t.start();
        while (sock.state() != QAbstractSocket::UnconnectedState && t.elapsed() < 10000) {
            QTest::qWait(2);
            in += sock.readAll();
        }
        return sock.state() == QAbstractSocket::UnconnectedState;
    }
    // Reads the challenge and answers with the keyword it selects, shifted
    // by `shift` places (a shift other than 0 gives a wrong keyword).
    bool answerChallenge(const QByteArray &node, const QList<QByteArray> &keys, int shift = 0)
    {
        const QByteArray c = line();
        bool ok = false;
        // A time-out gives a null array, which is no number, so the function returns false without
        // sending anything.
        const qulonglong n = c.toULongLong(&ok);
        if (!ok)
            return false;
        lastChallenge = n;
        // With four keywords and challenge 7, shift 0 sends number 3, the right one; shift 1 sends
        // number 0, a wrong one.
        send(node + ' ' + keys.at((n + shift) % keys.size()) + '\n');
        return true;
    }
    // Complete log-in. Only the exact acceptance line counts, so a refusal, a time-out and a
    // closed connection all give false.
    bool login(const QByteArray &node)
    {
        return answerChallenge(node, keysOf(node)) && line() == "System>" + node + " Ok:";
    }

    QTcpSocket sock;
    // Bytes received but not yet returned as lines.
    QByteArray in;
    // Kept so that a test can look at the numbers the server chose.
    qulonglong lastChallenge = 0;
};

} // namespace

// Runs SimServer in the test's own thread and talks to it through Raw clients that write the
// protocol by hand, so every wait has to keep the event loop turning. Key files are written once,
// while each test and data row gets a new server on a free port. Silence is mostly checked by
// order: after the lines under test a client asks for "hello" or causes a known event, and that
// must be the next line it receives. The last two tests run the simulator program itself as a
// separate process.
class TstSimServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loginWithChallenges_data();
    void loginWithChallenges();
    void refusedLogin_data();
    void refusedLogin();
    void loginJoinedWithCommands();

    void relay_data();
    void relay();
    void linesWithoutSender_data();
    void linesWithoutSender();
    void forgedSender();
    void downNode();
    void systemNode();
    void eventDelivery();
    void connectedDisconnected_data();
    void connectedDisconnected();
    void subscriptionsEndWithTheirNode();
    void droppedServerComesBack();
    void longLines();
    void splitAndJoinedWrites();
    void readerThatStopsIsDropped();
    void connectionWithoutLoginIsClosed();

    void executable_data();
    void executable();
    void unsafeNodeNamesWriteNothing_data();
    void unsafeNodeNamesWriteNothing();

private:
    // Returns a client already logged in, or null if connecting or the log-in failed, so each
    // caller must check it. The connection lasts as long as the returned object.
    std::unique_ptr<Raw> client(const QByteArray &node);

    // Holds the key directory for the whole run. It is declared before the server, so it is
    // destroyed after it.
    QTemporaryDir dir;
    QString keyDir;
    std::unique_ptr<SimServer> server;
};

void TstSimServer::initTestCase()
{
    QVERIFY(dir.isValid());
    // The keys go one level down, which leaves room beside them for a key file that no node name
    // may reach.
    QVERIFY(QDir(dir.path()).mkdir("keys"));
    keyDir = dir.filePath("keys");
    // True only if the file opened and every byte was taken; the file is closed on return.
    auto put = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QVERIFY(put(keyDir + "/drv.key", DrvKeys.join("\r\n") + "\r\n"));
    QVERIFY(put(keyDir + "/Velmar.key", VelmarKeys.join('\n')));
    QVERIFY(put(keyDir + "/cli.key", "  " + CliKeys.join(" \t ") + "\n\n"));
    QVERIFY(put(keyDir + "/other.key", CliKeys.join('\n')));
    // The file exists but holds only white space, so it yields no keyword. That is a different
    // case from a missing file.
    QVERIFY(put(keyDir + "/empty.key", " \r\n"));
    // Outside the key directory: must not be reachable through a node name.
    QVERIFY(put(dir.filePath("outside.key"), CliKeys.join('\n')));
}

void TstSimServer::init()
{
    server = std::make_unique<SimServer>();
    server->setKeyDirectory(keyDir);
    // Port 0 lets the system pick a free port, so the tests do not collide with other programs.
    QVERIFY(server->listen(QHostAddress::LocalHost, 0));
    QVERIFY(server->serverPort() != 0);
}

void TstSimServer::cleanup()
{
    server.reset();
}

std::unique_ptr<Raw> TstSimServer::client(const QByteArray &node)
{
    auto r = std::make_unique<Raw>();
    if (!r->open(server->serverPort()) || !r->login(node))
        return nullptr;
    return r;
}

void TstSimServer::loginWithChallenges_data()
{
    QTest::addColumn<QByteArray>("node");
    QTest::newRow("CRLF lines") << QByteArray("drv");
    QTest::newRow("LF lines, no last line end") << QByteArray("Velmar");
    QTest::newRow("one line of blanks and tabs") << QByteArray("cli");
}

void TstSimServer::loginWithChallenges()
{
    QFETCH(QByteArray, node);
    QSet<qulonglong> indices;
    for (int i = 0; i < 12; ++i) {
        Raw r;
        QVERIFY(r.open(server->serverPort()));
        QVERIFY(r.login(node));
        // The challenge must fit a signed 32-bit int.
        QVERIFY(r.lastChallenge <= qulonglong(std::numeric_limits<int>::max()));
        // With three keywords, the shortest list, even random numbers would pick the same one
        // twelve times in about one run of 177147.
        indices.insert(r.lastChallenge % keysOf(node).size());
        QCOMPARE(server->connectedNodes(), QStringList {QString::fromLatin1(node)});
        r.sock.disconnectFromHost();
        // The name must be free before the next pass, since a second log-in under a connected name
        // is refused.
        QTRY_VERIFY(server->connectedNodes().isEmpty());
    }
    // Random challenges: twelve of them select more than one keyword.
    QVERIFY(indices.size() > 1);
}

void TstSimServer::refusedLogin_data()
{
    QTest::addColumn<QByteArray>("node");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("how");
    // The only row with a shift. The others send the keyword the challenge selects, so they have
    // to be refused for another reason.
    QTest::newRow("wrong keyword") << QByteArray("drv") << 1 << "";
    QTest::newRow("unknown node") << QByteArray("nobody") << 0 << "";
    QTest::newRow("empty key file") << QByteArray("empty") << 0 << "";
    QTest::newRow("reserved System") << QByteArray("System") << 0 << "";
    QTest::newRow("path in the name") << QByteArray("../outside") << 0 << "";
    QTest::newRow("dot in the name") << QByteArray("cli.sub") << 0 << "";
    QTest::newRow("already connected") << QByteArray("cli") << 0 << "twice";
    QTest::newRow("all log-ins refused") << QByteArray("cli") << 0 << "refuse all";
    QTest::newRow("this node refused") << QByteArray("cli") << 0 << "refuse node";
}

void TstSimServer::refusedLogin()
{
    QFETCH(QByteArray, node);
    QFETCH(int, shift);
    QFETCH(QString, how);

    // Keeps the helper connection open until the end of the test; destroying it earlier would free
    // the name "cli" again.
    std::unique_ptr<Raw> first;
    if (how == "twice") {
        first = client(node);
        QVERIFY(first);
    } else if (how == "refuse all") {
        server->setRefuseLogins(true);
    } else if (how == "refuse node") {
        server->setRefuseNode("cli", true);
        // Other nodes still log in.
        first = client("drv");
        QVERIFY(first);
    }
    // Taken after the helper has logged in, so the comparison below shows that the refused client
    // neither joined nor pushed another one out.
    const QStringList before = server->connectedNodes();

    Raw r;
    QVERIFY(r.open(server->serverPort()));
    // For "../outside" the part after the slash is "outside", whose keywords are exactly those in
    // outside.key. The key would therefore match, and only the check of the name can refuse it.
    // Without a slash the whole name is used.
    QVERIFY(r.answerChallenge(node, keysOf(node.mid(node.lastIndexOf('/') + 1)), shift));
    // Every cause gives this same text, and then the connection is closed.
    QCOMPARE(r.line(), QByteArray("System> Er: Bad node name or key"));
    QVERIFY(r.waitClosed());
    QCOMPARE(server->connectedNodes(), before);

    // The switches work both ways: once they are off, the same node gets in.
    if (how.startsWith("refuse")) {
        server->setRefuseLogins(false);
        server->setRefuseNode("cli", false);
        QVERIFY(client("cli"));
    }
}

void TstSimServer::loginJoinedWithCommands()
{
    auto drv = client("drv");
    QVERIFY(drv);
    Raw r;
    QVERIFY(r.open(server->serverPort()));
    const QByteArray c = r.line();
    const QByteArray key = CliKeys.at(c.toULongLong() % CliKeys.size());
    // Log-in and two commands leave in one write, so the server must go on with what follows the
    // first line end. The first line ends in CRLF and the others in LF; both must be accepted.
    r.send("cli " + key + "\r\ncli.A>drv First 1\ncli.B>drv Second\n");
    QCOMPARE(r.line(), QByteArray("System>cli Ok:"));
    QCOMPARE(drv->line(), QByteArray("cli.A>drv First 1"));
    QCOMPARE(drv->line(), QByteArray("cli.B>drv Second"));
}

void TstSimServer::relay_data()
{
    QTest::addColumn<QByteArray>("sender");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("command") << QByteArray("cli") << QByteArray("cli>drv GetValue");
    QTest::newRow("command with sub-names and value")
        << QByteArray("cli") << QByteArray("cli.U1>drv.ch0 SetValue 100 200");
    QTest::newRow("empty sub-name") << QByteArray("cli") << QByteArray("cli.>drv GetValue");
    QTest::newRow("answer") << QByteArray("drv") << QByteArray("drv.ch0>cli.U1 @GetValue 12.5");
    // The trailing blank is part of the line. The comparison is byte for byte, so a server that
    // trims would fail here.
    QTest::newRow("answer with empty value") << QByteArray("drv") << QByteArray("drv>cli @Help ");
    QTest::newRow("event to a named receiver")
        << QByteArray("drv") << QByteArray("drv.ch0>cli _ChangedValue 3");
    QTest::newRow("to itself") << QByteArray("cli") << QByteArray("cli.a>cli.b Ping");
}

void TstSimServer::relay()
{
    QFETCH(QByteArray, sender);
    QFETCH(QByteArray, line);
    auto cli = client("cli");
    auto drv = client("drv");
    auto vel = client("Velmar");
    QVERIFY(cli && drv && vel);
    // Velmar follows both, yet a line to a named receiver reaches only it.
    vel->send("Velmar>System flgon cli\nVelmar>System flgon drv\nVelmar>System flgon drv.ch0\n");
    for (int i = 0; i < 3; ++i)
        QVERIFY(vel->line().startsWith("System>Velmar @flgon "));

    Raw *from = sender == "cli" ? cli.get() : drv.get();
    // From "cli" a line goes to "drv" unless it is addressed to "cli" itself. The lines from "drv"
    // all go to "cli".
    Raw *to = sender == "cli" ? (line.contains(">cli") ? cli.get() : drv.get()) : cli.get();
    from->send(line + '\n');
    QCOMPARE(to->line(), line);

    // Nothing else reached anyone: the next lines are the markers.
    for (Raw *r : {cli.get(), drv.get(), vel.get()}) {
        // A line delivered to the wrong client would be waiting in front of this client's answer
        // to hello.
        const QByteArray n = r == cli.get() ? "cli" : r == drv.get() ? "drv" : "Velmar";
        r->send(n + ">System hello\n");
        QCOMPARE(r->line(), "System>" + n + " @hello Nice to meet you.");
    }
}

void TstSimServer::linesWithoutSender_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("prefixed");
    QTest::addColumn<QByteArray>("receiver");
    QTest::newRow("command") << QByteArray("drv GetValue") << QByteArray("cli>drv GetValue") << QByteArray("drv");
    QTest::newRow("to a channel, with value")
        << QByteArray("drv.ch0 SetValue 100 200") << QByteArray("cli>drv.ch0 SetValue 100 200")
        << QByteArray("drv");
    // A blank before the receiver is dropped, not taken as an empty receiver.
    QTest::newRow("leading blank") << QByteArray(" drv GetValue") << QByteArray("cli>drv GetValue")
                                   << QByteArray("drv");
    QTest::newRow("listnodes") << QByteArray("System listnodes") << QByteArray("cli>System listnodes")
                               << QByteArray("cli");
    QTest::newRow("flgon") << QByteArray("System flgon drv") << QByteArray("cli>System flgon drv")
                           << QByteArray("cli");
    // Nobody is connected as "gone", so the sender itself gets the answer.
    QTest::newRow("down node") << QByteArray("gone GetValue") << QByteArray("cli>gone GetValue")
                               << QByteArray("cli");
    QTest::newRow("no receiver") << QByteArray("cli> GetValue") << QByteArray("cli>") << QByteArray("cli");
}

// The platform's clients write "receiver command": the server takes the
// connection's node as the sender, and answers as to a prefixed line.
void TstSimServer::linesWithoutSender()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, prefixed);
    QFETCH(QByteArray, receiver);
    auto cli = client("cli");
    auto drv = client("drv");
    QVERIFY(cli && drv);
    Raw *to = receiver == "drv" ? drv.get() : cli.get();
    // The line with a sender goes first and its result becomes the expected one, so each row needs
    // no result text of its own.
    cli->send(prefixed + '\n');
    const QByteArray expected = to->line();
    // Two time-outs would both give a null array and compare as equal, so an empty result is ruled
    // out first.
    QVERIFY(!expected.isEmpty());
    cli->send(plain + '\n');
    QCOMPARE(to->line(), expected);
    if (plain.startsWith("cli>"))
        QCOMPARE(expected, QByteArray("System>cli> @"));
    // Nothing else reached anyone.
    for (Raw *r : {cli.get(), drv.get()}) {
        const QByteArray n = r == cli.get() ? "cli" : "drv";
        r->send("System hello\n");
        QCOMPARE(r->line(), "System>" + n + " @hello Nice to meet you.");
    }
}

void TstSimServer::forgedSender()
{
    auto cli = client("cli");
    auto drv = client("drv");
    auto vel = client("Velmar");
    QVERIFY(cli && drv && vel);
    vel->send("Velmar>System flgon drv\n");
    QCOMPARE(vel->line(), QByteArray("System>Velmar @flgon Node drv has been registered."));

    // Six forged lines get four replies. Commands are refused with the name they claimed, but the
    // answer "@GetValue" and the event "_ChangedValue" are dropped silently. "clix" shows that
    // beginning with the node's name is not enough: the name must match in full or be followed by
    // a dot.
    cli->send("drv.ch>Velmar GetValue\n"
              "clix>Velmar GetValue\n"
              ">Velmar GetValue\n"
              "drv>Velmar @GetValue 5\n"
              "drv>System _ChangedValue 5\n"
              "drv>System flgon Velmar\n");
    // The reply goes to "cli", the node that owns the connection, not to the name in the line.
    QCOMPARE(cli->line(), QByteArray("System>cli @GetValue Er: Bad sender drv.ch"));
    QCOMPARE(cli->line(), QByteArray("System>cli @GetValue Er: Bad sender clix"));
    QCOMPARE(cli->line(), QByteArray("System>cli @GetValue Er: Bad sender "));
    QCOMPARE(cli->line(), QByteArray("System>cli @flgon Er: Bad sender drv"));

    // None of the forged lines reached Velmar.
    drv->send("drv>System _ChangedValue 6\n");
    // Velmar follows "drv", so a forged event that got through would show here first as value 5.
    QCOMPARE(vel->line(), QByteArray("drv>Velmar _ChangedValue 6"));
}

void TstSimServer::downNode()
{
    auto cli = client("cli");
    QVERIFY(cli);
    // Only the two commands are answered. The reply goes to the full address of the sender,
    // cli.U1, and names the full receiver, gone.ch0.
    cli->send("cli.U1>gone.ch0 GetValue 1\n"
              "cli>gone @GetValue 1\n"
              "cli>gone _ChangedValue 1\n"
              "cli>gone GetValue\n");
    QCOMPARE(cli->line(), QByteArray("System>cli.U1 @GetValue Er: gone.ch0 is down."));
    // No answer to the answer and the event.
    QCOMPARE(cli->line(), QByteArray("System>cli @GetValue Er: gone is down."));

    // A node that left is down again.
    auto drv = client("drv");
    QVERIFY(drv);
    server->dropClient("drv");
    // Waiting for the close makes sure that the server has dealt with the drop before its list is
    // read.
    QVERIFY(drv->waitClosed());
    QCOMPARE(server->connectedNodes(), QStringList {"cli"});
    cli->send("cli>drv Stop\n");
    QCOMPARE(cli->line(), QByteArray("System>cli @Stop Er: drv is down."));
}

void TstSimServer::systemNode()
{
    auto cli = client("cli");
    auto drv = client("drv");
    QVERIFY(cli && drv);
    // Ten lines in one write give nine answers in the same order, since "@hello" is itself an
    // answer and gets none.
    cli->send("cli.U1>System flgon drv.ch0\n"
              "cli.U1>System flgoff drv.ch0\n"
              "cli.U1>System flgoff never\n"
              "cli>System flgon\n"
              "cli.Initialize>System listnodes\n"
              "cli>System hello\n"
              "cli>System help\n"
              "cli>System nosuch 1\n"
              "cli>System @hello\n"
              "cli>System gettime\n");
    QCOMPARE(cli->line(), QByteArray("System>cli.U1 @flgon Node drv.ch0 has been registered."));
    QCOMPARE(cli->line(), QByteArray("System>cli.U1 @flgoff Node drv.ch0 has been removed."));
    // Removing a registration that never existed is confirmed like any other.
    QCOMPARE(cli->line(), QByteArray("System>cli.U1 @flgoff Node never has been removed."));
    QCOMPARE(cli->line(), QByteArray("System>cli @flgon Er: No node name"));
    QCOMPARE(cli->line(), QByteArray("System>cli.Initialize @listnodes cli drv"));
    QCOMPARE(cli->line(), QByteArray("System>cli @hello Nice to meet you."));
    QCOMPARE(cli->line(), QByteArray("System>cli @help flgon flgoff listnodes hello gettime help"));
    QCOMPARE(cli->line(), QByteArray("System>cli @nosuch Er: Bad command"));
    // The answer word "@hello" is not answered.
    const QByteArray time = cli->line();
    // The time changes from run to run, so only its form is checked.
    QVERIFY2(QRegularExpression("^System>cli @gettime \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                 .match(QString::fromLatin1(time))
                 .hasMatch(),
             time.constData());
}

void TstSimServer::eventDelivery()
{
    auto drv = client("drv");
    auto vel = client("Velmar");
    auto cli = client("cli");
    QVERIFY(drv && vel && cli);
    // Two sub-names of one node register separately, and each gets only the events it asked for.
    vel->send("Velmar.M000>System flgon drv\nVelmar.M001>System flgon drv.ch0\n");
    QVERIFY(vel->line().endsWith("registered."));
    QVERIFY(vel->line().endsWith("registered."));
    cli->send("cli>System flgon drv.ch0\ncli>System flgon Velmar\n");
    QVERIFY(cli->line().endsWith("registered."));
    QVERIFY(cli->line().endsWith("registered."));

    // Exact match: a listener of "drv" does not get the events of "drv.ch0".
    drv->send("drv.ch0>System _ChangedValue 12\ndrv>System _ChangedIsBusy 1\n"
              "drv.ch1>System _ChangedValue 7\n");
    // The server replaces the receiver "System" by the address that registered. The same event
    // thus reaches Velmar.M001 here and "cli" below as two different lines.
    QCOMPARE(vel->line(), QByteArray("drv.ch0>Velmar.M001 _ChangedValue 12"));
    QCOMPARE(vel->line(), QByteArray("drv>Velmar.M000 _ChangedIsBusy 1"));
    QCOMPARE(cli->line(), QByteArray("drv.ch0>cli _ChangedValue 12"));

    // The program's own events reach its followers.
    vel->send("Velmar>System _EvStartMeas\n");
    QCOMPARE(cli->line(), QByteArray("Velmar>cli _EvStartMeas"));

    // After flgoff the events stop; "drv.ch1" had no follower at all.
    vel->send("Velmar.M001>System flgoff drv.ch0\n");
    QVERIFY(vel->line().endsWith("removed."));
    drv->send("drv.ch0>System _ChangedValue 13\ndrv>System _ChangedIsBusy 0\n");
    QCOMPARE(cli->line(), QByteArray("drv.ch0>cli _ChangedValue 13"));
    // This being the next line shows that value 13 did not reach Velmar any more.
    QCOMPARE(vel->line(), QByteArray("drv>Velmar.M000 _ChangedIsBusy 0"));
}

void TstSimServer::connectedDisconnected_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::newRow("peer closes") << false;
    QTest::newRow("dropClient") << true;
}

void TstSimServer::connectedDisconnected()
{
    QFETCH(bool, dropped);
    auto vel = client("Velmar");
    QVERIFY(vel);
    // Registering is possible before the node is there. Its connecting is told to followers of
    // "drv" but not to those of "drv.ch0", so M001 gets nothing in this test.
    vel->send("Velmar.M000>System flgon drv\nVelmar.M001>System flgon drv.ch0\n");
    QVERIFY(vel->line().endsWith("registered."));
    QVERIFY(vel->line().endsWith("registered."));

    auto drv = client("drv");
    QVERIFY(drv);
    QCOMPARE(vel->line(), QByteArray("drv>Velmar.M000 _Connected"));
    QCOMPARE(server->connectedNodes(), (QStringList {"Velmar", "drv"}));

    if (dropped) {
        server->dropClient("drv");
        QVERIFY(drv->waitClosed());
    } else {
        drv->sock.disconnectFromHost();
    }
    // Waiting for this line first makes sure that the server has noticed the end of the connection
    // before its list is compared.
    QCOMPARE(vel->line(), QByteArray("drv>Velmar.M000 _Disconnected"));
    QCOMPARE(server->connectedNodes(), QStringList {"Velmar"});

    // The node can log in again.
    drv = client("drv");
    QVERIFY(drv);
    // Velmar registered only once: the registration outlives the node it refers to, though not the
    // node that made it.
    QCOMPARE(vel->line(), QByteArray("drv>Velmar.M000 _Connected"));
}

// "SimDrop ms": answered, then every connection ends; none is taken while
// the server is away; it is back on the same port and says so.
void TstSimServer::droppedServerComesBack()
{
    auto cli = client("cli");
    auto drv = client("drv");
    QVERIFY(cli && drv);
    // Noted before the drop, so that the port can be compared after the return.
    const quint16 port = server->serverPort();
    QSignalSpy back(server.get(), &SimServer::back);
    cli->send("cli>System SimDrop 1000\n");
    // The answer must arrive before the connection ends.
    QCOMPARE(cli->line(), QByteArray("System>cli @SimDrop Ok:"));
    QVERIFY(cli->waitClosed());
    QVERIFY(drv->waitClosed());
    QCOMPARE(server->connectedNodes(), QStringList());
    Raw away;
    // Either outcome will do: the connection is refused, or it is made and closed again without a
    // log-in.
    QVERIFY(!away.open(port) || away.waitClosed());
    QVERIFY(back.wait(10000));
    QCOMPARE(server->serverPort(), port);
    QVERIFY(client("drv"));
    auto bad = client("cli");
    QVERIFY(bad);
    // A time that is no number is refused with the text quoted, and the server stays up to say so.
    bad->send("cli>System SimDrop soon\n");
    QCOMPARE(bad->line(), QByteArray("System>cli @SimDrop Er: Bad time [soon]"));
}

void TstSimServer::subscriptionsEndWithTheirNode()
{
    auto drv = client("drv");
    auto vel = client("Velmar");
    QVERIFY(drv && vel);
    vel->send("Velmar.M000>System flgon drv\n");
    QVERIFY(vel->line().endsWith("registered."));
    vel->sock.disconnectFromHost();
    // Without this wait the new log-in could still find the old "Velmar" connected and be refused.
    QTRY_COMPARE(server->connectedNodes(), QStringList {"drv"});

    vel = client("Velmar");
    QVERIFY(vel);
    drv->send("drv>System _ChangedValue 1\n");
    vel->send("Velmar>System hello\n");
    // The event of "drv" must not come first: the new connection does not inherit what the earlier
    // one had registered.
    QCOMPARE(vel->line(), QByteArray("System>Velmar @hello Nice to meet you."));
}

void TstSimServer::longLines()
{
    auto cli = client("cli");
    auto drv = client("drv");
    QVERIFY(cli && drv);

    QByteArray big = "cli.U1>drv Load ";
    // Repeats the digits 0 to 9 up to 700000 bytes, far more than one read brings, so that a lost
    // or misplaced piece changes the text.
    for (int i = 0; big.size() < 700000; ++i)
        big += QByteArray::number(i % 10);
    cli->send(big + "\ncli>drv After\n");
    const QByteArray got = drv->line();
    QCOMPARE(got.size(), big.size());
    // Compared without QCOMPARE, which would try to print both texts on a mismatch.
    QVERIFY(got == big);
    QCOMPARE(drv->line(), QByteArray("cli>drv After"));

    // A line beyond the cap drops its sender.
    cli->send("cli>drv Load ");
    // No line end is sent, so the cap must already apply to a line that is still growing.
    cli->send(QByteArray(SimServer::LineCap + 1, 'x'));
    QVERIFY(cli->waitClosed());
    QTRY_COMPARE(server->connectedNodes(), QStringList {"drv"});
}

void TstSimServer::splitAndJoinedWrites()
{
    auto cli = client("cli");
    auto drv = client("drv");
    QVERIFY(cli && drv);

    // One line in pieces, the line end alone last.
    for (const QByteArray piece : {"cl", "i.U1>d", "rv Set", "Value 1", "\r", "\n"}) {
        cli->send(piece);
        // Gives the event loop a turn after each piece, so that the server can read the pieces one
        // by one.
        QTest::qWait(10);
    }
    // Two lines and half a third in one write, then the rest.
    cli->send("cli>drv A 1\ncli>drv B 2\ncli>drv C");
    QTest::qWait(10);
    cli->send(" 3\n");
    // The CR arrived apart from its LF and must still be removed.
    QCOMPARE(drv->line(), QByteArray("cli.U1>drv SetValue 1"));
    QCOMPARE(drv->line(), QByteArray("cli>drv A 1"));
    QCOMPARE(drv->line(), QByteArray("cli>drv B 2"));
    QCOMPARE(drv->line(), QByteArray("cli>drv C 3"));

    // The server's own answers to several joined lines, in order.
    cli->send("cli>System hello\ncli>nobody X\ncli>System hello\n");
    // The server's own errors keep their place among its other answers, so a client can match
    // replies by order.
    QCOMPARE(cli->line(), QByteArray("System>cli @hello Nice to meet you."));
    QCOMPARE(cli->line(), QByteArray("System>cli @X Er: nobody is down."));
    QCOMPARE(cli->line(), QByteArray("System>cli @hello Nice to meet you."));
}

// Output a client does not read is held up to a cap; past it the client is
// dropped and nothing more is kept for it.
void TstSimServer::readerThatStopsIsDropped()
{
    auto cli = client("cli");
    auto drv = client("drv");
    QVERIFY(cli && drv);
    // Qt stops reading from the system once this buffer is full, and nothing here reads from it.
    // The output then piles up at the server.
    cli->sock.setReadBufferSize(4096); // this end stops taking bytes
    const QByteArray line = "drv>cli Load " + QByteArray(64 * 1024, 'x') + "\n";
    qint64 sent = 0;
    // Ends when "cli" is dropped, or after eight times the cap so that a server that never drops
    // it cannot hang the test.
    while (server->connectedNodes().contains("cli") && sent < 8 * SimServer::OutputCap) {
        drv->send(line);
        sent += line.size();
        // The server shares this thread and handles lines only while the event loop runs.
        QTest::qWait(1);
    }
    QTRY_COMPARE(server->connectedNodes(), QStringList {"drv"});
    // The drop must not come early: more than the cap has to be sent before it.
    QVERIFY2(sent > SimServer::OutputCap, qPrintable(QString::number(sent)));
    // The others go on. Lines that reached the server after the drop are
    // answered as sent to a node that is down.
    drv->send("drv>System hello\n");
    QByteArray answer = drv->line();
    // There can be any number of these, one for each line handled after the drop. A time-out gives
    // an empty line, which ends the loop and fails the comparison.
    while (answer == "System>drv @Load Er: cli is down.")
        answer = drv->line();
    QCOMPARE(answer, QByteArray("System>drv @hello Nice to meet you."));
}

void TstSimServer::connectionWithoutLoginIsClosed()
{
    // Set before the client connects, so that the short limit applies to it.
    server->setLoginTimeout(300);
    Raw idle;
    QVERIFY(idle.open(server->serverPort()));
    QVERIFY(!idle.line().isEmpty()); // the challenge
    QVERIFY(idle.waitClosed());
    // Counts connections that have not logged in too, whereas connectedNodes() would be empty in
    // either case.
    QCOMPARE(server->connectionCount(), 0);
    // A client that logs in in time stays.
    auto cli = client("cli");
    QVERIFY(cli);
    // Longer than the limit of 300 ms, so a timer still running after the log-in would close the
    // connection here.
    QTest::qWait(500);
    QCOMPARE(server->connectedNodes(), QStringList {"cli"});
}

void TstSimServer::executable_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("serves");
    // KEYS stands for the key directory, which is known only at run time; executable() puts it in.
    QTest::newRow("serves") << QStringList {"--port", "0", "--keys", "KEYS", "--time-scale", "5"}
                            << true;
    QTest::newRow("missing key directory")
        << QStringList {"--port", "0", "--keys", "KEYS/none"} << false;
    // Ports end at 65535, so the value must be refused, not cut down to 16 bits.
    QTest::newRow("bad port") << QStringList {"--port", "70000", "--keys", "KEYS"} << false;
    QTest::newRow("bad time scale")
        << QStringList {"--port", "0", "--keys", "KEYS", "--time-scale", "0"} << false;
}

void TstSimServer::executable()
{
    QFETCH(QStringList, args);
    QFETCH(bool, serves);
    // Also replaces within an argument: "KEYS/none" becomes a path below the key directory that
    // does not exist.
    args.replaceInStrings("KEYS", keyDir);
    // A beamline without driver nodes: only the server is tested here.
    const QString emptyDef = keyDir + "/empty.def";
    QFile def(emptyDef);
    QVERIFY(def.open(QIODevice::WriteOnly));
    def.write("# no units\n");
    def.close();
    args << "--def" << emptyDef;

    QProcess p;
    p.start(VELMAR_SIM_BIN, args);
    QVERIFY(p.waitForStarted());
    if (!serves) {
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // A refused start ends by itself with code 2, a message on the error output and nothing on
        // the standard output, so a script waiting for the listening line never sees a false one.
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QVERIFY(!p.readAllStandardError().isEmpty());
        return;
    }

    QElapsedTimer t;
    t.start();
    // Waits in slices of 100 ms until a whole line is there, since a single read may bring only
    // part of it.
    while (!p.canReadLine() && t.elapsed() < 10000)
        p.waitForReadyRead(100);
    const QString line = QString::fromLatin1(p.readLine()).trimmed();
    // Port 0 was asked for, so this line is the only place to learn the real one.
    const QRegularExpressionMatch m
        = QRegularExpression("^velmar-sim listening on localhost:(\\d+)$").match(line);
    QVERIFY2(m.hasMatch(), qPrintable(line));
    const quint16 port = quint16(m.captured(1).toUInt());
    QVERIFY(port != 0);

    Raw r;
    QVERIFY(r.open(port));
    QVERIFY(r.login("drv"));
    r.send("drv>System listnodes\n");
    // Only the test's own client is listed, because the definition names no units.
    QCOMPARE(r.line(), QByteArray("System>drv @listnodes drv"));

    // The program serves until it is stopped. Waiting for its end afterwards keeps it from still
    // running when the QProcess is destroyed.
    p.kill();
    p.waitForFinished(5000);
}

// Node names become key file names: one that is not a plain name stops
// the simulator before any file is written.
void TstSimServer::unsafeNodeNamesWriteNothing_data()
{
    QTest::addColumn<QByteArray>("def");
    QTest::addColumn<QString>("name");
    // Taken as a path, this would put a key file in "a", beside the key directory.
    QTest::newRow("program node") << QByteArray("XAFSName ../outside\n") << "../outside";
    // The driver name stands where the other definitions have "cnt". Two levels up from a/keys is
    // the root of the temporary directory.
    QTest::newRow("driver node")
        << QByteArray("XAFSName Velmar\nSENSOR CNT S0 I0 \"I0\" ../../up 0 cnt YES S0\n")
        << "../../up";
    QTest::newRow("System") << QByteArray("XAFSName System\n") << "System";
}

void TstSimServer::unsafeNodeNamesWriteNothing()
{
    QFETCH(QByteArray, def);
    QFETCH(QString, name);
    QTemporaryDir root;
    // The key directory lies two levels deep so that both relative names still end inside the
    // root, where the search below would find a stray file.
    QVERIFY(QDir(root.path()).mkpath("a/keys"));
    const QString keys = root.filePath("a/keys");
    QFile f(root.filePath("bad.def"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(def);
    f.close();

    QProcess p;
    p.start(VELMAR_SIM_BIN, {"--port", "0", "--keys", keys, "--def", f.fileName()});
    // The program must end by itself; if it went on to serve, this would time out.
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 2);
    // The message has to name the node that was refused.
    QVERIFY(p.readAllStandardError().contains(name.toLatin1()));
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    // Only the definition itself may be there. In the driver row "Velmar" is a good name, yet its
    // key file must be missing too: all names are checked before the first file is written.
    QCOMPARE(files, QStringList {f.fileName()});
}

QTEST_GUILESS_MAIN(TstSimServer)
#include "tst_simserver.moc"
