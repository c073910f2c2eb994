/*
 * Plays one device node towards the message server over a TCP socket. start() connects, the
 * server's number picks a keyword from the node's key file, and after "Ok:" each received line
 * goes through handleLine() to a channel, whose answer is written back with the addresses swapped.
 * state_ decides how a line is read, and each way out of a connection sets it back to Idle, which
 * start() requires. Channels reply at once through the answer string or later through answer();
 * events and late answers are dropped unless the node is logged in.
 */
#include "SimNode.h"

#include "SimBeamChannel.h"
#include "SimChannel.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

Q_LOGGING_CATEGORY(lcNode, "velmar.sim.node", QtWarningMsg)

namespace {

// Longer lines are not ours to answer: the node drops the connection.
constexpr qsizetype LineCap = 4 * 1024 * 1024;

QList<QByteArray> readKeyWords(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Any white space separates keywords. An empty file splits into one empty word; removing it
    // leaves an empty list, which the log-in reports as a missing keyword list.
    QList<QByteArray> words = f.readAll().simplified().split(' ');
    words.removeAll(QByteArray());
    return words;
}

} // namespace

SimNode::SimNode(const QString &name, QObject *parent)
    : QObject(parent)
    , name_(name)
{
}

SimNode::~SimNode()
{
    if (sock) {
        // Cut off first, or abort() would signal disconnected and run lost() on a node that is
        // being destroyed.
        sock->disconnect(this);
        sock->abort();
        delete sock;
    }
}

void SimNode::setServer(const QString &host, quint16 port)
{
    this->host = host;
    this->port = port;
}

bool SimNode::addChannel(SimChannel *ch)
{
    if (!ch)
        return false;
    // A duplicate name deletes the newcomer, so a caller must not touch its pointer after false.
    if (channels_.contains(ch->name())) {
        delete ch;
        return false;
    }
    ch->setParent(this);
    ch->node_ = this;
    channels_.insert(ch->name(), ch);
    return true;
}

bool SimNode::setOwnAddressChannel(SimChannel *ch)
{
    // Unlike addChannel(), a refusal deletes nothing: the channel stays with the caller.
    if (!ch || own_)
        return false;
    ch->setParent(this);
    ch->node_ = this;
    own_ = ch;
    return true;
}

void SimNode::start()
{
    if (state_ != Idle)
        return;
    triesLeft = challengeTries;
    connectTo();
}

// A server that takes connections slowly may leave one waiting in its
// queue for ever: it is dropped and made again.
void SimNode::noChallenge()
{
    if (state_ != Connecting)
        return;
    // With 3 tries the first two timeouts leave 2 and 1 and connect again; the third leaves 0 and
    // fails.
    if (--triesLeft > 0) {
        stop();
        connectTo();
        return;
    }
    fail(QString("no log-in challenge from %1:%2 within %3 s, %4 tries")
             .arg(host)
             .arg(port)
             .arg(challengeWait / 1000.0)
             .arg(challengeTries));
}

void SimNode::connectTo()
{
    buf.clear();
    if (!challengeTimer) {
        challengeTimer = new QTimer(this);
        challengeTimer->setSingleShot(true);
        connect(challengeTimer, &QTimer::timeout, this, &SimNode::noChallenge);
    }
    // One wait covers both the connection and the challenge, since a connection may be made and
    // still bring no line.
    challengeTimer->start(challengeWait);
    if (!sock) {
        sock = new QTcpSocket(this);
        connect(sock, &QTcpSocket::readyRead, this, &SimNode::readLines);
        // One line is one message: send each at once.
        connect(sock, &QTcpSocket::connected, this,
                [this] { sock->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
        connect(sock, &QTcpSocket::disconnected, this, &SimNode::lost);
        // Errors count only while connecting; a later break is handled by lost() through
        // disconnected.
        connect(sock, &QTcpSocket::errorOccurred, this, [this] {
            if (state_ == Connecting)
                fail(sock->errorString());
        });
    }
    state_ = Connecting;
    sock->connectToHost(host, port);
}

void SimNode::stop()
{
    state_ = Idle;
    if (challengeTimer)
        challengeTimer->stop();
    if (sock) {
        // Disconnected before abort() so that stopping does not come back through lost(). The
        // deletion is deferred because stop() can run inside a slot called by this very socket.
        sock->disconnect(this);
        sock->abort();
        sock->deleteLater();
        sock = nullptr;
    }
}

// Unlike stop(), this lets the socket finish sending: it is detached from the node, closes in its
// own time and deletes itself, while the node is already Idle and start() can make a new one.
void SimNode::leaveFor(int ms)
{
    if (!sock)
        return;
    sock->flush();
    sock->disconnect(this);
    QTcpSocket *gone = sock;
    sock = nullptr;
    state_ = Idle;
    // Closed once the answer is out; the server announces the node's leave.
    gone->disconnectFromHost();
    connect(gone, &QTcpSocket::disconnected, gone, &QObject::deleteLater);
    // The socket may have closed before the connect above, and then no disconnected signal would
    // come to delete it.
    if (gone->state() == QAbstractSocket::UnconnectedState)
        gone->deleteLater();
    emit disconnected();
    QTimer::singleShot(ms, this, &SimNode::start);
}

void SimNode::fail(const QString &why)
{
    // Stopped before the signal, so that a slot on loginFailed finds the node Idle and may call
    // start() again.
    stop();
    emit loginFailed(why);
}

void SimNode::lost()
{
    // Kept because stop() sets Idle, and the state before it tells a lost session from a failed
    // log-in.
    const State was = state_;
    stop();
    if (was == LoggedIn)
        emit disconnected();
    else if (was != Idle)
        emit loginFailed("the server closed the connection");
}

void SimNode::write(const QString &line)
{
    if (sock)
        sock->write(line.toLatin1() + '\n');
}

void SimNode::readLines()
{
    if (!sock)
        return;
    // TCP keeps no line borders: a read may bring half a line or several, so the unfinished tail
    // waits in buf for the next read.
    buf += sock->readAll();
    for (;;) {
        const qsizetype nl = buf.indexOf('\n');
        if (nl < 0)
            break;
        QByteArray line = buf.left(nl);
        buf.remove(0, nl + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        switch (state_) {
        case Connecting:
            answerChallenge(line);
            break;
        case KeySent:
            if (line.contains("Ok:")) {
                state_ = LoggedIn;
                emit loggedIn();
            } else {
                fail("log-in refused");
            }
            break;
        case LoggedIn:
            handleLine(line);
            break;
        case Idle:
            break;
        }
        // Handling the line may have ended the connection through fail() or leaveFor(); what is
        // left in buf belongs to it and is cleared by connectTo().
        if (!sock)
            return;
    }
    // Complete lines are already taken out here, so the cap measures only the unfinished one.
    if (buf.size() > LineCap)
        fail("a line from the server is too long");
}

void SimNode::answerChallenge(const QByteArray &line)
{
    bool ok = false;
    const qlonglong n = line.trimmed().toLongLong(&ok);
    if (!ok) {
        fail("no log-in challenge");
        return;
    }
    challengeTimer->stop();
    emit challenged();
    const QList<QByteArray> keys = readKeyWords(QDir(keyDir).filePath(name_ + ".key"));
    if (keys.isEmpty()) {
        fail(QString("no keyword list %1.key").arg(name_));
        return;
    }
    const qsizetype count = keys.size();
    // The remainder of a negative number is negative in C++, so count is added and the remainder
    // taken again: for n = -7 and 5 keywords, -2 becomes 3; for n = 12, 2 becomes 7 and then 2.
    const qsizetype i = qsizetype(((n % count) + count) % count);
    state_ = KeySent;
    // The keyword is never logged.
    sock->write(name_.toLatin1() + ' ' + keys.at(i) + '\n');
}

// "from>to word[ args]": commands get one answer each; answers and events
// that reach the node need none.
void SimNode::handleLine(const QByteArray &raw)
{
    // Runs of white space become single spaces, so the splits below yield no empty arguments.
    const QString line = QString::fromLatin1(raw).simplified();
    const qsizetype gt = line.indexOf('>');
    if (gt < 0)
        return;
    const QString from = line.left(gt);
    const qsizetype b1 = line.indexOf(' ', gt);
    if (from.isEmpty() || b1 < 0)
        return;
    // For "A>n1.c2 SetValue 5", from is "A", to is "n1.c2", word is "SetValue" and rest is "5".
    const QString to = line.mid(gt + 1, b1 - gt - 1);
    // Answers go out from this address: only a plain "node" or
    // "node.channel" of ours is taken, so no answer can name another sender.
    static const QRegularExpression plain("^[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)?$");
    if (!plain.match(to).hasMatch()) {
        qCInfo(lcNode) << "refusing a command to the address" << to;
        return;
    }
    const qsizetype b2 = line.indexOf(' ', b1 + 1);
    const QString word = b2 < 0 ? line.mid(b1 + 1) : line.mid(b1 + 1, b2 - b1 - 1);
    const QString rest = b2 < 0 ? QString() : line.mid(b2 + 1);
    // '@' marks answers and '_' events; answering them could set two clients replying to each
    // other without end.
    if (word.isEmpty() || word.startsWith('@') || word.startsWith('_'))
        return;

    const qsizetype dot = to.indexOf('.');
    const QString node = dot < 0 ? to : to.left(dot);
    const QString chName = dot < 0 ? QString() : to.mid(dot + 1);
    QString answer;
    bool ok = false;
    // Set afresh before the channel runs, because it may call deferAnswer() and requester() during
    // command().
    deferred_ = false;
    requester_ = from;
    if (node == name_ && chName.isEmpty() && word == "SimLeave") {
        // Test hook: "SimLeave ms" makes the node log out and come back
        // after ms milliseconds of real time.
        bool msOk = false;
        const int ms = rest.trimmed().toInt(&msOk);
        if (!msOk || ms < 0) {
            write(to + ">" + from + " @" + word + " Er: Bad time [" + rest + "]");
            return;
        }
        // Written before leaveFor(), which gives up the socket.
        write(to + ">" + from + " @" + word + " Ok:");
        leaveFor(ms);
        return;
    }
    if (node == name_) {
        // An empty channel name means the node's own address; a channel registered under the empty
        // name comes before own_.
        SimChannel *ch = channels_.value(chName);
        if (!ch && chName.isEmpty())
            ch = own_;
        // The test hooks come before the stuck check, otherwise "SimStuck 0" could not reach a
        // hanging channel.
        if (ch && word == "SimStuck") {
            // Test hook: "SimStuck 1" makes the channel hang busy, "SimStuck 0"
            // frees it.
            ch->stuck = rest.trimmed() == "1";
            ch->setBusy(ch->stuck);
            ok = true;
            answer = "Ok:";
        } else if (ch && word == "SimFail") {
            // Test hook: "SimFail w1 w2 ..." makes the channel answer those
            // words "Er:"; "SimFail" alone ends it.
            ch->failWords = rest.split(' ', Qt::SkipEmptyParts);
            ok = true;
            answer = "Ok:";
        } else if (ch && word == "SimEmit") {
            // Test hook: "SimEmit _Word values" sends that event from the
            // channel's address.
            const QString w = rest.section(' ', 0, 0);
            ok = w.startsWith('_');
            if (ok) {
                ch->inject(w, rest.section(' ', 1).trimmed());
                answer = "Ok:";
            }
        } else if (ch && word == "SimShort") {
            // Test hook: "SimShort n" tells the channel's series n readings
            // short.
            auto *b = qobject_cast<SimBeamChannel *>(ch);
            bool nOk = false;
            const int n = rest.trimmed().toInt(&nOk);
            ok = b && nOk && n >= 0;
            if (ok) {
                b->shortBy = n;
                answer = "Ok:";
            }
        } else if (ch && ch->stuck) {
            // A stuck channel gives no answer at all, so the sender runs into its own timeout;
            // SimFail is the hook for an error answer.
            return;
        } else if (ch && ch->failWords.contains(word)) {
            ok = true;
            answer = "Er: " + word + " failed (simulated)";
        } else if (ch) {
            const QStringList args = rest.isEmpty() ? QStringList() : rest.split(' ');
            emit ch->received(word, args);
            ok = ch->command(word, args, answer);
        }
    }
    // A deferral counts only when the command was accepted; a refused one still gets "Er:" at
    // once.
    const bool later = ok && deferred_;
    deferred_ = false;
    if (later)
        return;
    // Replaces whatever the channel left in answer, as some set "Ok:" before they know whether
    // they take the word.
    if (!ok)
        answer = "Er:";
    // A command "A>n1.c2 GetValue" answered with 12 goes out as "n1.c2>A @GetValue 12".
    QString out = to + ">" + from + " @" + word;
    if (!answer.isEmpty())
        out += " " + answer;
    write(out);
    recordAnswer(to, word, answer);
}

void SimNode::answer(const QString &from, const QString &to, const QString &word,
                     const QString &value)
{
    if (state_ != LoggedIn)
        return;
    QString out = from + ">" + to + " @" + word;
    if (!value.isEmpty())
        out += " " + value;
    write(out);
    recordAnswer(from, word, value);
}

void SimNode::recordAnswer(const QString &address, const QString &word, const QString &answer)
{
    static const QStringList readings{"GetValue", "GetValues", "qGetData", "ReadDataPoints"};
    // Without a socket write() sent nothing, so nothing is recorded as told.
    if (sock && readings.contains(word))
        record(address, word, answer);
}

void SimNode::record(const QString &address, const QString &word, const QString &what)
{
    if (answerRecord)
        answerRecord->write((address + ' ' + word + ' ' + what).toLatin1() + '\n');
}

void SimNode::sendEvent(const QString &from, const QString &word, const QString &value)
{
    if (state_ != LoggedIn)
        return;
    QString line = from + ">System " + word;
    if (!value.isEmpty())
        line += " " + value;
    write(line);
}
