#ifndef SIMSSDCHANNEL_H
#define SIMSSDCHANNEL_H

#include "CountNoise.h"
#include "SimChannel.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>
#include <QVector>

class QTcpSocket;

// A simulated multi-channel fluorescence detector (type "SSD") with its
// data link. It counts the sample's fluorescence lines (K or L, from the
// beamline model's sample), the beam scattered at its energy and a flat
// background, about 10 eV per pixel, to a REAL or LIVE preset in simulated
// time or freely ("NONE"). It is dead for 1 us after each event it takes
// in (not paralysable): at the input rate ICR it is live for the share
// 1 / (1 + ICR 1e-6) of the real time and records that share of its input;
// the ICR it tells is the input rate. Each "GetMCAs" sends one cumulative frame of
// every channel on the link: channel 0's first word carries a number that
// rises by one per frame, channel 1's the id of the last "RunStart". The
// link takes a new connection at any time; "NAck" sends the last frame
// again. Items of the SSD line: channels and MCA length.
class SimSSDChannel : public SimChannel
{
    Q_OBJECT

public:
    SimSSDChannel(const QString &type, const QString &name, QObject *parent = nullptr);
    ~SimSSDChannel() override;

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void setup(const QStringList &items) override;

    quint16 linkPort() const;
    int channels() const { return chs; }
    int length() const { return len; }
    int hvState() const { return hv; }
    bool isRunning() const { return running; }
    int framesSent() const { return frames; }
    double gain(int ch) const { return gains.value(ch); }
    int lowLimit(int ch) const { return lowLimits.value(ch); }
    // Counts of channel ch inside its ROI (as "SetROIs" gave it).
    quint64 roiCount(int ch) const;

    // Test knobs for what a real detector's link may do wrong, also as the
    // commands "SimFault none|short|double|late|noframe|same|wrongid",
    // "SimRefuseLink 0|1", "SimLength n" and "SimDiscard" (the link dropped
    // and "_DiscardDataLink" sent). A fault takes effect at the next frame
    // and is then used up.
    enum Fault { NoFault, ShortFrame, DoubleFrame, LateFrame, NoFrame, SameNumber, WrongId };
    Fault nextFault = NoFault;
    // The link accepts no connection (the program keeps retrying).
    void setRefuseLink(bool f);
    // The MCA length the driver answers, which may differ from the line's.
    void setLength(int n);

private:
    void startRun(bool clear);
    void stopRun();
    // Adds the counts of the simulated time since the last update.
    void accumulate();
    void accumulateFor(double dt);
    void presetReached();
    // Seconds of real time still to count for the preset.
    double realLeft() const;
    // Expected events that reach the detector over [t0, t0 + dt] of the
    // stage's time, and the seconds' worth of the two elements under the
    // beam then.
    double inputMean(double t0, double dt, double *w1 = nullptr, double *w2 = nullptr) const;
    // The share of the time the detector is dead at its input rate now.
    double deadFraction() const;
    // The noise of a new count: one stream per pixel and one for the
    // events it does not record, keyed by the seed and the count's ordinal.
    void keyNoise();
    void makeFrame();
    void sendFrame(const QByteArray &f);
    void takeLink();
    void linkInput();
    void hvStep(int to);

    int chs = 19;
    int len = 2048;
    QString presetType = "REAL";
    double preset = 1.0;
    bool running = false;
    bool continueOnStart = false;
    int truthFrom = -1, truthTo = -1;
    int frameDelay = 0; // ms of simulated time
    QElapsedTimer clock; // real time since the last update
    QTimer presetTimer;
    QVector<QVector<quint32>> counts;
    // Counts expected per pixel since the spectra were cleared: those
    // recorded (the live share of the input) and the input.
    QVector<QVector<double>> exact, exactIn;
    // Expected events not recorded (lost to dead time, below the lower
    // limit or outside the MCA) by channel.
    QVector<double> restExact;
    QVector<CountNoise> noise, restNoise;
    quint64 runs = 0; // counts begun, the ordinal of the noise
    bool noiseKeyed = false;
    double runT0 = 0, stageT = 0; // the stage's time at the run's start and last update
    void tellTruth();
    void tellReading();
    void roiSums(quint64 &sum, double &mean, double &input, bool ownWindow) const;
    QVector<double> realT, liveT;
    // Events taken in (the input), events recorded (the pixels' sum).
    QVector<quint64> events, recorded;
    // "SetPreAMPGain" (energy per pixel scales with it) and "SetLLimit"
    // (no counts below that pixel), per channel.
    QVector<double> gains;
    QVector<int> lowLimits;
    QStringList rois;
    quint32 measNo = 0;
    qint32 lastId = 0;
    int hv = 0;
    int frames = 0;
    QByteArray lastFrame;
    QTcpServer link;
    QPointer<QTcpSocket> peer;
    bool refuse = false;
    quint16 port = 0;
    QTimer hvTimer;
    int hvTarget = 0;
};

#endif
