#ifndef AUNITSFLUO_H
#define AUNITSFLUO_H

#include "sfluo/MCAHead.h"
#include "units/ASensor.h"

#include <QByteArray>
#include <QElapsedTimer>

class KeV2Pix;
class QTcpSocket;
class QTextStream;
class QTimer;
class SetUpSFluo;

// The multi-channel fluorescence detector (type "SSD"). Its commands go
// through the message server to the detector's driver node; the spectra of
// all its channels come back over a TCP connection of their own, the data
// link, one frame per "GetMCAs". Measurements read it as a sensor whose
// value is a sum of counts in the regions of interest (ROI).
class AUnitSFluo : public ASensor
{
    Q_OBJECT

public:
    enum DLinkStat { DisConnected = 0, Connecting = 1, Connected = 2, NoResponse = 3 };
    Q_ENUM(DLinkStat)

    explicit AUnitSFluo(SetUpSFluo *panel = nullptr, QObject *parent = nullptr);
    ~AUnitSFluo() override;

    // The channel count and the MCA length are taken only within the MCA
    // file reader's bounds (1 to aMCASet::MaxChannels channels, 1 to
    // aMCASet::MaxLength pixels); another value is refused with a log line
    // and the last good one kept. A new count keeps the selection of the
    // channels that stay.
    void setSSDChs(int n);
    // Every per-channel list with n entries (zeros, empty texts, in use).
    void setupChLists(int n);
    void setMCALength(int len);
    // The record and frame sizes from the channels and the MCA length.
    void calcMCADataSize();

    // Run control without busy marks.
    void RunStart();
    void RunStop();
    void Resume();
    // Asks for a frame unless one is awaited.
    void GetMCAs();
    void GetStat();

    // Per-channel settings of the driver.
    void GetRealTime(int ch);
    void SetRealTime2(int ch, double t);
    void GetLiveTime(int ch);
    void SetLiveTime2(int ch, double t);
    void GetICR(int ch);
    void SetLLimit(int ch, int pix);
    void GetPreAMPGain(int ch);
    void SetHV(bool on);
    void HVStat2();
    void SetROIs();

    // The last frame; valid until the next one is complete.
    quint32 getAMCAValue(int ch, int pix) const;
    const quint32 *getAMCA(int ch) const;
    MCAHead getAMCAHead(int ch) const;
    bool hasValidMCAs() const { return MCAsValid; }
    // A frame is asked for and no new one has come yet; the command that
    // asked for it.
    bool framePending() const { return MCAsRequested; }
    QString frameCmd() const { return frameRequestCmd; }
    // The run that asked ends: a frame that comes later is dropped, and the
    // request's wait is over.
    void cancelFrameRequest();

    // Word ch * 7 + item of the last statistics answer (0 without 140 words).
    double getStat(int ch, int item) const;
    double realTime(int ch) const;
    double liveTime(int ch) const;
    double ICR(int ch) const;

    DLinkStat dLinkState() const { return dLinkStat; }
    QString dLinkAddress() const { return QString("%1:%2").arg(dLinkHost).arg(dLinkPort); }

    bool measNoCheck = false;
    qint32 SSDChs = 19;
    qint64 MCALength = 2048; // pixels per channel
    qint32 MCARecordSize = 8240; // bytes of one channel's record
    qint32 MCAsSize = 156560; // bytes of one frame of all channels
    QTimer *dataWaitTimer = nullptr;
    // The regions of interest (pixels, as text), the last reading per
    // channel, the dark rates of the last dark measurement and the
    // channels in use.
    QStringList ROIStart;
    QStringList ROIEnd;
    QVector<quint64> countsInROI;
    QVector<quint64> lastCountsInROI;
    QVector<quint64> countsAll;
    QVector<quint64> countsExtra;
    QVector<double> ICRs;
    QVector<double> darkCountsInROI;
    QVector<double> darkCountsAll;
    QVector<double> darkCountsExtra;
    QVector<double> darkICRs;
    QStringList stat;
    QVector<double> realTimes;
    QVector<double> liveTimes;
    QVector<double> askedICRs;
    QVector<bool> selectedChs;
    // The preset the detector counts to: "REAL", "LIVE" or "NONE".
    QString presetType = "REAL";
    // The set time of the last dark measurement.
    double DarkTime = 0;
    SetUpSFluo *panel = nullptr;

public slots:
    void getMCALength(const SMsg &msg);
    void setK2p(KeV2Pix *k2p);
    void setSendAck(bool f);
    void setEmuDLinkTrouble(bool f);
    // Writes the region-of-interest table (the body of a ROI file).
    void saveROI(QTextStream &out);

    void SetPreAMPGain(int ch, double gain);
    // Peaking time, threshold, calibration, dynamic range and gain of ch.
    void GetMCASettings(int ch);

    void onSetEnable(bool f) override;
    bool hasAdditionalInfo() override;
    void writeAdditionalInfo(QTextStream &out) override;
    bool GetValue0(int measId) override;
    bool GetValue01() override;
    void GetValue02() override;
    bool GetValue() override;
    void SetIsBusyByMsg(const SMsg &msg) override;
    void InitDriver() override;
    bool InitSensor() override;
    double SetTime(double t) override;
    bool hasMCA() override;
    // Takes the per-channel darks from the last reading, whatever is given.
    void setDark(double dark, double time) override;
    bool Close() override;
    void setDataWaitTime(double sec) override;
    double dataWaitTime() override;

    void ReactGetStat(const SMsg &msg);
    void ReactGetRealTime(const SMsg &msg);
    void ReactGetLiveTime(const SMsg &msg);
    void ReactGetICR(const SMsg &msg);
    void ReceiveValues(const SMsg &msg);
    void ReactHVStat(const SMsg &msg);
    void ReactEvChangedHVStat(const SMsg &msg);

    void ReactGetDataLinkCh(const SMsg &msg);
    void openDLink(QString host, quint16 port);
    void dLinkConnected();
    void dLinkDisconnected();
    void tryToConnectToDLink();
    void dLinkConnectionWaitTimeout();
    void ReactEvDiscardDataLink(const SMsg &msg);
    void receiveMCAs();
    void dataWaitTimeOut();

signals:
    void ReceivedNewMCARealTime(int i);
    void ReceivedNewMCALiveTime(int i);
    void ReceivedNewMCAICR(int i);
    void NewMCAsAvailable(char *MCAs);
    void NewHVStat(int stat);
    void dLinkConnectionStatChanged(AUnitSFluo::DLinkStat stat);
    void dLinkAck(bool f);
    // The channel count or the MCA length changed (the driver's length
    // answer comes after the set-up).
    void mcaSizeChanged();

private:
    void setDLinkStat(DLinkStat st);
    void askDriver(const char *reason, const QString &cmd, const QString &params);
    void countingStarted();
    // The answers to the two setters of a channel's time end their wait.
    void clearSetTimeWait(const SMsg &msg);
    // Whether the sender is the driver node or the channel address.
    bool fromDriverOrCh(const SMsg &msg) const;
    void perChannelAnswer(const SMsg &msg, QVector<double> &list, void (AUnitSFluo::*sig)(int));
    // Receive buffers sized for the present layout; a partial frame and
    // the last frame of another layout are dropped.
    void resizeFrames();
    // Bytes waiting on the link that belong to no request; the same
    // without dropping the frame being received.
    void dropWaitingBytes();
    void skipWaitingBytes();
    // Up to max bytes of the link: those the socket took, then those
    // still on the link (0 when it has none, or has ended).
    qint64 readLink(char *to, qint64 max);
    qint64 recvLink(char *to, qint64 max);
    bool frameIsWhole() const;
    // The first record's header tells another MCA length than the unit's:
    // the frame is dropped and the wait on it fails, naming the length.
    bool lengthChanged(const char *head);
    // Whether a whole frame with measurement number m is a new reading.
    bool isNewReading(quint32 m);
    // No frame number to follow: the next frame is taken whatever its number.
    void forgetMeasNo();
    void runStarted();
    void askFrame(const QString &to, const char *reason);
    void frameDone();
    void sendAckLine(bool ack);
    void sendEv(const QString &text);
    void log(const QString &text);

    bool hasLastMeasNo = false;
    quint32 lastMeasNo = 0;
    // A run started since the last frame taken: the detector may have
    // counted frames the unit never took, so any number but the last one's
    // follows.
    bool newRun = false;
    QString frameRequestCmd;
    QString frameRequestTo;
    // The other length last told, so it is logged once.
    qint64 toldLength = 0;
    bool dLinkIsConnected = false;
    QTimer *dLinkWaitTimer = nullptr;
    KeV2Pix *k2p = nullptr;
    QString dLinkHost;
    quint16 dLinkPort = 0;
    QTcpSocket *dLink = nullptr;
    // What the data link's socket takes in itself before a frame is read:
    // more than a whole frame, so that a frame comes in few reads (a small
    // buffer made the socket stop and start again for each piece of it).
    static constexpr qint64 LinkBufferBytes = qint64(1) << 20;
    qint32 receivedBytes = 0;
    // A partial frame was dropped while the rest of it may still come: the
    // next bytes are not taken for a header telling a new length.
    bool frameCut = false;
    bool MCAsRequested = false;
    QElapsedTimer lapTimer;
    QElapsedTimer connectedAt;
    // The frame being received and the last complete one; swapped when a
    // frame is complete, so no frame is copied or allocated.
    QByteArray recvBuf;
    QByteArray MCAs;
    bool MCAsValid = false;
    DLinkStat dLinkStat = DisConnected;
    bool sendAck = true;
    bool emuDLinkTrouble = false;
    // "_DiscardDataLink" events closer than a second give one reopening.
    QTimer *discardTimer = nullptr;
    QElapsedTimer lastDiscard;
    bool oneChannelNoted = false;
};

#endif
