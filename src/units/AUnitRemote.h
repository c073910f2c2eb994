#ifndef AUNITREMOTE_H
#define AUNITREMOTE_H

#include "stars/SMsg.h"
#include "units/AUnit0.h"

#include <QStringList>

// The receiving end of remote control: requests of other clients of the
// message server, addressed to the sub-name "REMOTE", are handed to the
// main window while remote control is on and answered after its handler
// has run. A client can switch remote control off with a key and on again
// with the same key. When nodes are named as allowed, requests of any other
// node are refused.
class AUnitRemote : public AUnit0
{
    Q_OBJECT

public:
    AUnitRemote();

    void setStartStopAsBlocking(bool f);
    // The nodes that may control the program; empty: every logged-in node.
    void setAllowedNodes(const QStringList &nodes) { allowedNodes = nodes; }
    bool CheckNotReady(SMsg msg);
    // Called by a handler while it serves a request: the request is
    // answered "Er: " and the reason (English) instead of "Ok:".
    void refuse(const QString &reason) { refusal = reason; }
    void AnsCurrentEnergy(double energy, double angle);
    void AnsCurrentCrystal(const QString &name, double d);
    void AnsThetaInfo(const QString &driver, const QString &ch, double upp);

    // The request as it may be shown: the key of "RemoteOn" and "RemoteOff"
    // masked.
    static QString shownRequest(const SMsg &msg);
    // "Ok:", or "Er: " and the reason a handler refused the request with.
    QString okOrRefusal() const;
    // An argument read as a whole number or as a number: 0 when it is none.
    static int intArg(const QString &t);
    static double numberArg(const QString &t);

    bool remoteReady = true;
    QString lockKey;
    SMsg lastRequest;
    bool startStopAsBlocking = true;
    QStringList allowedNodes;
    // The reason the handler of the request being served refused it.
    QString refusal;

signals:
    void setMeasBlockF(bool f);
    void askedStart();
    void askedStop();
    void askedCurrentEnergy();
    void askedSetCurrentEnergy(QString energy);
    void askedCurrentCrystal();
    void askedThetaInfo();
    void askedGetLatticeConstant(SMsg msg);
    void askedSetXafsFinishMode(SMsg msg);
    int askedGetXafsFinishMode(SMsg msg);
    void askedSetBlockNum(SMsg msg);
    int askedGetBlockNum(SMsg msg);
    void askedSetBlockUnit(SMsg msg);
    void askedSetBlock(SMsg msg);
    void askedSetBlocks(SMsg msg);
    void askedSetXafsFileName(SMsg msg);
    void askedSetXafsMeasComment(SMsg msg);
    void askedSetXafsFileFolder(SMsg msg);
    void askedSetXafsFileDir(SMsg msg);
    void askedSetXafsMode(SMsg msg);
    void askedSetXafsRpt(SMsg msg);
    void askedSetMeasTime(SMsg msg);
    void askedSetMeasDarkTime(SMsg msg);
    void askedMeasDark(SMsg msg);
    void askedSetMeasDarkMode(SMsg msg);
    void askedSetAutoShutter(SMsg msg);
    void askedShutterOpen(SMsg msg);
    void askedSetXafsSensor(SMsg msg);
    void askedLoadXafsPrm(SMsg msg);
    void askedSetAutoModeEnable(SMsg msg);
    void askedSelectChanger(SMsg msg);
    void askedSetAutoModeParams(SMsg msg);
    void askedSelectAtom(SMsg msg);
    void askedSelectEdge(SMsg msg);
    void askedSelectXafsMeasMode(SMsg msg);
    void askedSelectXafsMeasType(SMsg msg);
    void askedMoveSHolderTo(SMsg msg);
    void askedEnabledCheckRangeOut(SMsg msg);
    void askedSetMinForCheckRangeOut(SMsg msg);
    void askedSetMaxForCheckRangeOut(SMsg msg);
    void askedSetActionOnRangeOut(SMsg msg);

public slots:
    void InitKind() override;

    void RcvStart(SMsg msg);
    void RcvStop(SMsg msg);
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
    void AskSetBlocks(SMsg msg);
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
    void AskLoadXafsPrm(SMsg msg);
    void AskSetAutoModeEnable(SMsg msg);
    void AskSelectChanger(SMsg msg);
    void AskSetAutoModeParams(SMsg msg);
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
    void AskMoveSHolderTo(SMsg msg);
    void AskEnabledCheckRangeOut(SMsg msg);
    void AskSetMinForCheckRangeOut(SMsg msg);
    void AskSetMaxForCheckRangeOut(SMsg msg);
    void AskSetActionOnRangeOut(SMsg msg);

private:
    // The sender may control the program; a refused one is told and logged.
    bool senderAllowed(const SMsg &msg);
    static bool toRemote(const SMsg &msg);
    void reply(const SMsg &msg, const QString &text);
    // The common path: guard, address, copy, the handler, "Ok:".
    template <typename F>
    void serve(const SMsg &msg, F handler);
};

#endif
