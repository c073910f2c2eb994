#ifndef SIMCHANNEL_H
#define SIMCHANNEL_H

#include "SimUnitDef.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class SimBeamline;
class SimNode;

// One channel of a simulated driver node, reached at "drv.ch" (or at "drv"
// when its name is empty). This generic channel answers "GetValue" with its
// value and "IsBusy" with 1 or 0, and can be made busy for a while; the
// channel of a driver type derives from it and answers its own words.
class SimChannel : public QObject
{
    Q_OBJECT

public:
    SimChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    QString type() const { return type_; }
    QString name() const { return name_; }
    // "drv.ch", or "drv" for the node's own address; "" before it joins a node.
    QString address() const;
    SimNode *node() const { return node_; }
    // The beamline the channel belongs to, and the definition it was made
    // from (null and empty for a channel made on its own).
    SimBeamline *beamline() const { return beamline_; }
    const SimUnitDef &def() const { return def_; }
    void setBeamline(SimBeamline *b, const SimUnitDef &d)
    {
        beamline_ = b;
        def_ = d;
    }

    // Answers one command: true with the answer's value text, false for an
    // unknown word or a failure (answered "Er:").
    virtual bool command(const QString &word, const QStringList &args, QString &answer);
    // Items of the channel's definition; the generic channel takes none.
    virtual void setup(const QStringList &items);

    QString value() const { return value_; }
    bool isBusy() const { return busy_; }
    // Test hooks: a stuck channel stays busy and answers nothing; the
    // words in failWords are answered "Er:" with a reason.
    bool stuck = false;
    QStringList failWords;
    // Both send their event, "_ChangedValue" or "_ChangedIsBusy", when
    // the node is logged in; setBusy only on a change.
    void setValue(const QString &value);
    void setBusy(bool busy);
    // Busy now, idle again after ms of simulated time.
    void busyFor(int ms);

    // Test hook: an event of the channel's address that a test asks for
    // ("SimEmit word values"); a device with a state of its own keeps it.
    virtual void inject(const QString &word, const QString &value) { sendEvent(word, value); }

    // Milliseconds of real time for ms of simulated time.
    int realMs(int ms) const;

signals:
    // Every command that reaches the channel, before it is answered.
    void received(QString word, QStringList args);
    void busyEnded();

protected:
    void sendEvent(const QString &word, const QString &value);

private:
    friend class SimNode;
    void endBusy();

    QString type_;
    QString name_;
    SimNode *node_ = nullptr;
    SimBeamline *beamline_ = nullptr;
    SimUnitDef def_;
    QString value_ = "0";
    bool busy_ = false;
    QTimer busyTimer;
};

#endif
