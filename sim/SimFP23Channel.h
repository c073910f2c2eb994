#ifndef SIMFP23CHANNEL_H
#define SIMFP23CHANNEL_H

#include "SimChannel.h"

#include <QTimer>

// A simulated temperature controller: it reports its temperature as
// "_ReportValue" once per report interval, a slow swing around its set
// point. Items: "temp=" (degrees C, default 25), "report=" (simulated ms,
// default 1000).
class SimFP23Channel : public SimChannel
{
    Q_OBJECT

public:
    SimFP23Channel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void setup(const QStringList &items) override;

    QString reported() const { return shown; }

private:
    void start();
    void report();

    double setPoint = 25.0;
    double reportMs = 1000;
    int steps = 0;
    QString shown;
    QTimer timer;
};

#endif
