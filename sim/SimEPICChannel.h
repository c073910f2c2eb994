#ifndef SIMEPICCHANNEL_H
#define SIMEPICCHANNEL_H

#include "SimChannel.h"

// A simulated bridge to another control system: "GetValue" gives the value
// of its item "value=" (default 0).
class SimEPICChannel : public SimChannel
{
    Q_OBJECT

public:
    SimEPICChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void setup(const QStringList &items) override;

    void setBridged(const QString &value) { bridged = value; }

private:
    QString bridged = "0";
};

#endif
