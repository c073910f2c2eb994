/*
 * Carries the command and answer cycle of a device unit. GetValue marks a wait with IsBusy2On and
 * then sends through sendCmd; the answer returns as a Stars signal to a slot, which checks the
 * sender and the sub-name and ends the wait with IsBusy2Off. IsBusy instead follows what the
 * device reports about itself. Failures meet in noteFault, which holds on to the first one.
 * Initialize must run with a server object before a command can leave, and DevCh must be built
 * before value and channel busy messages are accepted.
 */
#include "units/AUnit0.h"
#include "units/UnitNumbers.h"

#include "stars/MsgCodes.h"
#include "stars/Stars.h"

AUnit0::AUnit0(QObject *parent)
    : QObject(parent)
    , Owner(parent)
{
    // The owner writes the debug output when it has the slot for it.
    if (parent && parent->metaObject()->indexOfSlot("dbgout0(QString)") >= 0)
        connect(this, SIGNAL(dbgout0(QString)), parent, SLOT(dbgout0(QString)));
}

QString AUnit0::MakeDevCh(const QString &drv, const QString &ch)
{
    if (drv.isEmpty())
        return QString();
    if (!ch.isEmpty())
        return drv + "." + ch;
    return drv;
}

// Subscribes to the events of a driver node or address; a unit without a
// driver node asks for nothing, which the server would refuse.
void AUnit0::followNode(const QString &address)
{
    if (!address.isEmpty() && !address.startsWith('.'))
        sendCmd("System", "flgon", address);
}

void AUnit0::setDev(QString dev)
{
    // DevCh is built once both parts are known, so setDev and setCh may come in either order:
    // "drv" and then "3" give "drv.3". Until then DevCh keeps its old text.
    Driver = dev;
    if (!Ch.isEmpty())
        DevCh = MakeDevCh(Driver, Ch);
}

void AUnit0::setCh(QString ch)
{
    Ch = ch;
    if (!Driver.isEmpty())
        DevCh = MakeDevCh(Driver, Ch);
}

void AUnit0::addUnion(AUnit0 *u)
{
    if (u && u != this && !Unions.contains(u))
        Unions << u;
}

void AUnit0::setDev2(QString dev)
{
    Driver2 = dev;
    if (!Ch2.isEmpty())
        DevCh2 = MakeDevCh(Driver2, Ch2);
}

void AUnit0::setCh2(QString ch)
{
    Ch2 = ch;
    if (!Driver2.isEmpty())
        DevCh2 = MakeDevCh(Driver2, Ch2);
}

void AUnit0::IsBusy2On(QString drv, QString cmd)
{
    IsBusy2 = true;
    // Counts the waits that are open; each IsBusy2On needs an IsBusy2Off to bring the count back
    // to 0.
    Busy2Count++;
    Busy2Reason = cmd;
    emit ChangedIsBusy2(drv);
    emit ChangedBusy2Count(drv);
}

void AUnit0::IsBusy2Off(QString drv)
{
    IsBusy2 = false;
    // Stops at 0, so an answer nobody waited for cannot make the count negative.
    Busy2Count = Busy2Count >= 1 ? Busy2Count - 1 : 0;
    Busy2Reason = "";
    emit ChangedIsBusy2(drv);
    emit ChangedBusy2Count(drv);
}

void AUnit0::SetIsBusy(bool f)
{
    IsBusy = f;
    emit ChangedIsBusy1(Driver);
}

void AUnit0::SetIsBusy2(bool f)
{
    IsBusy2 = f;
    emit ChangedIsBusy2(Driver);
}

void AUnit0::setEnable(bool f)
{
    // Must come before the busy marks are cleared: lost() notes a fault only while the unit is
    // busy, waiting or in use.
    if (!f)
        lost(tr("its node %1 left").arg(Driver));
    Enable = f;
    IsBusy = false;
    BusyReason = "";
    onSetEnable(f);
    emit Enabled(Driver, f);
    emit ChangedIsBusy1(Driver);
    IsBusy2Off(Driver);
}

bool AUnit0::sendCmd(const QString &to, const QString &cmd, const QString &params)
{
    if (!s)
        return false;
    // "to cmd" or "to cmd params", made in one piece.
    LastCmd.resize(0);
    // The 2 extra characters are the spaces before cmd and before params.
    LastCmd.reserve(to.size() + cmd.size() + params.size() + 2);
    LastCmd += to;
    LastCmd += QLatin1Char(' ');
    LastCmd += cmd;
    if (!params.isEmpty()) {
        LastCmd += QLatin1Char(' ');
        LastCmd += params;
    }
    return s->SendCMD(Uid, to, cmd, params);
}

void AUnit0::lost(const QString &what)
{
    if (IsBusy || IsBusy2 || InUse)
        noteFault(UnitFault::NodeLost, LastCmd, what);
}

// Lets go of every open wait. The loop ends because each IsBusy2Off lowers the count by one.
void AUnit0::releaseWait()
{
    if (IsBusy)
        SetIsBusy(false);
    while (Busy2Count > 0)
        IsBusy2Off(Driver);
    // Covers a mark set through SetIsBusy2, which does not touch the count.
    if (IsBusy2)
        IsBusy2Off(Driver);
    Stage = 0;
}

void AUnit0::noteFault(UnitFault::Kind kind, const QString &cmd, const QString &detail)
{
    // The first fault stays until clearFault, so later failures that follow from it do not hide
    // the cause.
    if (Fault.isSet())
        return;
    Fault.kind = kind;
    Fault.unit = label();
    Fault.cmd = cmd;
    Fault.detail = detail;
}

void AUnit0::Initialize(Stars *s)
{
    // Stored first because sendCmd, used by the steps below and by InitKind overrides, sends
    // nothing without it.
    this->s = s;
    if (!s)
        return;

    // UniqueConnection keeps a repeated Initialize from running a slot twice per message.
    // SetIsBusyByMsg and SetCurPos are virtual, so an override in a derived unit is what gets
    // called.
    connect(s, &Stars::ReceiveError, this, &AUnit0::ClrBusy, Qt::UniqueConnection);
    connect(s, &Stars::AnsError, this, &AUnit0::RcvErrorAnswer, Qt::UniqueConnection);
    connect(s, &Stars::AnsIsBusy, this, &AUnit0::SetIsBusyByMsg, Qt::UniqueConnection);
    connect(s, &Stars::EvIsBusy, this, &AUnit0::SetIsBusyByMsg, Qt::UniqueConnection);
    connect(s, &Stars::AnsGetValue, this, &AUnit0::SetCurPos, Qt::UniqueConnection);
    connect(s, &Stars::AnsRead, this, &AUnit0::SetCurPos, Qt::UniqueConnection);

    // Without HasParent the unit keeps its IsParent value, true by default. Units under another
    // parent skip the subscriptions below.
    if (HasParent)
        IsParent = (ParentUnit == this);
    if (IsParent) {
        followNode(Driver);
        followNode(DevCh);
    }

    InitKind();

    if (ID == "THETA") {
        AskIsBusy();
        GetValue();
    }
    if (Type == "SSD") {
        // The slot belongs to the fluorescence-detector unit.
        connect(s, SIGNAL(AnsGetMCALength(SMsg)), this, SLOT(getMCALength(SMsg)),
                Qt::UniqueConnection);
        sendCmd(Driver, "GetMCALength");
    }
    if (ID == "ENCTH")
        GetValue();

    emit ChangedIsBusy1(Driver);
    emit ChangedIsBusy2(Driver);
    emit ChangedBusy2Count(Driver);
}

// Hook for derived units, run by Initialize when the connections and subscriptions are in place.
void AUnit0::InitKind() { }

void AUnit0::onSetEnable(bool) { }

bool AUnit0::hasAdditionalInfo()
{
    return false;
}

void AUnit0::writeAdditionalInfo(QTextStream &) { }

void AUnit0::AskIsBusy() { }

void AUnit0::SetValue(double) { }

// The base only remembers the measurement id and starts nothing. In overrides that work in steps,
// true means that another step is to follow and false that none is left.
bool AUnit0::GetValue0(int measId)
{
    MeasId = measId;
    emit dbgout0(QString("virtual getValue0 %1").arg(Name));
    return false;
}

bool AUnit0::GetValue01()
{
    return false;
}

void AUnit0::GetValue02() { }

bool AUnit0::GetValue()
{
    // The wait is marked before the command goes out, so the answer cannot come ahead of its mark.
    IsBusy2On(Driver, "GetValue");
    sendCmd(DevCh, "GetValue");
    return false;
}

void AUnit0::SetIsBusyByMsg(const SMsg &msg)
{
    static const int ansIsBusy = codeOf("@IsBusy");
    static const int evIsBusy = codeOf("_ChangedIsBusy");
    if (msg.From != DevCh || DevCh.isEmpty())
        return;
    if (!((msg.Type == SMsg::AnswerOrRequest && msg.Code == ansIsBusy)
          || (msg.Type == SMsg::Event && msg.Code == evIsBusy)))
        return;
    bool ok = false;
    const int v = msg.Val.toInt(&ok, 10);
    // Just the number 1 means busy; "0", "2" or text that is no number all clear the state.
    IsBusy = ok && v == 1;
    BusyReason = IsBusy ? "SetIsBusyByMsg" : "";
    emit ChangedIsBusy1(DevCh);
}

void AUnit0::SetCurPos(const SMsg &msg)
{
    static const int ansGetValue = codeOf("@GetValue");
    static const int evChangedValue = codeOf("_ChangedValue");
    static const int ansRead = codeOf("@Read");
    if (msg.From != DevCh || DevCh.isEmpty())
        return;
    const bool answer = msg.Type == SMsg::AnswerOrRequest;
    if (!((answer && (msg.Code == ansGetValue || msg.Code == ansRead))
          || (msg.Type == SMsg::Event && msg.Code == evChangedValue)))
        return;
    // A failed read is no value; its wait ends (the failure is noted apart).
    if (answer && msg.Val.startsWith("Er:")) {
        endWaitOn(msg, Driver);
        return;
    }
    Values = msg.Vals;
    // Keeps at least one entry in Values, so that at(0) below is valid for an empty answer too.
    if (Values.isEmpty())
        Values << QString();
    Value = Values.at(0);
    emit NewValue(Value);
    // The value of the device is everyone's; the wait is the asker's.
    endWaitOn(msg, Driver);
}

void AUnit0::ClrBusy(const SMsg &msg)
{
    // Units on the same driver node all hear its answers; this check keeps one from ending the
    // wait of another.
    if (!isMine(msg))
        return;
    const QString &from = msg.From;
    // Both addresses count, since commands go to the channel or to the node itself.
    if (!from.isEmpty() && (from == DevCh || from == Driver))
        IsBusy2Off(Driver);
    if (HasDev2 && !from.isEmpty() && (from == DevCh2 || from == Driver2))
        IsBusy2Off(Driver2);
}

void AUnit0::RcvErrorAnswer(const SMsg &msg)
{
    // Stricter than isMine: an error without a sub-name cannot be tied to one unit and is ignored
    // here.
    if (msg.ToSub.isEmpty() || msg.ToSub != Uid)
        return;
    // mid(1) drops the leading mark, so "@GetValue" is noted as "GetValue".
    if (IsBusy || IsBusy2)
        noteFault(UnitFault::ErrorAnswer, msg.Cmd.mid(1), msg.Val);
    // The server answers for a node that is not there: no slot of the
    // unit hears it, so the wait ends here.
    if (msg.From == "System")
        IsBusy2Off(Driver);
}

// Works like SetIsBusyByMsg but matches the node: a message from "drv" passes, one from "drv.3"
// does not.
void AUnit0::SetIsBusyByDriverMsg(const SMsg &msg)
{
    static const int ansIsBusy = codeOf("@IsBusy");
    static const int evIsBusy = codeOf("_ChangedIsBusy");
    if (Driver.isEmpty() || msg.From != Driver)
        return;
    if (!((msg.Type == SMsg::AnswerOrRequest && msg.Code == ansIsBusy)
          || (msg.Type == SMsg::Event && msg.Code == evIsBusy)))
        return;
    bool ok = false;
    const int v = msg.Val.toInt(&ok, 10);
    IsBusy = ok && v == 1;
    BusyReason = IsBusy ? "SetIsBusyByMsg" : "";
    emit ChangedIsBusy1(Driver);
}
