/*
 * Drives a multichannel X-ray detector through two channels: text commands and answers over the
 * Stars link, and spectra as binary frames over a separate TCP data link. Commands mark the driver
 * busy, and the matching answer handlers release it, store the numbers and emit signals. A frame
 * request opens a wait that receiveMCAs fills from the link piece by piece; a complete frame is
 * checked for channel order and measurement number, swapped from recvBuf into MCAs and summed per
 * channel in frameDone, which then acknowledges it. Channel count and spectrum length fix the
 * frame layout, so changing either discards partial data. The host and port come from the driver's
 * answer to GetDataLinkCh, and timers reopen a link that fails or drops.
 */
#include "sfluo/AUnitSFluo.h"

#include "core/NumberText.h"
#include "core/SocketSend.h"
#include "sfluo/CountSums.h"
#include "sfluo/KeV2Pix.h"
#include "sfluo/aMCASet.h"
#include "stars/Stars.h"
#include "units/UnitNumbers.h"

#include <QDateTime>
#include <QDebug>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#endif

namespace {

// Six significant digits, trailing zeros dropped: 0.1234567 becomes 0.123457, and 1234567 becomes
// 1.23457e+06, so large values go out in exponent form.
QString num(double x)
{
    return QString::number(x, 'g', 6);
}

// Copied out rather than read through a cast pointer, so the record need not be aligned for a
// 64-bit word. The bytes are taken in the machine's own order.
qint64 wordAt(const char *rec)
{
    qint64 v;
    std::memcpy(&v, rec, sizeof v);
    return v;
}

} // namespace

// The timers get no parent here, so the destructor deletes them itself. setupChLists runs last to
// give every per-channel list its size before any command or answer uses it.
AUnitSFluo::AUnitSFluo(SetUpSFluo *panel, QObject *parent)
    : ASensor(parent)
    , dataWaitTimer(new QTimer)
    , panel(panel)
    , dLinkWaitTimer(new QTimer)
    , discardTimer(new QTimer)
{
    dataWaitTimer->setInterval(1000);
    connect(dataWaitTimer, &QTimer::timeout, this, &AUnitSFluo::dataWaitTimeOut);
    dLinkWaitTimer->setInterval(1000);
    connect(dLinkWaitTimer, &QTimer::timeout, this, &AUnitSFluo::dLinkConnectionWaitTimeout);
    discardTimer->setSingleShot(true);
    // Takes the host and port as they stand when the timer fires, not as they were when it was
    // started.
    connect(discardTimer, &QTimer::timeout, this, [this] { openDLink(dLinkHost, dLinkPort); });
    lapTimer.start();
    setupChLists(SSDChs);
}

// The socket is cut off from this object first because deleting an open one can still emit
// disconnected, which would run dLinkDisconnected on an object being destroyed.
AUnitSFluo::~AUnitSFluo()
{
    // A socket closing now reports to no one.
    if (dLink)
        disconnect(dLink, nullptr, this, nullptr);
    delete dataWaitTimer;
    delete dLinkWaitTimer;
    delete discardTimer;
    delete dLink;
}

// Changes the channel count and rebuilds all per-channel lists, which empties the ROIs and zeroes
// the readings. Only the channel selection survives: going from 3 to 5 channels keeps the first
// three choices and leaves the two new ones selected. The frame size is worked out last, from the
// new count.
void AUnitSFluo::setSSDChs(int n)
{
    if (n < 1 || n > aMCASet::MaxChannels) {
        log(tr("%1: the channel count [%2] is refused (1 to %3 channels); the count %4 is kept")
                .arg(label())
                .arg(n)
                .arg(aMCASet::MaxChannels)
                .arg(SSDChs));
        return;
    }
    const QVector<bool> selected = selectedChs;
    SSDChs = n;
    setupChLists(n);
    for (int i = 0; i < n && i < selected.size(); i++)
        selectedChs[i] = selected[i];
    calcMCADataSize();
}

// Gives every per-channel list exactly n entries. Code elsewhere indexes them by channel up to
// SSDChs, so a change of the count has to pass through here.
void AUnitSFluo::setupChLists(int n)
{
    n = std::clamp(n, 0, aMCASet::MaxChannels);
    ROIStart = QStringList(QList<QString>(n));
    ROIEnd = QStringList(QList<QString>(n));
    countsInROI = countsAll = countsExtra = QVector<quint64>(n, 0);
    ICRs = darkCountsInROI = darkCountsAll = darkCountsExtra = darkICRs = QVector<double>(n, 0);
    realTimes = liveTimes = askedICRs = QVector<double>(n, 0);
    selectedChs = QVector<bool>(n, true);
}

void AUnitSFluo::setMCALength(int len)
{
    if (len < 1 || len > aMCASet::MaxLength) {
        log(tr("%1: the MCA length [%2] is refused (1 to %3 pixels); the length %4 is kept")
                .arg(label())
                .arg(len)
                .arg(aMCASet::MaxLength)
                .arg(MCALength));
        return;
    }
    MCALength = len;
    calcMCADataSize();
}

// In 64 bits; within the bounds of the channel count and the length a
// frame takes at most 64 * (65536 * 4 + 48) bytes, which its 32-bit size
// holds.
void AUnitSFluo::calcMCADataSize()
{
    const qint32 oldSize = MCAsSize;
    const qint32 oldRecord = MCARecordSize;
    const qint64 record = std::clamp<qint64>(MCALength, 0, aMCASet::MaxLength) * 4 + qint64(sizeof(MCAHead));
    const qint64 frame = std::clamp<qint64>(SSDChs, 0, aMCASet::MaxChannels) * record;
    MCARecordSize = qint32(record);
    MCAsSize = qint32(frame);
    // Both sizes are compared because the frame size alone can stay equal while the layout
    // changes: with a 48-byte head, 2 channels of 1000 pixels and 1 channel of 2012 pixels both
    // make 8096 bytes.
    if (MCAsSize != oldSize || MCARecordSize != oldRecord) {
        resizeFrames();
        // Frames of another layout: their numbers are not followed.
        forgetMeasNo();
        emit mcaSizeChanged();
    }
}

// Forgets any partly received frame and marks the held spectra invalid, so the getters return
// nothing until a whole frame of the current layout has arrived. openDLink calls it too, since a
// new link starts at a frame boundary.
void AUnitSFluo::resizeFrames()
{
    receivedBytes = 0;
    frameCut = false;
    MCAsValid = false;
    if (recvBuf.size() != std::max(0, MCAsSize))
        recvBuf.resize(std::max(0, MCAsSize));
}

// Takes the length from the driver's message. It is parsed in 64 bits and checked against the
// bounds before it is narrowed to int; text that is not a decimal number is refused like one out
// of range.
void AUnitSFluo::getMCALength(const SMsg &msg)
{
    if (Driver.isEmpty() || msg.From != Driver)
        return;
    bool ok = false;
    const qint64 n = msg.Val.toLongLong(&ok, 10);
    if (!ok || n < 1 || n > aMCASet::MaxLength) {
        log(tr("%1: the MCA length [%2] is refused (1 to %3 pixels); the length %4 is kept")
                .arg(label(), msg.Val)
                .arg(aMCASet::MaxLength)
                .arg(MCALength));
        return;
    }
    setMCALength(int(n));
}

void AUnitSFluo::setK2p(KeV2Pix *k2p)
{
    this->k2p = k2p;
}

void AUnitSFluo::setSendAck(bool f)
{
    qDebug() << "set send ack" << f;
    sendAck = f;
}

// While set, receiveMCAs throws away whatever arrives, so a request runs into the data wait
// timeout as if the detector had stayed silent.
void AUnitSFluo::setEmuDLinkTrouble(bool f)
{
    qDebug() << "set dlink trouble" << f;
    emuDLinkTrouble = f;
}

void AUnitSFluo::log(const QString &text)
{
    emit LogMsg(text);
}

void AUnitSFluo::sendEv(const QString &text)
{
    if (s)
        s->SendEvent(text);
}

void AUnitSFluo::setDLinkStat(DLinkStat st)
{
    dLinkStat = st;
    emit dLinkConnectionStatChanged(st);
}

// An empty sender is refused first, because it would otherwise match a unit whose DevCh or Driver
// is still empty.
bool AUnitSFluo::fromDriverOrCh(const SMsg &msg) const
{
    return !msg.From.isEmpty() && (msg.From == DevCh || msg.From == Driver);
}

// ---- driver set-up, presets and run control ----

void AUnitSFluo::onSetEnable(bool) { }

bool AUnitSFluo::hasAdditionalInfo()
{
    return true;
}

void AUnitSFluo::writeAdditionalInfo(QTextStream &out)
{
    saveROI(out);
}

bool AUnitSFluo::hasMCA()
{
    return true;
}

// Connects the handlers before the first command goes out, so that no answer is missed, and ends
// by asking for the data link's address; the answer to that is what opens the link.
void AUnitSFluo::InitDriver()
{
    if (s) {
        // InitDriver can run more than once on the same link. Without unique connections each run
        // would add another call of every handler per message.
        const auto U = Qt::UniqueConnection;
        for (auto sig : {&Stars::AnsSetPresetType, &Stars::AnsSetPresetValue, &Stars::AnsRunStart,
                         &Stars::AnsRunStop, &Stars::AnsSetROIs})
            connect(s, sig, this, &AUnit0::ClrBusy, U);
        connect(s, &Stars::AnsGetValues, this, &AUnitSFluo::ReceiveValues, U);
        connect(s, &Stars::AnsGetStatistics, this, &AUnitSFluo::ReactGetStat, U);
        connect(s, &Stars::AnsGetRealTime, this, &AUnitSFluo::ReactGetRealTime, U);
        connect(s, &Stars::AnsGetLiveTime, this, &AUnitSFluo::ReactGetLiveTime, U);
        connect(s, &Stars::AnsGetICR, this, &AUnitSFluo::ReactGetICR, U);
        connect(s, &Stars::AnsGetDataLinkCh, this, &AUnitSFluo::ReactGetDataLinkCh, U);
        connect(s, &Stars::AnsHVStat2, this, &AUnitSFluo::ReactHVStat, U);
        connect(s, &Stars::EvChangedHVStat, this, &AUnitSFluo::ReactEvChangedHVStat, U);
        connect(s, &Stars::EvDiscardDataLink, this, &AUnitSFluo::ReactEvDiscardDataLink, U);
        connect(s, &Stars::AnyMsg, this, &AUnitSFluo::clearSetTimeWait, U);
    }
    sendCmd(DevCh, "IsBusy");
    sendCmd(Driver, "RunStop");
    sendCmd(Driver, "HVStat2");
    setDLinkStat(DisConnected);
    forgetMeasNo();
    qDebug().noquote() << "init 0 of AUnitSFluo" << Name;
    sendCmd(Driver, "GetDataLinkCh");
}

// One step per call, chosen by Stage: stop the run, set the preset type, send the ROIs. True means
// a further step is due, false that the sequence is over. Each step marks the driver busy, and
// ClrBusy is connected to the answers of all three commands.
bool AUnitSFluo::InitSensor()
{
    switch (Stage) {
    case 0:
        IsBusy2On(Driver, "InitSensor-c0");
        sendCmd(Driver, "RunStop");
        Stage = 1;
        return true;
    case 1:
        IsBusy2On(Driver, "InitSensor-c1");
        sendCmd(Driver, "SetPresetType", presetType);
        Stage = 2;
        return true;
    case 2: {
        IsBusy2On(Driver, "InitSensor-c2");
        QStringList pairs;
        // One start and end per channel in channel order, so two channels with ROIs 100-200 and
        // 300-400 give "100 200 300 400".
        for (int i = 0; i < SSDChs; i++)
            pairs << ROIStart.value(i) << ROIEnd.value(i);
        sendCmd(Driver, "SetROIs", pairs.join(' '));
        Stage = 3;
        return false;
    }
    default:
        return false;
    }
}

// Stops the run before changing the preset. The time is kept in DwellTime, which setDark later
// divides by to get counts per second.
double AUnitSFluo::SetTime(double t)
{
    IsBusy2On(Driver, "SetTime");
    sendCmd(Driver, "RunStop");
    sendCmd(DevCh, "SetPresetValue", num(t));
    DwellTime = t;
    return t;
}

// Starts a timed count in two steps: stop, then start. The id is kept in MeasId even when it is
// not sent, and frameDone compares it with the one in the frame when CheckMeasId is set.
bool AUnitSFluo::GetValue0(int measId)
{
    MeasId = measId;
    switch (Stage) {
    case 0:
        IsBusy2On(Driver, "GetValue0c0");
        sendCmd(Driver, "RunStop");
        Stage = 1;
        return true;
    case 1:
        IsBusy2On(Driver, "GetValue0c1");
        countingStarted();
        // Marked before the command goes out, so that the first frame of the new run may carry any
        // number but the last one's.
        runStarted();
        sendCmd(Driver, CheckMeasId ? QString("RunStart %1").arg(measId) : QString("RunStart"));
        Stage = 2;
        return false;
    default:
        return false;
    }
}

// Busy until the driver reports the count's end.
void AUnitSFluo::countingStarted()
{
    BusyReason = "GetValue0c1";
    SetIsBusy(true);
}

// Prepares a count without a preset time: the preset type is set to NONE and the run stopped.
// GetValue02 then starts the run, without a measurement id.
bool AUnitSFluo::GetValue01()
{
    switch (Stage) {
    case 0:
        IsBusy2On(Driver, "GetValue0c0");
        sendCmd(Driver, "SetPresetType", "NONE");
        Stage = 1;
        return true;
    case 1:
        IsBusy2On(Driver, "GetValue0c1");
        sendCmd(Driver, "RunStop");
        Stage = 2;
        return false;
    default:
        return false;
    }
}

void AUnitSFluo::GetValue02()
{
    IsBusy2On(Driver, "GetValue0c2");
    countingStarted();
    runStarted();
    sendCmd(Driver, "RunStart");
}

// Asks the driver for a frame even if a request is already open, unlike GetMCAs. The reading comes
// later through receiveMCAs and NewValue.
bool AUnitSFluo::GetValue()
{
    askFrame(Driver, "GetValue");
    return false;
}

void AUnitSFluo::GetMCAs()
{
    if (!s || MCAsRequested)
        return;
    askFrame(DevCh, "GetMCAs");
}

// Opens a frame request. Bytes still waiting are thrown away before the command is sent, since
// they belong to an earlier request and would be taken for the start of the answer. MCAsRequested
// is what lets receiveMCAs keep data; while it is false, arriving bytes are discarded.
void AUnitSFluo::askFrame(const QString &to, const char *reason)
{
    IsBusy2On(Driver, reason);
    dropWaitingBytes();
    sendCmd(to, "GetMCAs");
    // Made anew only for another receiver.
    if (frameRequestTo != to || frameRequestCmd.isEmpty()) {
        frameRequestTo = to;
        frameRequestCmd = to + QLatin1String(" GetMCAs");
    }
    MCAsRequested = true;
    dataWaitTimer->stop();
    dataWaitTimer->start();
}

// Ends an open request without a reading. The busy mark is released only if a request was open, so
// that a mark set by some other command is left alone.
void AUnitSFluo::cancelFrameRequest()
{
    dataWaitTimer->stop();
    if (!MCAsRequested)
        return;
    MCAsRequested = false;
    receivedBytes = 0;
    IsBusy2Off(Driver);
}

bool AUnitSFluo::Close()
{
    IsBusy2On(Driver, "GetValue0c0");
    sendCmd(Driver, "RunStop");
    return false;
}

void AUnitSFluo::RunStart()
{
    runStarted();
    sendCmd(Driver, "RunStart");
}

void AUnitSFluo::RunStop()
{
    sendCmd(Driver, "RunStop");
}

void AUnitSFluo::Resume()
{
    sendCmd(Driver, "Resume");
}

void AUnitSFluo::GetStat()
{
    IsBusy2On(Driver, "GetStat");
    sendCmd(Driver, "GetStatistics");
}

// Milliseconds, truncated toward zero, never beyond an int. A wait below a
// millisecond would fire on every turn of the event loop and flood the
// link with NAcks: the default second is kept instead.
void AUnitSFluo::setDataWaitTime(double sec)
{
    // 2.5 s gives 2500 ms and 1.2345 s gives 1234. For 0.0004 s the result is 0, which takes the
    // fallback; NaN does too, because it fails both comparisons.
    const double ms = std::trunc(1000.0 * sec);
    int interval = 1000;
    if (ms >= std::numeric_limits<int>::max())
        interval = std::numeric_limits<int>::max();
    else if (ms >= 1)
        interval = int(ms);
    else
        qDebug() << "data wait time" << sec << "s is too short: 1 s is kept";
    dataWaitTimer->setInterval(interval);
}

double AUnitSFluo::dataWaitTime()
{
    return dataWaitTimer->interval() / 1000.0;
}

// ---- settings commands and their answers ----

void AUnitSFluo::askDriver(const char *reason, const QString &cmd, const QString &params)
{
    IsBusy2On(Driver, reason);
    sendCmd(Driver, cmd, params);
}

void AUnitSFluo::GetRealTime(int ch)
{
    askDriver("GetRealTime", "GetRealTime", QString::number(ch));
}

void AUnitSFluo::SetRealTime2(int ch, double t)
{
    askDriver("SetRealTime2", "SetRealTime", QString("%1 %2").arg(ch).arg(num(t)));
}

void AUnitSFluo::GetLiveTime(int ch)
{
    askDriver("GetLiveTime2", "GetLiveTime", QString::number(ch));
}

void AUnitSFluo::SetLiveTime2(int ch, double t)
{
    askDriver("SetLiveTime2", "SetLiveTime", QString("%1 %2").arg(ch).arg(num(t)));
}

void AUnitSFluo::GetICR(int ch)
{
    askDriver("GetICR", "GetICR", QString::number(ch));
}

void AUnitSFluo::SetLLimit(int ch, int pix)
{
    if (ch < 0 || ch >= SSDChs)
        return;
    sendCmd(Driver, QString("SetLLimit %1 %2").arg(ch).arg(pix));
}

// isfinite is needed beside the sign test: NaN is not <= 0 and would otherwise be sent as the
// gain.
void AUnitSFluo::SetPreAMPGain(int ch, double gain)
{
    if (ch < 0 || ch >= SSDChs || !std::isfinite(gain) || gain <= 0)
        return;
    sendCmd(Driver, QString("SetPreAMPGain %1 %2").arg(ch).arg(num(gain)));
}

void AUnitSFluo::GetPreAMPGain(int ch)
{
    sendCmd(Driver, QString("GetPreAMPGain %1").arg(ch));
}

void AUnitSFluo::GetMCASettings(int ch)
{
    for (const char *w : {"GetPeakingTime", "GetThreshold", "GetCalibration", "GetDynamicRange",
                          "GetPreAMPGain"})
        sendCmd(Driver, w, QString::number(ch));
}

void AUnitSFluo::SetHV(bool on)
{
    sendCmd(Driver, on ? "HVStart" : "HVStop");
}

void AUnitSFluo::HVStat2()
{
    sendCmd(Driver, "HVStat2");
}

void AUnitSFluo::SetROIs()
{
    QString pairs;
    for (int i = 0; i < SSDChs; i++)
        pairs += QString("%1 %2 ").arg(ROIStart.value(i, "0"), ROIEnd.value(i, "0"));
    // simplified() removes the blank that the loop leaves after the last pair.
    sendCmd(Driver, "SetROIs", pairs.simplified());
}

// Sees every message and releases the busy mark set by SetRealTime2 and SetLiveTime2. Only answers
// addressed to this unit's Uid count, so another client's settings do not end this unit's wait.
void AUnitSFluo::clearSetTimeWait(const SMsg &msg)
{
    if (msg.Type != SMsg::AnswerOrRequest || msg.From != Driver || Driver.isEmpty())
        return;
    if ((msg.Cmd == "@SetRealTime" || msg.Cmd == "@SetLiveTime") && msg.ToSub == Uid)
        IsBusy2Off(Driver);
}

void AUnitSFluo::ReactGetStat(const SMsg &msg)
{
    if (!fromDriverOrCh(msg))
        return;
    IsBusy2Off(Driver);
    stat = msg.Vals;
}

// Shared by the real time, live time and ICR answers, whose values are a channel number and a
// reading. The busy mark goes off before the values are checked, so a malformed answer still ends
// the wait; the list changes and the signal goes out only for a channel within the list.
void AUnitSFluo::perChannelAnswer(const SMsg &msg, QVector<double> &list, void (AUnitSFluo::*sig)(int))
{
    if (!fromDriverOrCh(msg))
        return;
    IsBusy2Off(Driver);
    if (msg.Vals.size() < 2)
        return;
    const int ch = Int32OrZero(msg.Vals[0]);
    if (ch < 0 || ch >= list.size())
        return;
    list[ch] = msg.Vals[1].toDouble();
    emit(this->*sig)(ch);
}

void AUnitSFluo::ReactGetRealTime(const SMsg &msg)
{
    perChannelAnswer(msg, realTimes, &AUnitSFluo::ReceivedNewMCARealTime);
}

void AUnitSFluo::ReactGetLiveTime(const SMsg &msg)
{
    perChannelAnswer(msg, liveTimes, &AUnitSFluo::ReceivedNewMCALiveTime);
}

void AUnitSFluo::ReactGetICR(const SMsg &msg)
{
    perChannelAnswer(msg, askedICRs, &AUnitSFluo::ReceivedNewMCAICR);
}

// An answer of another detector leaves this unit's reading alone.
void AUnitSFluo::ReceiveValues(const SMsg &msg)
{
    // Looked up once, on the first call, after which each message costs only a number comparison.
    static const int ansGetValues = codeOf("@GetValues");
    if (msg.From != Driver || Driver.isEmpty() || msg.Code != ansGetValues)
        return;
    countsInROI.clear();
    countsAll.clear();
    countsExtra.clear();
    ICRs.clear();
    const QStringList &w = msg.Vals;
    quint64 sum = 0;
    // The answer holds one leading word and then four blocks of SSDChs words: ROI, all, extra,
    // ICR. With 4 channels these start at words 1, 5, 9 and 13. value() yields an empty string
    // past the end, so a short answer cannot run off the list. Only selected channels enter the
    // sum, but every channel's counts are stored.
    for (int i = 0; i < SSDChs; i++) {
        const quint64 roi = UInt64OrZero(w.value(1 + i));
        if (selectedChs.value(i))
            sum += roi;
        countsInROI << roi;
        countsAll << UInt64OrZero(w.value(1 + SSDChs + i));
        countsExtra << UInt64OrZero(w.value(1 + 2 * SSDChs + i));
        ICRs << w.value(1 + 3 * SSDChs + i).toDouble();
    }
    Value = QString::number(sum);
    Values = w;
    emit NewValue(Value);
    IsBusy2Off(Driver);
}

// The answer has to be addressed to this unit's Uid, while the change event below is taken from
// the driver whoever it is addressed to.
void AUnitSFluo::ReactHVStat(const SMsg &msg)
{
    if (msg.ToSub != Uid || msg.From != Driver || Driver.isEmpty())
        return;
    emit NewHVStat(Int32OrZero(msg.Vals.value(0)));
}

void AUnitSFluo::ReactEvChangedHVStat(const SMsg &msg)
{
    if (msg.From != Driver || Driver.isEmpty())
        return;
    emit NewHVStat(Int32OrZero(msg.Vals.value(0)));
}

void AUnitSFluo::SetIsBusyByMsg(const SMsg &msg)
{
    SetIsBusyByDriverMsg(msg);
}

// Stores the present reading as the dark level in counts per second: 500 counts over a dwell time
// of 10 s give 50. A dwell time of 0 counts as 1 s, which avoids a division by zero. ICRs are
// copied undivided, and both arguments are ignored.
void AUnitSFluo::setDark(double, double)
{
    const double t = DwellTime != 0 ? DwellTime : 1.0;
    DarkSet = true;
    DarkValue = Value.toDouble() / t;
    darkCountsInROI.clear();
    darkCountsAll.clear();
    darkCountsExtra.clear();
    for (int i = 0; i < countsInROI.size(); i++) {
        darkCountsInROI << double(countsInROI.value(i)) / t;
        darkCountsAll << double(countsAll.value(i)) / t;
        darkCountsExtra << double(countsExtra.value(i)) / t;
    }
    darkICRs = ICRs;
    DarkTime = DwellTime;
    emit NewDark(DarkValue);
}

// The statistics answer is one flat list with 7 words per channel, so channel 2, item 3 is word
// 17. A list shorter than 140 words, which is 20 channels, reads as 0 throughout.
double AUnitSFluo::getStat(int ch, int item) const
{
    if (stat.size() < 140)
        return 0;
    return stat.value(ch * 7 + item).toDouble();
}

double AUnitSFluo::realTime(int ch) const
{
    return realTimes.value(ch);
}

double AUnitSFluo::liveTime(int ch) const
{
    return liveTimes.value(ch);
}

double AUnitSFluo::ICR(int ch) const
{
    return askedICRs.value(ch);
}

void AUnitSFluo::saveROI(QTextStream &out)
{
    out << "# Device Id : " << Uid << "\n";
    out << QString("# Device Name : %1").arg(Name) << "\n";
    out << QString("# Stars Dev/Ch : %1").arg(DevCh) << "\n";
    out << QString("# Num of Detectors : %1").arg(SSDChs) << "\n";
    out << QString("# Saved Date : %1").arg(QDateTime::currentDateTime().toString("yy/MM/dd hh:mm:ss.zzz"))
        << "\n";
    out << "#" << "\n";
    out << "# DevNo  Start_ch  End_ch  Start_Eng[keV]  End_Eng[keV]" << "\n";
    for (int i = 0; i < SSDChs; i++) {
        // This s is the ROI's start pixel and hides the member s, the Stars link, inside the loop.
        const int s = Int32OrZero(ROIStart.value(i, "0"));
        const int e = Int32OrZero(ROIEnd.value(i, "0"));
        // Without a converter a pixel counts as 0.01 keV, so pixel 650 is written as 6.5.
        const double ks = k2p ? k2p->pix2keV(i, s) : s * 0.01;
        const double ke = k2p ? k2p->pix2keV(i, e) : e * 0.01;
        out << QString("%1 %2 %3 %4 %5").arg(i).arg(s).arg(e).arg(num(ks), num(ke)) << "\n";
    }
}

// ---- the data link ----

void AUnitSFluo::ReactGetDataLinkCh(const SMsg &msg)
{
    if (msg.From != Driver || Driver.isEmpty() || msg.Vals.size() != 2)
        return;
    qDebug() << "******** 00 React Get Data Link Ch" << dLink << msg.Vals[0] << msg.Vals[1];
    IsBusy2Off(Driver);
    if (dLink) {
        qDebug() << "******** 12 do nothing as connecting" << dLink << dLinkHost << dLinkPort;
        return;
    }
    bool ok = false;
    const int port = msg.Vals[1].toInt(&ok, 10);
    if (msg.Vals[0].isEmpty() || !ok || port < 1 || port > 65535) {
        log(tr("The data link of %1 has no usable address: [%2 %3]")
                .arg(Name, msg.Vals[0], msg.Vals[1]));
        return;
    }
    dLinkHost = msg.Vals[0];
    dLinkPort = quint16(port);
    qDebug() << "******** 11 React Get Data Link Ch" << dLink << dLinkHost << dLinkPort;
    qDebug() << "Connecting Data Link by ReactGetdataLinkCh";
    log(tr("The data link of %1 is at %2:%3").arg(Name, dLinkHost).arg(dLinkPort));
    openDLink(dLinkHost, dLinkPort);
}

// Replaces any present socket with a new one and starts connecting. The frame state and the last
// measurement number are reset along with it, because neither carries over to a new link.
void AUnitSFluo::openDLink(QString host, quint16 port)
{
    if (dLink) {
        QTcpSocket *old = dLink;
        dLink = nullptr;
        // Cut off before it is closed: its disconnected signal would otherwise reach
        // dLinkDisconnected and schedule yet another reopening. deleteLater keeps the object alive
        // in case this call was made from one of its own signals.
        disconnect(old, nullptr, this, nullptr);
        if (dLinkIsConnected) {
            qDebug() << "disconnect from host";
            old->disconnectFromHost();
        }
        old->deleteLater();
    }
    dLinkIsConnected = false;

    qDebug() << "******** Connecting Data Link Ch" << host << port;
    dLink = new QTcpSocket;
#if defined(Q_OS_UNIX)
    // The socket takes a bounded part of what comes; what lies beyond it is
    // read from the link straight into the frame being received.
    dLink->setReadBufferSize(LinkBufferBytes);
#endif
    resizeFrames();
    forgetMeasNo();
    const auto U = Qt::UniqueConnection;
    connect(dLink, &QTcpSocket::readyRead, this, &AUnitSFluo::receiveMCAs, U);
    connect(dLink, &QTcpSocket::connected, this, &AUnitSFluo::dLinkConnected, U);
    connect(dLink, &QTcpSocket::disconnected, this, &AUnitSFluo::dLinkDisconnected, U);
    setDLinkStat(Connecting);
    qDebug() << "20 : Actually Trying :: dLink connectToHost";
    // This timer repeats each second until dLinkConnected stops it. A refused connection emits no
    // disconnected signal, so the timeout is what brings the next attempt.
    dLinkWaitTimer->start();
    dLink->connectToHost(host, port);
}

void AUnitSFluo::dLinkConnected()
{
    dLinkWaitTimer->stop();
    // Starts the clock by which dLinkDisconnected tells a link that dropped at once from one that
    // had been working.
    connectedAt.start();
    dLinkIsConnected = true;
    qDebug() << "connected:: dLinkIsConnected A" << dLinkIsConnected;
    setDLinkStat(Connected);
}

void AUnitSFluo::dLinkDisconnected()
{
    dLinkIsConnected = false;
    qDebug() << "disconnected:: dLinkIsConnected A" << dLinkIsConnected;
    setDLinkStat(DisConnected);
    // Reopened from the event loop, so that the socket that reported is not
    // deleted under its own signal; a link that drops within a second of
    // opening is tried again a second later, not in a tight loop.
    const bool flapping = connectedAt.isValid() && connectedAt.elapsed() < 1000;
    // With this object as the context, the delayed call is dropped if the unit is destroyed first.
    QTimer::singleShot(flapping ? 1000 : 0, this, &AUnitSFluo::tryToConnectToDLink);
}

void AUnitSFluo::tryToConnectToDLink()
{
    qDebug() << "try to connect to dlink";
    openDLink(dLinkHost, dLinkPort);
}

void AUnitSFluo::dLinkConnectionWaitTimeout()
{
    setDLinkStat(NoResponse);
    qDebug() << "dlink connection wait timeout" << "try to connect to dlink again!!";
    tryToConnectToDLink();
}

void AUnitSFluo::ReactEvDiscardDataLink(const SMsg &msg)
{
    if (msg.From != Driver || Driver.isEmpty())
        return;
    qDebug() << "******** React Ev Discard Data Link Ch" << dLinkHost << dLinkPort;
    // The first event reopens at once; those that follow within a second
    // give one more reopening at its end.
    if (lastDiscard.isValid() && lastDiscard.elapsed() < 1000) {
        // With events at 0, 200 and 700 ms, the first opens the link, the second starts the timer
        // for the remaining 800 ms, and the third finds it running and does nothing.
        if (!discardTimer->isActive())
            discardTimer->start(int(1000 - lastDiscard.elapsed()));
        return;
    }
    lastDiscard.start();
    openDLink(dLinkHost, dLinkPort);
}

void AUnitSFluo::dropWaitingBytes()
{
    receivedBytes = 0;
    frameCut = false;
    skipWaitingBytes();
}

// Empties the socket's own buffer first and then, on Unix, reads the system's buffer until nothing
// is left. The bound of 64 MiB keeps a sender that never pauses from holding the loop forever.
void AUnitSFluo::skipWaitingBytes()
{
    if (!dLink)
        return;
    if (dLink->bytesAvailable() > 0)
        dLink->skip(dLink->bytesAvailable());
#if defined(Q_OS_UNIX)
    // What the link holds beyond the socket's bytes, up to a bound.
    char sink[16384];
    for (qint64 left = qint64(64) << 20; left > 0;) {
        const qint64 n = recvLink(sink, std::min<qint64>(left, sizeof sink));
        if (n <= 0)
            break;
        left -= n;
    }
#endif
}

// Reads straight from the system's socket, past Qt's buffer. It never blocks, retries when a
// signal interrupts it, and returns 0 when nothing is there, the link is not connected or an error
// occurs. Callers must have emptied Qt's buffer first, or newer bytes would overtake older ones.
qint64 AUnitSFluo::recvLink(char *to, qint64 max)
{
#if defined(Q_OS_UNIX)
    const qintptr fd = dLink ? dLink->socketDescriptor() : -1;
    if (fd < 0 || max <= 0 || dLink->state() != QAbstractSocket::ConnectedState)
        return 0;
    ssize_t n;
    do
        n = ::recv(int(fd), to, size_t(max), MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    // The end of the link, and its errors, are the socket's to find.
    return n > 0 ? qint64(n) : 0;
#else
    Q_UNUSED(to);
    Q_UNUSED(max);
    return 0;
#endif
}

qint64 AUnitSFluo::readLink(char *to, qint64 max)
{
    qint64 got = 0;
    if (dLink->bytesAvailable() > 0) {
        got = dLink->read(to, max);
        if (got < 0)
            return got;
    }
    // The order of the bytes holds because of max - got: if the buffered bytes filled the room,
    // nothing is asked of the system; if they did not, the buffer is empty and the system's bytes
    // come next.
    return got + recvLink(to + got, max - got);
}

// Each record begins with its own channel number.
bool AUnitSFluo::frameIsWhole() const
{
    const char *f = recvBuf.constData();
    for (int i = 0; i < SSDChs; i++) {
        // Only the low 32 bits are compared, since the high halves of the first two records carry
        // the measurement number and the id. With records of 8240 bytes, the word at 16480 must
        // read 2; a frame shifted by a few bytes fails here.
        if (quint32(wordAt(f + qsizetype(i) * MCARecordSize)) != quint32(i))
            return false;
    }
    return true;
}

// Checks the head of channel 0 for a valid spectrum length other than the one set. If it finds
// one, it notes the fault and drops the data, because a frame of that layout cannot fill recvBuf
// correctly. MCALength itself is not changed, and the request stays open. toldLength limits the
// log to one line per new length.
bool AUnitSFluo::lengthChanged(const char *head)
{
    MCAHead h;
    std::memcpy(&h, head, sizeof h);
    if (quint32(h.ch) != 0u || h.length == MCALength || h.length < 1 || h.length > aMCASet::MaxLength)
        return false;
    if (toldLength != h.length) {
        toldLength = h.length;
        log(tr("%1 sends spectra of %2 pixels instead of %3: its frames are dropped")
                .arg(label())
                .arg(h.length)
                .arg(MCALength));
    }
    noteFault(UnitFault::LengthChanged, frameRequestCmd, QString::number(h.length));
    dropWaitingBytes();
    return true;
}

// A frame that is no new reading leaves the request open: the bytes behind
// it may be the frame asked for.
void AUnitSFluo::receiveMCAs()
{
    while (dLink) {
        if (recvBuf.size() != std::max(0, MCAsSize))
            resizeFrames();
        const qint64 room = qint64(MCAsSize) - receivedBytes;
        if (room <= 0)
            return;
        if (!MCAsRequested || emuDLinkTrouble) {
            skipWaitingBytes();
            return;
        }
        // No more than the frame's room: bytes behind it stay on the link.
        const qint64 got = readLink(recvBuf.data() + receivedBytes, room);
        if (got <= 0)
            return;
        // True only for the read that may complete the head, so the length is checked once per
        // frame: if 20 bytes arrive and then 40, the second read passes the 48 bytes and triggers
        // the check. After a cut frame the check is skipped, because the first bytes may come from
        // the middle of a spectrum.
        const bool headNow = receivedBytes < qint64(sizeof(MCAHead));
        receivedBytes += got;
        if (headNow && !frameCut && receivedBytes >= qint64(sizeof(MCAHead))
            && lengthChanged(recvBuf.constData()))
            return;
        // The rest comes with a later readyRead; receivedBytes keeps the place in recvBuf until
        // then.
        if (receivedBytes < MCAsSize)
            return;
        // Reset before the checks, so that whichever way they turn out the next bytes go to the
        // start of recvBuf.
        receivedBytes = 0;
        if (!frameIsWhole()) {
            // A late, short or doubled frame would shift every later one: it
            // is dropped with whatever waits behind it, and asked for again.
            log(tr("A broken frame from %1 is dropped").arg(Name));
            sendEv(QString("BrokenMCAFrame Er:%1").arg(Name));
            dropWaitingBytes();
            if (sendAck)
                sendAckLine(false);
            return;
        }
        frameCut = false;
        // The measurement number rides in the high half of channel 0's
        // first word.
        if (!isNewReading(quint32(quint64(wordAt(recvBuf.constData())) >> 32)))
            continue;
        // Bytes after the frame belong to no request.
        dropWaitingBytes();
        // Swapping avoids copying the frame. The former spectra's buffer becomes the next receive
        // buffer and is brought to the same size if it differs.
        std::swap(MCAs, recvBuf);
        if (recvBuf.size() != MCAs.size())
            recvBuf.resize(MCAs.size());
        MCAsValid = true;
        frameDone();
        return;
    }
}

// The next number after the last frame taken (0 after 4294967295); any
// number first after the link opened, the unit's set-up or a new layout;
// after a run start any but the last one's. A frame re-sent on "NAck" by a
// detector that counts no more, or one whose number was not raised, is
// none: it replaces nothing and ends no wait.
bool AUnitSFluo::isNewReading(quint32 m)
{
    if (measNoCheck)
        log(QString("Received Meas No. for %1 : %2").arg(Name).arg(m));
    // After frame 7 only 8 is new; 7 and 9 are refused. Once a run has started, 1 or 9 will do,
    // but 7 still will not. The unsigned difference handles the wrap: 0 - 4294967295 is 1 in 32
    // bits.
    const bool isNew = !hasLastMeasNo || (newRun ? m != lastMeasNo : quint32(m - lastMeasNo) == 1u);
    if (!isNew) {
        log(QString("Disordered Meas No. for %1 : %2 %3").arg(Name).arg(m).arg(lastMeasNo));
        sendEv(QString("MeasNoDisorder Er:%1 %2 %3").arg(Name).arg(m).arg(lastMeasNo));
        return false;
    }
    // Reached only for an accepted frame, so a refused number does not shift what is expected
    // next, and newRun holds until the first accepted frame of the run.
    lastMeasNo = m;
    hasLastMeasNo = true;
    newRun = false;
    return true;
}

void AUnitSFluo::forgetMeasNo()
{
    hasLastMeasNo = false;
    newRun = false;
}

void AUnitSFluo::runStarted()
{
    newRun = true;
}

// Turns the frame just swapped into MCAs into readings: strips the numbers packed in the first
// words, checks the id, sums the ROIs, then announces the result and closes the request. A wrong
// id is logged and reported, but the frame is still used.
void AUnitSFluo::frameDone()
{
    char *f = MCAs.data();
    // The measurement number rides in channel 0's first word, the id in
    // channel 1's: both read as plain channel numbers afterwards.
    qint64 w0 = wordAt(f);
    w0 &= 0xffffffffLL;
    std::memcpy(f, &w0, sizeof w0);
    if (SSDChs >= 2) {
        char *r1 = f + MCARecordSize;
        qint64 w1 = wordAt(r1);
        // Cast to a signed number so that it compares with MeasId: an id of -1 travels as
        // 4294967295 and comes back as -1.
        RcvMeasId = qint32(quint64(w1) >> 32);
        w1 &= 0xffffffffLL;
        std::memcpy(r1, &w1, sizeof w1);
        if (CheckMeasId) {
            log(QString("Sent/Rec Meas Id for %1 : %2 %3").arg(Name).arg(MeasId).arg(RcvMeasId));
            if (MeasId != RcvMeasId) {
                log(QString("Wrong XafsMeasId from MCA for %1: %2 %3")
                        .arg(Name)
                        .arg(MeasId)
                        .arg(RcvMeasId));
                sendEv(QString("WrongXafsMeasID Er:%1 %2 %3").arg(Name).arg(MeasId).arg(RcvMeasId));
            }
        }
    } else if (CheckMeasId && !oneChannelNoted) {
        // One channel carries no id: nothing to compare.
        oneChannelNoted = true;
        log(tr("%1 has one channel and sends no measurement id: the id is not checked").arg(Name));
        RcvMeasId = MeasId;
    } else if (CheckMeasId) {
        RcvMeasId = MeasId;
    }

    // Last frame's lists are reused for this one: no list is allocated
    // while no one else holds them.
    std::swap(lastCountsInROI, countsInROI);
    countsInROI.resize(SSDChs);
    countsAll.resize(SSDChs);
    countsExtra.resize(SSDChs);
    ICRs.resize(SSDChs);
    quint64 total = 0;
    for (int i = 0; i < SSDChs; i++) {
        const char *rec = f + qsizetype(i) * MCARecordSize;
        const char *c = rec + sizeof(MCAHead);
        // The ROI within the spectrum; one pass sums before, in and after it.
        const qint64 s = std::max<qint64>(Int32OrZero(ROIStart.value(i)), 0);
        const qint64 e = std::min<qint64>(Int32OrZero(ROIEnd.value(i)), qint64(MCALength) - 1);
        // The ROI's end is inclusive, the sums' end is not. With 2048 pixels and an ROI of 100 to
        // 200, in0 is 100 and in1 is 201, so the parts are 0-99, 100-200 and 201-2047. A reversed
        // ROI of 300 to 200 gives in0 = in1 = 300: an ROI sum of 0 and a complete total.
        const qint64 in0 = std::min<qint64>(s, MCALength);
        const qint64 in1 = std::max<qint64>(in0, e + 1);
        const quint64 roi = CountSums::sum(c, in0, in1);
        const quint64 all = CountSums::sum(c, 0, in0) + roi + CountSums::sum(c, in1, MCALength);
        MCAHead h;
        std::memcpy(&h, rec, sizeof h);
        countsAll[i] = all;
        countsInROI[i] = roi;
        countsExtra[i] = 0;
        ICRs[i] = h.ICR;
        // The channels the measurement sums, as for a values answer.
        if (selectedChs.value(i))
            total += roi;
    }
    bool same = lastCountsInROI.isEmpty() || countsInROI.size() >= lastCountsInROI.size();
    for (int i = 0; same && i < lastCountsInROI.size(); i++)
        same = lastCountsInROI[i] == countsInROI[i];
    if (same) {
        log(QString("%1: All counts are the same as old ones!!").arg(Name));
        sendEv("AllCountsAreTheSameAsOldOnes Er:");
    }
    Value = QString::number(total);
    // Hands out a pointer into MCAs, not a copy. That buffer goes back to receiving once the next
    // frame is accepted, so a receiver that needs the data longer has to copy it.
    emit NewMCAsAvailable(MCAs.data());
    emit NewValue(Value);
    MCAsRequested = false;
    dataWaitTimer->stop();
    // restart() returns the time since the previous lap and begins the next, so the figure covers
    // the span between completed waits, not just this request.
    sendEv(QString("Ok!! Data wait timer is stopped : Elapsed %1 [msec]").arg(lapTimer.restart()));
    if (sendAck)
        sendAckLine(true);
    else
        qDebug() << "9: blocked to send ack";
    IsBusy2Off(Driver);
}

// The signal and the log line come even without a link; only the bytes need an open one. The
// lengths 5 and 6 count the line end but not the terminating zero.
void AUnitSFluo::sendAckLine(bool ack)
{
    emit dLinkAck(ack);
    log(ack ? "sending Ack" : "sending Nack");
    if (dLink && dLinkIsConnected) {
        // Out now: the detector waits on it for its next frame.
        if (ack)
            SocketSend::now(dLink, "Ack\r\n", 5);
        else
            SocketSend::now(dLink, "NAck\r\n", 6);
    }
}

// The timer repeats, so an open request gets a NAck on every interval until a new frame arrives or
// the request is cancelled. Without sendAck the request simply stays open and the timer goes on.
void AUnitSFluo::dataWaitTimeOut()
{
    log("Data Wait Timeout !");
    if (MCAsRequested) {
        // The rest of a partly received frame may still arrive and would now land at the start of
        // recvBuf: if 5000 of 8240 bytes came, the next 3240 are no head. The flag stops
        // receiveMCAs from reading a length out of them and leaves the verdict to frameIsWhole.
        if (receivedBytes > 0)
            frameCut = true;
        receivedBytes = 0;
        if (!sendAck) {
            qDebug() << "13: blocked to send Nack";
            return;
        }
        sendAckLine(false);
        sendEv(QString("SendNack Er:Data-Wait-Timeout : Elapsed %1 [msec]").arg(lapTimer.elapsed()));
        return;
    }
    log("Data Wait Timeout ! : But not waiting Data.");
    dataWaitTimer->stop();
    sendEv(QString("Data wait timer is stopped (Data has already arrived) : Elapsed %1 [msec]")
               .arg(lapTimer.restart()));
}

// Reads one pixel at record start + head + 4 bytes per pixel. Without a valid frame the result is
// 0, the same as for an empty pixel. The indexes are used as given: ch must be below SSDChs and
// pix below MCALength.
quint32 AUnitSFluo::getAMCAValue(int ch, int pix) const
{
    if (!MCAsValid)
        return 0;
    quint32 v;
    std::memcpy(&v, MCAs.constData() + qsizetype(ch) * MCARecordSize + sizeof(MCAHead) + qsizetype(pix) * 4,
                sizeof v);
    return v;
}

// Points into MCAs at the channel's first pixel, with MCALength values behind it, or is null
// without a valid frame. It must not be kept past the next accepted frame or a change of layout,
// since the buffer is then reused.
const quint32 *AUnitSFluo::getAMCA(int ch) const
{
    if (!MCAsValid)
        return nullptr;
    return reinterpret_cast<const quint32 *>(MCAs.constData() + qsizetype(ch) * MCARecordSize
                                             + sizeof(MCAHead));
}

// Returns a copy, so unlike getAMCA's pointer it stays good after the next frame. Its first word
// holds the plain channel number, because frameDone has already cleared the high halves for
// channels 0 and 1.
MCAHead AUnitSFluo::getAMCAHead(int ch) const
{
    MCAHead h;
    if (!MCAsValid)
        return h;
    std::memcpy(&h, MCAs.constData() + qsizetype(ch) * MCARecordSize, sizeof h);
    return h;
}
