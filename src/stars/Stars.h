#ifndef STARS_H
#define STARS_H

#include "stars/SMsg.h"

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>

// The program's one client of the message server: log-in with a keyword
// list, line framing, routing of every received line into typed signals,
// and the senders of commands, events and answers.
class Stars : public QObject
{
    Q_OBJECT

public:
    enum State { NotConnected = 0, KeySent = 1, Connected = 2 };
    static constexpr int LoginLineMax = 4000;
    static constexpr int LineMax = 640000;
    // A log-in refused right after this client dropped its own log-in at
    // the same server is tried again: the server may not have seen the old
    // connection end yet. Tries wait LoginRetryStepMs longer each.
    static constexpr int LoginRetries = 5;
    static constexpr int LoginRetryStepMs = 250;
    // The longest a read waits for a line of ours to carry its ACK.
    static constexpr int AckDelayMs = 1;

    Stars();
    ~Stars() override;

    // Reads the keyword list: "<keyName>.key" in the working directory,
    // else "<nodeName>.key" in the key directory; ends the program with
    // exit code 1 when neither opens.
    void ReadStarsKeys(QString keyName, QString nodeName);
    // The same without ending the program: false when neither opens.
    bool readKeys(const QString &keyName, const QString &nodeName);
    static QString keyDirectory();

    void MakeConnection();

    bool SendCMD(QString fromSub, QString to, QString cmd, QString params = QString());
    bool SendEvent(QString event);
    bool SendAns(SMsg msg, QString value);
    // A received line as the logs show it.
    static QString shownRaw(const SMsg &msg);
    void SendMsg(QString line);
    void AnsHelp(const SMsg &msg);

    QString nodeName() const { return NodeName; }
    int state() const { return Stat; }
    QString serverAddress() const { return SVAddress; }
    quint16 serverPort() const { return SVPort; }
    int keywordCount() const { return KeyWordCount; }
    // Bytes held for lines not yet handed out: the line buffer and what
    // the socket keeps. Bounded by about two maximum lines.
    qint64 bufferedBytes() const;

public slots:
    void SetNewSVAddress(QString item);
    void SetNewSVPort(QString item);
    void ReConnect();
    void AskStatus();
    void ReceiveMessageFromStars();

signals:
    void ConnectingServer(QString SSVA);
    void ConnectingPort(int SSVP);
    void RecordSSVHistory(QString IP, int port);
    void ConnectionIsReady();
    void SSisActive(bool f);
    void ReConnected();
    void NewLogMsg(QString msg);
    void AskRecord(QString msg, bool f);
    void dbgout0(QString msg, bool f);
    void AskShowStat(QString msg, int time);

    void AnyMsg(const SMsg &msg);
    void ReceiveError(const SMsg &msg);
    // Every answer whose value begins with "Er:", before it is routed.
    void AnsError(const SMsg &msg);
    // A logged-in connection ended, lost or dropped: no answer to what was
    // sent before will come.
    void ConnectionLost(QString why);
    void EvAll(const SMsg &msg);

    // Answers of drivers
    void AnsListNodes(const SMsg &msg);
    void AnsGetValue(const SMsg &msg);
    void AnsGetSpeed(const SMsg &msg);
    void AnsSetSpeed(const SMsg &msg);
    void AnsSetHighSpeed(const SMsg &msg);
    void AnsGetHighSpeed(const SMsg &msg);
    void AnsSetMiddleSpeed(const SMsg &msg);
    void AnsGetMiddleSpeed(const SMsg &msg);
    void AnsSetLowSpeed(const SMsg &msg);
    void AnsGetLowSpeed(const SMsg &msg);
    void AnsGetAccRate(const SMsg &msg);
    void AnsSetTimingOutMode(const SMsg &msg);
    void AnsSetTimingOutStart(const SMsg &msg);
    void AnsSetTimingOutEnd(const SMsg &msg);
    void AnsSetTimingOutInterval(const SMsg &msg);
    void AnsSetTimingOutReady(const SMsg &msg);
    void AnsSelect(const SMsg &msg);
    void AnsStop(const SMsg &msg);
    void AnsStandBy(const SMsg &msg);
    void AnsReset(const SMsg &msg);
    void AnsSetDataFormat(const SMsg &msg);
    void AnsSetZeroCheck(const SMsg &msg);
    void AnsSetAutoRange(const SMsg &msg);
    void AnsSetNPLCycles(const SMsg &msg);
    void AnsRun(const SMsg &msg);
    void AnsSetRange(const SMsg &msg);
    void AnsGetRange(const SMsg &msg);
    void AnsScanCw(const SMsg &msg);
    void AnsScanCcw(const SMsg &msg);
    void AnsRead(const SMsg &msg);
    void AnsIsBusy(const SMsg &msg);
    void AnsSetAbsoluteVoltage(const SMsg &msg);
    void AnsSetAbsolutePosition(const SMsg &msg);
    void AnsSetRelativeVoltage(const SMsg &msg);
    void AnsSetRelativePosition(const SMsg &msg);
    void AnsSetStopMode(const SMsg &msg);
    void AnsSetTimerPreset(const SMsg &msg);
    void AnsCounterReset(const SMsg &msg);
    void AnsCountStart(const SMsg &msg);
    void AnsSetPresetType(const SMsg &msg);
    void AnsSetPresetValue(const SMsg &msg);
    void AnsGetValues(const SMsg &msg);
    void AnsRunStart(const SMsg &msg);
    void AnsRunStop(const SMsg &msg);
    void AnsResume(const SMsg &msg);
    void AnsGetRealTime(const SMsg &msg);
    void AnsGetLiveTime(const SMsg &msg);
    void AnsGetICR(const SMsg &msg);
    void AnsGetStatus(const SMsg &msg);
    void AnsSetROI(const SMsg &msg);
    void AnsSetROIs(const SMsg &msg);
    void AnsSetCalibration(const SMsg &msg);
    void AnsSetThreshold(const SMsg &msg);
    void AnsSetPeakingTime(const SMsg &msg);
    void AnsSetDynamicRange(const SMsg &msg);
    void AnsGetCalibration(const SMsg &msg);
    void AnsGetThreshold(const SMsg &msg);
    void AnsGetPeakingTime(const SMsg &msg);
    void AnsGetDynamicRange(const SMsg &msg);
    void AnsGetPreAMPGain(const SMsg &msg);
    void AnsGetMCALength(const SMsg &msg);
    void AnsGetMCA(const SMsg &msg);
    void AnsGetStatistics(const SMsg &msg);
    void AnsGetDataLinkCh(const SMsg &msg);
    void AnsGetMCAs(const SMsg &msg);
    void AnsHVStat2(const SMsg &msg);
    void AnsSetMode(const SMsg &msg);
    void AnsSetCountPreset(const SMsg &msg);
    void AnsSetAperture(const SMsg &msg);
    void AnsSetTriggerDelay(const SMsg &msg);
    void AnsSetSamplingSource(const SMsg &msg);
    void AnsSetTriggerSource(const SMsg &msg);
    void AnsSetTriggerCounts(const SMsg &msg);
    void AnsSetTriggerSlope(const SMsg &msg);
    void AnsGetDataPoints(const SMsg &msg);
    void AnsReadDataPoints(const SMsg &msg);
    void AnsAbort(const SMsg &msg);
    void AnsSetAutoZero(const SMsg &msg);
    void AnsRecord(const SMsg &msg);
    void AnsQInitialize(const SMsg &msg);
    void AnsQGetData(const SMsg &msg);
    void AnsQFinalize(const SMsg &msg);
    void AnsGetData(const SMsg &msg);
    void AnsGetStat(const SMsg &msg);
    void AnsTrigger(const SMsg &msg);
    void AnsGoMaxAbs(const SMsg &msg);
    void AnsGoMaxRel(const SMsg &msg);
    void AnsShutterOff(const SMsg &msg);
    void AnsSetNewGas(const SMsg &msg);
    void AnsGetNowGas(const SMsg &msg);
    void AnsGetV(const SMsg &msg);
    void AnsSetV(const SMsg &msg);
    void AnsSnap(const SMsg &msg);
    void AnsSetExpTime(const SMsg &msg);

    // Requests of other clients
    void AskStart(const SMsg &msg);
    void AskStop(const SMsg &msg);
    void AskCurrentEnergy(const SMsg &msg);
    void AskSetCurrentEnergy(const SMsg &msg);
    void AskCurrentCrystal(const SMsg &msg);
    void AskThetaInfo(const SMsg &msg);
    void AskGetLatticeConstant(const SMsg &msg);
    void AskSetXafsFinishMode(const SMsg &msg);
    void AskGetXafsFinishMode(const SMsg &msg);
    void AskSetBlockNum(const SMsg &msg);
    void AskGetBlockNum(const SMsg &msg);
    void AskSetBlockUnit(const SMsg &msg);
    void AskSetBlock(const SMsg &msg);
    void AskSetXafsFileName(const SMsg &msg);
    void AskSetXafsMeasComment(const SMsg &msg);
    void AskSetXafsFileFolder(const SMsg &msg);
    void AskSetXafsFileDir(const SMsg &msg);
    void AskSetXafsMode(const SMsg &msg);
    void AskSetXafsRpt(const SMsg &msg);
    void AskSetMeasTime(const SMsg &msg);
    void AskSetMeasDarkTime(const SMsg &msg);
    void AskMeasDark(const SMsg &msg);
    void AskSetMeasDarkMode(const SMsg &msg);
    void AskSetAutoShutter(const SMsg &msg);
    void AskShutterOpen(const SMsg &msg);
    void AskSetXafsSensor(const SMsg &msg);
    void AskSelectAtom(const SMsg &msg);
    void AskSelectEdge(const SMsg &msg);
    void AskSelectXafsMeasMode(const SMsg &msg);
    void AskSelectXafsMeasType(const SMsg &msg);
    void AskXafsMeasBlockOn(const SMsg &msg);
    void AskXafsMeasBlockOff(const SMsg &msg);
    void AskXafsMeasStart(const SMsg &msg);
    void AskXafsMeasStop(const SMsg &msg);
    void AskRemoteOn(const SMsg &msg);
    void AskRemoteOff(const SMsg &msg);
    void AskSetBlocks(const SMsg &msg);
    void AskLoadXafsPrm(const SMsg &msg);
    void AskSetAutoModeEnable(const SMsg &msg);
    void AskSelectChanger(const SMsg &msg);
    void AskSetAutoModeParams(const SMsg &msg);
    void AskMoveSHolderTo(const SMsg &msg);
    void AskEnabledCheckRangeOut(const SMsg &msg);
    void AskSetMinForCheckRangeOut(const SMsg &msg);
    void AskSetMaxForCheckRangeOut(const SMsg &msg);
    void AskSetActionOnRangeOut(const SMsg &msg);

    // Events
    void EvRangeMax(const SMsg &msg);
    void EvRangeMaxOff(const SMsg &msg);
    void EvPurging(const SMsg &msg);
    void EvConnected(const SMsg &msg);
    void EvDisconnected(const SMsg &msg);
    void EvChangedValue(const SMsg &msg);
    void EvIsBusy(const SMsg &msg);
    void EvReportCurrent(const SMsg &msg);
    void EvReportInjection(const SMsg &msg);
    void EvReportValue(const SMsg &msg);
    void EvChangedHVStat(const SMsg &msg);
    void EvRangeChanged(const SMsg &msg);
    void EvDiscardDataLink(const SMsg &msg);

private slots:
    void socketLost();
    void socketError(QAbstractSocket::SocketError err);

private:
    void drop();
    void startAttempt();
    void retryLogin();
    bool traced() const;
    void trace(const QString &msg);
    void log(const QString &msg);
    void loginChallenge();
    void loginAcceptance();
    void receiveConnected();
    void takeLines();
    void handleLine(const char *data, qsizetype size);
    void route(const SMsg &msg);
    void writeNow(const QByteArray &bytes);
    void ackNow();

    QString NodeName;
    int Stat = NotConnected;
    QString SVAddress = "localhost";
    quint16 SVPort = 6057;
    QStringList KeyWords;
    int KeyWordCount = 0;
    QPointer<QTcpSocket> ss;
    bool reArmed = true;
    bool lossReported = false;
    // The server of the last accepted log-in, and the tries left for a
    // log-in refused there after this client dropped that log-in.
    QString inAddress;
    quint16 inPort = 0;
    int retriesLeft = 0;
    int retriesDone = 0;
    QTimer retryTimer;
    // A read's ACK, when no line of ours has carried it by then.
    QTimer ackTimer;
    quint64 writes = 0;
    // Received bytes of the connected state: lines are taken from
    // [inStart, inEnd) of one buffer of LineMax + 1 bytes.
    QByteArray inBuf;
    qsizetype inStart = 0;
    qsizetype inEnd = 0;
    // The rest of a cut line is skipped up to its line end.
    bool skippingRest = false;
};

#endif
