#ifndef STARS_H
#define STARS_H

#include "stars/SMsg.h"

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpSocket>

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
    void AnsHelp(SMsg msg);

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

    void AnyMsg(SMsg msg);
    void ReceiveError(SMsg msg);
    // Every answer whose value begins with "Er:", before it is routed.
    void AnsError(SMsg msg);
    // A logged-in connection ended, lost or dropped: no answer to what was
    // sent before will come.
    void ConnectionLost(QString why);
    void EvAll(SMsg msg);

    // Answers of drivers
    void AnsListNodes(SMsg msg);
    void AnsGetValue(SMsg msg);
    void AnsGetSpeed(SMsg msg);
    void AnsSetSpeed(SMsg msg);
    void AnsSetHighSpeed(SMsg msg);
    void AnsGetHighSpeed(SMsg msg);
    void AnsSetMiddleSpeed(SMsg msg);
    void AnsGetMiddleSpeed(SMsg msg);
    void AnsSetLowSpeed(SMsg msg);
    void AnsGetLowSpeed(SMsg msg);
    void AnsGetAccRate(SMsg msg);
    void AnsSetTimingOutMode(SMsg msg);
    void AnsSetTimingOutStart(SMsg msg);
    void AnsSetTimingOutEnd(SMsg msg);
    void AnsSetTimingOutInterval(SMsg msg);
    void AnsSetTimingOutReady(SMsg msg);
    void AnsSelect(SMsg msg);
    void AnsStop(SMsg msg);
    void AnsStandBy(SMsg msg);
    void AnsReset(SMsg msg);
    void AnsSetDataFormat(SMsg msg);
    void AnsSetZeroCheck(SMsg msg);
    void AnsSetAutoRange(SMsg msg);
    void AnsSetNPLCycles(SMsg msg);
    void AnsRun(SMsg msg);
    void AnsSetRange(SMsg msg);
    void AnsGetRange(SMsg msg);
    void AnsScanCw(SMsg msg);
    void AnsScanCcw(SMsg msg);
    void AnsRead(SMsg msg);
    void AnsIsBusy(SMsg msg);
    void AnsSetAbsoluteVoltage(SMsg msg);
    void AnsSetAbsolutePosition(SMsg msg);
    void AnsSetRelativeVoltage(SMsg msg);
    void AnsSetRelativePosition(SMsg msg);
    void AnsSetStopMode(SMsg msg);
    void AnsSetTimerPreset(SMsg msg);
    void AnsCounterReset(SMsg msg);
    void AnsCountStart(SMsg msg);
    void AnsSetPresetType(SMsg msg);
    void AnsSetPresetValue(SMsg msg);
    void AnsGetValues(SMsg msg);
    void AnsRunStart(SMsg msg);
    void AnsRunStop(SMsg msg);
    void AnsResume(SMsg msg);
    void AnsGetRealTime(SMsg msg);
    void AnsGetLiveTime(SMsg msg);
    void AnsGetICR(SMsg msg);
    void AnsGetStatus(SMsg msg);
    void AnsSetROI(SMsg msg);
    void AnsSetROIs(SMsg msg);
    void AnsSetCalibration(SMsg msg);
    void AnsSetThreshold(SMsg msg);
    void AnsSetPeakingTime(SMsg msg);
    void AnsSetDynamicRange(SMsg msg);
    void AnsGetCalibration(SMsg msg);
    void AnsGetThreshold(SMsg msg);
    void AnsGetPeakingTime(SMsg msg);
    void AnsGetDynamicRange(SMsg msg);
    void AnsGetPreAMPGain(SMsg msg);
    void AnsGetMCALength(SMsg msg);
    void AnsGetMCA(SMsg msg);
    void AnsGetStatistics(SMsg msg);
    void AnsGetDataLinkCh(SMsg msg);
    void AnsGetMCAs(SMsg msg);
    void AnsHVStat2(SMsg msg);
    void AnsSetMode(SMsg msg);
    void AnsSetCountPreset(SMsg msg);
    void AnsSetAperture(SMsg msg);
    void AnsSetTriggerDelay(SMsg msg);
    void AnsSetSamplingSource(SMsg msg);
    void AnsSetTriggerSource(SMsg msg);
    void AnsSetTriggerCounts(SMsg msg);
    void AnsSetTriggerSlope(SMsg msg);
    void AnsGetDataPoints(SMsg msg);
    void AnsReadDataPoints(SMsg msg);
    void AnsAbort(SMsg msg);
    void AnsSetAutoZero(SMsg msg);
    void AnsRecord(SMsg msg);
    void AnsQInitialize(SMsg msg);
    void AnsQGetData(SMsg msg);
    void AnsQFinalize(SMsg msg);
    void AnsGetData(SMsg msg);
    void AnsGetStat(SMsg msg);
    void AnsTrigger(SMsg msg);
    void AnsGoMaxAbs(SMsg msg);
    void AnsGoMaxRel(SMsg msg);
    void AnsShutterOff(SMsg msg);
    void AnsSetNewGas(SMsg msg);
    void AnsGetNowGas(SMsg msg);
    void AnsGetV(SMsg msg);
    void AnsSetV(SMsg msg);
    void AnsSnap(SMsg msg);
    void AnsSetExpTime(SMsg msg);

    // Requests of other clients
    void AskStart(SMsg msg);
    void AskStop(SMsg msg);
    void AskCurrentEnergy(SMsg msg);
    void AskSetCurrentEnergy(SMsg msg);
    void AskCurrentCrystal(SMsg msg);
    void AskThetaInfo(SMsg msg);
    void AskGetLatticeConstant(SMsg msg);
    void AskSetXafsFinishMode(SMsg msg);
    void AskGetXafsFinishMode(SMsg msg);
    void AskSetBlockNum(SMsg msg);
    void AskGetBlockNum(SMsg msg);
    void AskSetBlockUnit(SMsg msg);
    void AskSetBlock(SMsg msg);
    void AskSetXafsFileName(SMsg msg);
    void AskSetXafsMeasComment(SMsg msg);
    void AskSetXafsFileFolder(SMsg msg);
    void AskSetXafsFileDir(SMsg msg);
    void AskSetXafsMode(SMsg msg);
    void AskSetXafsRpt(SMsg msg);
    void AskSetMeasTime(SMsg msg);
    void AskSetMeasDarkTime(SMsg msg);
    void AskMeasDark(SMsg msg);
    void AskSetMeasDarkMode(SMsg msg);
    void AskSetAutoShutter(SMsg msg);
    void AskShutterOpen(SMsg msg);
    void AskSetXafsSensor(SMsg msg);
    void AskSelectAtom(SMsg msg);
    void AskSelectEdge(SMsg msg);
    void AskSelectXafsMeasMode(SMsg msg);
    void AskSelectXafsMeasType(SMsg msg);
    void AskXafsMeasBlockOn(SMsg msg);
    void AskXafsMeasBlockOff(SMsg msg);
    void AskXafsMeasStart(SMsg msg);
    void AskXafsMeasStop(SMsg msg);
    void AskRemoteOn(SMsg msg);
    void AskRemoteOff(SMsg msg);
    void AskSetBlocks(SMsg msg);
    void AskLoadXafsPrm(SMsg msg);
    void AskSetAutoModeEnable(SMsg msg);
    void AskSelectChanger(SMsg msg);
    void AskSetAutoModeParams(SMsg msg);
    void AskMoveSHolderTo(SMsg msg);
    void AskEnabledCheckRangeOut(SMsg msg);
    void AskSetMinForCheckRangeOut(SMsg msg);
    void AskSetMaxForCheckRangeOut(SMsg msg);
    void AskSetActionOnRangeOut(SMsg msg);

    // Events
    void EvRangeMax(SMsg msg);
    void EvRangeMaxOff(SMsg msg);
    void EvPurging(SMsg msg);
    void EvConnected(SMsg msg);
    void EvDisconnected(SMsg msg);
    void EvChangedValue(SMsg msg);
    void EvIsBusy(SMsg msg);
    void EvReportCurrent(SMsg msg);
    void EvReportInjection(SMsg msg);
    void EvReportValue(SMsg msg);
    void EvChangedHVStat(SMsg msg);
    void EvRangeChanged(SMsg msg);
    void EvDiscardDataLink(SMsg msg);

private slots:
    void socketLost();
    void socketError(QAbstractSocket::SocketError err);

private:
    void drop();
    void trace(const QString &msg);
    void log(const QString &msg);
    void loginChallenge();
    void loginAcceptance();
    void receiveConnected();
    void takeLines();
    void handleLine(const char *data, qsizetype size);
    void route(const SMsg &msg);

    QString NodeName;
    int Stat = NotConnected;
    QString SVAddress = "localhost";
    quint16 SVPort = 6057;
    QStringList KeyWords;
    int KeyWordCount = 0;
    QPointer<QTcpSocket> ss;
    bool reArmed = true;
    bool lossReported = false;
    // Received bytes of the connected state: lines are taken from
    // [inStart, inEnd) of one buffer of LineMax + 1 bytes.
    QByteArray inBuf;
    qsizetype inStart = 0;
    qsizetype inEnd = 0;
    // The rest of a cut line is skipped up to its line end.
    bool skippingRest = false;
};

#endif
