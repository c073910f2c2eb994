#ifndef SIMCCGCHANNEL_H
#define SIMCCGCHANNEL_H

#include "SimChannel.h"

// A simulated vacuum-gauge controller: "GetValue" reads the pressure (Pa),
// the base pressure with a little noise; the first item of its definition,
// when it is a number, is the base pressure.
class SimCCGChannel : public SimChannel
{
    Q_OBJECT

public:
    SimCCGChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void setup(const QStringList &items) override;

    double basePressure() const { return base; }

private:
    double base = 2.0e-6;
};

#endif
