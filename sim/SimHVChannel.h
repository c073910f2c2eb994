#ifndef SIMHVCHANNEL_H
#define SIMHVCHANNEL_H

#include "SimChannel.h"

#include <QTimer>

// A simulated high-voltage supply: "SetV n" is answered at once and the
// voltage then ramps to n over 2 s of simulated time, each step reported
// with "_ChangedValue"; "GetV" and "GetValue" answer it. "SimSetV n" puts
// the voltage at n at once (a test's start value). Items: "value=n".
class SimHVChannel : public SimChannel
{
    Q_OBJECT

public:
    SimHVChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void setup(const QStringList &items) override;

    static constexpr int RampMs = 2000;
    static constexpr int StepMs = 200;

private:
    void step();

    QTimer ramp;
    double from = 0;
    double target = 0;
    int steps = 0;
};

#endif
