#ifndef CEYMODES_H
#define CEYMODES_H

#include "beamline/CEYMode.h"
#include "core/WaitGuard.h"
#include "stars/SMsg.h"
#include "units/UnitFault.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

class CEYDialog2;
class QTextStream;
class QTimer;
class QWidget;

// The electron-yield modes: the high voltage and the He flow of the
// selected one switched on and off, asked first in boxes that count down
// when asking is on; the sequences wait while a change is pending.
class CEYModes : public QObject
{
    Q_OBJECT

public:
    explicit CEYModes(QObject *parent = nullptr);
    ~CEYModes() override;

    void addMode(CEYMode *m);
    const QList<CEYMode *> &modes() const { return list; }
    // Selects the first mode of that name; none when no mode has it.
    void selectMode(const QString &name);
    int selected() const { return Selected; }
    // A change of high voltage or He flow is asked, awaited or read.
    bool isWaiting() const;
    void hvOn();
    void heFlowOn();
    void hvOff();
    void heFlowOff();
    // He first, then the HV: the HV is asked once the He's question is
    // answered and its wait is over.
    void allOn();
    // The HV first, then the He.
    void allOff();
    // A run starts: every off question still open is closed and nothing
    // of it is sent.
    void cancelOff();
    // The boxes' window: they stand in front of it.
    void setBoxParent(QWidget *w);
    // The selected mode, or the default record when none is.
    CEYMode *current();

    // A stop: no change pending, every box closed.
    void stopAll();
    // On resume: the changes a fault ended start again; true when one did.
    bool retryFailed();
    bool hasFailed() const { return hvFailed != None || heFailed != None; }

    void FullDump(QTextStream &out) const;
    void FullRestore(const QString &line);

    // The question and waiting pairs, made when first needed (a reader
    // of the definition without widgets never needs them).
    CEYDialog2 *hvOnBoxes() { return makeBoxes(), HvOnD; }
    CEYDialog2 *hvOffBoxes() { return makeBoxes(), HvOffD; }
    CEYDialog2 *heOnBoxes() { return makeBoxes(), HeOnD; }
    CEYDialog2 *heOffBoxes() { return makeBoxes(), HeOffD; }

    bool useTheControl = true;
    bool askOnAction = true;
    // Count-downs of the questions (s) when no CEY_MODE_PARAM line tells.
    double onQuestionTime = 30;
    double offQuestionTime = 30;
    // The waiting box after the HV is set (s).
    int hvWaitCount = 120;

signals:
    // A reading or a set of a unit failed, or its unit went away while its
    // change was pending: the change is ended.
    void fault(UnitFault f);

public slots:
    void hvOnAccepted();
    void hvOnRejected();
    void hvOffAccepted();
    void hvOffRejected();
    void hvWaitCancel();
    void HeOnAccepted();
    void HeOnRejected();
    void HeOffAccepted();
    void HeOffRejected();
    void HeWaitCancel();

private:
    enum Change { None, On, Off };
    enum Step { Idle, Reading, Setting };
    // One quantity's change: what it does, its unit's wait.
    struct Control
    {
        bool pending = false;
        bool reporting = false; // a failure about to be told
        Change queued = None;   // waits for the other quantity's change
        Change change = None;
        Step step = Idle;
        AUnit0 *unit = nullptr;
        QString word;
        QString cmd;
        bool answered = false;
        QString answer;
        WaitGuard guard;
        QMetaObject::Connection link;
    };

    bool usable(AUnit0 *u) const;
    void begin(Control &c, Change ch);
    void ask(Control &c, AUnit0 *u);
    void decide(Control &c);
    void setUnit(Control &c, AUnit0 *u, double value);
    void endWait(Control &c);
    void failed(Control &c, const UnitFault &f);
    void watch();
    void startWatch();
    CEYDialog2 *pairOf(const Control &c);
    void makeBoxes();
    void onOff(Control &c, Change ch);
    // The other quantity's change is asked, awaited or sent.
    bool busy(const Control &c) const;
    void startQueued();

    QList<CEYMode *> list;
    int Selected = -1;
    CEYMode defaultMode;
    CEYDialog2 *HvOnD = nullptr;
    CEYDialog2 *HvOffD = nullptr;
    CEYDialog2 *HeOnD = nullptr;
    CEYDialog2 *HeOffD = nullptr;
    Control Hv;
    Control He;
    Change hvFailed = None;
    Change heFailed = None;
    QTimer *Watch;
    QWidget *BoxParent = nullptr;
};

#endif
