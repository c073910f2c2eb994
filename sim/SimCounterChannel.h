#ifndef SIMCOUNTERCHANNEL_H
#define SIMCOUNTERCHANNEL_H

#include "CountNoise.h"
#include "SimChannel.h"

#include <QElapsedTimer>
#include <QTimer>

// A channel of a simulated counter node. The node's own address is the
// counter as a whole: it is reset, timed and started there, and reports
// its busy state from there; every channel counts the beam its role sees
// while the counter runs. The counting is physics: each channel counts the
// beamline model's rate at the energy of the moment, with the Poisson
// noise of its count (CountNoise, keyed by the seed, the channel and the
// number of its resets), the same whatever moments it is read at.
class SimCounterChannel : public SimChannel
{
    Q_OBJECT

public:
    SimCounterChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    // Adds the node's own address to a node whose channels have names.
    void setup(const QStringList &items) override;

    // The counter as a whole, at the node's own address; null before the
    // channel joins a node.
    SimCounterChannel *counter() const;
    // This channel answers for the counter as a whole, or counts, or both
    // (a channel defined at the node's own address).
    bool isCounter() const { return name().isEmpty(); }
    bool counts() const { return !name().isEmpty() || !made; }

    // Of the counter as a whole.
    bool isCounting() const { return counting; }
    double presetSeconds() const { return preset; }
    // Seconds counted since the last reset.
    double countedSeconds() const;
    bool timerStops() const { return timed; }
    // Of this channel.
    qint64 count() const;
    // Until its counter is first reset or started, a channel reads and
    // reports its busy state as the generic channel does.
    bool everCounted() const { return hasCounted; }
    // Tells the ground truth of a reading taken while the counter counts.
    void tellReading() const;

protected:
    void setPresetSeconds(double s) { preset = s; }
    void setTimerStops(bool t) { timed = t; }
    void resetCounts();
    // Counts until the preset has passed (timer-stop mode) or until stop().
    void start();
    void stop();

private:
    QList<SimCounterChannel *> channels() const;
    // Adds the counts since the last update to every channel.
    void update();
    void addCounts(double dt);
    void presetPassed();
    double stageNow() const;
    void tellTruth();

    bool made = false; // made for the node's own address, not by a definition
    bool hasCounted = false;
    bool counting = false;
    bool timed = true;
    double preset = 1.0;
    double counted = 0; // seconds, up to the last update
    double base = 0; // seconds counted before this run
    qint64 count_ = 0;
    double mean_ = 0; // counts expected since the reset
    quint64 resets = 0;
    CountNoise noise;
    bool noiseKeyed = false; // noise keyed for this count
    double runStart = 0; // simulated time of the stage at this run's start
    QElapsedTimer clock; // real time of this run
    QTimer presetTimer;
    QTimer ticker;
};

#endif
