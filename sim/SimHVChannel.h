#ifndef SIMHVCHANNEL_H
#define SIMHVCHANNEL_H

#include "SimChannel.h"

// A simulated high-voltage supply: "SetV n" sets the voltage, reported
// with "_ChangedValue"; "GetV" and "GetValue" answer it. Items: "value=n".
class SimHVChannel : public SimChannel
{
    Q_OBJECT

public:
    SimHVChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void setup(const QStringList &items) override;
};

#endif
