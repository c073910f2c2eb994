#ifndef SIMONOFFCHANNEL_H
#define SIMONOFFCHANNEL_H

#include "SimChannel.h"

// A simulated two-position device such as a shutter: "SetValue n" moves
// it to the position n, which it then reports with "_ChangedValue";
// "GetValue" answers the position. Items: "value=n" (the start position).
class SimOnOffChannel : public SimChannel
{
    Q_OBJECT

public:
    SimOnOffChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void setup(const QStringList &items) override;
};

#endif
