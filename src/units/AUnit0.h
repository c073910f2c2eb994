#ifndef AUNIT0_H
#define AUNIT0_H

#include "stars/SMsg.h"
#include "units/UnitFault.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QTextStream;
class Stars;

// Base of every device unit: one device channel reached through a driver
// node of the message server. It keeps the last value its driver reported
// and two busy states: IsBusy (the device says so) and IsBusy2 (the unit
// waits for the answer to a command it sent).
class AUnit0 : public QObject
{
    Q_OBJECT

public:
    explicit AUnit0(QObject *parent = nullptr);

    // "" without a driver, "drv.ch" with a channel, else "drv".
    static QString MakeDevCh(const QString &drv, const QString &ch);
    void followNode(const QString &address);

    void setDev(QString dev);
    void setCh(QString ch);
    void setDev2(QString dev);
    // Adds a unit that shares this unit's device (not itself, not twice).
    void addUnion(AUnit0 *u);
    void setCh2(QString ch);

    void IsBusy2On(QString drv, QString cmd);
    void IsBusy2Off(QString drv);
    void SetIsBusy(bool f);
    void SetIsBusy2(bool f);
    void setEnable(bool f);

    // A command to `to` from this unit's sub-name; false when not sent.
    bool sendCmd(const QString &to, const QString &cmd, const QString &params = QString());

    // Whether a message may end this unit's wait: an event, or an answer
    // addressed to its sub-name. An answer to the bare node is judged by
    // its sender alone.
    bool isMine(const SMsg &msg) const
    {
        return msg.Type == SMsg::Event || msg.ToSub.isEmpty() || msg.ToSub == Uid;
    }
    // Ends one wait when the answer is this unit's own.
    void endWaitOn(const SMsg &msg, const QString &drv)
    {
        if (isMine(msg))
            IsBusy2Off(drv);
    }
    // "Name [Uid]", as messages name the unit.
    QString label() const { return QString("%1 [%2]").arg(Name, Uid); }
    // The unit or the server went away: a wait in progress, or a unit held
    // by a process, fails with this reason.
    void lost(const QString &what);
    void noteFault(UnitFault::Kind kind, const QString &cmd, const QString &detail);
    void clearFault() { Fault = UnitFault(); }
    // Ends every wait by hand, when its answer will not come: busy marks
    // off, the step counter back to 0.
    void releaseWait();

    QObject *Owner = nullptr;
    Stars *s = nullptr;
    bool Enable = false;
    int DefLine = -1;
    bool InUse = false;
    QString User;
    int Stage = 0;
    QString GType;
    QString Type;
    QString Type2;
    QString Uid;
    QString ID;
    QString Name;
    QString Driver;
    QString Ch;
    QString DevCh;
    QString Unit;
    double UPP = 1.0;
    QString BusyReason;
    QString Busy2Reason;
    bool IsBusy = false;
    bool IsBusy2 = false;
    int Busy2Count = 0;
    QString Value;
    QStringList Values;
    QString LastValue;
    // True once per new position text: Value differs from LastValue, which
    // then takes it.
    bool isNewValue()
    {
        if (Value == LastValue)
            return false;
        LastValue = Value;
        return true;
    }
    int SetPoint = 0;
    double SetPointD = 0;
    bool IsParent = true;
    bool HasParent = false;
    AUnit0 *ParentUnit = nullptr;
    QString PUid;
    QList<AUnit0 *> Unions;
    bool HasDev2 = false;
    QString Uid2;
    QString Driver2;
    QString Ch2;
    QString DevCh2;
    AUnit0 *The2ndDev = nullptr;
    bool CheckMeasId = false;
    int MeasId = 0;
    int RcvMeasId = 0;
    // The last command sent: its receiver and words.
    QString LastCmd;
    // The first failure of a wait since the owner last took it.
    UnitFault Fault;

signals:
    void ChangedIsBusy1(QString Drv);
    void ChangedIsBusy2(QString Drv);
    void ChangedBusy2Count(QString Drv);
    void Enabled(QString Dev, bool enable);
    void NewValue(QString value);
    void NewQData();
    void LogMsg(QString msg);
    void dbgout0(QString msg);

public slots:
    virtual void Initialize(Stars *s);
    virtual void InitKind();
    virtual void onSetEnable(bool f);
    virtual bool hasAdditionalInfo();
    virtual void writeAdditionalInfo(QTextStream &out);
    virtual void AskIsBusy();
    virtual void SetValue(double target);
    virtual bool GetValue0(int measId);
    virtual bool GetValue01();
    virtual void GetValue02();
    virtual bool GetValue();
    virtual void SetIsBusyByMsg(const SMsg &msg);
    virtual void SetCurPos(const SMsg &msg);

    void ClrBusy(const SMsg &msg);
    // Any "Er:" answer: one to this unit's command while it waits fails
    // the wait.
    void RcvErrorAnswer(const SMsg &msg);
    // Busy from "@IsBusy" answers and "_ChangedIsBusy" events of the driver
    // node itself, for units whose every channel follows the whole device.
    void SetIsBusyByDriverMsg(const SMsg &msg);
};

#endif
