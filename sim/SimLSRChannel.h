#ifndef SIMLSRCHANNEL_H
#define SIMLSRCHANNEL_H

#include "SimChannel.h"

#include <QPointer>

#include "SimRing.h"

// A simulated relay of the storage ring's reports. A current channel sends
// "_ReportCurrent" with the date, the time and the ring current at every
// step of the ring; an injection channel (item "injection") sends "_IsBusy"
// 1 when an injection begins and 0 when it ends. A beamline without an
// injection channel gets one beside its current channel, named
// "injection". Items of a current channel: "full=", "floor=" (mA),
// "life=", "inject=" (simulated seconds), "report=" (simulated ms between
// reports).
class SimLSRChannel : public SimChannel
{
    Q_OBJECT

public:
    SimLSRChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void setup(const QStringList &items) override;

    bool reportsInjection() const { return injectionKind; }
    SimRing *ring() const { return ring_; }
    // The value of the last report.
    QString reported() const { return shown; }

private:
    void attach();
    void report(double mA);

    bool injectionKind = false;
    double full = 450, floor = 445, life = 36000, inject = 10, reportMs = 1000;
    QPointer<SimRing> ring_;
    QString shown = "0"; // the last report's value
};

#endif
