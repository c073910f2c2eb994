#ifndef SIMVTXCHANNEL_H
#define SIMVTXCHANNEL_H

#include "SimBeamChannel.h"

// A simulated single-channel detector: "GetValue" gives the counts of one
// second of the detector of its role at the present energy.
class SimVTXChannel : public SimBeamChannel
{
    Q_OBJECT

public:
    SimVTXChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;

protected:
    QString reading(double pulses) override;
};

#endif
