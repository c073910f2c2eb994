/*
 * Relays text lines between clients that log in under a node name, and answers the lines sent to
 * "System" itself. acceptClients() greets a connection with a number, readClient() cuts its input
 * into lines, login() takes the first line and handleLine() the later ones. From there a line goes
 * to another node through deliver(), to handleSystem(), or to publish(), which follows the
 * subscriptions. Output passes through write(), and removeClient() keeps clients, nodes, nodeOrder
 * and subscriptions in step when a connection ends.
 */
#include "SimServer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

// Silent unless enabled, e.g. QT_LOGGING_RULES="velmar.sim.info=true".
Q_LOGGING_CATEGORY(lcSim, "velmar.sim", QtWarningMsg)

namespace {

const QByteArray SystemNode = "System";
const QByteArray LoginRefused = "System> Er: Bad node name or key";

// The node part of an address: up to its first dot.
QByteArray nodeOf(const QByteArray &address)
{
    const qsizetype dot = address.indexOf('.');
    return dot < 0 ? address : address.left(dot);
}

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

// Gives s.size() when only blanks are left, as findBlank() does when no blank follows, so mid() on
// the result yields an empty word.
qsizetype skipBlanks(const QByteArray &s, qsizetype i)
{
    while (i < s.size() && isBlank(s.at(i)))
        ++i;
    return i;
}

qsizetype findBlank(const QByteArray &s, qsizetype i)
{
    while (i < s.size() && !isBlank(s.at(i)))
        ++i;
    return i;
}

} // namespace

// Node names double as key file names, so only plain names are taken.
bool SimServer::isValidNodeName(const QString &name)
{
    static const QRegularExpression re("^[A-Za-z0-9_-]+$");
    return name != QLatin1String(SystemNode) && re.match(name).hasMatch();
}

// The state only moves forward, and Closing is final: write() then drops its lines and
// readClient() stops. The node stays empty until the log-in succeeds, which is how removeClient()
// knows that there is nothing to announce.
struct SimServer::Client
{
    enum State { LoggingIn, LoggedIn, Closing };

    QTcpSocket *sock = nullptr;
    QByteArray buf;
    qsizetype scanned = 0; // the first bytes of buf that hold no line feed
    quint32 challenge = 0;
    State state = LoggingIn;
    QString node;
};

SimServer::SimServer(QObject *parent)
    : QObject(parent)
    , tcp(new QTcpServer(this))
{
    connect(tcp, &QTcpServer::newConnection, this, &SimServer::acceptClients);
}

SimServer::~SimServer()
{
    // The sockets are children of the listener and outlive this body. With their signals cut, no
    // handler can reach the maps while the members are destroyed.
    for (const ClientPtr &c : std::as_const(clients))
        c->sock->disconnect(this);
}

bool SimServer::listen(const QHostAddress &addr, quint16 port)
{
    if (!tcp->listen(addr, port))
        return false;
    listenAddress = addr;
    // The port really bound is kept, so that after listening on port 0 dropAll() comes back on the
    // same number.
    listenPort = tcp->serverPort();
    return true;
}

quint16 SimServer::serverPort() const
{
    return tcp->serverPort();
}

QString SimServer::errorString() const
{
    return tcp->errorString();
}

void SimServer::setKeyDirectory(const QString &dir)
{
    keyDir = dir;
}

// Affects log-ins only: a node that is already connected stays until dropClient().
void SimServer::setRefuseNode(const QString &node, bool on)
{
    if (on)
        refusedNodes.insert(node);
    else
        refusedNodes.remove(node);
}

void SimServer::dropClient(const QString &node)
{
    if (const ClientPtr c = nodes.value(node))
        removeClient(c);
}

void SimServer::dropAll(int ms)
{
    tcp->close();
    // A copy, because removeClient() takes entries out of clients.
    const QList<ClientPtr> all = clients.values();
    // removeClient() aborts the socket, which discards unsent bytes, so waiting answers are pushed
    // out first.
    for (const ClientPtr &c : all)
        c->sock->flush();
    for (const ClientPtr &c : all)
        removeClient(c);
    QTimer::singleShot(std::max(0, ms), this, [this] {
        if (!tcp->listen(listenAddress, listenPort))
            qCWarning(lcSim) << "cannot listen again on port" << listenPort << ":" << tcp->errorString();
        emit back();
    });
}

void SimServer::acceptClients()
{
    while (QTcpSocket *sock = tcp->nextPendingConnection()) {
        // Lines are relayed as they come, not gathered, unless told otherwise.
        if (noDelay)
            sock->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto c = std::make_shared<Client>();
        c->sock = sock;
        // Kept within int, so that every client can read it as a number.
        c->challenge = QRandomGenerator::global()->generate() >> 1;
        clients.insert(sock, c);
        // The handlers look the client up by its socket instead of holding it, so a signal for a
        // removed client finds nothing and does nothing.
        connect(sock, &QTcpSocket::readyRead, this, [this, sock] {
            if (const ClientPtr c = clients.value(sock))
                readClient(c);
        });
        connect(sock, &QTcpSocket::disconnected, this, [this, sock] {
            if (const ClientPtr c = clients.value(sock))
                removeClient(c);
        });
        write(c, QByteArray::number(c->challenge));
        // The weak pointer lets a client that has left be freed before the time is up.
        QTimer::singleShot(loginTimeoutMs, this, [this, w = std::weak_ptr<Client>(c)] {
            const ClientPtr c = w.lock();
            if (c && c->state == Client::LoggingIn && clients.contains(c->sock)) {
                qCWarning(lcSim) << "closing a connection that did not log in within"
                                 << loginTimeoutMs << "ms";
                removeClient(c);
            }
        });
    }
}

void SimServer::readClient(const ClientPtr &c)
{
    c->buf += c->sock->readAll();
    qsizetype pos = 0;
    while (c->state != Client::Closing) {
        // The search skips bytes already known to hold no line feed. With "abc" left over, scanned
        // is 3; after "d\nef" arrives the feed is found at 4, the line is "abcd", and "ef" stays
        // with scanned 2.
        const qsizetype nl = c->buf.indexOf('\n', std::max(pos, c->scanned));
        if (nl < 0)
            break;
        if (nl - pos > LineCap) {
            qCWarning(lcSim) << "dropping a client whose line exceeds" << LineCap << "bytes";
            removeClient(c);
            return;
        }
        QByteArray line = c->buf.mid(pos, nl - pos);
        pos = nl + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (c->state == Client::LoggingIn)
            login(c, line);
        else
            handleLine(c, line);
    }
    // The client is on its way out, so its remaining input is not kept.
    if (c->state == Client::Closing)
        return;
    c->buf.remove(0, pos);
    c->scanned = c->buf.size();
    // The unfinished rest is limited too, or a client that never sends a line feed could grow the
    // buffer without end.
    const qsizetype cap = c->state == Client::LoggingIn ? LoginLineCap : LineCap;
    if (c->buf.size() > cap) {
        qCWarning(lcSim) << "dropping a client whose line exceeds" << cap << "bytes";
        removeClient(c);
    }
}

// Takes "node keyword". The challenge picks which word of the node's key file must match: 17 with
// 5 keys gives 17 % 5 = 2, the third word. A name already logged in is refused, so nodes holds one
// client per name.
void SimServer::login(const ClientPtr &c, const QByteArray &line)
{
    // The line holds a keyword: it is never logged.
    const QList<QByteArray> words = line.simplified().split(' ');
    bool ok = words.size() == 2 && isValidNodeName(QString::fromLatin1(words.at(0)));
    const QString node = ok ? QString::fromLatin1(words.at(0)) : QString();
    ok = ok && !nodes.contains(node) && !refuseAll && !refusedNodes.contains(node);
    if (ok) {
        const QList<QByteArray> keys = readKeys(node);
        ok = !keys.isEmpty()
            && keys.at(qsizetype(c->challenge % quint32(keys.size()))) == words.at(1);
    }
    if (!ok) {
        qCInfo(lcSim) << "log-in refused from" << c->sock->peerAddress().toString();
        // Must come before the state changes, since write() ignores a closing client.
        // disconnectFromHost() still sends what is waiting, and the disconnected signal then leads
        // to removeClient().
        write(c, LoginRefused);
        c->state = Client::Closing;
        c->sock->disconnectFromHost();
        return;
    }
    c->node = node;
    c->state = Client::LoggedIn;
    nodes.insert(node, c);
    nodeOrder.append(node);
    qCInfo(lcSim) << "node" << node << "logged in";
    write(c, "System>" + node.toLatin1() + " Ok:");
    // The event's sender is the bare node name, so it reaches followers of "abc", not those of
    // "abc.m1".
    announce(node, "_Connected");
}

QList<QByteArray> SimServer::readKeys(const QString &node) const
{
    if (keyDir.isEmpty())
        return {};
    QFile f(QDir(keyDir).filePath(node + ".key"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> keys = f.readAll().simplified().split(' ');
    // Splitting an empty text gives one empty word; without this an empty file would count as one
    // key.
    keys.removeAll(QByteArray());
    return keys;
}

// A line "from>to word[ value]" of a logged-in client, or "to word[ value]"
// as the platform's clients write it: the sender is then the connection's
// node.
void SimServer::handleLine(const ClientPtr &c, const QByteArray &in)
{
    const QByteArray node = c->node.toLatin1();
    const qsizetype start = skipBlanks(in, 0);
    const qsizetype toEnd = findBlank(in, start);
    const QByteArray head = in.mid(start, toEnd - start);
    if (head.isEmpty())
        return;
    const qsizetype gt = head.indexOf('>');
    const QByteArray from = gt < 0 ? node : head.left(gt);
    const QByteArray to = gt < 0 ? head : head.mid(gt + 1);
    // Relayed lines always carry their sender.
    const QByteArray line = gt < 0 ? node + '>' + in.mid(start) : in.mid(start);
    // Position in line just after the receiver. For node "abc" and input "  dev.m1 go 5", start is
    // 2 and toEnd 8; line becomes "abc>dev.m1 go 5" and restAt is 8 - 2 + 3 + 1 = 10, the blank
    // before "go".
    const qsizetype restAt = toEnd - start + (gt < 0 ? node.size() + 1 : 0);
    const qsizetype wordStart = skipBlanks(line, restAt);
    const qsizetype wordEnd = findBlank(line, wordStart);
    const QByteArray word = line.mid(wordStart, wordEnd - wordStart);
    if (to.isEmpty()) {
        // As the platform's server answers a line that names no receiver.
        write(c, "System>" + node + "> @");
        return;
    }
    if (word.isEmpty()) {
        qCInfo(lcSim) << "dropping a line without a word from" << c->node;
        return;
    }
    // Words with "@" are answers and those with "_" events. From here on only a command gets an
    // error back; the others are dropped silently.
    const bool isCommand = !word.startsWith('@') && !word.startsWith('_');

    // A client may speak for any address under its own node: "abc.m1" passes for node "abc",
    // "abd.m1" does not.
    if (nodeOf(from) != node) {
        if (isCommand)
            write(c, "System>" + node + " @" + word + " Er: Bad sender " + from);
        return;
    }

    if (nodeOf(to) == SystemNode) {
        // The rest is passed on with its leading blank, which publish() relies on to separate the
        // receiver from the word.
        if (word.startsWith('_'))
            publish(from, line.mid(restAt));
        else if (isCommand)
            handleSystem(c, from, word, line.mid(skipBlanks(line, wordEnd)).trimmed());
        return;
    }

    if (!deliver(to, line) && isCommand)
        write(c, "System>" + from + " @" + word + " Er: " + to + " is down.");
}

void SimServer::handleSystem(const ClientPtr &c, const QByteArray &from, const QByteArray &word,
                             const QByteArray &value)
{
    const QByteArray head = "System>" + from + " @" + word;
    const QByteArray name = value.left(findBlank(value, 0));

    if (word == "flgon" || word == "flgoff") {
        if (name.isEmpty()) {
            write(c, head + " Er: No node name");
            return;
        }
        // The key is the follower's full address, so two addresses on one node keep separate
        // lists. The entry is created here even for "flgoff", which removes it again if it ends up
        // empty.
        QList<QByteArray> &names = subscriptions[from];
        if (word == "flgon") {
            if (!names.contains(name))
                names.append(name);
            write(c, head + " Node " + name + " has been registered.");
        } else {
            names.removeAll(name);
            // The reference names is invalid once its entry is removed, so it must not be used
            // below.
            if (names.isEmpty())
                subscriptions.remove(from);
            write(c, head + " Node " + name + " has been removed.");
        }
    } else if (word == "listnodes") {
        QByteArray line = head;
        for (const QString &n : std::as_const(nodeOrder))
            line += ' ' + n.toLatin1();
        write(c, line);
    } else if (word == "hello") {
        write(c, head + " Nice to meet you.");
    } else if (word == "gettime") {
        write(c,
              head + ' ' + QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss").toLatin1());
    } else if (word == "SimDrop") {
        // Test hook: "SimDrop ms" ends every connection and takes none for
        // ms milliseconds of real time.
        bool ok = false;
        const int ms = name.toInt(&ok);
        if (!ok || ms < 0 || ms > 600000) {
            write(c, head + " Er: Bad time [" + value + "]");
            return;
        }
        write(c, head + " Ok:");
        // The delay gives the answer time to leave before its own connection is ended too.
        QTimer::singleShot(50, this, [this, ms] { dropAll(ms); });
    } else if (word == "help") {
        write(c, head + " flgon flgoff listnodes hello gettime help");
    } else {
        write(c, head + " Er: Bad command");
    }
}

// An event sent to "System" goes to every address that follows its sender.
// `rest` is the line from the blank after the receiver on.
void SimServer::publish(const QByteArray &from, const QByteArray &rest)
{
    for (auto it = subscriptions.cbegin(); it != subscriptions.cend(); ++it) {
        // Senders match by full address. An event " _Moved 5" from "abc.m1" reaches follower
        // "gui.p" as "abc.m1>gui.p _Moved 5".
        if (it.value().contains(from))
            deliver(it.key(), from + '>' + it.key() + rest);
    }
}

void SimServer::announce(const QString &node, const QByteArray &event)
{
    const QByteArray from = node.toLatin1();
    publish(from, ' ' + event);
}

// True means that the node is logged in and the line was handed to write(), not that the client
// has read it.
bool SimServer::deliver(const QByteArray &address, const QByteArray &line)
{
    const ClientPtr target = nodes.value(QString::fromLatin1(nodeOf(address)));
    if (!target)
        return false;
    write(target, line);
    return true;
}

void SimServer::write(const ClientPtr &c, const QByteArray &line)
{
    if (c->state == Client::Closing)
        return;
    // Bounds what is queued for a client that reads too slowly. The line feed is added below, so
    // callers pass lines without one.
    if (c->sock->bytesToWrite() + line.size() > OutputCap) {
        qCWarning(lcSim).noquote() << "dropping node" << (c->node.isEmpty() ? "(not logged in)" : c->node)
                                   << "that does not read:" << c->sock->bytesToWrite()
                                   << "bytes wait for it";
        // Not now: the caller may be walking the subscriptions.
        c->state = Client::Closing;
        QTimer::singleShot(0, this, [this, c] { removeClient(c); });
        return;
    }
    c->sock->write(line + '\n');
}

void SimServer::removeClient(const ClientPtr &c)
{
    // Whoever removes the entry does the rest; a second call, such as the one write() has put off,
    // ends here.
    if (!clients.remove(c->sock))
        return;
    c->state = Client::Closing;
    // Must precede abort(), which can emit disconnected at once and lead back into this method.
    c->sock->disconnect(this);
    c->sock->abort();
    c->sock->deleteLater();
    // Only the client registered under the name may clear it.
    if (c->node.isEmpty() || nodes.value(c->node) != c)
        return;

    nodes.remove(c->node);
    nodeOrder.removeAll(c->node);
    const QByteArray node = c->node.toLatin1();
    // Drops what the leaving node's addresses followed. Other nodes' subscriptions to it stay, so
    // they get the event below and a "_Connected" when it returns.
    for (auto it = subscriptions.begin(); it != subscriptions.end();) {
        if (nodeOf(it.key()) == node)
            it = subscriptions.erase(it);
        else
            ++it;
    }
    qCInfo(lcSim) << "node" << c->node << "left";
    announce(c->node, "_Disconnected");
}
