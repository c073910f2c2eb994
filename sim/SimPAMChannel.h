#ifndef SIMPAMCHANNEL_H
#define SIMPAMCHANNEL_H

#include "SimChannel.h"

// A channel of a simulated picoammeter: "PAM" a single-channel instrument,
// "PAM2" one channel ("0", "1", ...) of a multi-channel one whose commands
// reach the node's own address with the channel number after the word.
// The current it reads is the beam its role sees (BeamlineModel::rateFor)
// times AmpsPerCount, with the Poisson noise of its integration time. The
// range number r selects the full scale 2 x 10^r; with auto range the
// instrument picks the smallest range that holds the current; on a fixed
// range too small for it the reading overflows (9.9E+37).
class SimPAMChannel : public SimChannel
{
    Q_OBJECT

public:
    SimPAMChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    // Adds the node's own address to a node whose channels have names.
    void setup(const QStringList &items) override;

    static constexpr double AmpsPerCount = 1e-14;
    static constexpr int LowestRange = -9;
    static constexpr int HighestRange = -2;

    bool autoRange() const { return autoRange_; }
    int range() const; // the range in use (with auto range, the one for the current now)
    // The current the channel's role sees now, without noise.
    double expectedAmps() const;
    double nplCycles() const { return nplc; }
    bool zeroCheck() const { return zeroCheck_; }
    QString dataFormat() const { return format; }
    // A new reading of the current, as the instrument writes it.
    QString read();

private:
    bool multi() const { return type() == "PAM2"; }
    bool isDriver() const { return name().isEmpty(); }
    // The commands of one channel's settings.
    bool channelCommand(const QString &word, const QStringList &args, QString &answer);
    // The channels a command to the node's own address of a "PAM" reaches.
    QList<SimPAMChannel *> channels() const;
    SimPAMChannel *channelNo(const QString &ch) const;
    void reset();

    bool made = false; // made for the node's own address, not by a definition
    bool autoRange_ = true;
    int range_ = HighestRange;
    double nplc = 6;
    bool zeroCheck_ = true;
    QString format = "READ";
};

#endif
