#ifndef SIMNODE_H
#define SIMNODE_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class QIODevice;
class QTcpSocket;
class QTimer;
class SimChannel;

// A simulated driver node: an ordinary client of the message server that
// logs in with its own keyword list ("<node>.key"), owns channels and
// answers every command from the address it was sent to, with "@" and the
// command word; "Er:" for an unknown channel, word or failure.
class SimNode : public QObject
{
    Q_OBJECT

public:
    enum State { Idle, Connecting, KeySent, LoggedIn };

    explicit SimNode(const QString &name, QObject *parent = nullptr);
    ~SimNode() override;

    QString name() const { return name_; }

    void setServer(const QString &host, quint16 port);
    void setKeyDirectory(const QString &dir) { keyDir = dir; }
    void setTimeScale(double scale) { scale_ = scale; }
    double timeScale() const { return scale_; }

    // Takes the channel; false (and the channel is deleted) when the node
    // already has a channel of that name.
    bool addChannel(SimChannel *ch);
    SimChannel *channel(const QString &name) const { return channels_.value(name); }
    QList<SimChannel *> channels() const { return channels_.values(); }
    // The channel that answers at the node's own address while no channel
    // of that name exists (a counter's timer, say); it is not one of
    // channels(). The node takes it; false when it has one already.
    bool setOwnAddressChannel(SimChannel *ch);
    SimChannel *ownAddressChannel() const { return own_; }

private:
    SimChannel *own_ = nullptr;

public:

    // Connects and logs in; challenged() and loggedIn(), or loginFailed(),
    // follow. A connection that brings no challenge within the wait is
    // tried again, `tries` times in all.
    void start();
    void setChallengeWait(int ms, int tries)
    {
        challengeWait = ms;
        challengeTries = tries;
    }
    void stop();
    State state() const { return state_; }
    bool isLoggedIn() const { return state_ == LoggedIn; }

    // An event of one of the node's addresses, sent to "System".
    void sendEvent(const QString &from, const QString &word, const QString &value);

    // A channel that answers a command later calls deferAnswer() while it
    // handles the command (the node then sends no answer for it), keeps
    // requester(), the command's sender, and replies with answer().
    void deferAnswer() { deferred_ = true; }
    QString requester() const { return requester_; }
    // "<from>><to> @<word>[ <value>]", when logged in.
    void answer(const QString &from, const QString &to, const QString &word,
                const QString &value);

    // Every answer that carries readings ("GetValue", "GetValues",
    // "qGetData", "ReadDataPoints") goes to this device as it is sent, a line
    // "<address> <word> <answer>": what the node told, for tests.
    void setAnswerRecord(QIODevice *dev) { answerRecord = dev; }
    // A line of that record for what a channel tells by other ways (a
    // detector's frames).
    void record(const QString &address, const QString &word, const QString &what);

private:
    bool deferred_ = false;
    QString requester_;

signals:
    void challenged();
    void loggedIn();
    void loginFailed(QString why);
    void disconnected();

private:
    void readLines();
    void answerChallenge(const QByteArray &line);
    void handleLine(const QByteArray &line);
    void lost();
    void fail(const QString &why);
    void leaveFor(int ms);
    void write(const QString &line);
    void recordAnswer(const QString &address, const QString &word, const QString &answer);
    void connectTo();
    void noChallenge();

    QString name_;
    QString host = "localhost";
    quint16 port = 6057;
    QString keyDir;
    double scale_ = 1.0;
    QMap<QString, SimChannel *> channels_;
    QPointer<QTcpSocket> sock;
    QByteArray buf;
    State state_ = Idle;
    QTimer *challengeTimer = nullptr;
    int challengeWait = 3000;
    int challengeTries = 3;
    int triesLeft = 0;
    QIODevice *answerRecord = nullptr;
};

#endif
