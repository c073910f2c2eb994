// The client against a scripted peer that plays the message server, so
// that every byte on the wire can be pinned.
#include "stars/MsgCodes.h"
#include "stars/Stars.h"
#include "support/ScriptedPeer.h"

#include <QProcess>
#include <QTcpServer>
#include <QtTest>

namespace {

// Four keywords, so the number sent by the server picks the one at that number modulo 4. The order
// matters, as the tests refer to the keywords by index.
const QStringList TestKeys = {"alpha1", "beta22", "gamma3", "delta4"};

// Records the names of the client's signals in the order they fire.
class SignalLog : public QObject
{
public:
    // Puts one spy on each signal that the client's class declares, found through the meta-object,
    // so a new signal is watched without a change here. Signals raised before this object exists
    // are not seen; tests therefore create it after the log-in or call clear().
    explicit SignalLog(Stars *s)
    {
        const QMetaObject *mo = s->metaObject();
        // Starting at methodOffset() leaves out what is inherited, such as QObject's destroyed().
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() != QMetaMethod::Signal)
                continue;
            // QSignalSpy expects the text that the SIGNAL() macro makes, which is the signature
            // with a "2" in front.
            auto *spy = new QSignalSpy(s, QByteArray("2") + m.methodSignature());
            spies.append({QString::fromLatin1(m.name()), spy});
        }
    }
    // The spies have no parent object, so the list owns them and they are deleted here.
    ~SignalLog() override
    {
        for (auto &p : spies)
            delete p.second;
    }
    // Gives one name per emission, grouped by signal in the order the class declares them, not in
    // the order of time: an AnyMsg, an EvAll and another AnyMsg come out as AnyMsg, AnyMsg, EvAll.
    // The two logging signals are left out by default, since they accompany ordinary traffic.
    QStringList fired(const QStringList &ignore = {"AskRecord", "NewLogMsg"}) const
    {
        QStringList names;
        for (const auto &p : spies) {
            if (!ignore.contains(p.first))
                for (int i = 0; i < p.second->count(); ++i)
                    names << p.first;
        }
        return names;
    }
    void clear()
    {
        for (auto &p : spies)
            p.second->clear();
    }
    // Returns nullptr for a name the client does not declare. The tests use the result directly,
    // so the name must match the signal's exactly.
    QSignalSpy *spy(const QString &name) const
    {
        for (const auto &p : spies)
            if (p.first == name)
                return p.second;
        return nullptr;
    }
    QList<QPair<QString, QSignalSpy *>> spies;
};

// The signal the client must raise for a word of the table, by the naming
// rule and its listed exceptions.
QString expectedSignal(const QString &word, int code)
{
    // An empty value means that the word has no signal of its own. Some entries also keep the rule
    // from picking another word's signal: by the rule "_IsBusy" would give EvIsBusy, which belongs
    // to "_ChangedIsBusy".
    static const QMap<QString, QString> exceptions = {
        {"@listnodes", "AnsListNodes"},
        {"@GetSpeedSelected", "AnsGetSpeed"},
        {"@SpeedHigh", "AnsSetSpeed"},
        {"@SpeedMiddle", "AnsSetSpeed"},
        {"@SpeedLow", "AnsSetSpeed"},
        {"@SetSpeedHigh", "AnsSetSpeed"},
        {"@SetSpeedMiddle", "AnsSetSpeed"},
        {"@SetSpeedLow", "AnsSetSpeed"},
        {"@Standby", "AnsStandBy"},
        {"@StandBy", "AnsStandBy"},
        {"@SetDataFormatElements", "AnsSetDataFormat"},
        {"@SetZeroCheckEnable", "AnsSetZeroCheck"},
        {"@SetAutoRangeEnable", "AnsSetAutoRange"},
        {"@qInitialize", "AnsQInitialize"},
        {"@qGetData", "AnsQGetData"},
        {"@qFinalize", "AnsQFinalize"},
        {"@Remote", ""},
        {"@StopEmergency", ""},
        {"_EvRangeMax", "EvRangeMax"},
        {"_EvRangeMaxOff", "EvRangeMaxOff"},
        {"_ChangedIsBusy", "EvIsBusy"},
        {"_IsBusy", "EvReportInjection"},
        {"Help", ""},
    };
    // The exceptions have to be looked up before the prefixes, or "@Standby" would be expected as
    // AnsStandby and "@Remote" as AnsRemote.
    if (exceptions.contains(word))
        return exceptions.value(word);
    // "_ChangedValue" becomes EvChangedValue.
    if (word.startsWith('_'))
        return "Ev" + word.mid(1);
    // "@GetValue" becomes AnsGetValue.
    if (word.startsWith('@'))
        return "Ans" + word.mid(1);
    // Words without a prefix are requests to this node, and codes 105 to 150 are theirs: "Start"
    // with code 105 becomes AskStart.
    if (code >= 105 && code <= 150)
        return "Ask" + word;
    return QString();
}

} // namespace

// Each test holds its peer and client as locals, with the peer declared first, so the client is
// destroyed while the peer still exists. Everything runs in one thread: the QTRY_ macros and
// qWait() turn the event loop, and without them neither side would read or accept anything.
class TestStars : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loginAnswer_data();
    void loginAnswer();
    void acceptance_data();
    void acceptance();
    void refusedLoginThenClosed();
    void emptyKeywordList();
    void oneAttemptOnly();

    void sendForms_data();
    void sendForms();
    void sendersRefuseBeforeLogin();
    void nonLatin1BecomesQuestionMark();

    void routingOfEveryWord();
    void errorAnswers();
    void help_data();
    void help();
    void framing();
    void longLines_data();
    void longLines();
    void endlessLineStaysBounded();
    void linesJoinedToTheAcceptance();
    void unroutedLine();
    void logLines();

    void serverGoesAway();
    void connectionRefused();
    void ports_data();
    void ports();
    void reconnect();
    void reLoginRefusedAfterTheDrop_data();
    void reLoginRefusedAfterTheDrop();

    void keyFiles();
    void missingKeysEndTheProgram();

private:
    void login(Stars &s, ScriptedPeer &p);
    // Holds the key file of the running test; created by init() and deleted by cleanup().
    QTemporaryDir *tmp = nullptr;
    QString oldCwd;
};

// Runs before each test and each data row. The client looks for "TestKey.key" in the working
// directory, so every run gets a fresh directory of its own with that file in it. The CRLF line
// ends check in passing that a keyword is read without its carriage return.
void TestStars::init()
{
    oldCwd = QDir::currentPath();
    tmp = new QTemporaryDir;
    QVERIFY(tmp->isValid());
    QDir::setCurrent(tmp->path());
    QFile f("TestKey.key");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write((TestKeys.join("\r\n") + "\r\n").toLatin1());
}

void TestStars::cleanup()
{
    // Leave the directory before it is removed, since some systems refuse to delete the current
    // one.
    QDir::setCurrent(oldCwd);
    delete tmp;
    tmp = nullptr;
}

// Brings the client to Connected by the full exchange: the server sends a number, the client
// answers with its node name and the keyword of that index, and the server accepts. A failed check
// in here returns only from this helper, so the calling test carries on with the failure already
// recorded.
void TestStars::login(Stars &s, ScriptedPeer &p)
{
    QVERIFY(s.readKeys("TestKey", "Velmar"));
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(p.port()));
    s.MakeConnection();
    QTRY_VERIFY(p.sock);
    p.send("3\n");
    const QByteArray answer = p.takeLine();
    // On a failure QVERIFY prints just the expression, whereas QCOMPARE would print both values
    // and with them the keyword.
    QVERIFY(answer == "Velmar " + TestKeys.at(3).toLatin1() + "\n");
    p.send("System>Velmar Ok:\n");
    QTRY_COMPARE(s.state(), int(Stars::Connected));
}

// The index is the number modulo the four keywords, wrapped to stay positive: 6 gives 2, 7 gives
// 3, -1 gives 3 and -6 gives 2. Text that is no number, or one too large to hold, counts as 0 and
// still gets an answer.
void TestStars::loginAnswer_data()
{
    QTest::addColumn<QByteArray>("challenge");
    QTest::addColumn<int>("index");
    QTest::newRow("6 of four") << QByteArray("6\n") << 2;
    QTest::newRow("0") << QByteArray("0\n") << 0;
    QTest::newRow("blanks around 7") << QByteArray("  7  \r\n") << 3;
    QTest::newRow("negative -1") << QByteArray("-1\n") << 3;
    QTest::newRow("negative -6") << QByteArray("-6\n") << 2;
    QTest::newRow("not a number") << QByteArray("abc\n") << 0;
    QTest::newRow("too large") << QByteArray("123456789012345678901234567890\n") << 0;
    QTest::newRow("split challenge") << QByteArray("1") << 1; // "1" then "3\n": 13
}

// Checks which keyword answers the challenge and that none of them shows up in the two signals
// that carry log text. Both are connected before the connection is made, so the whole exchange is
// covered.
void TestStars::loginAnswer()
{
    QFETCH(QByteArray, challenge);
    QFETCH(int, index);
    ScriptedPeer p;
    Stars s;
    QStringList logged;
    connect(&s, &Stars::NewLogMsg, this, [&](QString m) { logged << m; });
    connect(&s, &Stars::AskRecord, this, [&](QString m, bool) { logged << m; });
    QVERIFY(s.readKeys("TestKey", "Velmar"));
    QCOMPARE(s.keywordCount(), 4);
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(p.port()));
    s.MakeConnection();
    QTRY_VERIFY(p.sock);
    p.send(challenge);
    // A "1" without a line end is not yet a challenge. The client must wait for the rest and then
    // read 13, which gives index 1; answering early would also give 1, so it is the state check in
    // between that tells the two apart.
    if (challenge == "1") {
        QTest::qWait(50);
        QCOMPARE(s.state(), int(Stars::NotConnected));
        p.send("3\n");
    }
    const QByteArray answer = p.takeLine();
    const QByteArray expected = "Velmar " + TestKeys.at(index).toLatin1() + "\n";
    QVERIFY2(answer == expected, "wrong log-in answer");
    // Having sent the keyword is a state of its own; the client counts as connected only after the
    // server's acceptance.
    QCOMPARE(s.state(), int(Stars::KeySent));
    // The keyword reaches no log and no trace.
    for (const QString &line : logged)
        for (const QString &k : TestKeys)
            QVERIFY2(!line.contains(k), "a keyword reached the log");
}

// The text "Ok:" may stand anywhere in a line, but "OK" does not accept the log-in, although
// SMsg::IsOk takes an answer such as "OK 1". A line without "Ok:" is passed over and the client
// goes on waiting, so the acceptance may follow on a later line.
void TestStars::acceptance_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Ok: first") << QByteArray("Ok: welcome\n") << true;
    QTest::newRow("Ok: inside") << QByteArray("System>Velmar Ok:\n") << true;
    QTest::newRow("OK only") << QByteArray("OK\n") << false;
    QTest::newRow("refusal") << QByteArray("System> Er: Bad node name or key\n") << false;
    QTest::newRow("Ok: on second line") << QByteArray("noise\nSystem>Velmar Ok:\n") << true;
}

void TestStars::acceptance()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, accepted);
    ScriptedPeer p;
    Stars s;
    SignalLog sig(&s);
    QVERIFY(s.readKeys("TestKey", "Velmar"));
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(p.port()));
    s.MakeConnection();
    QTRY_VERIFY(p.sock);
    p.send("2\n");
    QVERIFY(!p.takeLine().isEmpty());
    // Drops what was raised while connecting, so that the lists below hold only the effects of the
    // reply.
    sig.clear();
    p.send(reply);
    // Gives a wrong acceptance time to show, which the refused rows need because they wait for
    // nothing else.
    QTest::qWait(50);
    if (accepted) {
        QTRY_COMPARE(s.state(), int(Stars::Connected));
        QCOMPARE(sig.fired(), QStringList({"ConnectionIsReady", "SSisActive"}));
        QCOMPARE(sig.spy("SSisActive")->at(0).at(0).toBool(), true);
    } else {
        // A refusal alone changes nothing: the state stays at KeySent until the server closes the
        // connection, and sending remains barred.
        QCOMPARE(s.state(), int(Stars::KeySent));
        QVERIFY(sig.fired().isEmpty());
        QVERIFY(!s.SendCMD("U", "drv", "GetValue"));
    }
}

// The server refuses and then hangs up. The client must report this once with SSisActive(false)
// and one log line, and must not try again, because the repeated log-in is kept for a server that
// has held this client before.
void TestStars::refusedLoginThenClosed()
{
    ScriptedPeer p;
    Stars s;
    QStringList logged;
    connect(&s, &Stars::NewLogMsg, this, [&](QString m) { logged << m; });
    QSignalSpy active(&s, &Stars::SSisActive);
    QVERIFY(s.readKeys("TestKey", "Velmar"));
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(p.port()));
    // Counting starts here, so nothing raised while the client was being set up is included.
    active.clear();
    s.MakeConnection();
    QTRY_VERIFY(p.sock);
    p.send("0\n");
    QVERIFY(!p.takeLine().isEmpty());
    p.send("System> Er: Bad node name or key\n");
    p.sock->disconnectFromHost();
    QTRY_COMPARE(active.count(), 1);
    QCOMPARE(active.at(0).at(0).toBool(), false);
    QCOMPARE(s.state(), int(Stars::NotConnected));
    QVERIFY(logged.filter("closed the connection before accepting the log-in").size() == 1);
    // No log-in of this client was held there: not tried again.
    QTest::qWait(3 * Stars::LoginRetryStepMs);
    QCOMPARE(p.accepted, 1);
}

// A key file with only blanks and line ends can be read but yields no keyword. With a count of 0
// there is no index to compute from the challenge 5, so the client logs this, sends nothing and is
// left at NotConnected.
void TestStars::emptyKeywordList()
{
    QFile f("Empty.key");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(" \r\n\r\n");
    // Closing writes the buffered text to disk before readKeys() opens the file.
    f.close();
    ScriptedPeer p;
    Stars s;
    QStringList logged;
    connect(&s, &Stars::NewLogMsg, this, [&](QString m) { logged << m; });
    QVERIFY(s.readKeys("Empty", "Velmar"));
    QCOMPARE(s.keywordCount(), 0);
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(p.port()));
    s.MakeConnection();
    QTRY_VERIFY(p.sock);
    p.send("5\n");
    QTRY_COMPARE(logged.filter("keyword list is empty").size(), 1);
    QTest::qWait(50);
    QVERIFY(p.received.isEmpty());
    QCOMPARE(s.state(), int(Stars::NotConnected));
}

// The second MakeConnection() comes while the first is still under way and must have no effect:
// one accepted connection and one history entry with the address and port.
void TestStars::oneAttemptOnly()
{
    ScriptedPeer p;
    Stars s;
    QSignalSpy history(&s, &Stars::RecordSSVHistory);
    QVERIFY(s.readKeys("TestKey", "Velmar"));
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(p.port()));
    s.MakeConnection();
    s.MakeConnection();
    QTRY_COMPARE(p.accepted, 1);
    QTest::qWait(50);
    QCOMPARE(p.accepted, 1);
    QCOMPARE(history.count(), 1);
    QCOMPARE(history.at(0).at(0).toString(), QString("127.0.0.1"));
    QCOMPARE(history.at(0).at(1).toInt(), int(p.port()));
}

// What a to d mean depends on op. For "cmd" they are sub-name, receiver, word and value; for
// "event" a is the text after "_Ev"; for "ans" a is the request line and b the answer's value.
void TestStars::sendForms_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("d");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("command") << "cmd" << "U1" << "drv" << "GetValue" << "" << QByteArray("Velmar.U1>drv GetValue\n");
    QTest::newRow("command with value") << "cmd" << "U1" << "drv" << "GetValue" << "100"
                                        << QByteArray("Velmar.U1>drv GetValue 100\n");
    // The dot after the node name is written even when the sub-name is empty, whereas events leave
    // it out and go out as plain "Velmar>System".
    QTest::newRow("no sub-name") << "cmd" << "" << "drv" << "GetValue" << ""
                                 << QByteArray("Velmar.>drv GetValue\n");
    QTest::newRow("to channel") << "cmd" << "M000" << "pm16c.ch2" << "SetValue" << "-1200"
                                << QByteArray("Velmar.M000>pm16c.ch2 SetValue -1200\n");
    QTest::newRow("node listing") << "cmd" << "Initialize" << "System" << "listnodes" << ""
                                  << QByteArray("Velmar.Initialize>System listnodes\n");
    QTest::newRow("event") << "event" << "StartMeas" << "" << "" << ""
                           << QByteArray("Velmar>System _EvStartMeas\n");
    QTest::newRow("event with value") << "event" << "MovingCurTh 1" << "" << "" << ""
                                      << QByteArray("Velmar>System _EvMovingCurTh 1\n");
    // An answer swaps the two ends of the request and puts "@" before its word, so it leaves under
    // the sub-name that was addressed, here REMOTE.
    QTest::newRow("answer") << "ans" << "client>Velmar.REMOTE Start" << "Ok:" << "" << ""
                            << QByteArray("Velmar.REMOTE>client @Start Ok:\n");
    // An empty value still leaves the blank after the word in an answer, while a command without a
    // value ends right after the word.
    QTest::newRow("empty answer keeps its blank") << "ans" << "client>Velmar Help" << "" << "" << ""
                                                  << QByteArray("Velmar.>client @Help \n");
    QTest::newRow("answer to a sub-addressed sender")
        << "ans" << "other.gui>Velmar.REMOTE CurrentEnergy" << "8.979" << "" << ""
        << QByteArray("Velmar.REMOTE>other.gui @CurrentEnergy 8.979\n");
}

void TestStars::sendForms()
{
    QFETCH(QString, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(QString, d);
    QFETCH(QByteArray, wire);
    ScriptedPeer p;
    Stars s;
    login(s, p);
    QStringList logged;
    // Connected after the log-in, so the list holds just the line for the message under test.
    connect(&s, &Stars::NewLogMsg, this, [&](QString m) { logged << m; });
    bool sent = false;
    if (op == "cmd") {
        sent = s.SendCMD(a, b, c, d);
    } else if (op == "event") {
        sent = s.SendEvent(a);
    } else {
        // SendAns() takes sender, receiver and word from a parsed request, so the request line is
        // parsed first, as it would be on arrival.
        SMsg req;
        req.ParseMsg(a);
        sent = s.SendAns(req, b);
    }
    QVERIFY(sent);
    QCOMPARE(p.takeLine(), wire);
    // chopped(1) takes off the line end, which goes on the wire but not into the log.
    QCOMPARE(logged, QStringList{"Sending a message [" + QString::fromLatin1(wire.chopped(1)) + "] to Stars"});
}

// Tries the senders at two points: before there is any connection, and with the socket open but no
// challenge received. Each has to return false, write no byte and log no "Sending" line.
void TestStars::sendersRefuseBeforeLogin()
{
    ScriptedPeer p;
    Stars s;
    QStringList logged;
    connect(&s, &Stars::NewLogMsg, this, [&](QString m) { logged << m; });
    QVERIFY(s.readKeys("TestKey", "Velmar"));
    QVERIFY(!s.SendCMD("U", "drv", "GetValue"));
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(p.port()));
    s.MakeConnection();
    QTRY_VERIFY(p.sock);
    QVERIFY(!s.SendCMD("U", "drv", "GetValue"));
    QVERIFY(!s.SendEvent("StartMeas"));
    SMsg req;
    QString line = "c>Velmar.REMOTE Start";
    req.ParseMsg(line);
    QVERIFY(!s.SendAns(req, "Ok:"));
    QTest::qWait(50);
    QVERIFY(p.received.isEmpty());
    QVERIFY(logged.filter("Sending").isEmpty());
}

// Outgoing text is written as Latin-1: U+65E5 has no place there and becomes "?", while U+00B5
// goes out as the single byte B5. Incoming text is read as UTF-8 instead, as framing() shows.
void TestStars::nonLatin1BecomesQuestionMark()
{
    ScriptedPeer p;
    Stars s;
    login(s, p);
    QVERIFY(s.SendCMD("U", "drv", "SetValue", QString::fromUtf8("\u65e5 \u00b5")));
    QCOMPARE(p.takeLine(), QByteArray("Velmar.U>drv SetValue ? \xb5\n"));
}

// Sends each word of the table once and compares the full set of signals, so a word wired to a
// wrong signal, to two or to none fails. Each line must raise AnyMsg, an event EvAll as well, and
// then the word's own signal if it has one.
void TestStars::routingOfEveryWord()
{
    ScriptedPeer p;
    Stars s;
    login(s, p);
    SignalLog sig(&s);
    const MsgCode *t = MsgCodes::table();
    // The closing entry carries NoCode and ends the loop before its empty name is used.
    for (int i = 0; t[i].code != MsgCodes::NoCode; ++i) {
        const QString word = QString::fromLatin1(t[i].name);
        sig.clear();
        p.received.clear();
        p.send(QString("drv.ch>Velmar.REMOTE %1 1\n").arg(word).toLatin1());
        // The logging signals are not in fired(), so a log line alone does not end this wait.
        QTRY_VERIFY2(!sig.fired().isEmpty(), qPrintable(word));
        QTest::qWait(word == "Help" ? 50 : 0);
        QStringList expected{"AnyMsg"};
        if (word.startsWith('_'))
            expected << "EvAll";
        const QString own = expectedSignal(word, t[i].code);
        if (!own.isEmpty())
            expected << own;
        // fired() follows the order of declaration and the expected list the order it was built
        // in, so both are sorted before the comparison.
        QStringList got = sig.fired();
        got.sort();
        expected.sort();
        QVERIFY2(got == expected,
                 qPrintable(word + ": got " + got.join(',') + " expected " + expected.join(',')));
        // Help is answered by the client itself and has no signal of its own. The value "1" acts
        // as a filter that no request name contains, so the list is empty.
        if (word == "Help")
            QCOMPARE(p.takeLine(), QByteArray("Velmar.REMOTE>drv.ch @Help \n"));
    }
    // Words outside the table reach only the catch-all signals.
    sig.clear();
    p.send("drv>Velmar _NoSuchEvent 1\ndrv>Velmar @NoSuchAnswer 1\n");
    QTRY_COMPARE(sig.spy("AnyMsg")->count(), 2);
    // EvAll goes with the "_" prefix and not with the table, so an unknown event raises it, while
    // an unknown answer raises AnyMsg alone.
    QCOMPARE(sig.fired(), QStringList({"AnyMsg", "AnyMsg", "EvAll"}));
}

// A value of exactly "Er:" raises ReceiveError and AnsError but not the answer's own signal. With
// text after it, as in "Er: no device", AnsError comes together with AnsGetValue and there is no
// ReceiveError, so a receiver of AnsGetValue has to expect an error text in Val.
void TestStars::errorAnswers()
{
    ScriptedPeer p;
    Stars s;
    login(s, p);
    SignalLog sig(&s);
    p.send("drv>Velmar.Unit @GetValue Er:\n");
    QTRY_COMPARE(sig.spy("ReceiveError")->count(), 1);
    QCOMPARE(sig.fired(), QStringList({"AnyMsg", "ReceiveError", "AnsError"}));
    sig.clear();
    p.send("drv>Velmar.Unit @GetValue Er: no device\n");
    QTRY_COMPARE(sig.spy("AnsGetValue")->count(), 1);
    QCOMPARE(sig.fired(), QStringList({"AnyMsg", "AnsError", "AnsGetValue"}));
    // The spy keeps arguments as QVariant, so the message is taken back out by its type.
    const SMsg m = sig.spy("AnsGetValue")->at(0).at(0).value<SMsg>();
    QCOMPARE(m.Val, QString("Er: no device"));
    QCOMPARE(m.ToSub, QString("Unit"));
}

void TestStars::help_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    QStringList all;
    // The expected list is built from the table itself, in table order, which is the order of the
    // answer. The three checks below pin its size and ends, so a damaged table cannot make both
    // sides wrong in the same way.
    for (const MsgCode *e = MsgCodes::table(); e->code != MsgCodes::NoCode; ++e)
        if (e->flag == 1)
            all << e->name;
    QCOMPARE(all.size(), 46);
    QCOMPARE(all.first(), QString("Start"));
    QCOMPARE(all.last(), QString("MoveSHolderTo"));
    QTest::newRow("all") << QByteArray("client>Velmar Help\n")
                         << ("Velmar.>client @Help " + all.join(' ').toLatin1() + "\n");
    // The value filters by a part of the name found anywhere in it: "Dark" matches at the end of
    // MeasDark and in the middle of SetMeasDarkTime.
    QTest::newRow("Dark") << QByteArray("client>Velmar Help Dark\n")
                          << QByteArray("Velmar.>client @Help SetMeasDarkTime MeasDark SetMeasDarkMode\n");
    QTest::newRow("nothing") << QByteArray("client>Velmar Help nothing\n")
                             << QByteArray("Velmar.>client @Help \n");
    // The answer goes back to the full sender "gui.a" and leaves under the sub-name the request
    // was sent to.
    QTest::newRow("to REMOTE") << QByteArray("gui.a>Velmar.REMOTE Help Remote\n")
                               << QByteArray("Velmar.REMOTE>gui.a @Help RemoteOn RemoteOff\n");
}

void TestStars::help()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    ScriptedPeer p;
    Stars s;
    login(s, p);
    p.send(request);
    QCOMPARE(p.takeLine(), answer);
}

// TCP keeps no message borders, so lines may arrive joined or cut anywhere. The client has to
// route a line once its line end is there, keep an unfinished rest and put the next bytes behind
// it.
void TestStars::framing()
{
    ScriptedPeer p;
    Stars s;
    login(s, p);
    SignalLog sig(&s);
    // Two whole lines and the beginning of a third, which "Value 3" completes to "@GetValue 3"
    // further down.
    p.send("d>Velmar.U @GetValue 1\nd>Velmar.U _ChangedValue 2\nd>Velmar.U @Get");
    QTRY_COMPARE(sig.spy("AnyMsg")->count(), 2);
    // Time for a wrongly routed fragment to show up as a third message.
    QTest::qWait(50);
    QCOMPARE(sig.spy("AnyMsg")->count(), 2);
    p.send("Value 3\n");
    QTRY_COMPARE(sig.spy("AnyMsg")->count(), 3);
    QCOMPARE(sig.spy("AnsGetValue")->count(), 2);
    QCOMPARE(sig.spy("AnsGetValue")->at(1).at(0).value<SMsg>().Val, QString("3"));
    QCOMPARE(sig.spy("EvChangedValue")->count(), 1);

    // A line written byte by byte.
    sig.clear();
    // One write and one turn of the event loop per byte, so the client may see the line in up to
    // 21 pieces.
    for (char c : QByteArray("d>Velmar.U @IsBusy 0\n")) {
        p.send(QByteArray(1, c));
        QTest::qWait(1);
    }
    QTRY_COMPARE(sig.spy("AnsIsBusy")->count(), 1);

    // UTF-8 is decoded.
    p.send("d>Velmar.U @GetValue \xc2\xb5" "A\n");
    QTRY_COMPARE(sig.spy("AnsGetValue")->count(), 1);
    // The bytes C2 B5 have become the one character U+00B5.
    QCOMPARE(sig.spy("AnsGetValue")->at(0).at(0).value<SMsg>().Val, QString::fromUtf8("\u00b5A"));
}

// A long line passes whole; a line past the maximum is cut there and the
// rest of it, up to its line end, is dropped with one log line, so that a
// tail written to look like another driver's message is never routed; a
// receiver holding a second ">" or none reaches no unit. The line after
// each is read as usual.
void TestStars::longLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("routed"); // the typed signals raised
    QTest::addColumn<int>("rawSize");        // of the first routed line, -1 any
    QTest::addColumn<int>("logged");         // log lines that are not "Receiving ..."

    // 75000 copies of 8 bytes make 600000, and without the last blank 599999. A line of this size
    // is still below LineMax, as the row expects no log line for it.
    QByteArray numbers;
    while (numbers.size() < 600000)
        numbers += "1234567 ";
    numbers.chop(1);
    // Follows the tested line in each row. That it arrives intact shows that the client found the
    // next line start again.
    const QByteArray next = "d>Velmar.U @IsBusy 0\n";
    QTest::newRow("long answer") << QByteArray("d>Velmar.U @qGetData " + numbers + "\n" + next)
                                 << QStringList{"AnsQGetData", "AnsIsBusy"} << -1 << 0;

    const QByteArray head = "d>Velmar.U @GetValue ";
    // Fills the line to exactly LineMax bytes, the line end not counted. This is the longest line
    // that passes without a log line; one byte more would be cut.
    const QByteArray full = head + QByteArray(Stars::LineMax - head.size(), 'x');
    QTest::newRow("exactly the maximum") << QByteArray(full + "\n" + next)
                                         << QStringList{"AnsGetValue", "AnsIsBusy"}
                                         << Stars::LineMax << 0;
    // What lies past the maximum looks like a complete event from another sender. Only the first
    // LineMax bytes are routed, as one GetValue answer.
    QTest::newRow("forged tail") << QByteArray(full + " pm16c.0>Velmar _ChangedValue 777777\n" + next)
                                 << QStringList{"AnsGetValue", "AnsIsBusy"} << Stars::LineMax << 1;
    // The excess is more than twice the maximum and so reaches the client over several reads. It
    // must go on discarding through all of them, and the "@IsBusy 1" just before the line end must
    // not be taken for a new line.
    QTest::newRow("tail in pieces")
        << QByteArray(full + QByteArray(2 * Stars::LineMax, 'y') + " d>Velmar.U @IsBusy 1\n" + next)
        << QStringList{"AnsGetValue", "AnsIsBusy"} << Stars::LineMax << 1;
    // The first ">" ends the sender, which leaves "Velmar>Velmar" as the receiver. Such a line is
    // dropped with one log line, so not even its "Er:" raises an error signal.
    QTest::newRow("second > in receiver")
        << QByteArray("pm16c.0>Velmar>Velmar @GetValue Er:\n" + next) << QStringList{"AnsIsBusy"}
        << -1 << 1;
    QTest::newRow("no receiver") << QByteArray("pm16c.0> @GetValue 5\n" + next)
                                 << QStringList{"AnsIsBusy"} << -1 << 1;
}

void TestStars::longLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, routed);
    QFETCH(int, rawSize);
    QFETCH(int, logged);

    ScriptedPeer p;
    Stars s;
    login(s, p);
    SignalLog sig(&s);
    QStringList logs;
    // Each routed line logs "Receiving a message", so those are left out and only the notes about
    // cut or dropped lines are counted.
    connect(&s, &Stars::NewLogMsg, this, [&logs](const QString &m) {
        if (!m.startsWith("Receiving a message"))
            logs << m;
    });
    p.send(bytes);
    // The line that closes each row has been routed, so everything before it has been dealt with
    // as well.
    QTRY_VERIFY(sig.spy("AnsIsBusy")->count() == 1);
    // Leaves only the signals tied to a single word. The general ones are ignored here, and AnyMsg
    // is counted on its own below.
    QStringList fired = sig.fired({"AskRecord", "NewLogMsg", "AnyMsg", "EvAll", "ReceiveError"});
    fired.sort();
    routed.sort();
    QCOMPARE(fired, routed);
    // A dropped line must not raise AnyMsg either, so there is one per routed line and no more.
    QCOMPARE(sig.spy("AnyMsg")->count(), routed.size());
    QCOMPARE(sig.spy("EvChangedValue")->count(), 0);
    if (rawSize >= 0)
        QCOMPARE(sig.spy("AnyMsg")->at(0).at(0).value<SMsg>().Raw.size(), rawSize);
    QCOMPARE(logs.size(), logged);
    QCOMPARE(sig.spy("AnyMsg")->last().at(0).value<SMsg>().Raw, QString("d>Velmar.U @IsBusy 0"));
}

// Bytes without a line end never make the client hold more than about two
// maximum lines, however many come.
// The first lines after the acceptance may come in the same read as the
// "Ok:" line: none of them is lost.
void TestStars::linesJoinedToTheAcceptance()
{
    ScriptedPeer p;
    Stars s;
    QVERIFY(s.readKeys("TestKey", "Velmar"));
    int routed = 0;
    // Connected before the connection is made, so the count would also include the challenge and
    // the acceptance if they were routed. The expected 3 therefore also says that log-in lines
    // raise no AnyMsg.
    connect(&s, &Stars::AnyMsg, this, [&routed](SMsg) { ++routed; });
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(p.port()));
    s.MakeConnection();
    QTRY_VERIFY(p.sock);
    p.send("0\n");
    QVERIFY(!p.takeLine().isEmpty());
    // All four lines go out in one write. The client changes state at the first and must read the
    // rest of the same buffer as ordinary messages, since no further bytes will come to wake it.
    p.send("System>Velmar Ok:\nd>Velmar.U _ChangedValue 1\nd>Velmar.U _ChangedValue 2\n"
           "d>Velmar.U @GetValue 3\n");
    QTRY_COMPARE(s.state(), int(Stars::Connected));
    QTRY_COMPARE(routed, 3);
}

// Feeds one line of 10 MB and takes the highest bufferedBytes() seen on the way. Each pause lets
// the client read, so the figure reflects what it chose to keep; the limit is two lines of LineMax
// with their line ends.
void TestStars::endlessLineStaysBounded()
{
    ScriptedPeer p;
    Stars s;
    login(s, p);
    SignalLog sig(&s);
    const QByteArray chunk(256 * 1024, 'z');
    qint64 most = 0;
    p.send("d>Velmar.U @GetValue ");
    for (int i = 0; i < 40; i++) { // 10 MB
        p.send(chunk);
        QTest::qWait(5);
        most = std::max(most, s.bufferedBytes());
    }
    // Ends the long line at last; the message behind it must be routed normally.
    p.send("\nd>Velmar.U @IsBusy 0\n");
    QTRY_COMPARE(sig.spy("AnsIsBusy")->count(), 1);
    most = std::max(most, s.bufferedBytes());
    QVERIFY2(most <= 2 * (Stars::LineMax + 1), qPrintable(QString::number(most)));
    // The endless line gave one cut line.
    QCOMPARE(sig.spy("AnsGetValue")->count(), 1);
    QCOMPARE(sig.spy("AnyMsg")->count(), 2);
}

// Neither line has both a receiver and a word, so both parse as type 2. They raise AnyMsg and
// nothing else, and unlike ordinary lines they are not logged.
void TestStars::unroutedLine()
{
    ScriptedPeer p;
    Stars s;
    login(s, p);
    SignalLog sig(&s);
    QStringList logged;
    connect(&s, &Stars::NewLogMsg, this, [&](QString m) { logged << m; });
    p.send("no address here\na>b\n");
    QTRY_COMPARE(sig.spy("AnyMsg")->count(), 2);
    QCOMPARE(sig.fired(), QStringList({"AnyMsg", "AnyMsg"}));
    QVERIFY(logged.isEmpty());
}

// Pins the wording and order of the texts: one log line per message, and three trace texts, namely
// the stage mark, the receipt and then the kind of message. The runs of blanks in the sent line
// are gone from the log because the text is normalised first.
void TestStars::logLines()
{
    ScriptedPeer p;
    Stars s;
    login(s, p);
    QStringList logged, traced;
    connect(&s, &Stars::NewLogMsg, this, [&](QString m) { logged << m; });
    connect(&s, &Stars::AskRecord, this, [&](QString m, bool f) {
        traced << m;
        QVERIFY(!f);
    });
    p.send("drv>Velmar.Unit   @GetValue 12.5\n");
    QTRY_COMPARE(logged.size(), 1);
    QCOMPARE(logged.at(0), QString("Receiving a message [drv>Velmar.Unit @GetValue 12.5] from [drv]"));
    QCOMPARE(traced, QStringList({"Stars c stage end",
                                  "Receiving a message [drv>Velmar.Unit @GetValue 12.5] from [drv]",
                                  "Receive an answer from Stars [drv>Velmar.Unit @GetValue 12.5]"}));
    traced.clear();
    p.send("drv>Velmar _ChangedIsBusy 1\n");
    QTRY_COMPARE(traced.size(), 3);
    // Only the third text differs by kind: a word with "_" is called an event, one with "@" an
    // answer.
    QCOMPARE(traced.at(2), QString("Receive an event from Stars [drv>Velmar _ChangedIsBusy 1]"));
}

void TestStars::serverGoesAway()
{
    ScriptedPeer p;
    Stars s;
    login(s, p);
    QSignalSpy active(&s, &Stars::SSisActive);
    QStringList logged;
    connect(&s, &Stars::NewLogMsg, this, [&](QString m) { logged << m; });
    // abort() drops the socket at once, without the orderly close that disconnectFromHost() makes
    // in the other tests.
    p.sock->abort();
    QTRY_COMPARE(active.count(), 1);
    QCOMPARE(active.at(0).at(0).toBool(), false);
    QCOMPARE(s.state(), int(Stars::NotConnected));
    QCOMPARE(logged.filter("is lost").size(), 1);
    QVERIFY(!s.SendCMD("U", "drv", "GetValue"));
    // No automatic reconnection.
    QTest::qWait(100);
    QCOMPARE(p.accepted, 1);
    QCOMPARE(active.count(), 1);
}

// No listener answers at the port, so the connection fails before any challenge. The client must
// still raise SSisActive(false) once and log the reason.
void TestStars::connectionRefused()
{
    quint16 freePort;
    {
        // Listening on port 0 lets the system choose a free port. The probe closes at the end of
        // the block, which leaves a port number where nothing listens.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        freePort = probe.serverPort();
    }
    Stars s;
    QVERIFY(s.readKeys("TestKey", "Velmar"));
    s.SetNewSVAddress("127.0.0.1");
    s.SetNewSVPort(QString::number(freePort));
    QSignalSpy active(&s, &Stars::SSisActive);
    QStringList logged;
    connect(&s, &Stars::NewLogMsg, this, [&](QString m) { logged << m; });
    s.MakeConnection();
    QTRY_COMPARE(active.count(), 1);
    QCOMPARE(active.at(0).at(0).toBool(), false);
    QCOMPARE(logged.filter("Cannot connect to the message server").size(), 1);
}

void TestStars::ports_data()
{
    // A port of -1 in a row means that the text must be refused. Accepted are whole numbers from 1
    // to 65535, so 0, 70000 and an empty text fail.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port");
    QTest::newRow("7000") << "7000" << 7000;
    QTest::newRow("65535") << "65535" << 65535;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("0") << "0" << -1;
    QTest::newRow("70000") << "70000" << -1;
    QTest::newRow("-5") << "-5" << -1;
    QTest::newRow("abc") << "abc" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestStars::ports()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    ScriptedPeer p;
    Stars s;
    login(s, p);
    QSignalSpy active(&s, &Stars::SSisActive);
    QStringList logged;
    connect(&s, &Stars::NewLogMsg, this, [&](QString m) { logged << m; });
    // The port in use, which a refused text must leave as it is.
    const quint16 old = s.serverPort();
    s.SetNewSVPort(text);
    // A bad text costs nothing but a log line: port and connection stay. A valid one takes effect
    // at once, which drops the connection to the old port and raises SSisActive one time.
    if (port < 0) {
        QCOMPARE(s.serverPort(), old);
        QCOMPARE(s.state(), int(Stars::Connected));
        QCOMPARE(active.count(), 0);
        QCOMPARE(logged.filter("is refused").size(), 1);
    } else {
        QCOMPARE(int(s.serverPort()), port);
        QCOMPARE(s.state(), int(Stars::NotConnected));
        QCOMPARE(active.count(), 1);
    }
}

// ReConnect() only drops the connection and raises ReConnected; the new attempt comes from whoever
// is connected to that signal. The test wires it to MakeConnection() and then checks that the
// second log-in works like the first.
void TestStars::reconnect()
{
    ScriptedPeer p;
    Stars s;
    login(s, p);
    connect(&s, &Stars::ReConnected, &s, &Stars::MakeConnection);
    QSignalSpy re(&s, &Stars::ReConnected);
    s.ReConnect();
    // The signal is raised within ReConnect() itself, so no waiting is needed.
    QCOMPARE(re.count(), 1);
    QTRY_COMPARE(p.accepted, 2);
    p.send("0\n");
    QVERIFY(p.takeLine() == "Velmar " + TestKeys.at(0).toLatin1() + "\n");
    p.send("System>Velmar Ok:\n");
    QTRY_COMPARE(s.state(), int(Stars::Connected));
    QVERIFY(s.SendCMD("Initialize", "System", "listnodes"));
    QCOMPARE(p.takeLine(), QByteArray("Velmar.Initialize>System listnodes\n"));

    // Changing the address drops the connection and does not reconnect.
    s.SetNewSVAddress("localhost");
    QCOMPARE(s.state(), int(Stars::NotConnected));
    QTest::qWait(50);
    QCOMPARE(p.accepted, 2);
}

// A server that has not yet seen the dropped connection end refuses the
// node's new log-in: the client tries again, a bounded number of times, and
// only at the server that held it.
void TestStars::reLoginRefusedAfterTheDrop_data()
{
    QTest::addColumn<int>("refusals");
    QTest::addColumn<bool>("otherServer");
    QTest::newRow("refused once") << 1 << false;
    // One refusal for the first attempt and one for each retry, after which the client has to give
    // up.
    QTest::newRow("refused on every try") << Stars::LoginRetries + 1 << false;
    // The other server never held this client's log-in, so its refusal is final and no retry may
    // follow.
    QTest::newRow("at another server") << 1 << true;
}

void TestStars::reLoginRefusedAfterTheDrop()
{
    QFETCH(int, refusals);
    QFETCH(bool, otherServer);
    ScriptedPeer p;
    ScriptedPeer other;
    Stars s;
    login(s, p);
    connect(&s, &Stars::ReConnected, &s, &Stars::MakeConnection);
    QSignalSpy ready(&s, &Stars::ConnectionIsReady);
    QStringList logged;
    connect(&s, &Stars::NewLogMsg, this, [&](QString m) { logged << m; });
    // The peer that receives the new log-in. The count taken next is 1 for p, because of login(),
    // and 0 for the other one.
    ScriptedPeer &at = otherServer ? other : p;
    const int before = at.accepted;
    if (otherServer)
        s.SetNewSVPort(QString::number(other.port()));
    s.ReConnect();
    // The number of attempts that will be refused. The other server sees a single one, since the
    // client does not come back to it.
    const int tries = otherServer ? 1 : std::min(refusals, Stars::LoginRetries + 1);
    for (int i = 0; i < tries; ++i) {
        // The client pauses before each retry, so this wait gets a limit of its own. The index
        // keeps the attempts apart: for p the first refused one is connection 2.
        QTRY_COMPARE_WITH_TIMEOUT(at.accepted, before + i + 1, 5000);
        at.send("0\n");
        QVERIFY(at.takeLine() == "Velmar " + TestKeys.at(0).toLatin1() + "\n");
        at.send("System> Er: Bad node name or key\n");
        at.sock->disconnectFromHost();
    }
    // True when the client is expected to give up rather than get in.
    const bool given = otherServer || refusals > Stars::LoginRetries;
    const QString closed = "closed the connection before accepting the log-in";
    if (given) {
        QTRY_COMPARE(logged.filter(closed).size(), tries);
        // The log line of each refused attempt but the last announces the next one, so there is
        // one "Trying again" fewer than there were attempts.
        QCOMPARE(logged.filter("Trying again").size(), tries - 1);
        QVERIFY(!logged.filter(closed).last().contains("Trying again"));
        // Longer than all retry steps together, so that a surplus attempt would be counted.
        QTest::qWait(Stars::LoginRetryStepMs * (Stars::LoginRetries + 1));
        QCOMPARE(at.accepted, before + tries);
        QCOMPARE(s.state(), int(Stars::NotConnected));
        QCOMPARE(ready.count(), 0);
        return;
    }
    // The attempt after the last refusal is accepted. With one refusal at p this is connection 3:
    // the first log-in, the refused one and this one.
    QTRY_COMPARE_WITH_TIMEOUT(at.accepted, before + tries + 1, 5000);
    at.send("0\n");
    QVERIFY(at.takeLine() == "Velmar " + TestKeys.at(0).toLatin1() + "\n");
    at.send("System>Velmar Ok:\n");
    QTRY_COMPARE(s.state(), int(Stars::Connected));
    // The spy was made after login(), so only the repeated log-in counts.
    QCOMPARE(ready.count(), 1);
    QCOMPARE(logged.filter("Trying again").size(), refusals);
    QCOMPARE(logged.filter(closed).size(), refusals);
    QVERIFY(s.SendCMD("Initialize", "System", "listnodes"));
    QCOMPARE(at.takeLine(), QByteArray("Velmar.Initialize>System listnodes\n"));
}

// Tells by the number of keywords which file was read: 4 from the working directory, 3 from the
// key directory. A file named by the key is tried first, then the node's file in the key
// directory, and readKeys() returns false when both are missing.
void TestStars::keyFiles()
{
    // The working directory's file comes first.
    QDir keyDir(tmp->path() + "/keys");
    QVERIFY(keyDir.mkpath("."));
    QFile k(keyDir.filePath("Velmar.key"));
    QVERIFY(k.open(QIODevice::WriteOnly));
    // Keywords are split at blanks as well as at line ends, so these two lines give three.
    k.write("one two\nthree\n");
    k.close();
    qputenv("VELMAR_KEY_DIR", keyDir.path().toLocal8Bit());
    Stars s;
    QVERIFY(s.readKeys("TestKey", "Velmar"));
    QCOMPARE(s.keywordCount(), 4);
    QCOMPARE(s.nodeName(), QString("Velmar"));
    // With no key name, the key directory's file for the node.
    QVERIFY(s.readKeys("", "Velmar"));
    QCOMPARE(s.keywordCount(), 3);
    // A missing file in the working directory falls back too.
    QVERIFY(s.readKeys("NoSuchKey", "Velmar"));
    QCOMPARE(s.keywordCount(), 3);
    QVERIFY(!s.readKeys("NoSuchKey", "NoSuchNode"));
    // The variable holds for the whole process and would otherwise send later tests to a directory
    // that init()'s cleanup has removed.
    qunsetenv("VELMAR_KEY_DIR");
}

// ReadStarsKeys() ends the process when no key file is found, which would take the test program
// with it. So each case runs in a child, and its exit code and error output are compared.
void TestStars::missingKeysEndTheProgram()
{
    struct Case
    {
        QString keyName, nodeName;
        int exitCode;
        QString stderrText;
    };
    // Only the case where both files are missing gives exit code 1 and a text. The expected path
    // is built from the canonical directory, because the child sees its working directory with
    // symbolic links resolved.
    const QList<Case> cases = {
        {"NoSuchKey", "NoSuchNode", 1,
         "Cannot open [NoSuchKey.key]\nCannot open both [NoSuchKey.key] and [:NoSuchNode.key]\n"
         "Places tried: "
             + QDir(QDir(tmp->path()).canonicalPath()).filePath("NoSuchKey.key") + ", "
             + QDir(Stars::keyDirectory()).filePath("NoSuchNode.key") + "\n"},
        {"", "Velmar", 0, ""},
        {"TestKey", "NoSuchNode", 0, ""},
        // Found in the key directory: nothing is reported.
        {"NoSuchKey", "Velmar", 0, ""},
    };
    for (const Case &c : cases) {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both names travel in one variable, joined by "|". An empty key name gives "|Velmar",
        // which the child splits into an empty first part and the node name.
        env.insert("STARS_KEY_PROBE", c.keyName + "|" + c.nodeName);
        env.insert("LANG", "C");
        probe.setProcessEnvironment(env);
        probe.setWorkingDirectory(tmp->path());
        // Starts this same executable; the variable set above makes its main() take the probe
        // branch and run no tests.
        probe.start(QCoreApplication::applicationFilePath(), {"-e"});
        QVERIFY(probe.waitForFinished(20000));
        QCOMPARE(probe.exitCode(), c.exitCode);
        QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardError()), c.stderrText);
    }
}

// The test runs itself as a child to see the program end on missing keys.
int main(int argc, char *argv[])
{
    // Checked before anything else, so the child does not start the tests and with them further
    // children.
    if (qEnvironmentVariableIsSet("STARS_KEY_PROBE")) {
        QCoreApplication app(argc, argv);
        const QStringList parts = qEnvironmentVariable("STARS_KEY_PROBE").split('|');
        Stars s;
        // Does not return when the keys are missing, so the 0 below is reached only if a file was
        // found.
        s.ReadStarsKeys(parts.value(0), parts.value(1));
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestStars t;
    // Written out here because this main() stands in for the one that the QTEST_ macros would
    // supply.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_stars.moc"
