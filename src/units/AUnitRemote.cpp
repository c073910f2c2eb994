/*
 * Receives requests from other clients as Stars signals, checks them and passes them on as signals
 * of its own. Most go through serve, which checks the sender, the on/off state and the address,
 * then runs a handler that emits the signal and replies. A connected slot can call refuse while it
 * runs, which turns the "Ok:" into an "Er: " answer. Requests for the energy, the crystal or the
 * theta axis are answered later through the Ans methods, which reply to lastRequest.
 */
#include "units/AUnitRemote.h"

#include "stars/Stars.h"

#include <QDebug>
#include <QLocale>

namespace {
// Six significant digits: 12658.456 becomes "12658.5", and 1234567 becomes "1.23457e+06".
QString g6(double v)
{
    return QString::number(v, 'g', 6);
}
} // namespace

AUnitRemote::AUnitRemote()
    : AUnit0(nullptr)
{
    setStartStopAsBlocking(true);
}

void AUnitRemote::setStartStopAsBlocking(bool f)
{
    // Decides what "Start" and "Stop" do: lift and set the measurement block, or start and stop
    // the measurement itself. The XafsMeasStart and XafsMeasStop requests do not depend on it.
    startStopAsBlocking = f;
    qDebug().noquote() << "setting use start stop as blocking" << (f ? "true" : "false");
}

void AUnitRemote::InitKind()
{
    if (!s)
        return;
    // A repeated InitKind adds no second connection, which would run a request and answer it
    // twice.
    const auto U = Qt::UniqueConnection;
    connect(s, &Stars::AskStart, this, &AUnitRemote::RcvStart, U);
    connect(s, &Stars::AskStop, this, &AUnitRemote::RcvStop, U);
    connect(s, &Stars::AskCurrentEnergy, this, &AUnitRemote::AskCurrentEnergy, U);
    connect(s, &Stars::AskSetCurrentEnergy, this, &AUnitRemote::AskSetCurrentEnergy, U);
    connect(s, &Stars::AskCurrentCrystal, this, &AUnitRemote::AskCurrentCrystal, U);
    connect(s, &Stars::AskThetaInfo, this, &AUnitRemote::AskThetaInfo, U);
    connect(s, &Stars::AskGetLatticeConstant, this, &AUnitRemote::AskGetLatticeConstant, U);
    connect(s, &Stars::AskSetXafsFinishMode, this, &AUnitRemote::AskSetXafsFinishMode, U);
    connect(s, &Stars::AskGetXafsFinishMode, this, &AUnitRemote::AskGetXafsFinishMode, U);
    connect(s, &Stars::AskSetBlockNum, this, &AUnitRemote::AskSetBlockNum, U);
    connect(s, &Stars::AskGetBlockNum, this, &AUnitRemote::AskGetBlockNum, U);
    connect(s, &Stars::AskSetBlockUnit, this, &AUnitRemote::AskSetBlockUnit, U);
    connect(s, &Stars::AskSetBlock, this, &AUnitRemote::AskSetBlock, U);
    connect(s, &Stars::AskSetXafsFileName, this, &AUnitRemote::AskSetXafsFileName, U);
    connect(s, &Stars::AskSetXafsMeasComment, this, &AUnitRemote::AskSetXafsMeasComment, U);
    connect(s, &Stars::AskSetXafsFileFolder, this, &AUnitRemote::AskSetXafsFileFolder, U);
    connect(s, &Stars::AskSetXafsFileDir, this, &AUnitRemote::AskSetXafsFileDir, U);
    connect(s, &Stars::AskSetXafsMode, this, &AUnitRemote::AskSetXafsMode, U);
    connect(s, &Stars::AskSetXafsRpt, this, &AUnitRemote::AskSetXafsRpt, U);
    connect(s, &Stars::AskSetMeasTime, this, &AUnitRemote::AskSetMeasTime, U);
    connect(s, &Stars::AskSetMeasDarkTime, this, &AUnitRemote::AskSetMeasDarkTime, U);
    connect(s, &Stars::AskMeasDark, this, &AUnitRemote::AskMeasDark, U);
    connect(s, &Stars::AskSetMeasDarkMode, this, &AUnitRemote::AskSetMeasDarkMode, U);
    connect(s, &Stars::AskSetAutoShutter, this, &AUnitRemote::AskSetAutoShutter, U);
    connect(s, &Stars::AskShutterOpen, this, &AUnitRemote::AskShutterOpen, U);
    connect(s, &Stars::AskSetXafsSensor, this, &AUnitRemote::AskSetXafsSensor, U);
    connect(s, &Stars::AskSelectAtom, this, &AUnitRemote::AskSelectAtom, U);
    connect(s, &Stars::AskSelectEdge, this, &AUnitRemote::AskSelectEdge, U);
    connect(s, &Stars::AskSelectXafsMeasMode, this, &AUnitRemote::AskSelectXafsMeasMode, U);
    connect(s, &Stars::AskSelectXafsMeasType, this, &AUnitRemote::AskSelectXafsMeasType, U);
    connect(s, &Stars::AskXafsMeasBlockOn, this, &AUnitRemote::AskXafsMeasBlockOn, U);
    connect(s, &Stars::AskXafsMeasBlockOff, this, &AUnitRemote::AskXafsMeasBlockOff, U);
    connect(s, &Stars::AskXafsMeasStart, this, &AUnitRemote::AskXafsMeasStart, U);
    connect(s, &Stars::AskXafsMeasStop, this, &AUnitRemote::AskXafsMeasStop, U);
    connect(s, &Stars::AskRemoteOn, this, &AUnitRemote::AskRemoteOn, U);
    connect(s, &Stars::AskRemoteOff, this, &AUnitRemote::AskRemoteOff, U);
    connect(s, &Stars::AskSetBlocks, this, &AUnitRemote::AskSetBlocks, U);
    connect(s, &Stars::AskLoadXafsPrm, this, &AUnitRemote::AskLoadXafsPrm, U);
    connect(s, &Stars::AskSetAutoModeEnable, this, &AUnitRemote::AskSetAutoModeEnable, U);
    connect(s, &Stars::AskSelectChanger, this, &AUnitRemote::AskSelectChanger, U);
    connect(s, &Stars::AskSetAutoModeParams, this, &AUnitRemote::AskSetAutoModeParams, U);
    connect(s, &Stars::AskMoveSHolderTo, this, &AUnitRemote::AskMoveSHolderTo, U);
    connect(s, &Stars::AskEnabledCheckRangeOut, this, &AUnitRemote::AskEnabledCheckRangeOut, U);
    connect(s, &Stars::AskSetMinForCheckRangeOut, this, &AUnitRemote::AskSetMinForCheckRangeOut,
            U);
    connect(s, &Stars::AskSetMaxForCheckRangeOut, this, &AUnitRemote::AskSetMaxForCheckRangeOut,
            U);
    connect(s, &Stars::AskSetActionOnRangeOut, this, &AUnitRemote::AskSetActionOnRangeOut, U);
}

// Text with a fraction is no whole number: "12.5" gives 0 here but 12.5 from numberArg.
int AUnitRemote::intArg(const QString &t)
{
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    return ok ? v : 0;
}

double AUnitRemote::numberArg(const QString &t)
{
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

QString AUnitRemote::shownRequest(const SMsg &msg)
{
    // The key would otherwise end up in the log, since senderAllowed logs each request in this
    // form. "RemoteOff abc" is shown as "RemoteOff ****".
    if ((msg.Cmd == "RemoteOn" || msg.Cmd == "RemoteOff") && !msg.Val.isEmpty())
        return msg.Cmd + " ****";
    return msg.Val.isEmpty() ? msg.Cmd : msg.Cmd + " " + msg.Val;
}

void AUnitRemote::reply(const SMsg &msg, const QString &text)
{
    if (s)
        s->SendAns(msg, text);
}

bool AUnitRemote::senderAllowed(const SMsg &msg)
{
    // Logged before the check, so that refused requests leave a trace too.
    emit LogMsg(QString("Remote request [%1] from [%2]").arg(shownRequest(msg), msg.From));
    if (allowedNodes.isEmpty() || allowedNodes.contains(msg.FromNode))
        return true;
    emit LogMsg(QString("Remote request [%1] from [%2] refused: the node is not allowed to "
                        "control the program")
                    .arg(msg.Cmd, msg.From));
    // The refusal is answered here, so a caller that gets false just returns and must not reply
    // again.
    reply(msg, "Er: Remote Is Not Allowed");
    return false;
}

bool AUnitRemote::toRemote(const SMsg &msg)
{
    // The sub-name is compared without regard to case: "remote" and "Remote" match as well.
    return msg.ToSub.toUpper() == "REMOTE";
}

bool AUnitRemote::CheckNotReady(const SMsg &msg)
{
    // True means that remote control is off and the sender has already been told so; the caller
    // has nothing more to send.
    if (remoteReady)
        return false;
    reply(msg, "Er: Remote Is Not Ready");
    return true;
}

template <typename F>
void AUnitRemote::serve(const SMsg &msg, F handler)
{
    // The first two checks answer the sender themselves; a request for another sub-name is dropped
    // here without a reply.
    if (!senderAllowed(msg) || CheckNotReady(msg) || !toRemote(msg))
        return;
    // A copy, because the Ans methods may need the request after msg is gone. The next served
    // request replaces it, so an answer has to be given before then.
    lastRequest = msg;
    // Cleared before each handler, or the reason given for an earlier request would be sent for
    // this one.
    refusal.clear();
    handler();
}

QString AUnitRemote::okOrRefusal() const
{
    // refuse("Busy") leads to "Er: Busy". An empty reason counts as no refusal.
    return refusal.isEmpty() ? QString("Ok:") : "Er: " + refusal;
}

void AUnitRemote::AnsCurrentEnergy(double energy, double angle)
{
    reply(lastRequest, QString("%1 %2").arg(g6(energy), g6(angle)));
}

void AUnitRemote::AnsCurrentCrystal(const QString &name, double d)
{
    // The number goes first, so a name with spaces can be read as the rest of the line: 3.1355 and
    // "Si 111" give "3.1355 Si 111".
    reply(lastRequest, QString("%1 %2").arg(g6(d), name));
}

void AUnitRemote::AnsThetaInfo(const QString &driver, const QString &ch, double upp)
{
    reply(lastRequest, QString("%1 %2 %3").arg(driver, ch, g6(upp)));
}

void AUnitRemote::RcvStart(const SMsg &msg)
{
    if (!senderAllowed(msg) || CheckNotReady(msg) || !toRemote(msg))
        return;
    refusal.clear();
    // In blocking mode a start only lifts the block, and RcvStop sets it again.
    if (startStopAsBlocking)
        emit setMeasBlockF(false);
    else
        emit askedStart();
    // The refusal can be read here because directly connected slots have finished when emit
    // returns; the reason from a queued slot would come too late.
    reply(msg, okOrRefusal());
}

void AUnitRemote::RcvStop(const SMsg &msg)
{
    if (!senderAllowed(msg) || CheckNotReady(msg) || !toRemote(msg))
        return;
    if (startStopAsBlocking)
        emit setMeasBlockF(true);
    else
        emit askedStop();
    reply(msg, "Ok:");
}

void AUnitRemote::AskCurrentEnergy(const SMsg &msg)
{
    // Sends no reply itself: the slot behind the signal is expected to call AnsCurrentEnergy. The
    // crystal and theta requests work the same way with their own Ans methods.
    serve(msg, [this] { emit askedCurrentEnergy(); });
}

void AUnitRemote::AskSetCurrentEnergy(const SMsg &msg)
{
    serve(msg, [&] {
        emit askedSetCurrentEnergy(msg.Val);
        reply(msg, okOrRefusal());
    });
}

void AUnitRemote::AskCurrentCrystal(const SMsg &msg)
{
    serve(msg, [this] { emit askedCurrentCrystal(); });
}

void AUnitRemote::AskThetaInfo(const SMsg &msg)
{
    serve(msg, [this] { emit askedThetaInfo(); });
}

// Served on or off and under any sub-name.
void AUnitRemote::AskGetLatticeConstant(const SMsg &msg)
{
    if (!senderAllowed(msg))
        return;
    // The slot gets the request itself and has to answer from it, as lastRequest is not set here.
    emit askedGetLatticeConstant(msg);
}

void AUnitRemote::AskGetXafsFinishMode(const SMsg &msg)
{
    // The signal returns the value of the slot connected to it, which is sent as a bare number
    // without "Ok:". With several slots the last one's value counts, and with none it is 0.
    serve(msg, [&] { reply(msg, QString::number(emit askedGetXafsFinishMode(msg))); });
}

void AUnitRemote::AskGetBlockNum(const SMsg &msg)
{
    serve(msg, [&] { reply(msg, QString::number(emit askedGetBlockNum(msg))); });
}

// The requests answered "Ok:" once their handler has run.
#define VELMAR_REMOTE_OK(slot, sig)                                                        \
    void AUnitRemote::slot(const SMsg &msg)                                                       \
    {                                                                                      \
        serve(msg, [&] {                                                                   \
            emit sig;                                                                      \
            reply(msg, okOrRefusal());                                                     \
        });                                                                                \
    }

// Each line defines one slot: its name, then the signal to emit, where msg is the slot's own
// parameter. A new request also needs the slot and signal declared in the header and a connection
// in InitKind. "Ok:" tells that the handler ran without refusing, not that the work it began is
// done.
VELMAR_REMOTE_OK(AskSetXafsFinishMode, askedSetXafsFinishMode(msg))
VELMAR_REMOTE_OK(AskSetBlockNum, askedSetBlockNum(msg))
VELMAR_REMOTE_OK(AskSetBlockUnit, askedSetBlockUnit(msg))
VELMAR_REMOTE_OK(AskSetBlock, askedSetBlock(msg))
VELMAR_REMOTE_OK(AskSetBlocks, askedSetBlocks(msg))
VELMAR_REMOTE_OK(AskSetXafsFileName, askedSetXafsFileName(msg))
VELMAR_REMOTE_OK(AskSetXafsMeasComment, askedSetXafsMeasComment(msg))
VELMAR_REMOTE_OK(AskSetXafsFileFolder, askedSetXafsFileFolder(msg))
VELMAR_REMOTE_OK(AskSetXafsFileDir, askedSetXafsFileDir(msg))
VELMAR_REMOTE_OK(AskSetXafsMode, askedSetXafsMode(msg))
VELMAR_REMOTE_OK(AskSetXafsRpt, askedSetXafsRpt(msg))
VELMAR_REMOTE_OK(AskSetMeasTime, askedSetMeasTime(msg))
VELMAR_REMOTE_OK(AskSetMeasDarkTime, askedSetMeasDarkTime(msg))
VELMAR_REMOTE_OK(AskMeasDark, askedMeasDark(msg))
VELMAR_REMOTE_OK(AskSetMeasDarkMode, askedSetMeasDarkMode(msg))
VELMAR_REMOTE_OK(AskSetAutoShutter, askedSetAutoShutter(msg))
VELMAR_REMOTE_OK(AskShutterOpen, askedShutterOpen(msg))
VELMAR_REMOTE_OK(AskSetXafsSensor, askedSetXafsSensor(msg))
VELMAR_REMOTE_OK(AskLoadXafsPrm, askedLoadXafsPrm(msg))
VELMAR_REMOTE_OK(AskSetAutoModeEnable, askedSetAutoModeEnable(msg))
VELMAR_REMOTE_OK(AskSelectChanger, askedSelectChanger(msg))
VELMAR_REMOTE_OK(AskSetAutoModeParams, askedSetAutoModeParams(msg))
VELMAR_REMOTE_OK(AskSelectAtom, askedSelectAtom(msg))
VELMAR_REMOTE_OK(AskSelectEdge, askedSelectEdge(msg))
VELMAR_REMOTE_OK(AskSelectXafsMeasMode, askedSelectXafsMeasMode(msg))
VELMAR_REMOTE_OK(AskSelectXafsMeasType, askedSelectXafsMeasType(msg))
VELMAR_REMOTE_OK(AskXafsMeasBlockOn, setMeasBlockF(true))
VELMAR_REMOTE_OK(AskXafsMeasBlockOff, setMeasBlockF(false))
VELMAR_REMOTE_OK(AskXafsMeasStart, askedStart())
VELMAR_REMOTE_OK(AskXafsMeasStop, askedStop())
VELMAR_REMOTE_OK(AskMoveSHolderTo, askedMoveSHolderTo(msg))
VELMAR_REMOTE_OK(AskEnabledCheckRangeOut, askedEnabledCheckRangeOut(msg))
VELMAR_REMOTE_OK(AskSetMinForCheckRangeOut, askedSetMinForCheckRangeOut(msg))
VELMAR_REMOTE_OK(AskSetMaxForCheckRangeOut, askedSetMaxForCheckRangeOut(msg))
VELMAR_REMOTE_OK(AskSetActionOnRangeOut, askedSetActionOnRangeOut(msg))

#undef VELMAR_REMOTE_OK

void AUnitRemote::AskRemoteOff(const SMsg &msg)
{
    // While remote control is off, a second "RemoteOff" is turned away here, so it cannot replace
    // the key set by the first.
    if (!senderAllowed(msg) || CheckNotReady(msg) || !toRemote(msg))
        return;
    lastRequest = msg;
    remoteReady = false;
    // Without an argument the key is empty, and AskRemoteOn then asks for none.
    lockKey = msg.Vals.value(0);
    reply(msg, "Ok:");
}

void AUnitRemote::AskRemoteOn(const SMsg &msg)
{
    // CheckNotReady is left out on purpose of order: it would refuse this request in the one state
    // it is meant to end.
    if (!senderAllowed(msg) || !toRemote(msg))
        return;
    lastRequest = msg;
    // The key must match exactly, including case. A wrong one leaves remote control off and the
    // key unchanged, so the client may try again.
    if (!lockKey.isEmpty() && msg.Vals.value(0) != lockKey) {
        reply(msg, "Er:PWD Missmatch");
        return;
    }
    remoteReady = true;
    reply(msg, "Ok:");
}
