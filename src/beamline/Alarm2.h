#ifndef ALARM2_H
#define ALARM2_H

#include <QList>
#include <QObject>
#include <QString>

#include "stars/SMsg.h"

// One event text of a level alarm and the level it sets.
struct Alarm2Signal
{
    QString pattern;
    int level = 0;

    // The text begins with the pattern (an empty one begins every text).
    bool match(const QString &text) const { return text.startsWith(pattern); }
};

// One ALARM2 line: a level alarm that listens to one sender of the server.
class Alarm2 : public QObject
{
    Q_OBJECT

public:
    Alarm2(const QString &id, int flag, const QString &name, const QString &device,
           const QString &channel, int maxLevel, QObject *parent = nullptr);

    void addSignal(const QString &pattern, int level);

    QString id() const { return Id; }
    int flag() const { return Flag; }
    QString name() const { return Name; }
    QString device() const { return Device; }
    QString channel() const { return Channel; }
    // The sender whose events this alarm watches: "device" or "device.channel".
    QString senderKey() const;
    int maxLevel() const { return MaxLevel; }
    int level() const { return Level; }
    void setLevel(int l) { Level = l; }
    // The event text of the last hit.
    QString lastText() const { return LastText; }
    const QList<Alarm2Signal> &signalEntries() const { return Signals; }
    // An event of this alarm's sender (node and sub-name both equal):
    // every signal that begins its text sets the level, so the last hit in
    // definition order decides. True when any signal hit.
    bool match(const SMsg &msg);

private:
    QString Id;
    int Flag;
    QString Name;
    QString Device;
    QString Channel;
    int MaxLevel;
    int Level = -10; // no event matched yet
    QString LastText;
    QList<Alarm2Signal> Signals;
};

#endif
