#include "stars/Stars.h"

#include "core/SocketSend.h"
#include "stars/MsgCodes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QTextStream>

#include <algorithm>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifdef __linux__
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace {

using Signal = void (Stars::*)(const SMsg &);

struct Route
{
    int code;
    Signal signal;
};

// Answer and request words (message kind 0), by code.
const Route AnswerRoutes[] = {
        {0, &Stars::AnsListNodes},
        {1, &Stars::AnsGetValue},
        {2, &Stars::AnsGetSpeed},
        {3, &Stars::AnsSetSpeed},
        {4, &Stars::AnsSetSpeed},
        {5, &Stars::AnsSetSpeed},
        {6, &Stars::AnsSetHighSpeed},
        {7, &Stars::AnsGetHighSpeed},
        {8, &Stars::AnsSetMiddleSpeed},
        {9, &Stars::AnsGetMiddleSpeed},
        {10, &Stars::AnsSetLowSpeed},
        {11, &Stars::AnsGetLowSpeed},
        {12, &Stars::AnsGetAccRate},
        {13, &Stars::AnsSetTimingOutMode},
        {14, &Stars::AnsSetTimingOutStart},
        {15, &Stars::AnsSetTimingOutEnd},
        {16, &Stars::AnsSetTimingOutInterval},
        {17, &Stars::AnsSetTimingOutReady},
        {18, &Stars::AnsSelect},
        {19, &Stars::AnsStop},
        {22, &Stars::AnsStandBy},
        {23, &Stars::AnsReset},
        {24, &Stars::AnsSetDataFormat},
        {25, &Stars::AnsSetZeroCheck},
        {26, &Stars::AnsSetAutoRange},
        {27, &Stars::AnsSetNPLCycles},
        {28, &Stars::AnsRun},
        {29, &Stars::AnsSetRange},
        {30, &Stars::AnsGetRange},
        {31, &Stars::AnsScanCw},
        {32, &Stars::AnsScanCcw},
        {33, &Stars::AnsRead},
        {34, &Stars::AnsIsBusy},
        {35, &Stars::AnsSetAbsoluteVoltage},
        {36, &Stars::AnsSetAbsolutePosition},
        {37, &Stars::AnsSetRelativeVoltage},
        {38, &Stars::AnsSetRelativePosition},
        {39, &Stars::AnsSetSpeed},
        {40, &Stars::AnsSetSpeed},
        {41, &Stars::AnsSetSpeed},
        {42, &Stars::AnsSetStopMode},
        {43, &Stars::AnsSetTimerPreset},
        {44, &Stars::AnsCounterReset},
        {45, &Stars::AnsCountStart},
        {46, &Stars::AnsSetPresetType},
        {47, &Stars::AnsSetPresetValue},
        {48, &Stars::AnsGetValues},
        {49, &Stars::AnsRunStart},
        {50, &Stars::AnsRunStop},
        {51, &Stars::AnsResume},
        {52, &Stars::AnsGetRealTime},
        {53, &Stars::AnsGetLiveTime},
        {54, &Stars::AnsGetICR},
        {55, &Stars::AnsGetStatus},
        {56, &Stars::AnsSetROI},
        {57, &Stars::AnsSetROIs},
        {58, &Stars::AnsSetCalibration},
        {59, &Stars::AnsSetThreshold},
        {60, &Stars::AnsSetPeakingTime},
        {61, &Stars::AnsSetDynamicRange},
        {62, &Stars::AnsGetCalibration},
        {63, &Stars::AnsGetThreshold},
        {64, &Stars::AnsGetPeakingTime},
        {65, &Stars::AnsGetDynamicRange},
        {66, &Stars::AnsGetPreAMPGain},
        {67, &Stars::AnsGetMCALength},
        {68, &Stars::AnsGetMCA},
        {69, &Stars::AnsGetStatistics},
        {70, &Stars::AnsGetDataLinkCh},
        {71, &Stars::AnsGetMCAs},
        {72, &Stars::AnsHVStat2},
        {73, &Stars::AnsSetMode},
        {74, &Stars::AnsSetCountPreset},
        {75, &Stars::AnsSetAperture},
        {76, &Stars::AnsSetTriggerDelay},
        {77, &Stars::AnsSetSamplingSource},
        {78, &Stars::AnsSetTriggerSource},
        {79, &Stars::AnsSetTriggerCounts},
        {80, &Stars::AnsSetTriggerSlope},
        {81, &Stars::AnsGetDataPoints},
        {82, &Stars::AnsReadDataPoints},
        {83, &Stars::AnsAbort},
        {84, &Stars::AnsSetAutoZero},
        {85, &Stars::AnsRecord},
        {86, &Stars::AnsQInitialize},
        {87, &Stars::AnsQGetData},
        {88, &Stars::AnsQFinalize},
        {89, &Stars::AnsGetData},
        {90, &Stars::AnsGetStat},
        {91, &Stars::AnsTrigger},
        {92, &Stars::AnsGoMaxAbs},
        {93, &Stars::AnsGoMaxRel},
        {94, &Stars::AnsShutterOff},
        {97, &Stars::AnsSetNewGas},
        {99, &Stars::AnsGetNowGas},
        {100, &Stars::AnsGetV},
        {101, &Stars::AnsSetV},
        {102, &Stars::AnsSnap},
        {103, &Stars::AnsSetExpTime},
        {105, &Stars::AskStart},
        {106, &Stars::AskStop},
        {107, &Stars::AskCurrentEnergy},
        {108, &Stars::AskSetCurrentEnergy},
        {109, &Stars::AskCurrentCrystal},
        {110, &Stars::AskThetaInfo},
        {111, &Stars::AskGetLatticeConstant},
        {112, &Stars::AskSetXafsFinishMode},
        {113, &Stars::AskGetXafsFinishMode},
        {114, &Stars::AskSetBlockNum},
        {115, &Stars::AskGetBlockNum},
        {116, &Stars::AskSetBlockUnit},
        {117, &Stars::AskSetBlock},
        {118, &Stars::AskSetXafsFileName},
        {119, &Stars::AskSetXafsMeasComment},
        {120, &Stars::AskSetXafsFileFolder},
        {121, &Stars::AskSetXafsFileDir},
        {122, &Stars::AskSetXafsMode},
        {123, &Stars::AskSetXafsRpt},
        {124, &Stars::AskSetMeasTime},
        {125, &Stars::AskSetMeasDarkTime},
        {126, &Stars::AskMeasDark},
        {127, &Stars::AskSetMeasDarkMode},
        {128, &Stars::AskSetAutoShutter},
        {129, &Stars::AskShutterOpen},
        {130, &Stars::AskSetXafsSensor},
        {131, &Stars::AskSelectAtom},
        {132, &Stars::AskSelectEdge},
        {133, &Stars::AskSelectXafsMeasMode},
        {134, &Stars::AskSelectXafsMeasType},
        {135, &Stars::AskXafsMeasBlockOn},
        {136, &Stars::AskXafsMeasBlockOff},
        {137, &Stars::AskXafsMeasStart},
        {138, &Stars::AskXafsMeasStop},
        {139, &Stars::AskRemoteOn},
        {140, &Stars::AskRemoteOff},
        {141, &Stars::AskSetBlocks},
        {142, &Stars::AskLoadXafsPrm},
        {143, &Stars::AskSetAutoModeEnable},
        {144, &Stars::AskSelectChanger},
        {145, &Stars::AskSetAutoModeParams},
        {146, &Stars::AskMoveSHolderTo},
        {147, &Stars::AskEnabledCheckRangeOut},
        {148, &Stars::AskSetMinForCheckRangeOut},
        {149, &Stars::AskSetMaxForCheckRangeOut},
        {150, &Stars::AskSetActionOnRangeOut},
};

// Event words (message kind 1), by code.
const Route EventRoutes[] = {
        {95, &Stars::EvRangeMax},
        {96, &Stars::EvRangeMaxOff},
        {98, &Stars::EvPurging},
        {151, &Stars::EvConnected},
        {152, &Stars::EvDisconnected},
        {153, &Stars::EvChangedValue},
        {154, &Stars::EvIsBusy},
        {155, &Stars::EvReportCurrent},
        {156, &Stars::EvReportInjection},
        {157, &Stars::EvReportValue},
        {158, &Stars::EvChangedHVStat},
        {159, &Stars::EvRangeChanged},
        {160, &Stars::EvDiscardDataLink},
};

// The signal of each code of a route table.
class SignalIndex
{
public:
    template<size_t N>
    explicit SignalIndex(const Route (&routes)[N])
    {
        for (const Route &r : routes)
            if (r.code >= 0 && r.code <= MsgCodes::NoCode && !byCode[r.code])
                byCode[r.code] = r.signal;
    }
    Signal at(int code) const
    {
        return code >= 0 && code <= MsgCodes::NoCode ? byCode[code] : nullptr;
    }

private:
    Signal byCode[MsgCodes::NoCode + 1] = {};
};

Signal answerSignal(int code)
{
    static const SignalIndex index(AnswerRoutes);
    return index.at(code);
}

Signal eventSignal(int code)
{
    static const SignalIndex index(EventRoutes);
    return index.at(code);
}

// The pieces in one string, made in one allocation.
QString joined(std::initializer_list<QStringView> parts)
{
    qsizetype n = 0;
    for (QStringView p : parts)
        n += p.size();
    QString s;
    s.reserve(n);
    for (QStringView p : parts)
        s.append(p);
    return s;
}

// A log or trace pattern with %1 and %2 put in, as QString::arg gives it
// for one or two texts, in one allocation.
QString filled(QStringView pattern, QStringView a1, QStringView a2 = {})
{
    QString s;
    s.reserve(pattern.size() + a1.size() + a2.size());
    for (qsizetype i = 0; i < pattern.size(); i++) {
        if (pattern[i] == u'%' && i + 1 < pattern.size()
            && (pattern[i + 1] == u'1' || pattern[i + 1] == u'2')) {
            s += pattern[i + 1] == u'1' ? a1 : a2;
            i++;
        } else {
            s += pattern[i];
        }
    }
    return s;
}

void diagnostic(const QString &text)
{
    QTextStream err(stderr);
    err << text;
    err.flush();
}

} // namespace

Stars::Stars()
{
    qRegisterMetaType<SMsg>("SMsg");
    retryTimer.setSingleShot(true);
    connect(&retryTimer, &QTimer::timeout, this, &Stars::retryLogin);
    ackTimer.setSingleShot(true);
    ackTimer.setTimerType(Qt::PreciseTimer);
    connect(&ackTimer, &QTimer::timeout, this, &Stars::ackNow);
}

Stars::~Stars()
{
    if (ss) {
        ss->disconnect(this);
        // The last lines (a detector's "RunStop", the end events) go out.
        while (ss->state() == QAbstractSocket::ConnectedState && ss->bytesToWrite() > 0
               && ss->waitForBytesWritten(1000)) {
        }
        ss->abort();
        delete ss;
    }
}

QString Stars::keyDirectory()
{
    const QString env = qEnvironmentVariable("VELMAR_KEY_DIR");
    if (!env.isEmpty())
        return env;
    if (QCoreApplication::instance()) {
        const QString installed
            = QDir(QCoreApplication::applicationDirPath()).filePath("../share/velmar/keys");
        if (QDir(installed).exists())
            return QDir::cleanPath(installed);
    }
    return QStringLiteral(VELMAR_BUILD_DATA_DIR "/keys");
}

bool Stars::readKeys(const QString &keyName, const QString &nodeName)
{
    NodeName = nodeName;
    KeyWordCount = 0;
    KeyWords.clear();

    // The working directory's file first, then the key directory's. A
    // file is reported missing only when neither place holds one.
    QFile f;
    QStringList tried;
    bool opened = false;
    if (!keyName.isEmpty()) {
        f.setFileName(keyName + ".key");
        opened = f.open(QIODevice::ReadOnly);
        tried << QFileInfo(f.fileName()).absoluteFilePath();
    }
    if (!opened && !nodeName.isEmpty()) {
        f.setFileName(QDir(keyDirectory()).filePath(nodeName + ".key"));
        opened = f.open(QIODevice::ReadOnly);
        tried << QFileInfo(f.fileName()).absoluteFilePath();
    }
    if (!opened) {
        if (!keyName.isEmpty())
            diagnostic(tr("Cannot open [%1.key]").arg(keyName) + "\n");
        diagnostic(tr("Cannot open both [%1.key] and [:%2.key]").arg(keyName, nodeName) + "\n");
        diagnostic(tr("Places tried: %1").arg(tried.join(", ")) + "\n");
        return false;
    }

    // Any white space separates the words: LF, CRLF and CR-only files alike.
    KeyWords = QString::fromUtf8(f.readAll()).simplified().split(' ', Qt::SkipEmptyParts);
    KeyWordCount = KeyWords.size();
    f.close();
    return true;
}

void Stars::ReadStarsKeys(QString keyName, QString nodeName)
{
    if (!readKeys(keyName, nodeName))
        std::exit(1);
}

// The trace is made only when someone takes it.
bool Stars::traced() const
{
    static const QMetaMethod askRecord = QMetaMethod::fromSignal(&Stars::AskRecord);
    return isSignalConnected(askRecord);
}

void Stars::trace(const QString &msg)
{
    if (traced())
        emit AskRecord(msg, false);
}

void Stars::log(const QString &msg)
{
    emit NewLogMsg(msg);
}

void Stars::MakeConnection()
{
    if ((ss && ss->state() == QAbstractSocket::ConnectedState) || !reArmed)
        return;
    reArmed = false;
    emit RecordSSVHistory(SVAddress, SVPort);
    emit ConnectingServer(SVAddress);
    emit ConnectingPort(SVPort);
    startAttempt();
}

void Stars::startAttempt()
{
    if (!ss) {
        ss = new QTcpSocket(this);
        // What the socket holds for us stays bounded too.
        ss->setReadBufferSize(LineMax + 1);
        connect(ss, &QTcpSocket::readyRead, this, &Stars::ReceiveMessageFromStars);
        // Commands go out at once, not held back for the previous line's ack.
        QTcpSocket *s = ss;
        connect(s, &QTcpSocket::connected, this,
                [s] { s->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
        connect(ss, &QTcpSocket::disconnected, this, &Stars::socketLost);
        connect(ss, &QTcpSocket::errorOccurred, this, &Stars::socketError);
    }

    trace(QString("Connecting Stars Server [%1] [%2] as [%3]")
              .arg(SVAddress)
              .arg(SVPort)
              .arg(NodeName));

    Stat = NotConnected;
    lossReported = false;
    inStart = inEnd = 0;
    skippingRest = false;
    ss->connectToHost(SVAddress, SVPort, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

// A new socket for the next try: nothing of the refused one is read again.
void Stars::retryLogin()
{
    if (ss) {
        QTcpSocket *s = ss;
        ss = nullptr;
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    startAttempt();
}

void Stars::drop()
{
    retryTimer.stop();
    if (!ss)
        return;
    QTcpSocket *s = ss;
    ss = nullptr;
    const bool wasIn = Stat == Connected;
    // The server may still hold this log-in when the next one comes.
    if (wasIn) {
        retriesLeft = LoginRetries;
        retriesDone = 0;
    }
    // A deliberate drop is not a lost connection.
    s->disconnect(this);
    // What is queued goes out now, so that the close is not held back
    // behind it and reaches the server before a new connection does.
    s->flush();
    s->disconnectFromHost();
    // It may be dropped from inside its own readyRead.
    s->deleteLater();
    reArmed = true;
    Stat = NotConnected;
    emit SSisActive(false);
    // What was sent on it is not answered.
    if (wasIn)
        emit ConnectionLost(tr("the connection to the message server was closed"));
}

void Stars::SetNewSVAddress(QString item)
{
    SVAddress = item;
    drop();
}

void Stars::SetNewSVPort(QString item)
{
    bool ok = false;
    const int port = item.toInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        log(tr("The port number [%1] is refused: it must be 1 to 65535. The port stays %2.")
                .arg(item)
                .arg(SVPort));
        return;
    }
    SVPort = quint16(port);
    drop();
}

void Stars::ReConnect()
{
    drop();
    emit ReConnected();
}

void Stars::AskStatus()
{
    emit SSisActive(ss && ss->state() == QAbstractSocket::ConnectedState);
    emit ConnectingServer(SVAddress);
    emit ConnectingPort(SVPort);
}

void Stars::socketError(QAbstractSocket::SocketError)
{
    socketLost();
}

void Stars::socketLost()
{
    if (lossReported)
        return;
    lossReported = true;
    const int was = Stat;
    const QString why = ss ? ss->errorString() : QString();
    Stat = NotConnected;
    QString msg;
    if (was == KeySent && retriesLeft > 0 && SVAddress == inAddress && SVPort == inPort) {
        --retriesLeft;
        ++retriesDone;
        const int wait = LoginRetryStepMs * retriesDone;
        msg = tr("The message server [%1] [%2] closed the connection before accepting the "
                 "log-in, perhaps still holding this node's previous one. Trying again in %3 ms "
                 "(try %4 of %5).")
                  .arg(SVAddress)
                  .arg(SVPort)
                  .arg(wait)
                  .arg(retriesDone)
                  .arg(LoginRetries);
        trace(msg);
        log(msg);
        retryTimer.start(wait);
        return;
    }
    if (was == KeySent)
        msg = tr("The message server [%1] [%2] closed the connection before accepting the log-in.")
                  .arg(SVAddress)
                  .arg(SVPort);
    else if (was == Connected)
        msg = tr("The connection to the message server [%1] [%2] is lost: %3")
                  .arg(SVAddress)
                  .arg(SVPort)
                  .arg(why);
    else
        msg = tr("Cannot connect to the message server [%1] [%2]: %3")
                  .arg(SVAddress)
                  .arg(SVPort)
                  .arg(why);
    trace(msg);
    log(msg);
    emit SSisActive(false);
    if (was == Connected)
        emit ConnectionLost(tr("the connection to the message server is lost"));
}

// A server that gathers small writes (no TCP_NODELAY) holds its next line
// until the previous one is acknowledged; the kernel's delayed ACK would
// cost it about 40 ms. The next line sent carries the ACK; when none follows
// within AckDelayMs of a read, it goes out alone. The kernel clears the flag
// again, so it is set each time.
void Stars::ackNow()
{
#if defined(__linux__) && defined(TCP_QUICKACK)
    if (!ss)
        return;
    const qintptr fd = ss->socketDescriptor();
    if (fd < 0)
        return;
    const int on = 1;
    ::setsockopt(int(fd), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#endif
}

void Stars::ReceiveMessageFromStars()
{
    const quint64 sentBefore = writes;
    switch (Stat) {
    case NotConnected:
        loginChallenge();
        break;
    case KeySent:
        loginAcceptance();
        break;
    case Connected:
        receiveConnected();
        break;
    default:
        break;
    }
    // A line sent in answer has carried the ACK. Not restarted by later
    // reads: a steady stream is acknowledged too.
    if (ss && writes == sentBefore && !ackTimer.isActive())
        ackTimer.start(AckDelayMs);
}

void Stars::loginChallenge()
{
    trace("Stars c stage 0");
    if (!ss || (!ss->canReadLine() && ss->bytesAvailable() < LoginLineMax))
        return; // wait for the whole challenge line
    const QString line = QString::fromLatin1(ss->readLine(LoginLineMax + 1)).simplified();
    bool ok = false;
    qlonglong n = line.toLongLong(&ok);
    if (!ok)
        n = 0;
    if (KeyWordCount <= 0) {
        const QString msg = tr("Cannot answer the log-in challenge of the message server: "
                               "the keyword list is empty.");
        trace(msg);
        log(msg);
        return;
    }
    const int index = int(((n % KeyWordCount) + KeyWordCount) % KeyWordCount);
    // The answer does not depend on the language.
    const QString answer = QString("%1 %2\n").arg(NodeName, KeyWords.at(index));
    Stat = KeySent;
    writeNow(answer.toLatin1());
}

void Stars::loginAcceptance()
{
    trace("Stars c stage 1");
    // Only up to the acceptance: the lines after it are messages, and may
    // have come in the same read.
    bool accepted = false;
    while (ss && !accepted && ss->canReadLine()) {
        if (ss->readLine(LoginLineMax + 1).contains("Ok:"))
            accepted = true;
    }
    if (!accepted)
        return;
    Stat = Connected;
    inAddress = SVAddress;
    inPort = SVPort;
    retriesLeft = 0;
    retriesDone = 0;
    trace("Success to connect.");
    log("Success to connect.");
    emit ConnectionIsReady();
    emit SSisActive(true);
    // No new data may come to announce what is already held.
    if (ss && Stat == Connected && ss->bytesAvailable() > 0)
        receiveConnected();
}

qint64 Stars::bufferedBytes() const
{
    return inBuf.capacity() + (ss ? ss->bytesAvailable() : 0);
}

void Stars::receiveConnected()
{
    trace(QStringLiteral("Stars c stage end"));
    if (inBuf.size() != LineMax + 1) {
        inBuf = QByteArray(LineMax + 1, Qt::Uninitialized);
        inStart = inEnd = 0;
        skippingRest = false;
    }
    while (ss && Stat == Connected) {
        // Room for more at the end: move an incomplete line to the front.
        if (inStart > 0) {
            std::memmove(inBuf.data(), inBuf.constData() + inStart, size_t(inEnd - inStart));
            inEnd -= inStart;
            inStart = 0;
        }
        const qint64 room = inBuf.size() - inEnd;
        if (room <= 0 || ss->bytesAvailable() <= 0)
            break;
        const qint64 got = ss->read(inBuf.data() + inEnd, room);
        if (got <= 0)
            break;
        inEnd += qsizetype(got);
        takeLines();
    }
}

// Every complete line in the buffer, and a line cut at LineMax bytes.
void Stars::takeLines()
{
    const char *base = inBuf.constData();
    while (ss && Stat == Connected && inStart < inEnd) {
        const qsizetype held = inEnd - inStart;
        if (skippingRest) {
            const void *nl = std::memchr(base + inStart, '\n', size_t(held));
            if (!nl) {
                inStart = inEnd;
                return;
            }
            inStart = static_cast<const char *>(nl) - base + 1;
            skippingRest = false;
            continue;
        }
        // A line of LineMax bytes may still have its line end after it.
        const qsizetype scan = std::min<qsizetype>(held, LineMax + 1);
        const void *nl = std::memchr(base + inStart, '\n', size_t(scan));
        if (nl) {
            const qsizetype end = static_cast<const char *>(nl) - base;
            const qsizetype from = inStart;
            inStart = end + 1;
            handleLine(base + from, end - from);
            continue;
        }
        if (held <= LineMax)
            return; // wait for the rest of the line
        // Cut: the first LineMax bytes are the line; the rest up to the
        // next line end would read as a message with a sender of its own.
        const qsizetype from = inStart;
        inStart += LineMax;
        skippingRest = true;
        const QString msg = tr("A received line is longer than %1 bytes: it is cut there and "
                               "the rest of it, up to its line end, is discarded.")
                                .arg(LineMax);
        trace(msg);
        log(msg);
        handleLine(base + from, LineMax);
    }
}

void Stars::handleLine(const char *data, qsizetype size)
{
    QString line = QString::fromUtf8(data, size);
    SMsg msg;
    msg.ParseMsg(line);
    // "a>b>c w" or "a> w": no receiver that the server could have routed.
    if (msg.Type != SMsg::Unrouted && (msg.To.isEmpty() || msg.To.contains('>'))) {
        const QString r = shownRaw(msg);
        const QString shown = r.size() > 200 ? r.left(200) + "..." : r;
        const QString rec = tr("A received line with a malformed receiver is dropped [%1]").arg(shown);
        trace(rec);
        log(rec);
        return;
    }
    route(msg);
}

// The key that a remote client gives to lock or unlock remote control
// never reaches a log.
QString Stars::shownRaw(const SMsg &msg)
{
    if ((msg.Cmd == "RemoteOn" || msg.Cmd == "RemoteOff") && !msg.Val.isEmpty())
        return QString("%1>%2 %3 ****").arg(msg.From, msg.To, msg.Cmd);
    return msg.Raw;
}

void Stars::route(const SMsg &msg)
{
    const QString raw = shownRaw(msg);
    if (msg.Type == SMsg::AnswerOrRequest || msg.Type == SMsg::Event) {
        const QString rec = filled(u"Receiving a message [%1] from [%2]", raw, msg.From);
        trace(rec);
        log(rec);
    }
    emit AnyMsg(msg);

    switch (msg.Type) {
    case SMsg::Event: {
        if (traced())
            trace(filled(u"Receive an event from Stars [%1]", raw));
        emit EvAll(msg);
        if (Signal sig = eventSignal(msg.Code))
            emit(this->*sig)(msg);
        break;
    }
    case SMsg::Unrouted:
        trace(QString("Receive an unricognized message from Stars [%1]").arg(raw));
        diagnostic(QString("Others:  [%1] -> [%2] : [%3] [%4]\n")
                       .arg(msg.From, msg.To, msg.Cmd, raw == msg.Raw ? msg.Val : "****"));
        break;
    default: {
        if (traced())
            trace(filled(u"Receive an answer from Stars [%1]", raw));
        if (msg.Cmd.startsWith('@') && msg.Val.startsWith("Er:"))
            emit AnsError(msg);
        if (msg.Val == "Er:") {
            emit ReceiveError(msg);
            break;
        }
        if (msg.Code == MsgCodes::HelpCode) {
            AnsHelp(msg);
        } else if (Signal sig = answerSignal(msg.Code)) {
            emit(this->*sig)(msg);
        }
        break;
    }
    }
}

bool Stars::SendCMD(QString fromSub, QString to, QString cmd, QString params)
{
    if (Stat != Connected || !ss)
        return false;
    SendMsg(params.isEmpty() ? joined({NodeName, u".", fromSub, u">", to, u" ", cmd})
                             : joined({NodeName, u".", fromSub, u">", to, u" ", cmd, u" ", params}));
    return true;
}

bool Stars::SendEvent(QString event)
{
    if (Stat != Connected || !ss)
        return false;
    SendMsg(joined({NodeName, u">System _Ev", event}));
    return true;
}

bool Stars::SendAns(SMsg msg, QString value)
{
    return SendCMD(msg.ToSub, msg.From, QString("@%1 %2").arg(msg.Cmd, value), QString());
}

void Stars::SendMsg(QString line)
{
    if (!ss)
        return;
    QByteArray bytes = line.toLatin1();
    bytes.append('\n');
    writeNow(bytes);
    const QString rec = filled(u"Sending a message [%1] to Stars", line);
    trace(rec);
    log(rec);
}

// Out at once when nothing is queued before it; it carries the ACK of what
// was read.
void Stars::writeNow(const QByteArray &bytes)
{
    SocketSend::now(ss, bytes.constData(), bytes.size());
    ++writes;
    ackTimer.stop();
}

void Stars::AnsHelp(const SMsg &msg)
{
    QStringList names;
    for (const MsgCode *e = MsgCodes::table(); e->code != MsgCodes::NoCode; ++e) {
        const QString name = QLatin1String(e->name);
        if (e->flag == 1 && (msg.Val.isEmpty() || name.contains(msg.Val)))
            names << name;
    }
    SendAns(msg, names.join(' '));
}
