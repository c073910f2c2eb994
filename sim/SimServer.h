#ifndef SIMSERVER_H
#define SIMSERVER_H

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>

class QTcpServer;
class QTcpSocket;

// A small message server: log-in with one keyword list per node, relaying
// of one-line messages between nodes, and the node "System" with its event
// subscriptions. Driver nodes are ordinary clients of it.
//
// Wire forms (each line ends with a line feed; a CR before it is dropped):
//   log-in      challenge "<n>" (0 to 2^31-1); "<node> <keyword>" is answered
//               "System><node> Ok:" or "System> Er: Bad node name or key"
//               and closed. Node names are [A-Za-z0-9_-]+, not "System".
//   relaying    "from>to word[ value]" goes unchanged to the node of `to`
//               (up to its first dot). A command (word not starting with
//               "@" or "_") to a node that is down: "System><from> @<word>
//               Er: <to> is down."; a `from` of another node: "System><node>
//               @<word> Er: Bad sender <from>". Events and answers are
//               dropped silently in both cases, lines without receiver or
//               word always.
//   System      "@flgon Node <name> has been registered.", "@flgoff Node
//               <name> has been removed." (also for a name not held), both
//               "@<word> Er: No node name" without a name; "@listnodes n1 n2"
//               (log-in order); "@hello Nice to meet you."; "@gettime
//               yyyy-MM-dd hh:mm:ss" (local time); "@help flgon flgoff
//               listnodes hello gettime help"; other commands "@<word> Er:
//               Bad command". Answers come from "System" to the sender's
//               address as written.
//   events      "S>System _Ev v" goes as "S>L _Ev v" to every address L that
//               holds S exactly; a node's log-in and leave as "<node>>L
//               _Connected" / "_Disconnected". The subscriptions of a node's
//               addresses end when it leaves.
class SimServer : public QObject
{
    Q_OBJECT

public:
    // A client whose line grows beyond this is dropped.
    static constexpr qsizetype LineCap = 4 * 1024 * 1024;
    static constexpr qsizetype LoginLineCap = 4000;
    // A client with this much output it has not read is dropped, as a
    // message server drops a dead peer.
    static constexpr qint64 OutputCap = 16 * 1024 * 1024;
    // A connection that has not logged in by then is closed.
    static constexpr int LoginTimeoutMs = 5000;

    // A name that may log in and name a key file: [A-Za-z0-9_-]+, not
    // "System".
    static bool isValidNodeName(const QString &name);

    explicit SimServer(QObject *parent = nullptr);
    ~SimServer() override;

    // Port 0 takes any free port.
    bool listen(const QHostAddress &addr, quint16 port);
    quint16 serverPort() const;
    QString errorString() const;

    // "<node>.key" in this directory holds the node's keywords, separated
    // by white space. The file is read at every log-in.
    void setKeyDirectory(const QString &dir);
    QString keyDirectory() const { return keyDir; }

    // Speed factor of simulated time, for the driver nodes.
    void setTimeScale(double scale) { scale_ = scale; }
    double timeScale() const { return scale_; }

    // Logged-in nodes in log-in order.
    QStringList connectedNodes() const { return nodeOrder; }

    // Closes the node's connection as if the peer had vanished.
    void dropClient(const QString &node);
    // Goes away as a server that ends does: every connection closed, no
    // new one taken for ms of real time; then listens again where it did
    // and tells back(). "SimDrop <ms>" to System asks for it.
    void dropAll(int ms);
    // Refuses every log-in, or those of one node.
    void setRefuseLogins(bool on) { refuseAll = on; }
    void setRefuseNode(const QString &node, bool on);
    void setLoginTimeout(int ms) { loginTimeoutMs = ms; }
    // Off: new connections keep Nagle's algorithm (no TCP_NODELAY), as a
    // server that gathers its small writes does.
    void setNoDelay(bool on) { noDelay = on; }
    bool isNoDelay() const { return noDelay; }
    // Connections open, logged in or not.
    int connectionCount() const { return int(clients.size()); }

signals:
    void back();

private:
    struct Client;
    using ClientPtr = std::shared_ptr<Client>;

    void acceptClients();
    void readClient(const ClientPtr &c);
    void login(const ClientPtr &c, const QByteArray &line);
    QList<QByteArray> readKeys(const QString &node) const;
    void handleLine(const ClientPtr &c, const QByteArray &line);
    void handleSystem(const ClientPtr &c, const QByteArray &from, const QByteArray &word,
                      const QByteArray &value);
    void publish(const QByteArray &from, const QByteArray &rest);
    void announce(const QString &node, const QByteArray &event);
    bool deliver(const QByteArray &address, const QByteArray &line);
    void write(const ClientPtr &c, const QByteArray &line);
    void removeClient(const ClientPtr &c);

    QTcpServer *tcp;
    QHostAddress listenAddress;
    quint16 listenPort = 0;
    QString keyDir;
    double scale_ = 1.0;
    bool refuseAll = false;
    bool noDelay = true;
    int loginTimeoutMs = LoginTimeoutMs;
    QSet<QString> refusedNodes;
    QHash<QTcpSocket *, ClientPtr> clients;
    QHash<QString, ClientPtr> nodes;
    QStringList nodeOrder;
    // Listener address (as its lines name it) -> the senders it follows.
    QMap<QByteArray, QList<QByteArray>> subscriptions;
};

#endif
