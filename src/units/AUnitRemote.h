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
    bool CheckNotReady(const SMsg &msg);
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
    void askedGetLatticeConstant(const SMsg &msg);
    void askedSetXafsFinishMode(const SMsg &msg);
    int askedGetXafsFinishMode(const SMsg &msg);
    void askedSetBlockNum(const SMsg &msg);
    int askedGetBlockNum(const SMsg &msg);
    void askedSetBlockUnit(const SMsg &msg);
    void askedSetBlock(const SMsg &msg);
    void askedSetBlocks(const SMsg &msg);
    void askedSetXafsFileName(const SMsg &msg);
    void askedSetXafsMeasComment(const SMsg &msg);
    void askedSetXafsFileFolder(const SMsg &msg);
    void askedSetXafsFileDir(const SMsg &msg);
    void askedSetXafsMode(const SMsg &msg);
    void askedSetXafsRpt(const SMsg &msg);
    void askedSetMeasTime(const SMsg &msg);
    void askedSetMeasDarkTime(const SMsg &msg);
    void askedMeasDark(const SMsg &msg);
    void askedSetMeasDarkMode(const SMsg &msg);
    void askedSetAutoShutter(const SMsg &msg);
    void askedShutterOpen(const SMsg &msg);
    void askedSetXafsSensor(const SMsg &msg);
    void askedLoadXafsPrm(const SMsg &msg);
    void askedSetAutoModeEnable(const SMsg &msg);
    void askedSelectChanger(const SMsg &msg);
    void askedSetAutoModeParams(const SMsg &msg);
    void askedSelectAtom(const SMsg &msg);
    void askedSelectEdge(const SMsg &msg);
    void askedSelectXafsMeasMode(const SMsg &msg);
    void askedSelectXafsMeasType(const SMsg &msg);
    void askedMoveSHolderTo(const SMsg &msg);
    void askedEnabledCheckRangeOut(const SMsg &msg);
    void askedSetMinForCheckRangeOut(const SMsg &msg);
    void askedSetMaxForCheckRangeOut(const SMsg &msg);
    void askedSetActionOnRangeOut(const SMsg &msg);

public slots:
    void InitKind() override;

    void RcvStart(const SMsg &msg);
    void RcvStop(const SMsg &msg);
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
    void AskSetBlocks(const SMsg &msg);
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
    void AskLoadXafsPrm(const SMsg &msg);
    void AskSetAutoModeEnable(const SMsg &msg);
    void AskSelectChanger(const SMsg &msg);
    void AskSetAutoModeParams(const SMsg &msg);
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
    void AskMoveSHolderTo(const SMsg &msg);
    void AskEnabledCheckRangeOut(const SMsg &msg);
    void AskSetMinForCheckRangeOut(const SMsg &msg);
    void AskSetMaxForCheckRangeOut(const SMsg &msg);
    void AskSetActionOnRangeOut(const SMsg &msg);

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
