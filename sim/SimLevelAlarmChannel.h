#ifndef SIMLEVELALARMCHANNEL_H
#define SIMLEVELALARMCHANNEL_H

#include "SimChannel.h"

// A simulated device that a level alarm watches (a vacuum gauge, a water
// flow switch): its state is an event text, "_LevelAlert 0" at first, set
// by the events a test injects; "EmitStatus" sends that state again as an
// event.
class SimLevelAlarmChannel : public SimChannel
{
    Q_OBJECT

public:
    SimLevelAlarmChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void inject(const QString &word, const QString &value) override;

    QString stateWord() const { return word_; }
    QString stateValue() const { return value_; }
    int statusAsked() const { return asked_; }

private:
    QString word_ = "_LevelAlert";
    QString value_ = "0";
    int asked_ = 0;
};

#endif
